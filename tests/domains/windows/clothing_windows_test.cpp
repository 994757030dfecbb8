// Clothing insulation through its windows: the IC list, and the one window that holds the
// description, the garment catalogue, the garments worn and "Oblicz".
#include "airborne_fixture.h"

#include "domains/thermal/clothing/clothing_domain.h"
#include "domains/thermal/clothing/clothing_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using domains::WorkplaceListWindow;
using thermal::clothing::ClothingWindow;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Every test starts on the IC scope line with the same method settings and catalogue entries; the
// helpers register what is to happen in the list and in the clothing window, and RunDomainWindow
// then sets it going.
class ClothingWindows : public airbornetest::AirborneTest {
protected:
    ClothingWindows() : AirborneTest(QStringLiteral("IC"))
    {
        // These give the tests their expected uncertainties: 5 % of the result and a fixed 0.02
        // clo. Tests that need other settings call method() again, which changes only the fields
        // it names.
        method({{"WynikMiejsc", 2},
                {"OblNiepRozsz", 2},
                {"NiepewnoscBwProc", 5.0},
                {"NiepewnoscBwJedn", 0.02},
                {"NiepWlasnaLab", false}});
        // The catalogue: two trunk garments, one of the head, one ensemble.
        for (const auto& [name, clo, part] :
             {std::tuple{"Kurtka ocieplana", 1.0, "T"}, std::tuple{"Koszula", 0.5, "T"}, std::tuple{"Czapka", 0.1, "G"},
              std::tuple{"Kombinezon zimowy", 2.0, "Z"}})
            dm().Database1.execute(
                QStringLiteral("INSERT INTO O_CLOW (Okreslenie, CloW, CzescCiala) VALUES (:o, :c, :p)"),
                {{QStringLiteral("o"), QString::fromUtf8(name)},
                 {QStringLiteral("c"), clo},
                 {QStringLiteral("p"), QString::fromLatin1(part)}});
    }
    int scope() { return dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger(); }
    int workplace(const QString& name) { return addWorkplace(QStringLiteral("TCloZlecenie"), name); }
    // The list opened on the workplace `place` (0: the list as it is), then its edit button.
    void editInList(int place)
    {
        // `place` is captured by value because the handler runs only later, in RunDomainWindow,
        // when this call has long returned.
        windows.on<WorkplaceListWindow>("TForm92", [place](WorkplaceListWindow& list) {
            if (place) {
                ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
            }
            QTest::mouseClick(list.ButtonNamed(QStringLiteral("SpeedButton15")), Qt::LeftButton);
        });
    }
    void onClothing(std::function<void(ClothingWindow&)> act) { windows.on<ClothingWindow>("TForm93", std::move(act)); }
    // The catalogue entry named `name` chosen and "Wprowadź nowy" pressed.
    // Empties a box as a person does.
    static void clearBox(QLineEdit* edit)
    {
        // Tab takes the focus out of the box, so the emptied value is handed over as when a person
        // moves on to the next field.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    // The add button takes the entry the catalogue stands on, so the entry is located first. A
    // failed assertion here returns from this helper only; the calling test goes on.
    static void wear(ClothingWindow& w, const QString& name)
    {
        ASSERT_TRUE(w.TCLO().locate(QStringLiteral("Okreslenie"), name)) << name.toStdString();
        QTest::mouseClick(w.AddButton(), Qt::LeftButton);
    }
    // Reads the first column of the grid's model, so it tells what the user sees under the current
    // filter, not what the table holds.
    QStringList shownCatalogue(ClothingWindow& w)
    {
        QStringList names;
        const auto* model = w.CatalogueGrid()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            names << model->index(r, 0).data().toString();
        return names;
    }
    QList<int> garmentKeys(int place) { return noisetest::keys(dm(), "CLOWYNIKI", "NrCloZlec", place); }

    // One driver for the whole test, as only one may drive modal windows at a time; the helpers
    // above and the tests add their handlers to it.
    noisetest::Windows windows;
};

}  // namespace

