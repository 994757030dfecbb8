#include "methods_fixture.h"

#include "core/domain_list.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"
#include "lab/domain_picker.h"
#include "lab/method_detail_list.h"
#include "lab/method_editor.h"
#include "lab/method_fields_panel.h"
#include "lab/method_rules.h"
#include "lab/method_usage_window.h"
#include "support/modal_driver.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QToolButton>

using kit::forms::Answer;
using methodstest::kliknij;
using methodstest::wpisz;
using testsupport::ModalDriver;

namespace {

// The boxes and buttons whose presence the layout decides, as the editor shows them.
const char* const kRozstrzygane[] = {"GrupaWlasna", "GrupaB", "GrupaA", "GrupaWlokna", "BudzetB", "BudzetA",
                                     "BudzetC", "PrzelicznikPPMnaMG", "ObliczanieGranicy", "IREQ"};

QSet<QString> widoczne(MethodFieldsPanel& p, QWidget& okno)
{
    QSet<QString> out;
    for (const char* nazwa : kRozstrzygane) {
        QWidget* w = p.findChild<QWidget*>(QString::fromLatin1(nazwa));
        if (w && w->isVisibleTo(&okno))
            out.insert(QString::fromLatin1(nazwa));
    }
    return out;
}

QSet<QString> zbior(std::initializer_list<const char*> nazwy)
{
    QSet<QString> out;
    for (const char* n : nazwy)
        out.insert(QString::fromLatin1(n));
    return out;
}

int indeksDziedziny(const QString& kod)
{
    const auto& lista = AllDomains();
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].Code == kod)
            return i;
    return -1;
}

struct NewMethod {
    const char* kod;
    std::initializer_list<const char*> przedWyborem;  // no uncertainty mode chosen yet
    std::initializer_list<const char*> wBudzecie;     // "obliczana przez program na podstawie budżetu"
    bool zwiazek, krotnosc;
    const char* tytulA;
};

class NewDomainMethod : public methodstest::Metody, public ::testing::WithParamInterface<NewMethod> {};

TEST_P(NewDomainMethod, ThroughThePickerAndTheEditorShowingItsLayoutRow)
{
    const NewMethod& p = GetParam();
    const QString kod = QString::fromLatin1(p.kod);
    const int przed = f.count("METODYBADLAB");
    int pokazane = 0;
    ModalDriver driver([&](QDialog& d) {
        ++pokazane;
        if (auto* wybor = dynamic_cast<DomainPicker*>(&d)) {
            EXPECT_EQ(wybor->windowTitle(), "Dziedzina badań.");
            EXPECT_FALSE(wybor->Dalej()->isEnabled());
            kliknij(wybor->Choice()->button(indeksDziedziny(kod)));
            kliknij(wybor->Dalej());
            return;
        }
        auto* edytor = dynamic_cast<MethodEditor*>(&d);
        ASSERT_NE(edytor, nullptr);
        MethodFieldsPanel& pola = *edytor->Pola();
        EXPECT_EQ(pola.findChild<QLabel*>("NazwaDziedziny")->text(), DomainName(kod));
        EXPECT_EQ(widoczne(pola, d), zbior(p.przedWyborem));
        EXPECT_EQ(pola.Pole("Cecha")->isEnabled(), p.zwiazek);
        EXPECT_EQ(pola.ButtonNamed("PrzyciskZwiazek")->isEnabled(), p.zwiazek);
        EXPECT_EQ(pola.Pole("KrotnoscMiejsc")->isEnabled(), p.krotnosc);
        kliknij(pola.Choice("NiepWlasnaLab")->button(1));
        EXPECT_EQ(widoczne(pola, d), zbior(p.wBudzecie));
        EXPECT_EQ(pola.Grupa("GrupaA")->title(), QString::fromUtf8(p.tytulA));
        // The buttons that need a saved method say so and open nothing.
        kliknij(qobject_cast<QAbstractButton*>(pola.ButtonNamed("Normy")));
        ASSERT_EQ(dialogs.prompts().size(), 1u);
        EXPECT_TRUE(dialogs.prompts()[0].text.endsWith("określ normy lub procedury. Dane te mogą być wprowadzone po "
                                                        "zatwierdzeniu lub zapisaniu metody. Użyj przycisków "
                                                        "nawigacyjnych w lewym górnym rogu formularza."));
        wpisz(pola.Pole("Opis"), QStringLiteral("Metoda źródłowa ") + kod);
        wpisz(pola.Pole("GranicaOznaczalnosci"), "0,5");
        wpisz(pola.Pole("WynikMiejsc"), "1");
        if (p.krotnosc)
            wpisz(pola.Pole("KrotnoscMiejsc"), "2");
        kliknij(pola.Choice("Akredytowana")->button(0));
        kliknij(pola.Choice("Wlasna")->button(0));
        kliknij(pola.Choice("OblNiepRozsz")->button(1));
        if (!p.krotnosc) {
            // The field is disabled for the domain; the save rules still ask for it.
            Form5->TMetody.setValue("KrotnoscMiejsc", 0);
        }
        kliknij(edytor->Confirm());
        EXPECT_EQ(Form5->TMetody.state(), kit::db::DatasetState::Browse);
        kliknij(edytor->Zamknij());
    });
    katalog->NewMethod();
    EXPECT_EQ(pokazane, 2);
    EXPECT_EQ(f.count("METODYBADLAB"), przed + 1);
    const int nowa = katalog->TMetody.fieldByName("NumerRec").asInteger();
    EXPECT_EQ(wartosc("Dziedzina", nowa).toString(), kod);
    EXPECT_EQ(wartosc("Opis", nowa).toString(), QStringLiteral("Metoda źródłowa ") + kod);
    EXPECT_EQ(wartosc("NiepWlasnaLab", nowa).toBool(), false);
    EXPECT_EQ(wartosc("OblNiepRozsz", nowa).toInt(), 2);
    // The catalogue's view now shows the same boxes, read-only and without the editor's buttons.
    EXPECT_EQ(katalog->View()->Grupa("GrupaA")->isVisibleTo(katalog.get()), *p.tytulA != 0);
    EXPECT_EQ(katalog->View()->ButtonNamed("BudzetB"), nullptr);
    EXPECT_TRUE(katalog->View()->Pole("Opis")->isReadOnly());
    EXPECT_EQ(katalog->Counter()->text(), QStringLiteral("Metoda %1 z %1").arg(przed + 1));
}

