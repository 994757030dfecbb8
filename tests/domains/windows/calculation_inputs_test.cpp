// "Oblicz" with a second computer on the same database, on both engines: a sample, a reading, a
// task or the workplace's own input saved or deleted by the other computer while the results
// window is open refuses the calculation with nothing written; the window then shows what is
// stored, and the next "Oblicz" computes from that.
#include "noise_fixture.h"

#include "domains/results_copy_window.h"
#include "domains/results_window.h"
#include "domains/workplace_list_window.h"
#include "shell/program_modules.h"
#include "shell/schema.h"
#include "support/db_fixture.h"

#include <memory>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Chooses the key bound to :k in `change`: that of the workplace, or that of the first of its
// rows.
enum class Target { Workplace, FirstRow };

// The cases are written as positional aggregates, so the order of these members is part of the
// table: a member added in the middle shifts the values of every case after it.
struct Case {
    const char* name;
    const char* code;
    const char* list;     // the list window's name
    const char* results;  // the results window's name
    const char* workplaces, *rows;  // datasets
    Values method, workplace;
    QList<Values> rows_;
    // What the other computer runs (:k the workplace's or the first row's key) while the window is open.
    const char* change;
    Target target;
    const char* table;  // the workplace's table and the result read from it
    const char* result;
    // Used only to show that it differs from the value stored at the end.
    const char* before;  // the result computed from what the window had read, never stored
    const char* after;   // the result of the stored values
};

// Shared by two cases that start from the same PMV, -0,97: one changes the reading in the row, the
// other the metabolic rate of the workplace, so both kinds of input are checked from one starting
// point.
const Values kOffice{{"SrodowiskoJednorodne", true}, {"PracaZewnetrzna", 0.0}, {"Metabolizm", 70.0}, {"Icl", 0.5}};
// Readings are given as text with a decimal comma, "0,1", while times and rates are numbers.
const Values kOfficeHour{{"OpisCzynnosci", "Biuro"}, {"CzasEksp", 60.0}, {"TaB", "22"}, {"TgB", "22"}, {"RHB", "60"},
                         {"VaB", "0,1"}};
const Values kHot{{"SrodowiskoJednorodne", true}, {"Znaslonecznieniem", false}, {"Zaaklimatyzowana", true},
                  {"RuchPowOdczuwalny", false}, {"Metabolizm", 150.0}};
// All three temperatures are equal, so the index is 28,00 whatever weight each one carries. The
// other computer raises TgB and TnwB together, and 0.7 × 32 + 0.3 × 32 gives 32,00.
const Values kHotHour{{"OpisCzynnosci", "Piec"}, {"CzasEksp", 60.0}, {"TgB", "28"}, {"TnwB", "28"}, {"TaB", "28"}};
// Fields of the method, not of the workplace: onScopeLine writes them before the window opens.
const Values kUncertainties{{"WynikMiejsc", 2}, {"OblNiepRozsz", 2}, {"NiepewnoscBwProc", 0.0},
                            {"NiepewnoscBwJedn", 0.1},      {"NiepewnoscAwProc", 0.0}, {"NiepewnoscAwJedn", 0.0},
                            {"NiepWlasnaLab", false}};

Values dust(double mk)
{
    return {{"OpisCzynnosci", "Szlifowanie"}, {"NrProbkiC", "1"}, {"CzasPobieraniaC", 480.0}, {"MoC", 10.0}, {"MkC", mk}};
}

// When the other computer halves this flow, the same gain of 0.5 is spread over 0.48 m³ and gives
// 1.04, the "1,0" of the second case.
const Values kDustPlace{{"PrzeplywC", 2.0}, {"CzasPobRow", true}};