TEST_F(ClothingWindows, TheListShowsItsCaptionColumnsAndMasksAndHasNoResultsButton)
{
    // Replaces the two decimals set by the constructor, so that the clo columns are seen to follow
    // the method.
    method({{"WynikMiejsc", 1}});
    const int place = workplace(QStringLiteral("Spawacz"));
    // The results are written straight into the table, which keeps this test independent of the
    // calculation.
    dm().Database1.execute(QStringLiteral("UPDATE CLOZLEC SET CLO = 1.4135, UCLO = 0.146901, CLOSI = 0.2190925, "
                                          "UCLOSI = 0.0227696 WHERE NumerRec = :k"),
                           {{QStringLiteral("k"), place}});
    // Closed beforehand, so that the check inside the list shows whether opening the list opens it
    // again.
    dm().TWyposZlec.close();
    windows.on<WorkplaceListWindow>("TForm92", [&](WorkplaceListWindow& list) {
        EXPECT_EQ(list.windowTitle(), "Izolacyjność cieplna odzieży - lista stanowisk");
        const auto* model = list.DataGrid()->model();
        const QStringList titles{
            "Stanowisko",    "Miejsce pomiarów",           "Data badań",     "Data obliczeń", "Izolacyjność  Icl [clo]",
            "U (Icl) [clo]", "Izolacyjność  Icl [m²·K/W]", "U(Icl) [m²·K/W]"};
        for (int c = 0; c < titles.size(); ++c)
            EXPECT_EQ(model->headerData(c, Qt::Horizontal).toString(), titles[c]) << c;
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), place));
        // The grid's row of the workplace just located; the fixture may have other workplaces in
        // the list.
        const int row = list.DataGrid()->currentRecord();
        // Clo with the method's one decimal, m²·K/W with three.
        const QStringList shown{"1,4", "0,1", "0,219", "0,023"};
        // The four results follow the four descriptive columns, hence 4 + c. One decimal turns
        // 1.4135 into "1,4" and 0.146901 into "0,1"; three turn 0.2190925 into "0,219" and
        // 0.0227696 into "0,023".
        for (int c = 0; c < shown.size(); ++c)
            EXPECT_EQ(model->index(row, 4 + c).data().toString(), shown[c]) << c;
        // The method's decimals reach the garments' own column too, not only the results in the
        // list.
        EXPECT_EQ(dm().DatasetNamed(QStringLiteral("TCloWyniki")).fieldByName(QStringLiteral("Clo")).displayFormat(),
                  "0.0");
        // The clothing window is the results window too; the protocol prints at once.
        EXPECT_EQ(list.ButtonNamed(QStringLiteral("SpeedButton1")), nullptr);
        EXPECT_EQ(list.PopupMenu1(), nullptr);
        EXPECT_EQ(list.ButtonNamed(QStringLiteral("SpeedButton2"))->toolTip(), "Drukuj protokół z badań");
        // Its clothing window has no equipment pane: the list leaves the equipment closed.
        EXPECT_FALSE(dm().TWyposZlec.isOpen());
        EXPECT_TRUE(dm().TPersonelZlec.isOpen());
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("IC")));
    // The global pointer must be cleared once the window has closed.
    EXPECT_EQ(Form92, nullptr);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