const NewMethod kNowe[] = {
    {"HS", {"GrupaWlasna", "GrupaB", "BudzetB", "GrupaA"}, {"GrupaB", "BudzetB", "GrupaA"}, false, true, "Niepewność"},
    {"PW",
     {"GrupaWlasna", "GrupaB", "BudzetB", "GrupaA", "BudzetA", "GrupaWlokna", "BudzetC", "PrzelicznikPPMnaMG",
      "ObliczanieGranicy"},
     {"GrupaB", "BudzetB", "GrupaA", "BudzetA", "GrupaWlokna", "BudzetC", "PrzelicznikPPMnaMG", "ObliczanieGranicy"},
     false, true, "Niepewność analizy wagowej"},
    {"MZ", {"GrupaWlasna", "GrupaB", "BudzetB", "GrupaA", "BudzetA", "IREQ"},
     {"GrupaB", "BudzetB", "GrupaA", "BudzetA", "IREQ"}, false, false, "Niepewność sondy anemometrycznej"},
};

INSTANTIATE_TEST_SUITE_P(Domains, NewDomainMethod, ::testing::ValuesIn(kNowe),
                         [](const auto& info) { return std::string(info.param.kod); });

using Katalog = methodstest::Metody;

TEST_F(Katalog, AChemicalMethodWithoutItsAgentIsRefusedAndNotWritten)
{
    const int przed = f.count("METODYBADLAB");
    ModalDriver driver([&](QDialog& d) {
        if (auto* wybor = dynamic_cast<DomainPicker*>(&d)) {
            kliknij(wybor->Choice()->button(indeksDziedziny("CD")));
            kliknij(wybor->Dalej());
            return;
        }
        auto* edytor = dynamic_cast<MethodEditor*>(&d);
        ASSERT_NE(edytor, nullptr);
        MethodFieldsPanel& pola = *edytor->Pola();
        wpisz(pola.Pole("Cecha"), QStringLiteral("Benzen"));
        wpisz(pola.Pole("GranicaOznaczalnosci"), "0,5");
        wpisz(pola.Pole("WynikMiejsc"), "1");
        wpisz(pola.Pole("KrotnoscMiejsc"), "2");
        for (const char* wybor : {"Akredytowana", "Wlasna", "NiepWlasnaLab"})
            kliknij(pola.Choice(QString::fromLatin1(wybor))->button(0));
        kliknij(pola.Choice("OblNiepRozsz")->button(0));
        kliknij(edytor->Confirm());
        EXPECT_EQ(Form5->TMetody.state(), kit::db::DatasetState::Insert);
        // "Tak" of the close question keeps the editor open; "Nie" drops the new method.
        dialogs.push(Answer::button(1));
        edytor->close();
        EXPECT_TRUE(edytor->isVisible());
        dialogs.push(Answer::button(2));
        edytor->close();
    });
    katalog->NewMethod();
    ASSERT_GE(dialogs.prompts().size(), 3u);
    EXPECT_EQ(dialogs.prompts()[0].text, CompoundFieldsMessage);
    EXPECT_TRUE(dialogs.prompts()[1].text.startsWith(
        "W bieżącym rekordzie wprowadzono zmiany.\nWciśnij \"Tak\" jeśli chcesz powrócić do formularza"));
    EXPECT_EQ(dialogs.prompts()[1].buttons.size(), 2);
    EXPECT_EQ(f.count("METODYBADLAB"), przed);
    EXPECT_EQ(katalog->TMetody.state(), kit::db::DatasetState::Browse);
}

