#include "lab/equipment_window.h"

#include "kit/forms/standard_icon.h"

#include "core/data_module.h"
#include "core/edit_window.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "core/print_preview.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/opener.h"
#include "kit/forms/standard_icon.h"
#include "kit/os/documents.h"
#include "lab/control_history_editor.h"
#include "lab/control_register_export.h"
#include "lab/control_register_printout.h"
#include "lab/equipment_card_printout.h"
#include "lab/equipment_editor.h"
#include "lab/equipment_list_window.h"
#include "lab/equipment_search.h"
#include "lab/label_printout.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

using kit::forms::GridColumn;

namespace {

const QString kDodaj = QStringLiteral("Dodaj nowy rekord");
const QString kUsun = QStringLiteral("Usuń bieżący rekord");
const QString kEdytuj = QStringLiteral("Edytuj bieżący rekord");

bool oczekuje(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

// A button's action: its error goes to the program's handler, as an action of the menu does.
template <class F>
auto bezpiecznie(F f)
{
    return [f] {
        try {
            f();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    };
}

// After its editor closes, a record left in editing is saved.
void zapiszOczekujacy(kit::db::Dataset& d)
{
    if (oczekuje(d))
        d.post();
}

// Opens the editor and saves what it leaves in editing. A save that fails is reported; the user
// then drops the changes or gets the editor back, so that no record stays in editing with no
// window to finish it.
void edytujIZapisz(kit::db::Dataset& d, const std::function<void()>& otworz)
{
    for (;;) {
        otworz();
        if (!oczekuje(d))
            return;
        try {
            d.post();
            return;
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
        if (PokazKomunikat(QStringLiteral("Anulować wprowadzone zmiany?"), 2, QStringLiteral("Tak")) == 1) {
            d.cancel();
            return;
        }
    }
}

QIcon ikona(const QStyle* styl, const QString& podpowiedz)
{
    if (podpowiedz == QStringLiteral("Drukuj"))
        return kit::forms::printIcon();
    static const QHash<QString, QStyle::StandardPixmap> ikony = {
        {QStringLiteral("Pierwszy rekord"), QStyle::SP_MediaSkipBackward},
        {QStringLiteral("Poprzedni rekord"), QStyle::SP_MediaSeekBackward},
        {QStringLiteral("Następny rekord"), QStyle::SP_MediaSeekForward},
        {QStringLiteral("Ostatni rekord"), QStyle::SP_MediaSkipForward},
        {kDodaj, QStyle::SP_FileDialogNewFolder},
        {kUsun, QStyle::SP_TrashIcon},
        {kEdytuj, QStyle::SP_FileDialogDetailedView},
        {QStringLiteral("Znajdź"), QStyle::SP_FileDialogContentsView},
        {QStringLiteral("Filtruj"), QStyle::SP_FileDialogListView},
        {QStringLiteral("Pomoc"), QStyle::SP_DialogHelpButton},
        {QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"), QStyle::SP_BrowserReload},
    };
    return kit::forms::standardIcon(styl, ikony.value(podpowiedz, QStyle::SP_FileIcon));
}

QString kluczHistorii(ControlKind rodzaj, const QString& podpowiedz)
{
    return QString::number(int(rodzaj)) + QLatin1Char('|') + podpowiedz;
}

void siatkaListy(kit::forms::DbGrid* g)
{
    g->setReadOnly(true);
    g->setStripeColour(KolorWierszaSiatki);
    g->setStyleSheet(QStringLiteral("QHeaderView::section { background: yellow; }"));
}

}  // namespace

EquipmentWindow::EquipmentWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("TForm14"));
    setWindowTitle(QStringLiteral("Wyposażenie badawcze"));
    auto& dm = *DataModule4;
    // The window owns the opening of the item table and of its three history queries.
    dm.TWyposazenie.open();
    for (auto* q : {&dm.QWzorcowania, &dm.QSprawdzeniaO, &dm.QKonserwacje})
        q->open();

    auto* pasek = new QHBoxLayout;
    auto przycisk = [&](const QString& podpowiedz, auto akcja) {
        auto* b = new QToolButton(this);
        b->setIcon(ikona(style(), podpowiedz));
        b->setToolTip(podpowiedz);
        b->setAutoRaise(true);
        pasek->addWidget(b);
        przyciski_.insert(podpowiedz, b);
        connect(b, &QToolButton::clicked, this, bezpiecznie(akcja));
        return b;
    };
    auto& w = dm.TWyposazenie;
    przycisk(QStringLiteral("Pierwszy rekord"), [&w] { w.first(); });
    przycisk(QStringLiteral("Poprzedni rekord"), [&w] { w.prior(); });
    przycisk(QStringLiteral("Następny rekord"), [&w] { w.next(); });
    przycisk(QStringLiteral("Ostatni rekord"), [&w] { w.last(); });
    przycisk(kDodaj, [this] { AddEquipment(); });
    przycisk(kUsun, [this] { DeleteEquipment(); });
    przycisk(kEdytuj, [this] { EditEquipment(); });
    przycisk(QStringLiteral("Znajdź"), [] { kit::forms::openModal(Form117); });
    przycisk(QStringLiteral("Filtruj"), [] { OpenEquipmentList(); });
    zbudujMenuDruku(przycisk(QStringLiteral("Drukuj"), [] {}));
    przycisk(QStringLiteral("Pomoc"),
             [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Wyposazenie.pdf"))); });
    przycisk(QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"), [&w] { w.refresh(); });
    pasek->addStretch();
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz."));
    connect(zamknij_, &QPushButton::clicked, this, &QDialog::close);
    pasek->addWidget(zamknij_);

    siatka_ = new kit::forms::DbGrid(this);
    siatka_->setObjectName(QStringLiteral("DBGrid1"));
    siatka_->setDataSource(&dm.DSWyposazenie);
    siatka_->setColumns({
        GridColumn(QStringLiteral("Nazwa"), QStringLiteral("Nazwa"), 200),
        GridColumn(QStringLiteral("TypModel"), QStringLiteral("Typ model"), 100),
        GridColumn(QStringLiteral("NrFabryczny"), QStringLiteral("Nr fabryczny"), 90),
        GridColumn(QStringLiteral("NrEwidencyjny"), QStringLiteral("Nr ewidencyjny"), 90),
        GridColumn(QStringLiteral("Etykieta"), QStringLiteral("Etykieta"), 80),
        GridColumn(QStringLiteral("MiejsceUzytkowania"), QStringLiteral("Miejsce użytkowania"), 120),
        GridColumn(QStringLiteral("Sprawny"), QStringLiteral("Stan"), 80),
        GridColumn(QStringLiteral("WloczonyDoEksp"), QStringLiteral("Włączony do eksploatacji "), 140),
        GridColumn(QStringLiteral("Wzorcowanie"), QStringLiteral("Wzorcowanie"), 80),
        GridColumn(QStringLiteral("CzasookresWzorcowan"), QStringLiteral("Częstość w-ań [mies.]"), 120),
        GridColumn(QStringLiteral("WymaganiaWzorcow"), QStringLiteral("Kontrola wzorcowania - wymagania"), 200),
        GridColumn(QStringLiteral("ZakresWzorcow"), QStringLiteral("Zakres wzorcowania"), 160),
        GridColumn(QStringLiteral("SprawdzenieOkr"), QStringLiteral("Sprawdzenie okresowe"), 120),
        GridColumn(QStringLiteral("CzasookresSprawdzenOkr"), QStringLiteral("Częstość spr. [mies.]"), 120),
        GridColumn(QStringLiteral("WymaganiaSprawdzenieOkr"), QStringLiteral("Kontrola sprawdzenia okr. - wymagania"), 200),
        GridColumn(QStringLiteral("Konserwacja"), QStringLiteral("Konserwacja"), 80),
        GridColumn(QStringLiteral("CzasookresKonserwacji"), QStringLiteral("Częstość kons. [mies.]"), 120),
        GridColumn(QStringLiteral("SprawdzenieBiez"), QStringLiteral("Sprawdzenia bież."), 100),
        GridColumn(QStringLiteral("WymaganiaSprawdzenieBiez"), QStringLiteral("Kontrola sprawdzenia bież. - wymagania"),
                   200),
    });
    siatkaListy(siatka_);
    connect(siatka_, &kit::forms::DbGrid::recordDoubleClicked, this, bezpiecznie([this] { EditEquipment(); }));

    zakladki_ = new QTabWidget(this);
    zakladki_->addTab(zbudujZakladke(ControlKind::Wzorcowanie), QStringLiteral("Wzorcowania"));
    zakladki_->addTab(zbudujZakladke(ControlKind::PeriodicCheck), QStringLiteral("Sprawdzenia okresowe"));
    zakladki_->addTab(zbudujZakladke(ControlKind::Konserwacja), QStringLiteral("Konserwacje"));
    zakladki_->setCurrentIndex(0);

    auto* dol = new QHBoxLayout;
    dol->addWidget(zbudujSzczegoly(), 1);
    dol->addWidget(zakladki_, 1);
    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addWidget(siatka_, 3);
    uklad->addLayout(dol, 2);
    resize(1000, 680);
}

EquipmentWindow::~EquipmentWindow()
{
    if (Form14 == this)
        Form14 = nullptr;
}

QWidget* EquipmentWindow::zbudujSzczegoly()
{
    auto& dm = *DataModule4;
    auto* ramka = new QGroupBox(this);
    auto* s = new QGridLayout(ramka);
    auto etykieta = [&](const QString& pole, const QString& nazwa = {}) {
        auto* l = new kit::forms::DbLabel(ramka);
        l->setObjectName(nazwa.isEmpty() ? pole : nazwa);
        l->setDataSource(&dm.DSWyposazenie);
        l->setDataField(pole);
        l->setFrameShape(QFrame::StyledPanel);
        return l;
    };
    int w = 0;
    for (const auto& [tytul, pole] : {std::pair{"Nazwa", "Nazwa"}, std::pair{"TypModel", "TypModel"},
                                      std::pair{"Nr fabryczny", "NrFabryczny"},
                                      std::pair{"Nr ewidencyjny", "NrEwidencyjny"}, std::pair{"Etykieta", "Etykieta"}}) {
        s->addWidget(new QLabel(QString::fromUtf8(tytul), ramka), w, 0);
        s->addWidget(etykieta(QString::fromLatin1(pole)), w, 1, 1, 4);
        ++w;
    }
    // Each row: the flag's text, "co", that same kind's interval, "miesiące".
    for (const auto& [tytul, flaga, okres] :
         {std::tuple{"Sprawdzenie okr.", "SprawdzenieOkr", "CzasookresSprawdzenOkr"},
          std::tuple{"Konserwacja", "Konserwacja", "CzasookresKonserwacji"},
          std::tuple{"Wzorcowany", "Wzorcowanie", "CzasookresWzorcowan"}}) {
        s->addWidget(new QLabel(QString::fromUtf8(tytul), ramka), w, 0);
        s->addWidget(etykieta(QString::fromLatin1(flaga)), w, 1);
        s->addWidget(new QLabel(QStringLiteral("co"), ramka), w, 2);
        s->addWidget(etykieta(QString::fromLatin1(okres)), w, 3);
        s->addWidget(new QLabel(QStringLiteral("miesiące"), ramka), w, 4);
        ++w;
    }
    s->addWidget(new QLabel(QStringLiteral("Zakres"), ramka), w, 0);
    s->addWidget(etykieta(QStringLiteral("ZakresWzorcow")), w++, 1, 1, 4);
    s->addWidget(new QLabel(QStringLiteral("Wymagania"), ramka), w, 0);
    s->addWidget(etykieta(QStringLiteral("WymaganiaWzorcow")), w++, 1, 1, 4);
    s->setColumnStretch(1, 1);
    s->setRowStretch(w, 1);
    return ramka;
}

QWidget* EquipmentWindow::zbudujZakladke(ControlKind rodzaj)
{
    auto* strona = new QWidget(this);
    auto* pasek = new QHBoxLayout;
    auto przycisk = [&](const QString& podpowiedz, auto akcja) {
        auto* b = new QToolButton(strona);
        b->setIcon(ikona(style(), podpowiedz));
        b->setToolTip(podpowiedz);
        b->setAutoRaise(true);
        pasek->addWidget(b);
        przyciskiHistorii_.insert(kluczHistorii(rodzaj, podpowiedz), b);
        connect(b, &QToolButton::clicked, this, bezpiecznie(akcja));
    };
    przycisk(kDodaj, [this, rodzaj] { AddHistory(rodzaj); });
    przycisk(kUsun, [this, rodzaj] { DeleteHistory(rodzaj); });
    przycisk(kEdytuj, [this, rodzaj] { EditHistory(rodzaj); });
    pasek->addStretch();

    auto* g = new kit::forms::DbGrid(strona);
    g->setDataSource(&HistorySource(rodzaj));
    switch (rodzaj) {
    case ControlKind::Wzorcowanie:
        g->setColumns({GridColumn(QStringLiteral("JednostkaWz"), QStringLiteral("Lab. wzorcujące"), 160),
                       GridColumn(QStringLiteral("NrSwiadectwa"), QStringLiteral("Nr świadectwa "), 110),
                       GridColumn(QStringLiteral("DataWzorcow"), QStringLiteral("Data wz."), 80),
                       GridColumn(QStringLiteral("Sprawny"), QStringLiteral("Stan"), 80),
                       GridColumn(QStringLiteral("DataNextW"), QStringLiteral("Nast. Wz."), 80)});
        break;
    case ControlKind::PeriodicCheck:
        g->setColumns({GridColumn(QStringLiteral("DataSprOkr"), QStringLiteral("Data sprawdzenia okresowego"), 170),
                       GridColumn(QStringLiteral("Sprawny"), QStringLiteral("Stan"), 80),
                       GridColumn(QStringLiteral("DataNextSprOkr"), QStringLiteral("Data następnego sprawdzenia"), 170)});
        break;
    case ControlKind::Konserwacja:
        g->setColumns({GridColumn(QStringLiteral("DataKonserwacji"), QStringLiteral("Data Konserwacji"), 170),
                       GridColumn(QStringLiteral("Sprawny"), QStringLiteral("Stan"), 80),
                       GridColumn(QStringLiteral("DataNextK"), QStringLiteral("Data następnej konserwacji"), 170)});
        break;
    }
    siatkaListy(g);
    connect(g, &kit::forms::DbGrid::recordDoubleClicked, this,
            bezpiecznie([this, rodzaj] { EditHistory(rodzaj); }));
    siatkiHistorii_.insert(int(rodzaj), g);

    auto* v = new QVBoxLayout(strona);
    v->addLayout(pasek);
    v->addWidget(g, 1);
    return strona;
}

void EquipmentWindow::zbudujMenuDruku(QToolButton* drukuj)
{
    menuDruku_ = new QMenu(this);
    auto pozycja = [this](const QString& tekst, auto akcja) { return menuDruku_->addAction(tekst, this, bezpiecznie(akcja)); };
    pozycja(QStringLiteral("Karta ewidencyjna wyposażenia"), [] { ShowPrintPreview(Raport40); });
    menuDruku_->addSeparator();
    const QString rejestr = QStringLiteral("Rejestr kontroli metrologicznych i konserwacji wyposażenia");
    pozycja(rejestr, [] { kit::forms::openModal(Form144); });
    pozycja(rejestr, [] { ShowPrintPreview(Raport41); })->setIcon(style()->standardIcon(QStyle::SP_FileDialogListView));
    menuDruku_->addSeparator();
    pozycja(QStringLiteral("Etykietę dla wybranego wyposażenia"), [] { ShowPrintPreview(Raport43); });
    pozycja(QStringLiteral("Etykiety dla wszystkich"), [] { ShowPrintPreview(Raport44); });
    connect(drukuj, &QToolButton::clicked, this,
            [this, drukuj] { menuDruku_->popup(drukuj->mapToGlobal(QPoint(0, drukuj->height()))); });
}

QToolButton* EquipmentWindow::ButtonNamed(const QString& podpowiedz) const
{
    return przyciski_.value(podpowiedz);
}

QToolButton* EquipmentWindow::HistoryButton(ControlKind rodzaj, const QString& podpowiedz) const
{
    return przyciskiHistorii_.value(kluczHistorii(rodzaj, podpowiedz));
}

kit::forms::DbGrid* EquipmentWindow::HistoryGrid(ControlKind rodzaj) const
{
    return siatkiHistorii_.value(int(rodzaj));
}

kit::forms::DbLabel* EquipmentWindow::DetailLabel(const QString& nazwa) const
{
    return findChild<kit::forms::DbLabel*>(nazwa);
}

void EquipmentWindow::AddEquipment()
{
    auto& d = DataModule4->TWyposazenie;
    d.append();
    edytujIZapisz(d, [] { kit::forms::openModal(Form15); });
}

void EquipmentWindow::EditEquipment()
{
    edytujIZapisz(DataModule4->TWyposazenie, [] { kit::forms::openModal(Form15); });
}

void EquipmentWindow::DeleteEquipment()
{
    // The data module deletes the history with the item, in the same transaction.
    if (PokazKomunikat(EquipmentDeletionQuestion, 2, QStringLiteral("Tak")) == 1)
        DataModule4->TWyposazenie.remove();
}

void EquipmentWindow::AddHistory(ControlKind rodzaj)
{
    kit::db::Dataset& q = HistoryQuery(rodzaj);
    q.append();
    edytujIZapisz(q, [rodzaj] { OpenHistoryEditor(rodzaj); });
}

void EquipmentWindow::EditHistory(ControlKind rodzaj)
{
    kit::db::Dataset& q = HistoryQuery(rodzaj);
    // Reopening shows the saved values in date order; a record still in editing is saved first
    // rather than dropped by the closing.
    edytujIZapisz(q, [rodzaj] { OpenHistoryEditor(rodzaj); });
    const QVariant klucz = q.isEmpty() ? QVariant() : q.value(QStringLiteral("NumerRec"));
    q.close();
    q.open();
    if (!klucz.isNull())
        q.locate(QStringLiteral("NumerRec"), klucz);
}

void EquipmentWindow::DeleteHistory(ControlKind rodzaj)
{
    if (PokazKomunikat(RecordDeletionQuestion, 2, QStringLiteral("Tak")) == 1)
        HistoryQuery(rodzaj).remove();
}

void EquipmentWindow::reject()
{
    close();
}

void EquipmentWindow::closeEvent(QCloseEvent* event)
{
    auto& dm = *DataModule4;
    try {
        for (auto* q : {&dm.QWzorcowania, &dm.QSprawdzeniaO, &dm.QKonserwacje})
            zapiszOczekujacy(*q);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
        event->ignore();
        return;
    }
    if (!CloseGuard(dm.TWyposazenie)) {
        event->ignore();
        return;
    }
    // A box closed without a button closes the window: the unsaved change is dropped.
    if (oczekuje(dm.TWyposazenie))
        dm.TWyposazenie.cancel();
    for (auto* q : {&dm.QWzorcowania, &dm.QSprawdzeniaO, &dm.QKonserwacje})
        q->close();
    dm.TWyposazenie.close();
    setResult(QDialog::Accepted);
    event->accept();
}

void OpenEquipment()
{
    kit::forms::openModal(Form14);
}