// The edit button on an empty list still opens the clothing window, which then refuses garments
// until a workplace is described and saved.
TEST_F(ClothingWindows, EditOnAnEmptyListOpensTheClothingWindowWhichRefusesGarments)
{
    // The rows are deleted by SQL, past the datasets, so these are closed first, and garments go
    // before the workplaces they belong to.
    dm().DatasetNamed(QStringLiteral("TCloWyniki")).close();
    dm().DatasetNamed(QStringLiteral("TCloZlecenie")).close();
    dm().Database1.execute(QStringLiteral("DELETE FROM CLOWYNIKI"));
    dm().Database1.execute(QStringLiteral("DELETE FROM CLOZLEC"));
    // The checks sit inside a handler; without this flag the test would pass if the window never
    // opened.
    bool opened = false;
    editInList(0);
    onClothing([&](ClothingWindow& w) {
        opened = true;
        EXPECT_EQ(w.windowTitle(), "Izolacyjność cieplna odzieży - wyniki oceny");
        // The answer is queued before the click, because the message is modal and the click does
        // not return until it is answered.
        script.push(kit::forms::Answer::yes());
        QTest::mouseClick(w.AddButton(), Qt::LeftButton);
        EXPECT_EQ(script.texts().value(0),
                  "Wprowadź opis stanowiska, miejsca pomiarów i zatwierdź rekord, a następnie wprowadź elementy "
                  "odzieży.");
        // After a refused add the focus is back in the catalogue, and the garments are still in
        // Browse: no row was begun.
        EXPECT_EQ(w.focusWidget(), w.CatalogueGrid());
        EXPECT_EQ(dm().DatasetNamed(QStringLiteral("TCloWyniki")).state(), kit::db::DatasetState::Browse);
        // A click into the garments asks the same, the focus going to the first date.
        script.push(kit::forms::Answer::yes());
        QTest::mouseClick(w.GarmentGrid()->viewport(), Qt::LeftButton);
        // The texts accumulate over the script, so the second message is at index 1 and is
        // compared with the first.
        EXPECT_EQ(script.texts().size(), 2);
        EXPECT_EQ(script.texts().value(1), script.texts().value(0));
        EXPECT_EQ(w.focusWidget(), w.Pole(QStringLiteral("DataBadan")));
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("IC")));
    EXPECT_TRUE(opened);
    EXPECT_EQ(Form93, nullptr);
    EXPECT_EQ(dm().Database1.scalar(QStringLiteral("SELECT COUNT(*) FROM CLOWYNIKI")).toInt(), 0);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

// "Oblicz" through the window for the two uncertainty models, from the garments picked in the
// catalogue; a second press recomputes without a question.
TEST_F(ClothingWindows, ObliczSumsTheGarmentsIntoTheEnsembleWithItsUncertainty)
{
    // Both cases wear the same garments and differ in the uncertainty alone. By components it is 2
    // × √((5 % of 1.4135)² + 0.02²) = 2 × 0.07345 = 0.146901. By the laboratory's own model it is
    // 1.65 × (10 % of 1.4135 + 0.05) = 1.65 × 0.19135 = 0.315728. The second figure of each is the
    // first times 0.155, in m²·K/W.
    const struct {
        const char* name;
        Values method;
        const char* mark;
        double uclo, uclosi;
    } cases[] = {
        {"components, k = 2", {{"OblNiepRozsz", 2}}, "(±", 0.146901, 0.0227696},
        {"own model, k = 1,65",
         {{"OblNiepRozsz", 3}, {"NiepWlasnaLab", true}, {"NiepWlasnaProc", 10.0}, {"NiepWlasnaJedn", 0.05}},
         "(+",
         0.315728,
         0.0489378},
    };
    // The order of the cases matters: method() leaves the other fields as they are, so the
    // components case relies on NiepWlasnaLab still being false from the constructor, and the own
    // model, once switched on, stays on.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        method(c.method);
        const int place = workplace(QString::fromLatin1(c.name));
        editInList(place);
        onClothing([&](ClothingWindow& w) {
            // Checked before anything is calculated: the mark follows the method as soon as the
            // window opens.
            for (QLabel* mark : w.UncertaintyMarks())
                EXPECT_EQ(mark->text(), QString::fromUtf8(c.mark));
            wear(w, QStringLiteral("Kurtka ocieplana"));
            wear(w, QStringLiteral("Koszula"));
            QTest::mouseClick(w.ObliczButton(), Qt::LeftButton);
            // The second press finds a result already stored; the empty list of prompts below
            // shows that it is replaced without a question.
            QTest::mouseClick(w.ObliczButton(), Qt::LeftButton);
            EXPECT_TRUE(script.prompts().empty()) << script.texts().join(u'|').toStdString();
            // The label has the two decimals of WynikMiejsc, while the table below keeps the
            // unrounded 1.4135.
            EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("CLO"))->text(), "1,41");
            QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        });
        ASSERT_TRUE(RunDomainWindow(QStringLiteral("IC")));
        EXPECT_EQ(garmentKeys(place).size(), 2);
        // The garments sum to 1.0 + 0.5 = 1.5 clo, and 0.161 + 0.835 × 1.5 = 1.4135. In m²·K/W
        // that is 1.4135 × 0.155 = 0.2190925.
        EXPECT_NEAR(stored("CLOZLEC", "CLO", place).toDouble(), 1.4135, 1e-12);
        EXPECT_NEAR(stored("CLOZLEC", "CLOSI", place).toDouble(), 0.2190925, 1e-12);
        // The expected uncertainties are written rounded, so their tolerances are wider than those
        // of the results above.
        EXPECT_NEAR(stored("CLOZLEC", "UCLO", place).toDouble(), c.uclo, 1e-6);
        EXPECT_NEAR(stored("CLOZLEC", "UCLOSI", place).toDouble(), c.uclosi, 1e-7);
        EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
    }
}

