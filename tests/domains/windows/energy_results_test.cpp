// Energy expenditure results through their windows: the rows typed in TForm96 and TForm100, the
// rate tables opened from the grid, "Oblicz" with its numbers, its notices and what stops it with
// nothing written, the body data cleared in the same transaction.
#include "airborne_fixture.h"
#include "results_copy_fixture.h"

#include "domains/results_copy_window.h"
#include "domains/thermal/energy/energy_domain.h"
#include "domains/thermal/energy/metabolic_rate_tables_window.h"
#include "domains/thermal/rows_results_window.h"
#include "domains/workplace_list_window.h"
#include "kit/forms/db_controls.h"
#include "kit/forms/db_grid.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

using domains::WorkplaceListWindow;
using kit::forms::Answer;
using thermal::RowsResultsWindow;
using thermal::energy::MetabolicRateTablesWindow;

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Body data for which nothing has to be replaced by defaults; a true Plec stands for a man in
// these tests.
const Values kMan{{"Plec", true}, {"Wiek", 40}, {"Masa", 70}, {"Wzrost", 175}};

// Runs the same steps for two methods that differ in their tables and windows. The constructor
// picks the names by the code, workplace and rows put data in, onResults walks from the workplace
// list to the results window, and ofPlace and ofRow read back what was stored. Tests that open a
// further window hand over their own registry, so its act is known before the results window
// starts.
class EnergyResults : public airbornetest::AirborneTest {
protected:
    explicit EnergyResults(const char* code) : AirborneTest(QString::fromLatin1(code)), code_(code)
    {
        // Any code other than WW gets the names of the table method; a third method would need its
        // own branch here and in onResults.
        const bool ww = code_ == QLatin1String("WW");
        workplaces_ = ww ? "TWydWPZlecenie" : "TWydMTZlecenie";
        rows_ = ww ? "TWydWPWyniki" : "TWydMTWyniki";
        table_ = ww ? "WYDWPZLEC" : "WYDMTZLEC";
        rowTable_ = ww ? "WYDWPWYNIKI" : "WYDMTWYNIKI";
        link_ = ww ? "NrWydWPZlec" : "NrWydMTZlec";
        // The type B and type A components and the limit of quantification are set to 0 and the
        // laboratory's own uncertainty is off. With the factor 2 what remains is twice the spread
        // of the readings, and a test switches on what it needs.
        method({{"WynikMiejsc", 2}, {"OblNiepRozsz", 2}, {"NiepewnoscBwProc", 0.0}, {"NiepewnoscBwJedn", 0.0},
                {"NiepewnoscAwProc", 0.0}, {"NiepewnoscAwJedn", 0.0}, {"NiepWlasnaLab", false},
                {"GranicaOznaczalnosci", 0.0}});
    }
    int workplace(const Values& values)
    {
        return addWorkplace(QString::fromLatin1(workplaces_), QStringLiteral("Ładowacz"), values);
    }
    // The keys come back in the order of the given rows, which the tests rely on when they compare
    // keys[0] and keys[1].
    QList<int> rows(int place, const QList<Values>& values)
    {
        return addRows(QString::fromLatin1(rows_), QString::fromLatin1(workplaces_), place, values);
    }
    // Runs the results window of `place` from its list.
    void onResults(int place, std::function<void(RowsResultsWindow&)> act, noisetest::Windows* more = nullptr)
    {
        // An own registry is made just when the caller brings none. It lives to the end of this
        // function and so outlasts RunDomainWindow, which uses it.
        std::optional<noisetest::Windows> own;
        if (!more)
            own.emplace();
        noisetest::Windows& windows = more ? *more : *own;
        windows.on<WorkplaceListWindow>(code_ == QLatin1String("WW") ? "TForm94" : "TForm98",
                                        [&](WorkplaceListWindow& list) {
                                            // EnterResults works on the list's current workplace,
                                            // so the right one has to be found first. If it is
                                            // not, the ASSERT leaves this lambda before the
                                            // results of another workplace are opened.
                                            ASSERT_TRUE(domains::workplaceTable(list.descriptor())
                                                            .locate(QStringLiteral("NumerRec"), place));
                                            list.EnterResults();
                                        });
        windows.on<RowsResultsWindow>(code_ == QLatin1String("WW") ? "TForm96" : "TForm100", act);
        ASSERT_TRUE(RunDomainWindow(QString::fromLatin1(code_)));
    }
    // Reads from the database by key, past the open datasets, so a value that is still pending in
    // a window does not count as stored.
    QVariant ofPlace(const char* field, int key) { return stored(QString::fromLatin1(table_), QString::fromLatin1(field), key); }
    QVariant ofRow(const char* field, int key) { return stored(QString::fromLatin1(rowTable_), QString::fromLatin1(field), key); }
    QList<int> rowKeys(int place) { return noisetest::keys(dm(), rowTable_, link_, place); }