// Each pair of results must differ, or the case could not tell a stale input from a stored one. In
// the deletion case both samples give (2.5 + 0.5) / 1.92 = 1.56, "1,6", and the one left gives
// "0,5". The noise task lasts 480 minutes, the whole reference day of 8 hours, so its LEX8h equals
// its level. The order matters too: the copy test takes the noise case by its index.
const Case kCases[] = {
    {"a sample's mass", "PD", "TForm51", "TForm53", "TPylDiZlecenie", "TPylDiWyniki", {}, kDustPlace, {dust(10.5)},
     "UPDATE PYLDIWYNIKI SET MkC = 12.5 WHERE NumerRec = :k", Target::FirstRow, "PYLDIZLEC", "CwC", "0,5", "2,6"},
    {"the workplace's flow", "PD", "TForm51", "TForm53", "TPylDiZlecenie", "TPylDiWyniki", {}, kDustPlace,
     {dust(10.5)}, "UPDATE PYLDIZLEC SET PrzeplywC = 1 WHERE NumerRec = :k", Target::Workplace, "PYLDIZLEC", "CwC",
     "0,5", "1,0"},
    {"a sample deleted", "PD", "TForm51", "TForm53", "TPylDiZlecenie", "TPylDiWyniki", {}, kDustPlace,
     {dust(12.5), dust(10.5)}, "DELETE FROM PYLDIWYNIKI WHERE NumerRec = :k", Target::FirstRow, "PYLDIZLEC", "CwC",
     "1,6", "0,5"},
    {"a chemical sample's mass", "CD", "TForm56", "TForm58", "TChemDiZlecenie", "TChemDiWyniki",
     {{"WynikMiejsc", 2}, {"NDS", 2.0}, {"NDSCH", 1.0}, {"GranicaOznaczalnosci", 0.0}},
     {{"PrzeplywC", 1.0}, {"PrzeplywCh", 1.0}, {"CzasPobRow", true}},
     {{{"NrProbki", "8h"}, {"CzasPobierania", 480.0}, {"MoC", 0.48}}},
     "UPDATE CHEMDIWYNIKI SET MoC = 0.96 WHERE NumerRec = :k", Target::FirstRow, "CHEMDIZLEC", "Cw", "1,00", "2,00"},
    {"a noise task's level", "HS", "TForm30", "TForm31", "THalasZlecenie", "THalasWyniki", {},
     {},
     {{{"OpisCzynnosci", "Cięcie"}, {"CzasEksp", "480"}, {"LAEQi", "85"}, {"LAMaks", "100"}, {"LCPIK", "120"}}},
     "UPDATE HALWYNIKI SET LAEQi = '95' WHERE NumerRec = :k", Target::FirstRow, "HALZLEC", "LEX8h", "85,00", "95,00"},
    {"a moderate environment's reading", "MU", "TForm108", "TForm110", "TMikUmZlecenie", "TMikUmWyniki",
     {{"WynikMiejsc", 2}, {"OblNiepRozsz", 3}}, kOffice, {kOfficeHour},
     "UPDATE MIKUMWYNIKI SET TaB = '30', TgB = '30' WHERE NumerRec = :k", Target::FirstRow, "MIKUMZLEC", "PMV",
     "-0,97", "1,63"},
    {"a moderate workplace's metabolic rate", "MU", "TForm108", "TForm110", "TMikUmZlecenie", "TMikUmWyniki",
     {{"WynikMiejsc", 2}, {"OblNiepRozsz", 3}}, kOffice, {kOfficeHour},
     "UPDATE MIKUMZLEC SET Metabolizm = 150 WHERE NumerRec = :k", Target::Workplace, "MIKUMZLEC", "PMV", "-0,97",
     "0,68"},
    {"a hot environment's reading", "MG", "TForm102", "TForm104", "TMikGoZlecenie", "TMikGoWyniki", kUncertainties,
     kHot, {kHotHour}, "UPDATE MIKGOWYNIKI SET TgB = '32', TnwB = '32' WHERE NumerRec = :k", Target::FirstRow,
     "MIKGOZLEC", "WBGT", "28,00", "32,00"},
};

