/*
 * Runs the methods catalogue through its windows as a user would: adding, editing, deleting and
 * browsing methods and their detail lists. Where dialogs open, a test first sets up a ModalDriver
 * lambda that works them, and then makes the call or click that opens the first one. By the time
 * that call returns the windows are closed, so the lines after it check the stored rows, the
 * recorded prompts and the current record. An answer to a question is pushed before the step that
 * asks it. Form5 and folder name the same catalogue, so both reach one TMetody table.
 */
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
using methodstest::enter;
using methodstest::kliknij;
using testsupport::ModalDriver;

namespace {

// The boxes and buttons whose presence the layout decides, as the editor shows them.
const char* const kRozstrzygane[] = {"GrupaWlasna", "GrupaB", "GrupaA", "GrupaWlokna", "BudzetB", "BudzetA",
                                     "BudzetC", "PrzelicznikPPMnaMG", "ObliczanieGranicy", "IREQ"};

// Collects the names from kRozstrzygane that show in the panel. isVisibleTo() takes hidden parents
// below the window into account without needing the window itself on screen. A name with no widget
// counts as not shown, so a box that was never built and a box that is hidden give the same
// result.
QSet<QString> widoczne(MethodFieldsPanel& p, QWidget& window)
{
    QSet<QString> out;
    for (const char* name : kRozstrzygane) {
        QWidget* w = p.findChild<QWidget*>(QString::fromLatin1(name));
        if (w && w->isVisibleTo(&window))
            out.insert(QString::fromLatin1(name));
    }
    return out;
}

QSet<QString> nameSet(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* n : names)
        out.insert(QString::fromLatin1(n));
    return out;
}

// The picker's buttons are taken to follow the order of AllDomains(), so the position of a code
// there is also its button index. The comparison respects case, and -1 means the code is not in
// the list.
int indeksDziedziny(const QString& code)
{
    const auto& list = AllDomains();
    for (int i = 0; i < list.size(); ++i)
        if (list[i].Code == code)
            return i;
    return -1;
}

// The lists refer to their elements and do not own them. The copies of a case that ValuesIn makes
// therefore still rely on the arrays behind kNowe, which live as long as that table, so it has to
// stay at namespace scope.
struct NewMethod {
    const char* code;
    std::initializer_list<const char*> przedWyborem;  // no uncertainty mode chosen yet
    std::initializer_list<const char*> wBudzecie;     // "obliczana przez program na podstawie budżetu"
    bool compound, multiple;
    const char* tytulA;
};

class NewDomainMethod : public methodstest::Metody, public ::testing::WithParamInterface<NewMethod> {};

