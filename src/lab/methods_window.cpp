#include "lab/methods_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "core/print_preview.h"
#include "core/domain_list.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_grid.h"
#include "kit/forms/db_navigator.h"
#include "lab/record_navigator.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "lab/domain_picker.h"
#include "lab/method_card.h"
#include "lab/method_editor.h"
#include "lab/method_fields_panel.h"
#include "lab/method_rules.h"
#include "lab/method_usage_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using kit::db::Dataset;
using kit::db::DatasetState;
using kit::forms::NavigatorButton;

namespace {

// Empties a detail list of the method being deleted, leaving it open or closed as it was.
void oproznijSzczegoly(Dataset& szczegoly)
{
    const bool otwarty = szczegoly.isOpen();
    if (!otwarty)
        szczegoly.open();
    while (!szczegoly.isEmpty()) {
        szczegoly.first();
        szczegoly.remove();
    }
    if (!otwarty)
        szczegoly.close();
}

bool edytowany(const Dataset& d)
{
    return d.state() == DatasetState::Edit || d.state() == DatasetState::Insert;
}

}  // namespace

MethodsCatalogue::MethodsCatalogue(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      TMetody(DataModule4->Database1, QStringLiteral("METODYBADLAB")),
      QUsuwanie(DataModule4->Database1),
      TWyposazenie(DataModule4->Database1, QStringLiteral("WYPDLAMETODY")),
      TNormy(DataModule4->Database1, QStringLiteral("NORMYMETODY")),
      TPersonel(DataModule4->Database1, QStringLiteral("PERSONELMETODY")),
      TZakres(DataModule4->Database1, QStringLiteral("ZAKRMETODY")),
      TPodstawyNDS(DataModule4->Database1, QStringLiteral("PODSTNDSMETODY"))
{
    setObjectName(QStringLiteral("TForm5"));
    setWindowTitle(QStringLiteral("Wprowadzone metody badawcze"));
    TMetody.setName(QStringLiteral("TMetody"));
    QUsuwanie.setName(QStringLiteral("QUsuwanie"));
    TMetody.fieldByName(QStringLiteral("Dziedzina")).onGetText = [](const kit::db::Field& f, bool wyswietlany) {
        return wyswietlany ? DomainName(f.asString()) : f.asString();
    };
    TMetody.beforePost = MethodSaveRules;
    TMetody.beforeDelete = [this](Dataset&) {
        for (Dataset* d : std::initializer_list<Dataset*>{&TWyposazenie, &TNormy, &TPersonel, &TZakres, &TPodstawyNDS})
            oproznijSzczegoly(*d);
    };
    for (kit::db::Table* t : {&TWyposazenie, &TNormy, &TPersonel, &TZakres, &TPodstawyNDS}) {
        t->setIndexName(QStringLiteral("Metoda"));
        t->setMasterSource(&DSMetody);
        t->setMasterFields(QStringLiteral("NumerRec"));
    }
    QUsuwanie.setSql(QStringLiteral(
        "SELECT * FROM (SELECT DISTINCT K.NazwaSkrocona, Z.NumerEwidencyjnyZlecania, Z.DataPrzyjecia FROM ZAKRESZLECENIA ZZ "
        "INNER JOIN ZLECENIE Z ON ZZ.NrZlecenia = Z.NumerRec INNER JOIN KLIENT K ON K.NumerRec = Z.NrKlienta "
        "WHERE ZZ.NrMetody = :NumerRec) U ORDER BY %1, %2")
                         .arg(DataModule4->Database1.sortKeySql(QStringLiteral("U.NazwaSkrocona"), false),
                              DataModule4->Database1.sortKeySql(QStringLiteral("U.NumerEwidencyjnyZlecania"), false)));
    QUsuwanie.setMasterSource(&DSMetody);

    nawigator_ = RecordNavigator(DSMetody, {NavigatorButton::First, NavigatorButton::Prior, NavigatorButton::Next,
                                              NavigatorButton::Last},
                                   this);

    auto* gora = new QHBoxLayout;
    gora->addWidget(nawigator_);
    auto przycisk = [&](const char* nazwa, const QString& tekst, const QString& podpowiedz, auto akcja) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(tekst);
        b->setToolTip(podpowiedz);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, [this, akcja] {
            try {
                (this->*akcja)();
            } catch (const std::exception& e) {
                kit::forms::reportError(e);
            }
        });
        gora->addWidget(b);
    };
    przycisk("Dodaj", QStringLiteral("Dodaj"), QStringLiteral("Dodaj nowy rekord (metodę)"), &MethodsCatalogue::NewMethod);
    przycisk("Usun", QStringLiteral("Usuń"), QStringLiteral("Usuń bieżącą metodę."), &MethodsCatalogue::DeleteMethod);
    przycisk("Edytuj", QStringLiteral("Edytuj"), QStringLiteral("Edytuj metodę (otwórz szczegóły)"),
             &MethodsCatalogue::EditMethod);
    przycisk("Drukuj", QStringLiteral("Drukuj"), QStringLiteral("Drukuj kartę metody badawczej"),
             &MethodsCatalogue::PrintCard);
    przycisk("Odswiez", QStringLiteral("Odśwież"), QStringLiteral("Odśwież dane (używaj gdy pracujesz w sieci)"),
             &MethodsCatalogue::RefreshList);
    licznik_ = new QLabel(this);
    licznik_->setObjectName(QStringLiteral("Licznik"));
    gora->addWidget(licznik_);
    gora->addStretch();
    auto* pomoc = new QToolButton(this);
    pomoc->setObjectName(QStringLiteral("Pomoc"));
    pomoc->setText(QStringLiteral("Pomoc"));
    pomoc->setToolTip(QStringLiteral("Pomoc"));
    connect(pomoc, &QToolButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Metody.pdf"))); });
    gora->addWidget(pomoc);
    auto* zamknij = new QToolButton(this);
    zamknij->setObjectName(QStringLiteral("Zamknij"));
    zamknij->setText(QStringLiteral("Zamknij"));
    zamknij->setToolTip(QStringLiteral("Zamknij formularz metody badawcze."));
    connect(zamknij, &QToolButton::clicked, this, &QDialog::accept);
    gora->addWidget(zamknij);

    lista_ = new kit::forms::DbGrid(this);
    lista_->setObjectName(QStringLiteral("ListaMetod"));
    lista_->setDataSource(&DSMetody);
    lista_->setColumns({kit::forms::GridColumn(QStringLiteral("Dziedzina"), QStringLiteral("Wprowadzone dziedziny badań"), 520)
                            .setBold()});
    lista_->setReadOnly(true);
    lista_->setMaximumHeight(180);
    connect(lista_, &kit::forms::DbGrid::recordDoubleClicked, this, [this] {
        try {
            EditMethod();
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });

    widok_ = new MethodFieldsPanel(DSMetody, false, this);
    auto* przewijanie = new QScrollArea(this);
    przewijanie->setWidget(widok_);
    przewijanie->setWidgetResizable(true);

    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addWidget(lista_);
    v->addWidget(przewijanie, 1);
    resize(760, 720);

    connect(&DSMetody, &kit::db::DataSource::currentChanged, this, &MethodsCatalogue::ustawLicznik);
    connect(&DSMetody, &kit::db::DataSource::dataChanged, this, &MethodsCatalogue::ustawLicznik);
    TMetody.open();
    widok_->SetLayout();
    ustawLicznik();
}

MethodsCatalogue::~MethodsCatalogue()
{
    TMetody.close();
    // The scope lines look their methods up through the data module's own copy.
    if (DataModule4 && DataModule4->TMetody.isOpen())
        DataModule4->TMetody.refresh();
    if (Form5 == this)
        Form5 = nullptr;
}

QToolButton* MethodsCatalogue::ButtonNamed(const QString& nazwa) const
{
    return findChild<QToolButton*>(nazwa);
}

void MethodsCatalogue::ustawLicznik()
{
    licznik_->setText(QStringLiteral("Metoda %1 z %2").arg(TMetody.recNo()).arg(TMetody.recordCount()));
}

void MethodsCatalogue::NewMethod()
{
    TMetody.append();
    kit::forms::openModal(Form91);
    kit::forms::openModal(Form90);
    // A new method exists only when the editor saved it.
    if (edytowany(TMetody))
        TMetody.cancel();
    widok_->SetLayout();
    ustawLicznik();
}

void MethodsCatalogue::EditMethod()
{
    if (TMetody.isEmpty())
        return;
    kit::forms::openModal(Form90);
    if (TMetody.state() == DatasetState::Edit)
        TMetody.post();
    widok_->SetLayout();
}

void MethodsCatalogue::DeleteMethod()
{
    if (TMetody.isEmpty() || edytowany(TMetody))
        return;
    QUsuwanie.open();
    if (!QUsuwanie.isEmpty()) {
        kit::forms::openModal(Form35);
        QUsuwanie.close();
        return;
    }
    QUsuwanie.close();
    if (PokazKomunikat(QStringLiteral("Czy na pewno chcesz usunąć metodę badań."), 2, QStringLiteral("Tak")) == 1)
        TMetody.remove();
    ustawLicznik();
}

void MethodsCatalogue::PrintCard()
{
    if (TMetody.isEmpty())
        return;
    ShowPrintPreview(Raport30);
}

void MethodsCatalogue::RefreshList()
{
    TMetody.refresh();
    widok_->SetLayout();
    ustawLicznik();
}

QStringList UsageListLines(Dataset& usuwanie)
{
    QStringList linie;
    int nr = 0;
    for (usuwanie.first(); !usuwanie.eof(); usuwanie.next(), ++nr) {
        linie << QString::number(nr) + QStringLiteral("   Klient: ") + usuwanie.fieldByName("NazwaSkrocona").asString()
              << QStringLiteral("       Nr zlecenia: ") + usuwanie.fieldByName("NumerEwidencyjnyZlecania").asString()
              << QStringLiteral("       Data zlecenia: ") +
                     usuwanie.fieldByName("DataPrzyjecia").asDate().toString(QStringLiteral("dd.MM.yyyy"));
    }
    return linie;
}

void OpenMethods()
{
    kit::forms::openModal(Form5);
}