class CalculationInputs : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    void SetUp() override
    {
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f_ = std::make_unique<testsupport::DataModuleFixture>(true, GetParam());
        InstallDomains();
        // A separate database object under its own name, opened on the connection of the fixture's
        // database: what it executes reaches the same tables without the datasets of dm() taking
        // part, as a change from another machine would.
        other_ = std::make_unique<kit::db::Database>(programSchema(), QStringLiteral("VeskarinDrugiKomputer"));
        other_->open(dm().Database1.connection());
    }
    // The second connection is released before the fixture whose database it is attached to.
    void TearDown() override
    {
        other_.reset();
        f_.reset();
    }
    DataModule& dm() { return f_->dm(); }
    // Positions the order, then its line for the method of the case. The method's fields are
    // updated in the database and stay so for the later cases of the same test, which run on one
    // fixture.
    void onScopeLine(const Case& c)
    {
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f_->orderNo);
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f_->methodByDomain.value(QString::fromLatin1(c.code)));
        // A field name cannot be bound as a parameter, so it goes into the text quoted; the value
        // is bound.
        for (const auto& [field, value] : c.method)
            dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k")
                                       .arg(dm().Database1.quoteName(field)),
                                   {{QStringLiteral("v"), value},
                                    {QStringLiteral("k"), f_->methodByDomain.value(QString::fromLatin1(c.code))}});
    }
    // The workplace of the case with its rows, posted through the data module; its key and the rows'.
    std::pair<int, QList<int>> add(const Case& c)
    {
        kit::db::Table& w = dm().DatasetNamed(QString::fromLatin1(c.workplaces));
        kit::db::Table& d = dm().DatasetNamed(QString::fromLatin1(c.rows));
        Values values = c.workplace;
        // The case's name becomes the workplace's name, by which the copy test later finds its
        // source.
        values << std::pair{QStringLiteral("DataBadan"), QVariant(QDate(2024, 3, 12))}
               << std::pair{QStringLiteral("DataObliczen"), QVariant(QDate(2024, 3, 13))}
               << std::pair{QStringLiteral("Stanowisko"), QVariant(QString::fromUtf8(c.name))}
               << std::pair{QStringLiteral("MiejscePomiarow"), QVariant(QStringLiteral("Hala Ł"))};
        // The rows are added while the new workplace is the current one, which ties them to it.
        // Both datasets are closed afterwards, the detail first, so the window reads them afresh.
        w.open();
        const int key = testsupport::addRecord(w, values);
        QList<int> rows;
        for (const Values& row : c.rows_)
            rows << testsupport::addRecord(d, row);
        d.close();
        w.close();
        return {key, rows};
    }
    // Brings both kinds of result columns to one form: null becomes an empty string, text is
    // returned as stored ("0,5"), and a number gets two decimals and a comma, 28.0 becoming
    // "28,00".
    QString result(const Case& c, int workplace)
    {
        const QVariant v = noisetest::stored(dm(), QString::fromLatin1(c.table), QString::fromLatin1(c.result), workplace);
        if (v.isNull())
            return {};
        if (v.typeId() == QMetaType::QString)
            return v.toString();
        return QString::number(v.toDouble(), 'f', 2).replace(u'.', u',');
    }

    std::unique_ptr<testsupport::DataModuleFixture> f_;
    std::unique_ptr<kit::db::Database> other_;
    kit::forms::ScriptedDialogs script;
};

