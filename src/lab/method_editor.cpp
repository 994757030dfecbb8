#include "lab/method_editor.h"

#include "core/data_module.h"
#include "core/glob.h"
#include "core/message_box.h"
#include "kit/error.h"
#include "kit/forms/bound_control.h"
#include "kit/forms/opener.h"
#include "kit/os/documents.h"
#include "kit/text/numbers.h"
#include "lab/dictionary_window.h"
#include "lab/ireq_window.h"
#include "lab/limit_list_window.h"
#include "lab/method_detail_list.h"
#include "lab/method_fields_panel.h"
#include "lab/methods_window.h"
#include "lab/quantification_limit_window.h"
#include "lab/uncertainty_budget_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using kit::db::Dataset;
using kit::db::DatasetState;
using kit::db::FieldType;

namespace {

const QString kPoZatwierdzeniu = QStringLiteral(
    " Dane te mogą być wprowadzone po zatwierdzeniu lub zapisaniu metody. Użyj przycisków nawigacyjnych w lewym "
    "górnym rogu formularza");
const QString kNiepewnosc = QStringLiteral(
    "Wypełnij wszystkie wymagane pola metody badawczej i zatwierdź rekord, a następnie określ składowe niepewności. "
    "Składowe niepewności mogą być określone po zatwierdzeniu lub zapisaniu metody. Użyj przycisków nawigacyjnych w "
    "lewym górnym rogu formularza.");

QString komunikatSzczegolow(const QString& nazwa)
{
    const QString poczatek =
        QStringLiteral("Wypełnij wszystkie wymagane pola metody badawczej i zatwierdź rekord, a następnie określ ");
    if (nazwa == QLatin1String("Normy"))
        return poczatek + QStringLiteral("normy lub procedury.") + kPoZatwierdzeniu + QStringLiteral(".");
    if (nazwa == QLatin1String("PodstawaNormatywu"))
        return poczatek + QStringLiteral("podstawę normatywu.") + kPoZatwierdzeniu + QStringLiteral(".");
    if (nazwa == QLatin1String("Personel"))
        return poczatek + QStringLiteral("personel.") + kPoZatwierdzeniu + QStringLiteral(" aby zatwierdzić rekord.");
    if (nazwa == QLatin1String("Zakres"))
        return poczatek + QStringLiteral("zakres metody.") + kPoZatwierdzeniu + QStringLiteral(".");
    if (nazwa == QLatin1String("Wyposazenie"))
        return poczatek + QStringLiteral("wyposażenie badawcze.") + kPoZatwierdzeniu +
               QStringLiteral(" aby zatwierdzić rekord.");
    return kNiepewnosc;
}

bool edytowany(const Dataset& d)
{
    return d.state() == DatasetState::Edit || d.state() == DatasetState::Insert;
}

// A picked value copied into the method; an empty one clears its field.
void przepisz(Dataset& metoda, const char* pole, const QVariant& wartosc)
{
    metoda.fieldByName(QString::fromLatin1(pole)).setValue(wartosc);
}

void doEdycji(Dataset& metoda)
{
    if (!edytowany(metoda))
        metoda.edit();
}

// A pair's value handed to a budget window: fixed notation, 4 decimals, an empty value as 0.
QString tekstPary(const Dataset& metoda, const QString& pole)
{
    return kit::text::formatFixedPrecision(const_cast<Dataset&>(metoda).fieldByName(pole).asFloat(), 4, 10);
}

}  // namespace