TEST_F(Katalog, AnEditClosedWithoutAnAnswerIsSavedAndTheDecimalsTakeDigitsOnly)
{
    naMetode("OS");
    ModalDriver driver([&](QDialog& d) {
        auto& edytor = dynamic_cast<MethodEditor&>(d);
        auto* krotnosc = edytor.Pola()->Pole("WynikMiejsc");
        wpisz(krotnosc, "3");
        auto* dziesietne = edytor.Pola()->Pole("KrotnoscMiejsc");
        dziesietne->setEnabled(true);
        dziesietne->setFocus();
        const QString bylo = dziesietne->text();
        testsupport::typeText(dziesietne, "-");
        EXPECT_EQ(dziesietne->text(), bylo) << "a minus is dropped";
        dialogs.push(Answer::button(4));
        edytor.close();
    });
    katalog->EditMethod();
    EXPECT_EQ(wartosc("WynikMiejsc", metoda("OS")).toInt(), 3);
    EXPECT_EQ(katalog->TMetody.state(), kit::db::DatasetState::Browse);
}

TEST_F(Katalog, DeletingAnUnusedMethodTakesItsDetailListsButNotItsBudgets)
{
    auto& db = f.dm().Database1;
    const int nowa = wstaw("INSERT INTO METODYBADLAB (Dziedzina, GranicaOznaczalnosci, Wlasna, OblNiepRozsz, "
                           "KrotnoscMiejsc, WynikMiejsc, Akredytowana) VALUES ('DO', 1, 1, 1, 1, 1, 1)");
    for (const char* sql :
         {"INSERT INTO NORMYMETODY (NrMetody) VALUES (:m)", "INSERT INTO PODSTNDSMETODY (NrMetody) VALUES (:m)",
          "INSERT INTO ZAKRMETODY (NrMetody, CechaBadana) VALUES (:m, 'aw')",
          "INSERT INTO ZAKRMETODY (NrMetody, CechaBadana) VALUES (:m, 'ahv')",
          "INSERT INTO NIEPEWNOSCI_B (NrMetody, NiepewnoscRoz, WProcentach, Rozklad, NiepewnoscStandartowa) "
          "VALUES (:m, 2, 1, 2, 1)"})
        db.execute(QString::fromLatin1(sql), {{"m", nowa}});
    db.execute("INSERT INTO PERSONELMETODY (NrMetody, NrPersonelu) VALUES (:m, :p)", {{"m", nowa}, {"p", f.osoba}});
    db.execute("INSERT INTO WYPDLAMETODY (NrMetody, NrWyposazenia) VALUES (:m, :w)", {{"m", nowa}, {"w", f.wyposazenie}});
    kliknij(katalog->ButtonNamed("Odswiez"));
    ASSERT_TRUE(katalog->TMetody.locate("NumerRec", nowa));
    dialogs.push(Answer::button(2));
    kliknij(katalog->ButtonNamed("Usun"));
    EXPECT_EQ(f.count("METODYBADLAB", "NumerRec", nowa), 1) << "\"Nie\" deletes nothing";
    dialogs.push(Answer::button(1));
    kliknij(katalog->ButtonNamed("Usun"));
    ASSERT_EQ(dialogs.prompts().size(), 2u);
    EXPECT_EQ(dialogs.prompts()[1].text, "Czy na pewno chcesz usunąć metodę badań.");
    EXPECT_EQ(dialogs.prompts()[1].buttons, (QStringList{"Tak", "Nie"}));
    EXPECT_EQ(f.count("METODYBADLAB", "NumerRec", nowa), 0);
    for (const char* tabela : {"NORMYMETODY", "PODSTNDSMETODY", "ZAKRMETODY", "PERSONELMETODY", "WYPDLAMETODY"})
        EXPECT_EQ(ile(QString::fromLatin1(tabela), nowa), 0) << tabela;
    EXPECT_EQ(ile("NIEPEWNOSCI_B", nowa), 1);
    EXPECT_EQ(f.count("PERSONEL", "NumerRec", f.osoba), 1);
    // The last method went: the list shows the one before it.
    EXPECT_EQ(katalog->TMetody.recNo(), katalog->TMetody.recordCount());
}