    // These point to string literals and are not copied, so a code passed to the constructor has
    // to live as long as the test.
    const char* code_;
    const char* workplaces_;
    const char* rows_;
    const char* table_;
    const char* rowTable_;
    const char* link_;
};

// Rows carry a list of readings in Metab, and their mean becomes MWm.
class Ventilation : public EnergyResults {
protected:
    Ventilation() : EnergyResults("WW") {}
};

// Rows carry two rates chosen from tables, PozycjaCialaM and GrupaMiesniM, and their sum becomes
// MWm.
class TableMethod : public EnergyResults {
protected:
    TableMethod() : EnergyResults("WL") {}
};

}  // namespace

// One 480-minute activity of 100, 110 and 120 typed in the grid for a man of 40, 70 kg and 175 cm,
// no components and the coverage factor 2; then the same for a woman whose mass is 0: her body
// data are emptied and the defaults give another class.
TEST_F(Ventilation, OneActivityTypedInTheGridGivesTheShiftsResults)
{
    const int man = workplace(kMan);
    onResults(man, [&](RowsResultsWindow& r) {
        EXPECT_EQ(r.windowTitle(), "Ocena wydatku energetycznego metodą wentylacji płuc - wyniki badań");
        QTest::mouseClick(r.AddButton(), Qt::LeftButton);
        noisetest::typeCell(r.DataGrid(), 0, 0, "Przeładunek");
        noisetest::typeCell(r.DataGrid(), 0, 1, "480.0x");  // the letter is refused, the point is the comma
        // The minus sign and the letter are dropped while the space and the semicolon stay, both
        // as separators: the field holds "100 110;120" and the panel lists three readings.
        noisetest::typeCell(r.DataGrid(), 0, 2, "100 110-;120x");
        // The typed row has not been posted by the test; the compute button has to take it in
        // along with the others.
        QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
        r.ShowCell(2);
        EXPECT_EQ(r.Panel()->toPlainText(), "100\n110\n120");
        r.ShowCell(3);
        EXPECT_EQ(r.Panel()->toPlainText(), "");
        // The mean of 100, 110 and 120. With a single activity the weighting by time changes
        // nothing, so the shift's net rate is the same 110.
        EXPECT_EQ(r.Wynik("MNWm")->text(), "110,00");
        EXPECT_EQ(r.Wynik("MBWm")->text(), "153,24");
        EXPECT_EQ(r.Wynik("Klasa")->text(), "Praca średnio ciężka");
        EXPECT_EQ(r.Wynik("CzasPracy")->text(), "480");
        for (QLabel* mark : r.UncertaintyMarks())
            EXPECT_EQ(mark->text(), "(±");
        EXPECT_EQ(r.UncertaintyMarks().size(), 6);
        // A clean run shows no message, not even a notice.
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
    });
    const int row = rowKeys(man).value(0);
    EXPECT_EQ(ofRow("Metab", row).toString(), "100 110;120");
    EXPECT_DOUBLE_EQ(ofRow("CzasEksp", row).toDouble(), 480.0);
    EXPECT_DOUBLE_EQ(ofRow("MWm", row).toDouble(), 110.0);
    EXPECT_NEAR(ofPlace("MBWm", man).toDouble(), 153.24, 1e-9);
    // The deviations -10, 0 and 10 give sqrt(200 / 6) = 5,7735, and twice that is 11,547. MBWm has
    // the same uncertainty, so the 43,24 it lies above MNWm adds none of its own.
    EXPECT_NEAR(ofPlace("UMNWm", man).toDouble(), 11.547, 5e-4);
    EXPECT_NEAR(ofPlace("UMBWm", man).toDouble(), 11.547, 5e-4);
    // The rate's uncertainty turned into energy: 60 * 11,547 * 480 * S / 1000 = 613,17 holds for a
    // body surface S of 1,844 m2, which 0,202 * 70^0,425 * 1,75^0,725 gives. The next value is the
    // same in kilocalories, smaller by a factor of about 4,185.
    EXPECT_NEAR(ofPlace("UMNJ", man).toDouble(), 613.17, 5e-3);
    EXPECT_NEAR(ofPlace("UMNCal", man).toDouble(), 146.50, 5e-3);
    EXPECT_EQ(ofPlace("Klasa", man).toString(), "Praca średnio ciężka");
    EXPECT_EQ(ofPlace("Masa", man).toInt(), 70);

    // A mass of 0 counts as missing. One missing value is enough to empty age, mass and height
    // together, although the other two were given.
    const int woman = workplace({{"Plec", false}, {"Wiek", 40}, {"Masa", 0}, {"Wzrost", 175}});
    rows(woman, {{{"CzasEksp", 480.0}, {"Metab", "100 110 120"}}});
    onResults(woman, [&](RowsResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
    for (const char* f : {"Wiek", "Masa", "Wzrost"})
        EXPECT_TRUE(ofPlace(f, woman).isNull()) << f;
    // With the body data gone the surface is 1,6 m2: 60 * 110 * 480 * 1,6 / 1000 = 5068,8. That is
    // less than the man's energy at the same rate, yet the class is heavier, so the two are not
    // judged by one common energy limit.
    EXPECT_NEAR(ofPlace("MNJ", woman).toDouble(), 60 * 110 * 480 * 1.6 / 1000, 1e-9);
    EXPECT_EQ(ofPlace("Klasa", woman).toString(), "Praca bardzo ciężka");
}

// Readings below the limit of quantification count as the limit, with the notice once the results
// are posted; a reading above 800 is named and used.
TEST_F(Ventilation, TheLimitOfQuantificationAndTheRangeWarning)
{
    // Overrides the 0 set in the constructor. Both readings, 5 and 0,5, lie below 6 and count as
    // 6, so the mean is exactly 6.
    method({{"GranicaOznaczalnosci", 6.0}});
    const int low = workplace(kMan);
    const int lowRow = rows(low, {{{"CzasEksp", 60.0}, {"Metab", "5 0,5"}}}).value(0);
    onResults(low, [&](RowsResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
    EXPECT_DOUBLE_EQ(ofRow("MWm", lowRow).toDouble(), 6.0);
    // The whole list is compared, so two readings below the limit must still produce one notice
    // and no other text.
    EXPECT_EQ(script.texts(), QStringList{"Dla wyników pomiaru poniżej granicy oznaczalności = 6W/m2 , przyjęto w "
                                          "obliczeniach tempa metabolizmu granicę oznaczalności."});

    script.clear();
    // The method record is shared by both halves of the test; the limit is put back to 0 to keep
    // the notice out of the second half.
    method({{"GranicaOznaczalnosci", 0.0}});
    const int high = workplace(kMan);
    const int highRow = rows(high, {{{"CzasEksp", 60.0}, {"Metab", "850"}}}).value(0);
    onResults(high, [&](RowsResultsWindow& r) { EXPECT_TRUE(r.Oblicz()); });
    // The text is worded as an error but does not stop the calculation: Oblicz returns true and
    // 850 is used as it stands, not cut to 800.
    EXPECT_EQ(script.texts(), QStringList{"Błąd danych: kolumna 3, wiersz 1 ! Popraw dane."});
    EXPECT_DOUBLE_EQ(ofRow("MWm", highRow).toDouble(), 850.0);
    EXPECT_DOUBLE_EQ(ofPlace("MNWm", high).toDouble(), 850.0);
}

// A reading that is no number, durations that are all 0 and a negative mass or height stop
// "Oblicz" with their message: nothing is written, the rows' means, the results and the clearing
// of missing body data included.
TEST_F(Ventilation, WhatStopsTheCalculationWritesNothing)
{
    // Three of the cases combine the fault with something that a successful run would change. A
    // mass of 0 would have the body data emptied, and in the first case row 1 is sound and row 2
    // is not, so a partial write would be noticed.
    const struct {
        const char* name;
        Values body;
        QList<Values> rows;
        const char* message;  // the shown text begins with it
    } cases[] = {
        {"no number", {{"Plec", true}, {"Wiek", 40}, {"Masa", 0}, {"Wzrost", 175}},
         {{{"CzasEksp", 60.0}, {"Metab", "100"}}, {{"CzasEksp", 60.0}, {"Metab", "1,2,3"}}},
         "Błąd danych: kolumna 3, wiersz 2 ! Popraw dane."},
        {"all durations 0", {{"Plec", true}, {"Wiek", 40}, {"Masa", 0}, {"Wzrost", 175}},
         {{{"CzasEksp", 0.0}, {"Metab", "100"}}, {{"CzasEksp", 0.0}, {"Metab", "120"}}}, ""},
        {"a negative mass", {{"Plec", true}, {"Wiek", 40}, {"Masa", -70}, {"Wzrost", 175}},
         {{{"CzasEksp", 60.0}, {"Metab", "100"}}}, "Masa ciała nie może być ujemna."},
        {"a negative height", {{"Plec", false}, {"Wiek", 40}, {"Masa", 70}, {"Wzrost", -175}},
         {{{"CzasEksp", 60.0}, {"Metab", "100"}}}, "Wzrost nie może być ujemny."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int place = workplace(c.body);
        QList<Values> withMeans = c.rows;
        // The rows start with a mean of 1, which none of the readings would give; a mean written
        // before the stop would replace it and be seen below.
        for (Values& v : withMeans)
            v << std::pair{QStringLiteral("MWm"), QVariant(1.0)};
        const QList<int> keys = rows(place, withMeans);
        onResults(place, [&](RowsResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        // Exactly one message is expected, and the ASSERT also protects the access to the first
        // text on the next line.
        ASSERT_EQ(script.texts().size(), 1) << script.texts().join(" | ").toStdString();
        EXPECT_TRUE(script.texts()[0].startsWith(QString::fromUtf8(c.message))) << script.texts()[0].toStdString();
        for (int key : keys)
            EXPECT_DOUBLE_EQ(ofRow("MWm", key).toDouble(), 1.0);
        EXPECT_TRUE(ofPlace("Klasa", place).isNull());
        EXPECT_TRUE(ofPlace("MNWm", place).isNull());
        // The body data must be what was put in: a mass of 0 is still 0 and has not become NULL.
        for (const auto& [field, value] : c.body)
            EXPECT_EQ(ofPlace(field.toLatin1().constData(), place), value) << field.toStdString();
    }
}

// Two activities: 300 min sitting with the two arms' medium work and 180 min standing with none;
// their rates, the weighted net rate and its uncertainty after both models.
TEST_F(TableMethod, TwoActivitiesGiveTheirRatesAndTheWeightedRate)
{
    // The expected values follow from the weighted rate 68,75. With components it is sqrt(6,875^2
    // + 5^2) = 8,5009, that is 10 % and 5 combined as squares. With the laboratory's own values 5
    // % and 2 are added plainly, 3,4375 + 2 = 5,4375, and 8,9719 is 1,65 times that.
    const struct {
        const char* name;
        Values method;
        double u;
    } cases[] = {
        {"components", {{"NiepewnoscBwProc", 10.0}, {"NiepewnoscBwJedn", 5.0}, {"OblNiepRozsz", 1}}, 8.5009},
        {"own laboratory", {{"NiepWlasnaLab", true}, {"NiepWlasnaProc", 5.0}, {"NiepWlasnaJedn", 2.0}, {"OblNiepRozsz", 3}},
         8.9719},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The second case leaves the first one's 10 % and 5 in the method record. Its result
        // contains neither, so the laboratory's own values replace the components instead of
        // joining them.
        method(c.method);
        const int place = workplace(kMan);
        // The rates of a row are added, 10 + 85 = 95 and 25 + 0 = 25, and weighted by time: (95 *
        // 300 + 25 * 180) / 480 = 68,75. An unweighted mean would give 60.
        const QList<int> keys = rows(
            place, {{{"CzasEksp", 300.0}, {"PozycjaCialaOpis", "siedząca"}, {"PozycjaCialaM", 10.0},
                     {"GrupaMiesniOpis", "praca dwoma ramionami - średnia"}, {"GrupaMiesniM", 85.0}},
                    {{"CzasEksp", 180.0}, {"PozycjaCialaOpis", "stojąca"}, {"PozycjaCialaM", 25.0},
                     {"GrupaMiesniOpis", "brak"}, {"GrupaMiesniM", 0.0}}});
        onResults(place, [&](RowsResultsWindow& r) {
            EXPECT_TRUE(r.Oblicz());
            EXPECT_EQ(r.Wynik("MNWm")->text(), "68,75");
        });
        EXPECT_DOUBLE_EQ(ofRow("MWm", keys[0]).toDouble(), 95.0);
        EXPECT_DOUBLE_EQ(ofRow("MWm", keys[1]).toDouble(), 25.0);
        EXPECT_DOUBLE_EQ(ofPlace("MNWm", place).toDouble(), 68.75);
        EXPECT_NEAR(ofPlace("UMNWm", place).toDouble(), c.u, 5e-5);
        EXPECT_DOUBLE_EQ(ofPlace("CzasPracy", place).toDouble(), 480.0);
        EXPECT_EQ(ofPlace("Klasa", place).toString(), "Praca średnio ciężka");
    }
}

// The rate columns open the rate tables over the current row; what is chosen there stays pending
// and is posted by "Oblicz" with the row's new rate.
TEST_F(TableMethod, TheRateTablesFillTheRowThatOblPostsWithItsRate)
{
    const int place = workplace(kMan);
    noisetest::Windows windows;
    // Counts the openings, since an act that never ran would leave its checks silently undone.
    int opened = 0;
    windows.on<MetabolicRateTablesWindow>("TForm101", [&](MetabolicRateTablesWindow& w) {
        ++opened;
        w.ChoosePosture(4);    // "stojąca pochylona"
        w.ChooseWorkKind(11);  // "praca tułowiem - średnia"
        QTest::mouseClick(w.CloseButton(), Qt::LeftButton);
    });
    onResults(
        place,
        [&](RowsResultsWindow& r) {
            EXPECT_EQ(r.windowTitle(), "Ocena wydatku energetycznego metodą tablicową - wyniki badań");
            QTest::mouseClick(r.AddButton(), Qt::LeftButton);
            noisetest::typeCell(r.DataGrid(), 0, 0, "Montaż");
            noisetest::typeCell(r.DataGrid(), 0, 1, "120");
            // The click opens TForm101 through the ellipsis button of the posture column; the act
            // registered above answers it.
            airbornetest::clickEllipsis(r.DataGrid(), 0, 2);
            // Closing the tables must not post the row: the choice shares the edit with the typed
            // name and time and could still be cancelled with them.
            EXPECT_TRUE(domains::editing(domains::resultsTable(thermal::energy::wl())));
            QTest::mouseClick(r.ComputeButton(), Qt::LeftButton);
            EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(" | ").toStdString();
        },
        &windows);
    EXPECT_EQ(opened, 1);
    const int row = rowKeys(place).value(0);
    EXPECT_EQ(ofRow("PozycjaCialaOpis", row).toString(), "stojąca pochylona");
    EXPECT_DOUBLE_EQ(ofRow("GrupaMiesniM", row).toDouble(), 190.0);
    // The work kind gives 190 and the posture the remaining 30, together 220.
    EXPECT_DOUBLE_EQ(ofRow("MWm", row).toDouble(), 220.0);
    EXPECT_EQ(ofRow("OpisCzynnosci", row).toString(), "Montaż");
}

// "Kopiuj wyniki" appends the rows of a workplace of either domain: from lung ventilation into the
// table method a posture still to be chosen, from the table method into lung ventilation a rate
// list of "0"; between workplaces of one domain what they share.
TEST_F(TableMethod, KopiujWynikiFromEitherDomain)
{
    // A WW workplace of the same client, on the WW scope line of the order.
    const int scopeWL = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    ASSERT_TRUE(dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("WW"))));
    const int ventilation = addWorkplace(QStringLiteral("TWydWPZlecenie"), QStringLiteral("Spawacz"), kMan);
    // The source row carries a computed rate of 125, so that the check for an empty MWm in the
    // copy has something to catch.
    addRows(QStringLiteral("TWydWPWyniki"), QStringLiteral("TWydWPZlecenie"), ventilation,
            {{{"OpisCzynnosci", "Spawanie"}, {"CzasEksp", 200.0}, {"Metab", "120 130"}, {"MWm", 125.0}}});
    ASSERT_TRUE(dm().TZakresZlecenia.locate(QStringLiteral("NumerRec"), scopeWL));
    const int earlier = workplace(kMan);
    rows(earlier, {{{"OpisCzynnosci", "Montaż"}, {"CzasEksp", 100.0}, {"PozycjaCialaOpis", "kuczna"},
                    {"PozycjaCialaM", 20.0}, {"GrupaMiesniOpis", "praca rąk - lekka"}, {"GrupaMiesniM", 15.0}}});
    const int target = workplace(kMan);
    // Both passes copy into the same target. The second must append to the rows of the first,
    // which is why keys[0] is the ventilation row and keys[1] the one from the table method.
    for (const auto& from : {std::pair{"WW", ventilation}, std::pair{"WL", earlier}}) {
        const char* code = from.first;
        const int source = from.second;
        noisetest::Windows windows;
        bool copied = false;
        windows.on<domains::ResultsCopyWindow>("TForm97", [&](domains::ResultsCopyWindow& w) {
            EXPECT_EQ(w.windowTitle(), "Kopiuj wyniki dla oceny wydatku energetycznego");
            copytest::choose(w, QString::fromLatin1(code), source);
            // The result is kept and checked after the windows have closed; a window that did not
            // open at all leaves it false and fails the test too.
            copied = w.Wklej();
        });
        onResults(target, [&](RowsResultsWindow& r) { QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton); },
                  &windows);
        EXPECT_TRUE(copied) << code << script.texts().join(" | ").toStdString();
    }
    const QList<int> keys = rowKeys(target);
    ASSERT_EQ(keys.size(), 2);
    EXPECT_EQ(ofRow("OpisCzynnosci", keys[0]).toString(), "Spawanie");
    EXPECT_DOUBLE_EQ(ofRow("CzasEksp", keys[0]).toDouble(), 200.0);
    EXPECT_EQ(ofRow("PozycjaCialaOpis", keys[0]).toString(), "Wprowadz");
    EXPECT_DOUBLE_EQ(ofRow("PozycjaCialaM", keys[0]).toDouble(), 0.0);
    EXPECT_FALSE(ofRow("PozycjaCialaM", keys[0]).isNull());
    EXPECT_TRUE(ofRow("GrupaMiesniOpis", keys[0]).isNull());
    // Computed rates are not copied: the target has its own method, and its rate is to come from
    // its own Oblicz.
    EXPECT_TRUE(ofRow("MWm", keys[0]).isNull());
    EXPECT_EQ(ofRow("PozycjaCialaOpis", keys[1]).toString(), "kuczna");
    EXPECT_EQ(ofRow("GrupaMiesniOpis", keys[1]).toString(), "praca rąk - lekka");
    EXPECT_DOUBLE_EQ(ofRow("GrupaMiesniM", keys[1]).toDouble(), 15.0);
}

TEST_F(Ventilation, KopiujWynikiFromTheTableMethodGivesARateListOfZero)
{
    // The same change of scope line as above in the other direction: the source needs the WL line,
    // the target the WW line.
    const int scopeWW = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    ASSERT_TRUE(dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QStringLiteral("WL"))));
    const int table = addWorkplace(QStringLiteral("TWydMTZlecenie"), QStringLiteral("Monter"), kMan);
    addRows(QStringLiteral("TWydMTWyniki"), QStringLiteral("TWydMTZlecenie"), table,
            {{{"OpisCzynnosci", "Montaż"}, {"CzasEksp", 100.0}, {"PozycjaCialaOpis", "kuczna"}, {"PozycjaCialaM", 20.0},
              {"MWm", 20.0}}});
    ASSERT_TRUE(dm().TZakresZlecenia.locate(QStringLiteral("NumerRec"), scopeWW));
    const int target = workplace(kMan);
    noisetest::Windows windows;
    windows.on<domains::ResultsCopyWindow>("TForm97", [&](domains::ResultsCopyWindow& w) {
        copytest::choose(w, QStringLiteral("WL"), table);
        EXPECT_TRUE(w.Wklej());
    });
    onResults(target, [&](RowsResultsWindow& r) { QTest::mouseClick(r.CopyResultsButton(), Qt::LeftButton); }, &windows);
    const QList<int> keys = rowKeys(target);
    ASSERT_EQ(keys.size(), 1);
    // The table method has no readings to pass on, so the list is the text "0" and not NULL, even
    // though the source row had a rate of 20.
    EXPECT_EQ(ofRow("Metab", keys[0]).toString(), "0");
    EXPECT_EQ(ofRow("OpisCzynnosci", keys[0]).toString(), "Montaż");
    EXPECT_TRUE(ofRow("MWm", keys[0]).isNull());
}

// Durations that are all 0 or a negative height stop "Oblicz" of the table method too: the rows'
// rates, the results and the clearing of the missing age stay unwritten.
TEST_F(TableMethod, WhatStopsTheCalculationWritesNothing)
{
    // The age of 0 in the first case would be treated as missing and emptied by a run that
    // succeeds; here it has to survive as 0.
    const struct {
        const char* name;
        Values body;
        double time;
    } cases[] = {
        {"all durations 0", {{"Plec", true}, {"Wiek", 0}, {"Masa", 70}, {"Wzrost", 175}}, 0.0},
        {"a negative height", {{"Plec", true}, {"Wiek", 40}, {"Masa", 70}, {"Wzrost", -175}}, 60.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        script.clear();
        const int place = workplace(c.body);
        // MWm starts at 1, while a computed rate would be 10 from the posture alone, so a write
        // before the stop cannot go unnoticed.
        const QList<int> keys = rows(place, {{{"CzasEksp", c.time}, {"PozycjaCialaOpis", "siedząca"},
                                              {"PozycjaCialaM", 10.0}, {"MWm", 1.0}}});
        onResults(place, [&](RowsResultsWindow& r) { EXPECT_FALSE(r.Oblicz()); });
        EXPECT_EQ(script.texts().size(), 1) << script.texts().join(" | ").toStdString();
        EXPECT_DOUBLE_EQ(ofRow("MWm", keys[0]).toDouble(), 1.0);
        EXPECT_TRUE(ofPlace("Klasa", place).isNull());
        // Compares the body data field by field with what was put in, the age of 0 and the
        // negative height included.
        for (const auto& [field, value] : c.body)
            EXPECT_EQ(ofPlace(field.toLatin1().constData(), place), value) << field.toStdString();
    }
}