TEST_P(NewDomainMethod, ThroughThePickerAndTheEditorShowingItsLayoutRow)
{
    const NewMethod& p = GetParam();
    const QString code = QString::fromLatin1(p.code);
    const int before = f.count("METODYBADLAB");
    // Counts the dialogs that come up. Two are expected, the picker and the editor, so a window
    // opened by the "Normy" click on the unsaved method would raise the count.
    int pokazane = 0;
    ModalDriver driver([&](QDialog& d) {
        ++pokazane;
        if (auto* choice = dynamic_cast<DomainPicker*>(&d)) {
            EXPECT_EQ(choice->windowTitle(), "Dziedzina badań.");
            EXPECT_FALSE(choice->Dalej()->isEnabled());
            kliknij(choice->Choice()->button(indeksDziedziny(code)));
            kliknij(choice->Dalej());
            return;
        }
        auto* editable = dynamic_cast<MethodEditor*>(&d);
        ASSERT_NE(editable, nullptr);
        MethodFieldsPanel& fields = *editable->Pola();
        EXPECT_EQ(fields.findChild<QLabel*>("NazwaDziedziny")->text(), DomainName(code));
        // NiepWlasnaLab has no value yet, so the own-estimate box shows beside the domain's
        // groups. Choosing button(1) below stores false, and the second set is the first without
        // GrupaWlasna.
        EXPECT_EQ(widoczne(fields, d), nameSet(p.przedWyborem));
        EXPECT_EQ(fields.Pole("Cecha")->isEnabled(), p.compound);
        EXPECT_EQ(fields.ButtonNamed("PrzyciskZwiazek")->isEnabled(), p.compound);
        EXPECT_EQ(fields.Pole("KrotnoscMiejsc")->isEnabled(), p.multiple);
        kliknij(fields.Choice("NiepWlasnaLab")->button(1));
        EXPECT_EQ(widoczne(fields, d), nameSet(p.wBudzecie));
        EXPECT_EQ(fields.Grupa("GrupaA")->title(), QString::fromUtf8(p.tytulA));
        // The buttons that need a saved method say so and open nothing.
        kliknij(qobject_cast<QAbstractButton*>(fields.ButtonNamed("Normy")));
        ASSERT_EQ(dialogs.prompts().size(), 1u);
        EXPECT_TRUE(dialogs.prompts()[0].text.endsWith("określ normy lub procedury. Dane te mogą być wprowadzone po "
                                                        "zatwierdzeniu lub zapisaniu metody. Użyj przycisków "
                                                        "nawigacyjnych w lewym górnym rogu formularza."));
        enter(fields.Pole("Opis"), QStringLiteral("Metoda źródłowa ") + code);
        enter(fields.Pole("GranicaOznaczalnosci"), "0,5");
        enter(fields.Pole("WynikMiejsc"), "1");
        if (p.multiple)
            enter(fields.Pole("KrotnoscMiejsc"), "2");
        kliknij(fields.Choice("Akredytowana")->button(0));
        kliknij(fields.Choice("Wlasna")->button(0));
        kliknij(fields.Choice("OblNiepRozsz")->button(1));
        if (!p.multiple) {
            // The field is disabled for the domain; the save rules still ask for it.
            Form5->TMetody.setValue("KrotnoscMiejsc", 0);
        }
        kliknij(editable->Confirm());
        EXPECT_EQ(Form5->TMetody.state(), kit::db::DatasetState::Browse);
        kliknij(editable->Zamknij());
    });
    folder->NewMethod();
    EXPECT_EQ(pokazane, 2);
    EXPECT_EQ(f.count("METODYBADLAB"), before + 1);
    const int newKey = folder->TMetody.fieldByName("NumerRec").asInteger();
    EXPECT_EQ(val("Dziedzina", newKey).toString(), code);
    EXPECT_EQ(val("Opis", newKey).toString(), QStringLiteral("Metoda źródłowa ") + code);
    EXPECT_EQ(val("NiepWlasnaLab", newKey).toBool(), false);
    EXPECT_EQ(val("OblNiepRozsz", newKey).toInt(), 2);
    // The catalogue's view now shows the same boxes, read-only and without the editor's buttons.
    EXPECT_EQ(folder->View()->Grupa("GrupaA")->isVisibleTo(folder.get()), *p.tytulA != 0);
    // In the view the button does not exist at all, which is stricter than hidden: widoczne()
    // could not tell the two apart.
    EXPECT_EQ(folder->View()->ButtonNamed("BudzetB"), nullptr);
    EXPECT_TRUE(folder->View()->Pole("Opis")->isReadOnly());
    // arg() replaces both %1 with the same number, so the new method must be the last one: with 12
    // methods before, the text is "Metoda 13 z 13".
    EXPECT_EQ(folder->Counter()->text(), QStringLiteral("Metoda %1 z %1").arg(before + 1));
}

// The cases differ in what the layout adds. HS has a group A without a budget button, PW has the
// fibres group with its budget and the buttons for the conversion and the limit, and MZ has IREQ
// but no multiples, which sends it through the branch that sets KrotnoscMiejsc directly.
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
                         [](const auto& info) { return std::string(info.param.code); });

using Katalog = methodstest::Metody;