MethodEditor::MethodEditor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      TWyposazenie(DataModule4->Database1, QStringLiteral("WYPDLAMETODY")),
      TNormy(DataModule4->Database1, QStringLiteral("NORMYMETODY")),
      TPersonel(DataModule4->Database1, QStringLiteral("PERSONELMETODY")),
      TZakres(DataModule4->Database1, QStringLiteral("ZAKRMETODY")),
      TPodstawyNDS(DataModule4->Database1, QStringLiteral("PODSTNDSMETODY"))
{
    setObjectName(QStringLiteral("TForm90"));
    setWindowTitle(QStringLiteral("Metoda badawcza"));
    Wybrano = 0;
    auto& dm = *DataModule4;

    // The looked-up columns resolve against the dictionaries of the data module.
    for (Dataset* slownik : std::initializer_list<Dataset*>{&dm.TWyposazenie, &dm.TNormy, &dm.TPersonel, &dm.TNormatywy})
        if (!slownik->isOpen()) {
            slownik->open();
            otwarteSlowniki_.push_back(slownik);
        }
    const QString klucz = QStringLiteral("NumerRec");
    TWyposazenie.addLookupField("Nazwa", FieldType::Text, 64, "NrWyposazenia", dm.TWyposazenie, klucz, "Nazwa");
    TWyposazenie.addLookupField("NrEwidencyjny", FieldType::Text, 16, "NrWyposazenia", dm.TWyposazenie, klucz,
                                "NrEwidencyjny");
    TWyposazenie.addLookupField("Etykieta", FieldType::Text, 32, "NrWyposazenia", dm.TWyposazenie, klucz, "Etykieta");
    TNormy.addLookupField("NumerNormy", FieldType::Text, 32, "NrNormy", dm.TNormy, klucz, "NrNormy");
    TNormy.addLookupField("TytulNormy", FieldType::Text, 220, "NrNormy", dm.TNormy, klucz, "Tytul");
    TPersonel.addLookupField("ImieNazwisko", FieldType::Text, 32, "NrPersonelu", dm.TPersonel, klucz, "ImieNazwisko");
    TPersonel.addLookupField("Stanowisko", FieldType::Text, 32, "NrPersonelu", dm.TPersonel, klucz, "Stanowisko");
    TPodstawyNDS.addLookupField("Numer", FieldType::Text, 45, "NrPodstawy", dm.TNormatywy, klucz, "Numer");
    TPodstawyNDS.addLookupField("Tytul", FieldType::Text, 215, "NrPodstawy", dm.TNormatywy, klucz, "Tytul");
    for (kit::db::Table* t : {&TWyposazenie, &TNormy, &TPersonel, &TZakres, &TPodstawyNDS}) {
        t->setIndexName(QStringLiteral("Metoda"));
        t->setMasterSource(&Form5->DSMetody);
        t->setMasterFields(klucz);
        t->open();
    }

    auto* gora = new QHBoxLayout;
    auto narzedzie = [&](const char* nazwa, const QString& tekst, const QString& podpowiedz) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(nazwa));
        b->setText(tekst);
        b->setToolTip(podpowiedz);
        gora->addWidget(b);
        return b;
    };
    zatwierdz_ = narzedzie("Zatwierdz", QStringLiteral("Zatwierdź"), QStringLiteral("Zatwierdź zmiany, rekord."));
    cofnij_ = narzedzie("Cofnij", QStringLiteral("Cofnij"), QStringLiteral("Cofnij zmiany."));
    auto* pomoc = narzedzie("Pomoc", QStringLiteral("Pomoc"), QStringLiteral("Pomoc"));
    gora->addStretch();
    zamknij_ = new QPushButton(QStringLiteral("Zamknij"), this);
    zamknij_->setObjectName(QStringLiteral("Zamknij"));
    zamknij_->setToolTip(QStringLiteral("Zamknij formularz metody badawcze."));
    gora->addWidget(zamknij_);
    connect(zatwierdz_, &QToolButton::clicked, this, &MethodEditor::Zapisz);
    connect(cofnij_, &QToolButton::clicked, this, &MethodEditor::Anuluj);
    connect(pomoc, &QToolButton::clicked, this,
            [] { kit::os::Documents::open(ProgramPath(QStringLiteral("\\Help\\Metody.pdf"))); });
    connect(zamknij_, &QPushButton::clicked, this, &QWidget::close);

    pola_ = new MethodFieldsPanel(Form5->DSMetody, true, this);
    connect(pola_, &MethodFieldsPanel::przycisk, this, [this](const QString& nazwa) {
        try {
            przycisk(nazwa);
        } catch (const std::exception& e) {
            kit::forms::reportError(e);
        }
    });
    auto* przewijanie = new QScrollArea(this);
    przewijanie->setWidget(pola_);
    przewijanie->setWidgetResizable(true);
    auto* v = new QVBoxLayout(this);
    v->addLayout(gora);
    v->addWidget(przewijanie, 1);
    resize(760, 760);
}