TEST_F(ClothingWindows, ObliczWithoutGarmentsIsRefusedAndWritesNothing)
{
    const int place = workplace(QStringLiteral("Bez odzieży"));
    editInList(place);
    onClothing([&](ClothingWindow& w) {
        script.push(kit::forms::Answer::yes());
        QTest::mouseClick(w.ObliczButton(), Qt::LeftButton);
        // The whole list is compared, so a second message would fail the test as well.
        EXPECT_EQ(script.texts(), QStringList{"Wprowadź elementy odzieży przed wykonaniem obliczeń."});
        // The description is copied as in the other domains.
        bool copyOpened = false;
        // Registered while the clothing window is already running, in time for the click below. A
        // plain QDialog is enough, since only the opening of the window counts.
        windows.on<QDialog>("TForm33", [&](QDialog&) { copyOpened = true; });
        QTest::mouseClick(w.CopyButton(), Qt::LeftButton);
        EXPECT_TRUE(copyOpened);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("IC")));
    // The column is still null, not 0: the refused calculation left the workplace as one never
    // calculated.
    EXPECT_TRUE(stored("CLOZLEC", "CLO", place).isNull());
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

// A garment's insulation below 0 (from a file or an older program) cannot have been measured.
TEST_F(ClothingWindows, ObliczOverANegativeInsulationStopsNamingItsRowAndWritesNothing)
{
    const int place = workplace(QStringLiteral("Ujemna"));
    // The rows go in through the data module, past the clothing window, and their order fixes the
    // row in the message: "Koszula" is added second, so the message must say "wiersz 2".
    addRows(QStringLiteral("TCloWyniki"), QStringLiteral("TCloZlecenie"), place,
            {{{"Odziez", "Kurtka ocieplana"}, {"Clo", 1.0}}, {{"Odziez", "Koszula"}, {"Clo", -0.5}}});
    editInList(place);
    // The valid first row does not let a partial sum through; the whole calculation stops.
    onClothing([&](ClothingWindow& w) { QTest::mouseClick(w.ObliczButton(), Qt::LeftButton); });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("IC")));
    // Column, row and value are part of the message, the value with a decimal comma as the user
    // would see it.
    EXPECT_EQ(script.texts(),
              QStringList{"Błąd danych, kolumna \"Icl [clo]\", wiersz 2: wartość -0,5 nie może być "
                          "wynikiem pomiaru, nie może być ujemna. Obliczeń nie wykonano. Popraw dane."});
    EXPECT_TRUE(stored("CLOZLEC", "CLO", place).isNull());
}

// Exactly one filter button is down; each shows the entries of its code, "Wszystko" all of them.
TEST_F(ClothingWindows, TheFilterButtonsShowTheEntriesOfTheirBodyPart)
{
    const int place = workplace(QStringLiteral("Magazynier"));
    // Expected sizes are counted in the database rather than written as numbers, since the
    // catalogue may hold more than the constructor's four entries.
    auto count = [&](const char* part) {
        return dm()
            .Database1
            .scalar(QStringLiteral("SELECT COUNT(*) FROM O_CLOW WHERE CzescCiala = :p"),
                    {{QStringLiteral("p"), QString::fromLatin1(part)}})
            .toInt();
    };
    const int all = dm().Database1.scalar(QStringLiteral("SELECT COUNT(*) FROM O_CLOW")).toInt();
    editInList(place);
    onClothing([&](ClothingWindow& w) {
        // `{}` stands for the button that shows everything, and it is the one that is down when
        // the window opens.
        EXPECT_TRUE(w.FilterButton({})->isChecked());
        EXPECT_EQ(shownCatalogue(w).size(), all);
        QTest::mouseClick(w.FilterButton(QStringLiteral("T")), Qt::LeftButton);
        EXPECT_EQ(w.FilterButton(QStringLiteral("T"))->text(), "Tułów");
        EXPECT_TRUE(w.FilterButton(QStringLiteral("T"))->isChecked());
        EXPECT_FALSE(w.FilterButton({})->isChecked());
        const QStringList trunk = shownCatalogue(w);
        EXPECT_EQ(trunk.size(), count("T"));
        // The size alone could match by chance; a garment that belongs and one that does not
        // settle which entries are shown.
        EXPECT_TRUE(trunk.contains("Koszula"));
        EXPECT_FALSE(trunk.contains("Czapka"));
        kit::db::Table& catalogue = w.TCLO();
        // The same is checked on the table behind the grid, record by record, so the filter has to
        // act on the dataset and not merely hide rows.
        for (catalogue.first(); !catalogue.eof(); catalogue.next())
            EXPECT_EQ(catalogue.fieldByName(QStringLiteral("CzescCiala")).asString(), "T");
        // A value that is not a code matches nothing and breaks nothing.
        w.Filtruj(QStringLiteral("' OR 1=1 --"));
        EXPECT_EQ(shownCatalogue(w).size(), 0);
        // The buttons must go on working after the value that matched nothing.
        QTest::mouseClick(w.FilterButton(QStringLiteral("Z")), Qt::LeftButton);
        const QStringList ensembles = shownCatalogue(w);
        EXPECT_EQ(ensembles.size(), count("Z"));
        EXPECT_TRUE(ensembles.contains("Kombinezon zimowy"));
        EXPECT_FALSE(ensembles.contains("Koszula"));
        QTest::mouseClick(w.FilterButton({}), Qt::LeftButton);
        EXPECT_EQ(shownCatalogue(w).size(), all);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("IC")));
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}