TEST_F(Katalog, AChemicalMethodWithoutItsAgentIsRefusedAndNotWritten)
{
    const int before = f.count("METODYBADLAB");
    ModalDriver driver([&](QDialog& d) {
        if (auto* choice = dynamic_cast<DomainPicker*>(&d)) {
            kliknij(choice->Choice()->button(indeksDziedziny("CD")));
            kliknij(choice->Dalej());
            return;
        }
        auto* editable = dynamic_cast<MethodEditor*>(&d);
        ASSERT_NE(editable, nullptr);
        MethodFieldsPanel& fields = *editable->Pola();
        // The agent is given, but CechaKrotko and MetodaPobProbekPow stay empty. The required
        // fields are all filled below, so the refusal can come from the agent rule alone.
        enter(fields.Pole("Cecha"), QStringLiteral("Benzen"));
        enter(fields.Pole("GranicaOznaczalnosci"), "0,5");
        enter(fields.Pole("WynikMiejsc"), "1");
        enter(fields.Pole("KrotnoscMiejsc"), "2");
        for (const char* choice : {"Akredytowana", "Wlasna", "NiepWlasnaLab"})
            kliknij(fields.Choice(QString::fromLatin1(choice))->button(0));
        kliknij(fields.Choice("OblNiepRozsz")->button(0));
        kliknij(editable->Confirm());
        EXPECT_EQ(Form5->TMetody.state(), kit::db::DatasetState::Insert);
        // "Tak" of the close question keeps the editor open; "Nie" drops the new method.
        dialogs.push(Answer::button(1));
        // Answers count from 1, unlike the button indexes of the choice groups, which count from
        // 0. The answer has to be pushed beforehand, since close() asks its question before it
        // returns.
        editable->close();
        EXPECT_TRUE(editable->isVisible());
        dialogs.push(Answer::button(2));
        editable->close();
    });
    folder->NewMethod();
    ASSERT_GE(dialogs.prompts().size(), 3u);
    EXPECT_EQ(dialogs.prompts()[0].text, CompoundFieldsMessage);
    EXPECT_TRUE(dialogs.prompts()[1].text.startsWith(
        "W bieżącym rekordzie wprowadzono zmiany.\nWciśnij \"Tak\" jeśli chcesz powrócić do formularza"));
    EXPECT_EQ(dialogs.prompts()[1].buttons.size(), 2);
    EXPECT_EQ(f.count("METODYBADLAB"), before);
    EXPECT_EQ(folder->TMetody.state(), kit::db::DatasetState::Browse);
}

TEST_F(Katalog, AnEditClosedWithoutAnAnswerIsSavedAndTheDecimalsTakeDigitsOnly)
{
    naMetode("OS");
    ModalDriver driver([&](QDialog& d) {
        auto& editable = dynamic_cast<MethodEditor&>(d);
        auto* multiple = editable.Pola()->Pole("WynikMiejsc");
        enter(multiple, "3");
        auto* dziesietne = editable.Pola()->Pole("KrotnoscMiejsc");
        // Enabled by hand so that keys reach it whatever the domain's layout says. The minus is
        // typed without enter(), which would select the old text and tab out; here the text has to
        // stay exactly as it was.
        dziesietne->setEnabled(true);
        dziesietne->setFocus();
        const QString bylo = dziesietne->text();
        testsupport::typeText(dziesietne, "-");
        EXPECT_EQ(dziesietne->text(), bylo) << "a minus is dropped";
        // The answer is neither the first nor the second button, and the edit is still saved:
        // WynikMiejsc reads 3 from the database afterwards.
        dialogs.push(Answer::button(4));
        editable.close();
    });
    folder->EditMethod();
    EXPECT_EQ(val("WynikMiejsc", method("OS")).toInt(), 3);
    EXPECT_EQ(folder->TMetody.state(), kit::db::DatasetState::Browse);
}