MethodEditor::~MethodEditor()
{
    zamknijSzczegoly();
    for (Dataset* d : otwarteSlowniki_)
        d->close();
    if (Form90 == this)
        Form90 = nullptr;
}

void MethodEditor::zamknijSzczegoly()
{
    for (Dataset* d : std::initializer_list<Dataset*>{&TWyposazenie, &TNormy, &TPersonel, &TZakres, &TPodstawyNDS})
        d->close();
}

void MethodEditor::Zapisz()
{
    if (QWidget* w = focusWidget())
        w->clearFocus();
    Dataset& metoda = Form5->TMetody;
    if (!edytowany(metoda))
        return;
    try {
        metoda.post();
    } catch (const std::exception& e) {
        kit::forms::reportError(e);
    }
}

void MethodEditor::Anuluj()
{
    Form5->TMetody.cancel();
    pola_->SetLayout();
}

void MethodEditor::closeEvent(QCloseEvent* event)
{
    if (QWidget* w = focusWidget())
        w->clearFocus();
    Dataset& metoda = Form5->TMetody;
    if (edytowany(metoda)) {
        const quint8 odpowiedz = PokazKomunikat(
            RecordChangesQuestion +
                QStringLiteral("\nWciśnij \"Tak\" jeśli chcesz powrócić do formularza i zatwierdzić zmiany, lub "
                               "\"Nie\" jeśli chcesz zamknąć formularz bez wprowadzania zmian."),
            2, QStringLiteral("Tak"));
        if (odpowiedz == 1) {
            event->ignore();
            return;
        }
        if (odpowiedz == 2) {
            metoda.cancel();
            zamknijSzczegoly();
        }
        // Closed otherwise: the changes stay for the catalogue to decide.
    }
    setResult(QDialog::Accepted);
    event->accept();
}

void MethodEditor::reject()
{
    close();
}

void MethodEditor::przycisk(const QString& nazwa)
{
    if (nazwa == QLatin1String("PrzyciskZwiazek"))
        return wybierzZwiazek();
    if (nazwa == QLatin1String("PrzyciskPodwykonawca"))
        return wybierzPodwykonawce();
    if (nazwa == QLatin1String("PrzyciskMetodaPob"))
        return wybierzMetodePoboru();
    if (nazwa == QLatin1String("ObliczanieGranicy")) {
        kit::forms::openModal(Form160);
        return;
    }
    // The rest need a saved method.
    Dataset& metoda = Form5->TMetody;
    if (metoda.isEmpty() || edytowany(metoda))
        throw kit::Error(komunikatSzczegolow(nazwa));
    if (nazwa.startsWith(QLatin1String("Budzet")))
        return budzet(nazwa);
    if (nazwa == QLatin1String("IREQ")) {
        kit::forms::openModal(Form106);
        return;
    }
    otworzSzczegoly(nazwa);
}

void MethodEditor::otworzSzczegoly(const QString& nazwa)
{
    if (nazwa == QLatin1String("Normy"))
        kit::forms::openModal(Form26, DetailList::Normy, DSNormy);
    else if (nazwa == QLatin1String("PodstawaNormatywu"))
        kit::forms::openModal(Form47, DetailList::LimitBases, DSPodstwayNDS);
    else if (nazwa == QLatin1String("Personel"))
        kit::forms::openModal(Form27, DetailList::Personel, DSPersonel);
    else if (nazwa == QLatin1String("Zakres"))
        kit::forms::openModal(Form28, DetailList::Zakres, DSZakres);
    else if (nazwa == QLatin1String("Wyposazenie")) {
        // Only equipment in service can be chosen while the list is open.
        Dataset& wyposazenie = DataModule4->TWyposazenie;
        Form13 = new MethodDetailList(DetailList::Wyposazenie, DSWyposazenie);
        wyposazenie.setFilter(kit::db::Filter::equals(QStringLiteral("WloczonyDoEksp"), true));
        wyposazenie.setFiltered(true);
        kit::forms::openModal(Form13, DetailList::Wyposazenie, DSWyposazenie);
        wyposazenie.setFilter({});
        wyposazenie.setFiltered(false);
    }
}