// A workplace whose description cannot be saved takes no garment; the close guard's "Tak" saves
// the workplace and then the garment row together, or neither.
TEST_F(ClothingWindows, GarmentsWaitForASavedWorkplaceAndTheCloseGuardSavesBothOrNeither)
{
    const int place = workplace(QStringLiteral("Operator"));
    editInList(place);
    onClothing([&](ClothingWindow& w) {
        // Stanowisko is a required field, so from here on the workplace cannot be posted. The
        // pending edit is what the add button has to save first.
        clearBox(w.Pole(QStringLiteral("Stanowisko")));
        script.push(kit::forms::Answer::yes());
        QTest::mouseClick(w.AddButton(), Qt::LeftButton);
        // Another message than on an empty list: here a workplace exists, but its description
        // cannot be saved.
        EXPECT_EQ(script.texts().value(0),
                  "Błąd zapisu opisu stanowiska i miejsca pomiarów. Wypełnij pola wymagane (oznaczone gwiazdką) i "
                  "zatwierdź wprowadzone dane, a następnie wprowadź elementy odzieży.");
        EXPECT_EQ(dm().DatasetNamed(QStringLiteral("TCloWyniki")).state(), kit::db::DatasetState::Browse);
        // Named again, the workplace is saved and the garment goes in.
        noisetest::typeInto(w.Pole(QStringLiteral("Stanowisko")), QStringLiteral("Operator wózka"));
        wear(w, QStringLiteral("Koszula"));
        // The garment is begun but not yet posted. This pending row, together with the edited
        // workplace, is what the close guard has to deal with.
        EXPECT_EQ(dm().DatasetNamed(QStringLiteral("TCloWyniki")).state(), kit::db::DatasetState::Insert);
        EXPECT_EQ(w.GarmentMemo()->toPlainText(), "Koszula");
        // With the garment pending and the workplace's name emptied, "Tak" saves neither.
        clearBox(w.Pole(QStringLiteral("Stanowisko")));
        // Clearing the script makes the texts count from this closing: index 0 is the guard's
        // question, index 1 the complaint about the empty field. Two answers are queued for the
        // two of them.
        script.clear();
        script.push(kit::forms::Answer::button(1));
        script.push(kit::forms::Answer::yes());
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
        // The failed save cancels the closing, so the user can still correct the name.
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(script.texts().value(1), "Pole \"Stanowisko\" nie może pozostać niewypełnione.");
        // Read from the database: the garment must not have been stored ahead of the workplace
        // that failed.
        EXPECT_TRUE(garmentKeys(place).isEmpty());
        noisetest::typeInto(w.Pole(QStringLiteral("Stanowisko")), QStringLiteral("Operator suwnicy"));
        // One answer is enough now: the name is filled in again, so the save raises no second
        // message and the window closes.
        script.push(kit::forms::Answer::button(1));
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("IC")));
    EXPECT_EQ(stored("CLOZLEC", "Stanowisko", place).toString(), "Operator suwnicy");
    const QList<int> rows = garmentKeys(place);
    // Exactly one row: the refused add and the failed closing left nothing behind, and the pending
    // garment was posted once.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(stored("CLOWYNIKI", "Odziez", rows[0]).toString(), "Koszula");
    // The insulation came with the garment from its catalogue entry; the test never typed it.
    EXPECT_DOUBLE_EQ(stored("CLOWYNIKI", "Clo", rows[0]).toDouble(), 0.5);
    EXPECT_EQ(script.unexpected(), 0) << script.texts().join(u'|').toStdString();
}