TEST_F(Katalog, DeletingAnUnusedMethodTakesItsDetailListsButNotItsBudgets)
{
    auto& db = f.dm().Database1;
    const int newKey = insertRow("INSERT INTO METODYBADLAB (Dziedzina, GranicaOznaczalnosci, Wlasna, OblNiepRozsz, "
                           "KrotnoscMiejsc, WynikMiejsc, Akredytowana) VALUES ('DO', 1, 1, 1, 1, 1, 1)");
    // Fills the detail tables directly, ZAKRMETODY with two rows, so that a delete that took just
    // one row per table would be noticed.
    for (const char* sql :
         {"INSERT INTO NORMYMETODY (NrMetody) VALUES (:m)", "INSERT INTO PODSTNDSMETODY (NrMetody) VALUES (:m)",
          "INSERT INTO ZAKRMETODY (NrMetody, CechaBadana) VALUES (:m, 'aw')",
          "INSERT INTO ZAKRMETODY (NrMetody, CechaBadana) VALUES (:m, 'ahv')",
          "INSERT INTO NIEPEWNOSCI_B (NrMetody, NiepewnoscRoz, WProcentach, Rozklad, NiepewnoscStandartowa) "
          "VALUES (:m, 2, 1, 2, 1)"})
        db.execute(QString::fromLatin1(sql), {{"m", newKey}});
    db.execute("INSERT INTO PERSONELMETODY (NrMetody, NrPersonelu) VALUES (:m, :p)",
               {{"m", newKey}, {"p", f.personNo}});
    db.execute("INSERT INTO WYPDLAMETODY (NrMetody, NrWyposazenia) VALUES (:m, :w)",
               {{"m", newKey}, {"w", f.equipmentNo}});
    // The rows went in by SQL, behind the open table, so it has to be reloaded before locate() can
    // find the new key.
    kliknij(folder->ButtonNamed("Odswiez"));
    ASSERT_TRUE(folder->TMetody.locate("NumerRec", newKey));
    dialogs.push(Answer::button(2));
    kliknij(folder->ButtonNamed("Usun"));
    EXPECT_EQ(f.count("METODYBADLAB", "NumerRec", newKey), 1) << "\"Nie\" deletes nothing";
    dialogs.push(Answer::button(1));
    kliknij(folder->ButtonNamed("Usun"));
    ASSERT_EQ(dialogs.prompts().size(), 2u);
    EXPECT_EQ(dialogs.prompts()[1].text, "Czy na pewno chcesz usunąć metodę badań.");
    EXPECT_EQ(dialogs.prompts()[1].buttons, (QStringList{"Tak", "Nie"}));
    EXPECT_EQ(f.count("METODYBADLAB", "NumerRec", newKey), 0);
    for (const char* table : {"NORMYMETODY", "PODSTNDSMETODY", "ZAKRMETODY", "PERSONELMETODY", "WYPDLAMETODY"})
        EXPECT_EQ(length(QString::fromLatin1(table), newKey), 0) << table;
    // The budget row in NIEPEWNOSCI_B outlives its method, unlike the five lists above. The person
    // is checked as well, because deleting a PERSONELMETODY link must not reach the PERSONEL row
    // it points to.
    EXPECT_EQ(length("NIEPEWNOSCI_B", newKey), 1);
    EXPECT_EQ(f.count("PERSONEL", "NumerRec", f.personNo), 1);
    // The last method went: the list shows the one before it.
    EXPECT_EQ(folder->TMetody.recNo(), folder->TMetody.recordCount());
}