INSTANTIATE_TEST_SUITE_P(Engines, CalculationInputs, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

TEST_P(CalculationInputs, AnInputAnotherComputerChangedStopsObliczUntilTheStoredValuesAreRead)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // One script serves every case, so the messages of the previous case must go before this
        // one is counted.
        script.clear();
        onScopeLine(c);
        const auto added = add(c);
        const int workplace = added.first;
        const QList<int> rows = added.second;
        // Filled inside the handlers and checked after the windows have closed; if a window fails
        // to open, they stay empty and the checks below fail.
        QStringList first, second;
        QString written;
        noisetest::Windows windows;
        windows.on<domains::WorkplaceListWindow>(QString::fromLatin1(c.list), [&](domains::WorkplaceListWindow& l) {
            ASSERT_TRUE(domains::workplaceTable(l.descriptor()).locate(QStringLiteral("NumerRec"), workplace));
            l.EnterResults();
        });
        windows.on<domains::ResultsWindow>(QString::fromLatin1(c.results), [&](domains::ResultsWindow& r) {
            // Runs when the results window has already been opened, so what the window holds is
            // now older than the database.
            other_->execute(QString::fromLatin1(c.change),
                            {{QStringLiteral("k"), c.target == Target::Workplace ? workplace : rows.value(0)}});
            EXPECT_FALSE(r.Oblicz());
            first = script.texts();
            // The stored result is read between the two calculations; later it would show the
            // value of the second one.
            written = result(c, workplace);
            script.clear();
            // Nothing is reopened or refreshed by the test: the refused call itself must have
            // brought the window up to date for this one to succeed.
            EXPECT_TRUE(r.Oblicz());
            second = script.texts();
        });
        ASSERT_TRUE(RunDomainWindow(QString::fromLatin1(c.code)));
        EXPECT_EQ(first.size(), 1) << first.join(u'|').toStdString();
        // The message goes on with the name of the table, which differs from case to case, so only
        // its beginning is compared.
        EXPECT_TRUE(first.value(0).startsWith("Rekord został zmieniony lub usunięty przez innego użytkownika: tabela "))
            << first.value(0).toStdString();
        // The workplace is new and was never calculated, so an empty result proves that the
        // refused call stored nothing.
        EXPECT_EQ(written, QString());
        EXPECT_EQ(result(c, workplace), QString::fromUtf8(c.after)) << second.join(u'|').toStdString();
        // The line above already fixes the value; this one catches a case whose `before` and
        // `after` were written alike.
        EXPECT_NE(result(c, workplace), QString::fromUtf8(c.before));
    }
}

TEST_P(CalculationInputs, KopiujWynikiCopiesTheTasksAsStoredNotAsTheListReadThem)
{
    // Taken by position, with the assertion below guarding against cases being inserted or moved.
    const Case& hs = kCases[4];
    ASSERT_EQ(QString::fromLatin1(hs.code), "HS");
    onScopeLine(hs);
    const auto source = add(hs);
    // An empty workplace to paste into. add() reads only the name, the two datasets and the
    // values, so the remaining members are left blank and no statement of this case is ever run.
    const int target = add({"Cel", "HS", "", "", "THalasZlecenie", "THalasWyniki", {}, {}, {}, "", Target::Workplace, "",
                            "", "", ""})
                           .first;
    noisetest::Windows windows;
    bool pasted = false;
    windows.on<domains::WorkplaceListWindow>("TForm30", [&](domains::WorkplaceListWindow& l) {
        ASSERT_TRUE(domains::workplaceTable(l.descriptor()).locate(QStringLiteral("NumerRec"), target));
        l.EnterResults();
    });
    windows.on<domains::ResultsWindow>("TForm31", [&](domains::ResultsWindow& r) { r.CopyResults(); });
    windows.on<domains::ResultsCopyWindow>("TForm34", [&](domains::ResultsCopyWindow& c) {
        ASSERT_TRUE(c.Sources().locate(QStringLiteral("Stanowisko"), QString::fromUtf8(hs.name)));
        ASSERT_EQ(c.Tasks().recordCount(), 1);
        // Establishes that the copy window had read 85 before the other computer stores 95;
        // without this the test could pass on a window that read late.
        ASSERT_EQ(c.Tasks().fieldByName(QStringLiteral("LAEQi")).asString(), "85");
        other_->execute(QString::fromLatin1(hs.change), {{QStringLiteral("k"), source.second.value(0)}});
        pasted = c.Wklej();
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    EXPECT_TRUE(pasted);
    // The target had no tasks of its own, so the row found under it is the pasted one.
    EXPECT_EQ(dm().Database1.scalar(QStringLiteral("SELECT LAEQi FROM HALWYNIKI WHERE NrHalZlec = :w"), {{"w", target}})
                  .toString(),
              "95");
}