TEST_F(Katalog, AMethodInUseIsNotDeletedAndItsOrdersAreListedByClient)
{
    // The noise method is in two orders of one client and one of another.
    naMetode("HS");
    const int wierszy = f.count("NORMYMETODY") + f.count("PERSONELMETODY");
    QStringList linie;
    ModalDriver driver([&](QDialog& d) {
        auto& uzycie = dynamic_cast<MethodUsageWindow&>(d);
        EXPECT_EQ(uzycie.windowTitle(), "Usuwanie metody badawczej.");
        auto* model = uzycie.Lista()->model();
        ASSERT_EQ(model->rowCount(), 3);
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Klient");
        EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Huta Łabędy"));
        EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("ZAKŁAD ŚLĄSKI ŻUBR"));
        EXPECT_EQ(model->index(2, 1).data().toString(), "2/2024");
        linie = UsageListLines(Form5->QUsuwanie);
        kliknij(uzycie.Zamknij());
    });
    kliknij(katalog->ButtonNamed("Usun"));
    EXPECT_TRUE(dialogs.prompts().empty()) << "the usage window is the only answer";
    EXPECT_EQ(f.count("METODYBADLAB", "NumerRec", metoda("HS")), 1);
    EXPECT_EQ(f.count("NORMYMETODY") + f.count("PERSONELMETODY"), wierszy);
    ASSERT_EQ(linie.size(), 9);
    EXPECT_EQ(linie[0], QStringLiteral("0   Klient: Huta Łabędy"));
    EXPECT_EQ(linie[1], "       Nr zlecenia: 3/2024");
    EXPECT_TRUE(linie[3].startsWith("1   Klient: ZAKŁAD"));
    EXPECT_TRUE(linie[6].startsWith("2   Klient: ZAKŁAD"));
    EXPECT_EQ(linie[8], "       Data zlecenia: 02.04.2024");
}

TEST_F(Katalog, TheViewFollowsTheCurrentMethodAndItsMode)
{
    naMetode("HS");
    MethodFieldsPanel& widok = *katalog->View();
    EXPECT_EQ(widok.Grupa("GrupaA")->findChild<QLabel*>("Wiersz1")->text(), "Niep. stand. La,max");
    EXPECT_EQ(widok.Grupa("GrupaB")->findChild<QLabel*>("Wiersz1")->text(), QStringLiteral("Składowa standardowa"));
    katalog->TMetody.edit();
    katalog->TMetody.setValue("NiepWlasnaLab", true);
    EXPECT_TRUE(widok.Grupa("GrupaWlasna")->isVisibleTo(katalog.get()));
    EXPECT_FALSE(widok.Grupa("GrupaB")->isVisibleTo(katalog.get()));
    katalog->TMetody.cancel();
    naMetode("GT");
    EXPECT_TRUE(widok.Pole("PrzelicznikPPMnaMG")->isVisibleTo(katalog.get()));
    EXPECT_EQ(widok.Etykieta("EtykietaPrzelicznik")->text(), "Przelicznik z ppm na mg/m3");
    EXPECT_FALSE(widok.Pole("Cecha")->isReadOnly() && !widok.Pole("Cecha")->isEnabled());
}