TEST_F(Katalog, AMethodInUseIsNotDeletedAndItsOrdersAreListedByClient)
{
    // The noise method is in two orders of one client and one of another.
    naMetode("HS");
    const int rowsShown = f.count("NORMYMETODY") + f.count("PERSONELMETODY");
    QStringList lines;
    ModalDriver driver([&](QDialog& d) {
        auto& uzycie = dynamic_cast<MethodUsageWindow&>(d);
        EXPECT_EQ(uzycie.windowTitle(), "Usuwanie metody badawczej.");
        auto* model = uzycie.Lista()->model();
        ASSERT_EQ(model->rowCount(), 3);
        EXPECT_EQ(model->headerData(0, Qt::Horizontal).toString(), "Klient");
        EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Huta Łabędy"));
        EXPECT_EQ(model->index(1, 0).data().toString(), QStringLiteral("ZAKŁAD ŚLĄSKI ŻUBR"));
        EXPECT_EQ(model->index(2, 1).data().toString(), "2/2024");
        lines = UsageListLines(Form5->QUsuwanie);
        kliknij(uzycie.Zamknij());
    });
    kliknij(folder->ButtonNamed("Usun"));
    EXPECT_TRUE(dialogs.prompts().empty()) << "the usage window is the only answer";
    EXPECT_EQ(f.count("METODYBADLAB", "NumerRec", method("HS")), 1);
    EXPECT_EQ(f.count("NORMYMETODY") + f.count("PERSONELMETODY"), rowsShown);
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], QStringLiteral("0   Klient: Huta Łabędy"));
    EXPECT_EQ(lines[1], "       Nr zlecenia: 3/2024");
    EXPECT_TRUE(lines[3].startsWith("1   Klient: ZAKŁAD"));
    EXPECT_TRUE(lines[6].startsWith("2   Klient: ZAKŁAD"));
    EXPECT_EQ(lines[8], "       Data zlecenia: 02.04.2024");
}

TEST_F(Katalog, TheViewFollowsTheCurrentMethodAndItsMode)
{
    naMetode("HS");
    MethodFieldsPanel& view = *folder->View();
    EXPECT_EQ(view.Grupa("GrupaA")->findChild<QLabel*>("Wiersz1")->text(), "Niep. stand. La,max");
    EXPECT_EQ(view.Grupa("GrupaB")->findChild<QLabel*>("Wiersz1")->text(), QStringLiteral("Składowa standardowa"));
    // The change is not posted. The view has to react to the value in the edit buffer, swapping
    // group B for the own estimate at once, and cancel() leaves the stored method as it was.
    folder->TMetody.edit();
    folder->TMetody.setValue("NiepWlasnaLab", true);
    EXPECT_TRUE(view.Grupa("GrupaWlasna")->isVisibleTo(folder.get()));
    EXPECT_FALSE(view.Grupa("GrupaB")->isVisibleTo(folder.get()));
    folder->TMetody.cancel();
    naMetode("GT");
    EXPECT_TRUE(view.Pole("PrzelicznikPPMnaMG")->isVisibleTo(folder.get()));
    EXPECT_EQ(view.Etykieta("EtykietaPrzelicznik")->text(), "Przelicznik z ppm na mg/m3");
    EXPECT_FALSE(view.Pole("Cecha")->isReadOnly() && !view.Pole("Cecha")->isEnabled());
}

TEST_F(Katalog, ADetailListAddsARowToTheMethodAndItsCloseGuardSavesOrStays)
{
    naMetode("OS");
    const int before = length("ZAKRMETODY", method("OS"));
    ModalDriver driver([&](QDialog& d) {
        if (auto* editable = dynamic_cast<MethodEditor*>(&d)) {
            kliknij(qobject_cast<QAbstractButton*>(editable->Pola()->ButtonNamed("Zakres")));
            kliknij(editable->Zamknij());
            return;
        }
        auto& list = dynamic_cast<MethodDetailList&>(d);
        EXPECT_EQ(list.windowTitle(), "Zakres metody");
        // The row is added straight to the window's dataset with no NrMetody given. The count at
        // the end filters by that field, so it also proves that the new row was tied to the
        // current method.
        kit::db::Dataset& scope = *Form90->DSZakres.dataset();
        scope.append();
        scope.setValue("ZakresOd", "10");
        // "Tak" with an empty "Badana cecha" is refused and the window stays.
        dialogs.push(Answer::button(1));
        list.close();
        EXPECT_TRUE(list.isVisible());
        // Here "Tak" means save, while in the editor's question for a new method it means return
        // to the form. With CechaBadana filled, the same answer saves the row and lets the window
        // close.
        scope.setValue("CechaBadana", QStringLiteral("Natężenie oświetlenia"));
        dialogs.push(Answer::button(1));
        kliknij(list.CloseButton());
    });
    kliknij(folder->ButtonNamed("Edytuj"));
    EXPECT_EQ(length("ZAKRMETODY", method("OS")), before + 1);
    EXPECT_EQ(Form26, nullptr);
    EXPECT_EQ(Form28, nullptr);
}