void MethodEditor::wybierzZwiazek()
{
    Dataset& nds = DataModule4->TNDSY;
    Form4 = new LimitListWindow;
    if (pola_->LayoutData().Compound) {
        nds.setFilter(kit::db::Filter::equals(QStringLiteral("Czynnik"), QStringLiteral("C")));
        nds.setFiltered(true);
    }
    kit::forms::openModal(Form4);
    try {
        if (Wybrano == 1) {
            Dataset& metoda = Form5->TMetody;
            doEdycji(metoda);
            przepisz(metoda, "Cecha", nds.fieldByName(QStringLiteral("Nazwa")).value());
            przepisz(metoda, "NDS", nds.fieldByName(QStringLiteral("Wartosc1L")).value());
            przepisz(metoda, "NDSCH", nds.fieldByName(QStringLiteral("Wartosc2L")).value());
            przepisz(metoda, "NDSP", nds.fieldByName(QStringLiteral("Wartosc3L")).value());
        }
    } catch (...) {
        nds.setFilter({});
        nds.setFiltered(false);
        nds.close();
        throw;
    }
    nds.setFilter({});
    nds.setFiltered(false);
    nds.close();
}

void MethodEditor::wybierzPodwykonawce()
{
    Dataset& podwykonawcy = DataModule4->TPodwykonawcy;
    kit::forms::openModal(Form9, Dictionary::Subcontractors);
    if (Wybrano == 1 && podwykonawcy.isOpen() && podwykonawcy.rowCount() > 0) {
        Dataset& metoda = Form5->TMetody;
        doEdycji(metoda);
        przepisz(metoda, "Podwykonawca", podwykonawcy.fieldByName(QStringLiteral("NazwaPodwykonawcy")).value());
        przepisz(metoda, "NrCertyfikatuPodwykonawcy", podwykonawcy.fieldByName(QStringLiteral("NrCertyfikatu")).value());
    }
    podwykonawcy.close();
}

void MethodEditor::wybierzMetodePoboru()
{
    Dataset& metody = DataModule4->TMetodaPob;
    kit::forms::openModal(Form10, Dictionary::SamplingMethods);
    if (Wybrano == 1 && metody.isOpen() && metody.rowCount() > 0) {
        Dataset& metoda = Form5->TMetody;
        doEdycji(metoda);
        przepisz(metoda, "MetodaPobProbekPow", metody.fieldByName(QStringLiteral("Metoda")).value());
    }
    metody.close();
}

void MethodEditor::budzet(const QString& nazwa)
{
    const MethodLayout& u = pola_->LayoutData();
    const UncertaintyGroup& g = nazwa == QLatin1String("BudzetB")   ? u.B
                                 : nazwa == QLatin1String("BudzetA") ? u.A
                                                                     : u.FibresGroup;
    const UncertaintyBudget rodzaj = nazwa == QLatin1String("BudzetB")   ? UncertaintyBudget::B
                                     : nazwa == QLatin1String("BudzetA") ? UncertaintyBudget::A
                                                                         : UncertaintyBudget::C;
    UncertaintyBudgetWindow*& okno = rodzaj == UncertaintyBudget::B   ? Form11
                                     : rodzaj == UncertaintyBudget::A ? Form12
                                                                      : Form127;
    Dataset& metoda = Form5->TMetody;
    okno = new UncertaintyBudgetWindow(rodzaj);
    okno->SetUnit(g.Unit2);
    okno->SetResults(tekstPary(metoda, g.Pole1), tekstPary(metoda, g.Pole2));
    kit::forms::openModal(okno, rodzaj);
    if (Wybrano != 1)
        return;
    doEdycji(metoda);
    metoda.fieldByName(g.Pole1).setValue(BuforNiepewnosci.Percent);
    metoda.fieldByName(g.Pole2).setValue(BuforNiepewnosci.Units);
    metoda.post();
}