TEST_F(Katalog, ADetailListAddsARowToTheMethodAndItsCloseGuardSavesOrStays)
{
    naMetode("OS");
    const int przed = ile("ZAKRMETODY", metoda("OS"));
    ModalDriver driver([&](QDialog& d) {
        if (auto* edytor = dynamic_cast<MethodEditor*>(&d)) {
            kliknij(qobject_cast<QAbstractButton*>(edytor->Pola()->ButtonNamed("Zakres")));
            kliknij(edytor->Zamknij());
            return;
        }
        auto& lista = dynamic_cast<MethodDetailList&>(d);
        EXPECT_EQ(lista.windowTitle(), "Zakres metody");
        kit::db::Dataset& zakres = *Form90->DSZakres.dataset();
        zakres.append();
        zakres.setValue("ZakresOd", "10");
        // "Tak" with an empty "Badana cecha" is refused and the window stays.
        dialogs.push(Answer::button(1));
        lista.close();
        EXPECT_TRUE(lista.isVisible());
        zakres.setValue("CechaBadana", QStringLiteral("Natężenie oświetlenia"));
        dialogs.push(Answer::button(1));
        kliknij(lista.CloseButton());
    });
    kliknij(katalog->ButtonNamed("Edytuj"));
    EXPECT_EQ(ile("ZAKRMETODY", metoda("OS")), przed + 1);
    EXPECT_EQ(Form26, nullptr);
    EXPECT_EQ(Form28, nullptr);
}

TEST_F(Katalog, TheEquipmentListOffersOnlyEquipmentInService)
{
    f.dm().Database1.execute("UPDATE WYPOSAZENIE SET WloczonyDoEksp = :f WHERE NumerRec = :w",
                             {{"f", false}, {"w", f.wyposazenieDrugie}});
    naMetode("OS");
    QStringList nazwy;
    ModalDriver driver([&](QDialog& d) {
        if (auto* edytor = dynamic_cast<MethodEditor*>(&d)) {
            kliknij(qobject_cast<QAbstractButton*>(edytor->Pola()->ButtonNamed("Wyposazenie")));
            kliknij(edytor->Zamknij());
            return;
        }
        auto& lista = dynamic_cast<MethodDetailList&>(d);
        EXPECT_EQ(lista.windowTitle(), QStringLiteral("Wyposażenie badawcze metody"));
        auto* model = lista.DataGrid()->model();
        ASSERT_EQ(model->rowCount(), 1);
        EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Miernik poziomu dźwięku"));
        kit::db::Dataset& wyposazenie = DataModule4->TWyposazenie;
        for (int r = 0; r < wyposazenie.rowCount(); ++r)
            nazwy << wyposazenie.displayTextAt(r, wyposazenie.fieldByName("Nazwa"));
        kliknij(lista.CloseButton());
    });
    kliknij(katalog->ButtonNamed("Edytuj"));
    EXPECT_EQ(nazwy, QStringList{QStringLiteral("Miernik poziomu dźwięku")});
    EXPECT_FALSE(DataModule4->TWyposazenie.isFiltered());
}

TEST_F(Katalog, CancellingANewMethodLaysTheEditorOutForTheMethodThenCurrent)
{
    naMetode("GT");
    const int przed = f.count("METODYBADLAB");
    ModalDriver driver([&](QDialog& d) {
        if (auto* wybor = dynamic_cast<DomainPicker*>(&d)) {
            kliknij(wybor->Choice()->button(indeksDziedziny("HS")));
            kliknij(wybor->Dalej());
            return;
        }
        auto& edytor = dynamic_cast<MethodEditor&>(d);
        MethodFieldsPanel& pola = *edytor.Pola();
        EXPECT_FALSE(pola.Pole("PrzelicznikPPMnaMG")->isVisibleTo(&d));
        kliknij(edytor.Cofnij());
        const QString kod = Form5->TMetody.fieldByName("Dziedzina").asString();
        EXPECT_FALSE(kod.isEmpty());
        EXPECT_EQ(pola.findChild<QLabel*>("NazwaDziedziny")->text(), DomainName(kod));
        EXPECT_EQ(pola.Pole("PrzelicznikPPMnaMG")->isVisibleTo(&d), kod == "GT" || kod == "PW") << kod.toStdString();
        kliknij(edytor.Zamknij());
    });
    katalog->NewMethod();
    EXPECT_EQ(f.count("METODYBADLAB"), przed);
    EXPECT_TRUE(dialogs.prompts().empty()) << "nothing pending after the cancel";
}

}  // namespace
