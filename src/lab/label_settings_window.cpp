#include "lab/label_settings_window.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "lab/label_format.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

bool oczekuje(const kit::db::Dataset& d)
{
    return d.state() == kit::db::DatasetState::Edit || d.state() == kit::db::DatasetState::Insert;
}

QString nazwaStrzalki(const QString& pole, bool wGore)
{
    return pole + (wGore ? QStringLiteral("WGore") : QStringLiteral("WDol"));
}

}  // namespace

LabelSettingsWindow::LabelSettingsWindow(QWidget* parent)
    : EditWindow(parent), Table1(DataModule4->Database1, QStringLiteral("USTAWIENIAEtykieta")), DSTable1(&Table1)
{
    setObjectName(QStringLiteral("TForm130"));
    setWindowTitle(QStringLiteral("Ustawienia - format etykiety wyposażenia pomiarowo badawczego"));
    Table1.setName(QStringLiteral("Table1"));
    // The window shows a content code's text and stores the code of the text chosen.
    for (int w = 1; w <= 3; ++w)
        for (int k = 1; k <= 3; ++k) {
            kit::db::Field& f = Table1.fieldByName(QStringLiteral("EtW%1K%2Wartosc").arg(w).arg(k));
            f.onGetText = [](const kit::db::Field& pole, bool) { return LabelCodeText(pole.value().toString()); };
            f.onSetText = [](kit::db::Field& pole, const QString& tekst) {
                const QString kod = LabelTextCode(tekst);
                pole.setValue(kod.isEmpty() ? QVariant() : QVariant(kod));
            };
        }

    auto* pasek = new QHBoxLayout;
    auto przycisk = [&](const QString& tekst, const QString& podpowiedz, auto akcja) {
        auto* b = new QToolButton(this);
        b->setText(tekst);
        b->setToolTip(podpowiedz);
        b->setObjectName(podpowiedz);
        if (tekst.isEmpty())
            b->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
        else
            b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        connect(b, &QToolButton::clicked, this, akcja);
        pasek->addWidget(b);
    };
    przycisk(QStringLiteral("Cofnij"), QStringLiteral("Cofnij zmiany."), [this] { Cofnij(); });
    przycisk(QStringLiteral("Zastosuj"), QStringLiteral("Zatwierdź zmiany."), [this] { Zastosuj(); });
    przycisk(QStringLiteral("Zamknij"), QStringLiteral("Zamknij formularz."), [this] { close(); });
    przycisk(QString(), QStringLiteral("Pomoc"),
             [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Etykieta.pdf"))); });
    pasek->addStretch();

    auto* rozmiar = new QGridLayout;
    rozmiar->addWidget(poleZeStrzalkami(QStringLiteral("EtSzerokosc"), QStringLiteral("cm"), false, SizeArrow), 0, 1);
    rozmiar->addWidget(napis(QStringLiteral("Szerokość etykiety"), QStringLiteral("EtSzerokosc")), 0, 0);
    rozmiar->addWidget(poleZeStrzalkami(QStringLiteral("EtWysokosc"), QStringLiteral("cm"), false, SizeArrow), 1, 1);
    rozmiar->addWidget(napis(QStringLiteral("Wysokość etykiety"), QStringLiteral("EtWysokosc")), 1, 0);
    rozmiar->addWidget(new QLabel(QStringLiteral("Liczba wierszy w etykiecie"), this), 2, 0);
    rozmiar->addWidget(poleZeStrzalkami(QStringLiteral("EtWierszy"), {}, true, NumberArrow), 2, 1);
    auto* ramka = new kit::forms::DbCheckBox(this);
    ramka->setText(QStringLiteral("Drukuj obramowanie etykiety"));
    ramka->setObjectName(QStringLiteral("EtObramowanie"));
    ramka->setDataSource(&DSTable1);
    ramka->setDataField(QStringLiteral("EtObramowanie"));
    rozmiar->addWidget(ramka, 3, 0, 1, 2);

    wiersze_ = new QTabWidget(this);
    for (int w = 1; w <= 3; ++w)
        wiersze_->addTab(zbudujWiersz(w), QStringLiteral("Wiersz  %1").arg(w));
    connect(Pole<kit::forms::DbEdit>(QStringLiteral("EtWierszy")), &QLineEdit::textChanged, this,
            [this](const QString& t) { pokazZakladki(wiersze_, t); });

    auto* uklad = new QVBoxLayout(this);
    uklad->addLayout(pasek);
    uklad->addLayout(rozmiar);
    uklad->addWidget(wiersze_);

    Table1.open();
    Table1.first();
    // The tabs follow the counts loaded with the record.
    pokazZakladki(wiersze_, Pole<kit::forms::DbEdit>(QStringLiteral("EtWierszy"))->text());
    for (int w = 1; w <= 3; ++w)
        pokazZakladki(kolumny_[w - 1], Pole<kit::forms::DbEdit>(QStringLiteral("EtW%1Kolumn").arg(w))->text());
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

LabelSettingsWindow::~LabelSettingsWindow()
{
    Table1.close();
    if (Form130 == this)
        Form130 = nullptr;
}

QWidget* LabelSettingsWindow::poleZeStrzalkami(const QString& pole, const QString& jednostka, bool tylkoStrzalki,
                                               std::function<QVariant(const QVariant&, bool)> krok)
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* e = new kit::forms::DbEdit(w);
    e->setObjectName(pole);
    e->setDataSource(&DSTable1);
    e->setDataField(pole);
    e->setReadOnly(tylkoStrzalki);
    e->setMaximumWidth(70);
    h->addWidget(e);
    for (const bool wGore : {true, false}) {
        auto* b = new QToolButton(w);
        b->setObjectName(nazwaStrzalki(pole, wGore));
        b->setArrowType(wGore ? Qt::UpArrow : Qt::DownArrow);
        connect(b, &QToolButton::clicked, this, [this, pole, wGore, krok] { strzalka(pole, wGore, krok); });
        h->addWidget(b);
    }
    if (!jednostka.isEmpty())
        h->addWidget(new QLabel(jednostka, w));
    h->addStretch();
    return w;
}

QWidget* LabelSettingsWindow::zbudujWiersz(int wiersz)
{
    auto* strona = new QWidget(this);
    auto* v = new QVBoxLayout(strona);
    auto* liczba = new QHBoxLayout;
    const QString kolumn = QStringLiteral("EtW%1Kolumn").arg(wiersz);
    liczba->addWidget(new QLabel(QStringLiteral("Liczba kolumn w wierszu"), strona));
    liczba->addWidget(poleZeStrzalkami(kolumn, {}, true, NumberArrow));
    v->addLayout(liczba);
    auto* kolumny = new QTabWidget(strona);
    kolumny->setDocumentMode(true);
    for (int k = 1; k <= 3; ++k)
        kolumny->addTab(zbudujKomorke(wiersz, k), QStringLiteral("Kolumna %1").arg(k));
    kolumny_[wiersz - 1] = kolumny;
    connect(Pole<kit::forms::DbEdit>(kolumn), &QLineEdit::textChanged, this,
            [this, kolumny](const QString& t) { pokazZakladki(kolumny, t); });
    v->addWidget(kolumny);
    return strona;
}

QWidget* LabelSettingsWindow::zbudujKomorke(int wiersz, int kolumna)
{
    const QString c = QStringLiteral("EtW%1K%2").arg(wiersz).arg(kolumna);
    auto* strona = new QWidget(this);
    auto* s = new QGridLayout(strona);
    s->addWidget(poleZeStrzalkami(c + QStringLiteral("Szerokosc"), QStringLiteral("%"), false, WidthArrow), 0, 1);
    s->addWidget(napis(QStringLiteral("Szerokość kolumny"), c + QStringLiteral("Szerokosc")), 0, 0);
    auto lista = [&](const QString& pole, const QString& etykieta, const QStringList& pozycje, int r) {
        auto* l = new kit::forms::DbComboBox(strona);
        l->setObjectName(pole);
        l->setTextEditable(false);
        l->setItems(pozycje);
        l->setDataSource(&DSTable1);
        l->setDataField(pole);
        s->addWidget(new QLabel(etykieta, strona), r, 0);
        s->addWidget(l, r, 1);
    };
    QStringList teksty;
    for (const auto& k : AllLabelCodes())
        teksty << k.Tekst;
    lista(c + QStringLiteral("Wartosc"), QStringLiteral("Wartość pola"), teksty, 1);
    lista(c + QStringLiteral("Czcionka"), QStringLiteral("Czcionka komórki"), LabelFonts, 2);
    lista(c + QStringLiteral("Rozmiar"), QStringLiteral("Rozmiar czcionki"), LabelSizes, 3);
    auto* kolor = new kit::forms::DbRadioGroup(QStringLiteral("Kolor"), strona);
    kolor->setObjectName(c + QStringLiteral("CzarnaSzara"));
    kolor->setItems({QStringLiteral("Czarna"), QStringLiteral("Szara")});
    kolor->setValues({QStringLiteral("True"), QStringLiteral("False")});
    kolor->setColumns(2);
    kolor->setDataSource(&DSTable1);
    kolor->setDataField(c + QStringLiteral("CzarnaSzara"));
    s->addWidget(kolor, 4, 0, 1, 2);
    auto* gruba = new kit::forms::DbCheckBox(strona);
    gruba->setText(QStringLiteral("Pogrubiona"));
    gruba->setObjectName(c + QStringLiteral("Bold"));
    gruba->setDataSource(&DSTable1);
    gruba->setDataField(c + QStringLiteral("Bold"));
    s->addWidget(gruba, 5, 0, 1, 2);
    return strona;
}

void LabelSettingsWindow::pokazZakladki(QTabWidget* zakladki, const QString& tekst)
{
    bool ok = false;
    const int n = tekst.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > 3)
        return;  // an empty count leaves the tabs as they are
    for (int i = 0; i < 3; ++i)
        zakladki->setTabVisible(i, i < n);
}

void LabelSettingsWindow::strzalka(const QString& pole, bool wGore,
                                   const std::function<QVariant(const QVariant&, bool)>& krok)
{
    try {
        if (!oczekuje(Table1))
            Table1.edit();
        const QVariant nowa = krok(Table1.fieldByName(pole).value(), wGore);
        if (!nowa.isNull())
            Table1.setValue(pole, nowa);
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

QLabel* LabelSettingsWindow::napis(const QString& tekst, const QString& pole)
{
    // The field's messages name the caption beside it.
    auto* l = new QLabel(tekst, this);
    kit::forms::labelFor(l, Pole<kit::forms::DbEdit>(pole));
    return l;
}

QToolButton* LabelSettingsWindow::Arrow(const QString& pole, bool wGore) const
{
    return findChild<QToolButton*>(nazwaStrzalki(pole, wGore));
}

QToolButton* LabelSettingsWindow::ButtonNamed(const QString& podpowiedz) const
{
    return findChild<QToolButton*>(podpowiedz);
}

void LabelSettingsWindow::Cofnij()
{
    if (oczekuje(Table1))
        Table1.cancel();
}

void LabelSettingsWindow::Zastosuj()
{
    if (!oczekuje(Table1))
        return;
    // Leaving the control being typed in writes its text first.
    if (QWidget* w = focusWidget())
        w->clearFocus();
    try {
        Table1.post();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void LabelSettingsWindow::closeEvent(QCloseEvent* event)
{
    EditWindow::closeEvent(event);
    if (event->isAccepted())
        Table1.close();
}

void OpenLabelSettings()
{
    kit::forms::openModal(Form130);
}