TEST_F(Katalog, TheEquipmentListOffersOnlyEquipmentInService)
{
    f.dm().Database1.execute("UPDATE WYPOSAZENIE SET WloczonyDoEksp = :f WHERE NumerRec = :w",
                             {{"f", false}, {"w", f.secondEquipmentNo}});
    naMetode("OS");
    QStringList names;
    ModalDriver driver([&](QDialog& d) {
        if (auto* editable = dynamic_cast<MethodEditor*>(&d)) {
            kliknij(qobject_cast<QAbstractButton*>(editable->Pola()->ButtonNamed("Wyposazenie")));
            kliknij(editable->Zamknij());
            return;
        }
        auto& list = dynamic_cast<MethodDetailList&>(d);
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Wyposażenie badawcze metody"));
        auto* model = list.DataGrid()->model();
        ASSERT_EQ(model->rowCount(), 1);
        EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("Miernik poziomu dźwięku"));
        // The offered equipment is read while the list window is open, because the filter is in
        // force for that time. After the editor closes, isFiltered() must be false again, so that
        // the shared table shows its full contents elsewhere.
        kit::db::Dataset& equipmentTable = DataModule4->TWyposazenie;
        for (int r = 0; r < equipmentTable.rowCount(); ++r)
            names << equipmentTable.displayTextAt(r, equipmentTable.fieldByName("Nazwa"));
        kliknij(list.CloseButton());
    });
    kliknij(folder->ButtonNamed("Edytuj"));
    EXPECT_EQ(names, QStringList{QStringLiteral("Miernik poziomu dźwięku")});
    EXPECT_FALSE(DataModule4->TWyposazenie.isFiltered());
}

TEST_F(Katalog, CancellingANewMethodLaysTheEditorOutForTheMethodThenCurrent)
{
    naMetode("GT");
    const int before = f.count("METODYBADLAB");
    ModalDriver driver([&](QDialog& d) {
        if (auto* choice = dynamic_cast<DomainPicker*>(&d)) {
            kliknij(choice->Choice()->button(indeksDziedziny("HS")));
            kliknij(choice->Dalej());
            return;
        }
        auto& editable = dynamic_cast<MethodEditor&>(d);
        MethodFieldsPanel& fields = *editable.Pola();
        EXPECT_FALSE(fields.Pole("PrzelicznikPPMnaMG")->isVisibleTo(&d));
        kliknij(editable.Cofnij());
        // Which method becomes current after the cancel is not assumed, so its code is read and
        // the expectation built from it: PrzelicznikPPMnaMG has to show for GT and PW and stay
        // hidden for other codes. It was hidden under HS, chosen in the picker, so an editor that
        // kept the old layout fails when the cancel lands on GT.
        const QString code = Form5->TMetody.fieldByName("Dziedzina").asString();
        EXPECT_FALSE(code.isEmpty());
        EXPECT_EQ(fields.findChild<QLabel*>("NazwaDziedziny")->text(), DomainName(code));
        EXPECT_EQ(fields.Pole("PrzelicznikPPMnaMG")->isVisibleTo(&d), code == "GT" || code == "PW")
            << code.toStdString();
        kliknij(editable.Zamknij());
    });
    folder->NewMethod();
    EXPECT_EQ(f.count("METODYBADLAB"), before);
    EXPECT_TRUE(dialogs.prompts().empty()) << "nothing pending after the cancel";
}

}  // namespace
