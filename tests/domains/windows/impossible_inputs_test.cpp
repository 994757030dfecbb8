// What cannot have been measured is not computed: in every domain an impossible input reaches,
// "Oblicz" of the real results window stops with a message naming the value as the window shows
// it, and nothing is written, on both engines.
#include "noise_fixture.h"

#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"
#include "domains/results_window.h"
#include "domains/workplace_list_window.h"
#include "shell/program_modules.h"
#include "support/db_fixture.h"

#include <QDialog>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// Rows of a dataset, under the workplace or, for samples kept in a window of their own, under the
// workplace's first row.
struct Rows {
    // Null means the case has no rows of this kind. The test checks `more` and `samples` for null
    // before using them, but passes `rows` on unchecked, so every case has to name a dataset
    // there.
    const char* dataset = nullptr;
    // One entry per record, added in list order. The order matters because messages name a row by
    // its number: a bad value in the second entry is expected as "wiersz 2".
    QList<Values> values = {};
};

// One impossible input in otherwise usable data, and the exact texts the window must show for it.
// The test reads the table as aggregates in field order, so a new field put in the middle shifts
// the braces of the existing entries.
struct Case {
    // Used twice: as the trace printed with a failure, and as the stored "Stanowisko" of the
    // workplace where the table has that column.
    const char* name;
    // Looks up the registered domain, the method row of the fixture and the window to run, so it
    // must be a code known to all three.
    const char* code;
    // Appended to the required fields that the test fills in itself, so it holds just what the
    // case needs beyond dates and names.
    Values workplace;
    Rows rows;
    Rows more = {};     // the second grid's own rows
    Rows samples = {};  // under the first row
    // Compared as a whole list, order included: one entry per message shown. The last case expects
    // two, the first being a single text that holds the same sentence four times, separated by
    // blank lines.
    QStringList messages;
};

// These strings and kHomogeneous are built at run time, and kCases calls stop() while it is being
// built. They must stay above kCases, because objects in one source file are initialised in the
// order they are defined.
const QString kNotMeasured = QStringLiteral(" nie może być wynikiem pomiaru, ");
const QString kEnd = QStringLiteral(". Obliczeń nie wykonano. Popraw dane.");

// Builds the message for a value that is a readable number but impossible. `value` is the text on
// the screen, not the stored number: an insulation stored as -0.5 is expected as "-0,5", with a
// decimal comma, and a pressure of -1013.0 as "-1013".
QString stop(const char* where, const char* value, const char* must)
{
    // The arguments go through fromUtf8 because places and conditions contain Polish letters,
    // which fromLatin1 would garble.
    return QStringLiteral("Błąd danych, ") + QString::fromUtf8(where) + QStringLiteral(": wartość ") +
           QString::fromUtf8(value) + kNotMeasured + QString::fromUtf8(must) + kEnd;
}

// The check's message of a list holding a sign or an exponent.
QString dropped(const char* message, const char* part)
{
    // Only the offending reading is quoted, not the whole list. For "85 -10" the text ends with
    // Odczyt "-10", although 85 stands in the same field.
    return QString::fromUtf8(message) + QStringLiteral(" Odczyt \"") + QString::fromUtf8(part) +
           QStringLiteral("\" zawiera znak lub wykładnik liczby, których lista odczytów nie przyjmuje.");
}

// For values where zero is impossible too: a sampling time of 0 and one of -15 are both expected
// to end in this wording.
const char* const kPositive = "musi być większa od 0";
// For values where zero is acceptable and just the sign is wrong. It applies to a single row
// whatever the sum: times of 60 and -30 still add up to 30, yet row 2 is named. Times of 60 and
// -60 add up to 0, and the expected message is still this one for row 2, not the one about a total
// of 0.
const char* const kNotNegative = "nie może być ujemna";
// Tested from both sides: 120 in a list reading "50 120", where the valid 50 is not mentioned, and
// -5.
const char* const kPercent = "musi mieścić się w zakresie od 0 do 100 %";

// One sample of each domain as a technician enters it; a case changes one value.
Values pdSample(double t = 480, Values more = {})
{
    // `more` is appended without looking for duplicates, so it should bring new columns only. The
    // respirable case adds the three columns ending in R with a time of -30 and keeps the C
    // columns valid, which leaves one wrong value in row 2.
    return Values{{"OpisCzynnosci", "Szlifowanie"},
                  {"NrProbkiC", "1"},
                  {"CzasPobieraniaC", t},
                  {"MoC", 10.0},
                  {"MkC", 10.5}} +
           more;
}
// The first PW grid. Each PW case also fills the second grid with pwFibres(), so that the message
// can be tied to the one grid holding the wrong value.
Values pwMass(double t = 240)
{
    return {
        {"OpisCzynnosci", "Izolowanie"}, {"NrProbkiC", "M1"}, {"CzasPobieraniaC", t}, {"MoC", 10.0}, {"MkC", 10.25}};
}
// Stored in a different dataset from pwMass(), which is why a PW case uses both `rows` and `more`.
Values pwFibres(double t = 480)
{
    return {{"OpisCzynnosci", "Izolowanie"}, {"NrProbkiC", "W1"}, {"CzasPobieraniaC", t}, {"LC", 200.0}};
}
// The columns here have no trailing C, unlike those of pdSample(), so the two samples are not
// interchangeable.
Values cdSample(double t = 480)
{
    return {{"OpisCzynnosci", "Malowanie"}, {"NrProbki", "1"}, {"CzasPobierania", t}, {"MoC", 0.5}};
}
// A parent row for samples kept in their own window. The name of the time column is a parameter
// because the two domains using it differ: "CzasNarazeniaC" for PS, "CzasNarazenia" for CS.
Values activity(const char* time)
{
    return {{"OpisCzynnosci", "Cięcie"}, {QString::fromLatin1(time), 480.0}};
}
// The time has no default because it decides the case: 120 keeps the sample valid while the flow
// is wrong, 0 makes the sample itself the wrong input.
Values dustSample(double t)
{
    return {{"NrProbki", "1"}, {"Mo", 10.0}, {"Mk", 10.24}, {"CzasPob", t}};
}
// As with dustSample(), 120 leaves the flow as the single wrong value and -15 makes the time
// wrong.
Values chemicalSample(double t)
{
    return {{"NrProbki", "1"}, {"Mo", 0.24}, {"CzasPob", t}};
}
// A moderate or cold activity measured at the abdomen only.
Values climate(Values more = {})
{
    // Readings are stored as text, since one field can hold several separated by spaces, and they
    // use a decimal comma. Times are plain numbers.
    Values v{{"OpisCzynnosci", "Kompletacja"},
             {"CzasEksp", 60.0},
             {"TaB", "22"},
             {"TgB", "22"},
             {"RHB", "50"},
             {"VaB", "0,1"}};
    // Replaces a column that is already there and appends one that is not. With {"RHB", "50 120"}
    // the default "50" is overwritten and the record keeps its six columns; with {"Metabolizm",
    // 100.0} it grows to seven. Plain concatenation would leave two values for the same column.
    for (const auto& p : more) {
        // Searched afresh for each override, because appending to the list may move its elements
        // and invalidate an earlier iterator.
        const auto at = std::find_if(v.begin(), v.end(), [&](const auto& q) { return q.first == p.first; });
        if (at != v.end())
            at->second = p.second;
        else
            v << p;
    }
    return v;
}
// Used twice with a time of 0, so the total is 0 + 0 = 0. The expected message is then about the
// total and names no row, as a single row of 0 is not the error.
Values hotRow(double t)
{
    return {{"OpisCzynnosci", "Spust"}, {"CzasEksp", t}, {"TaB", "30"}, {"TgB", "40"}, {"TnwB", "25"}};
}

// Goes with climate() and hotRow(), which fill only the columns ending in B. Each case adds its
// own fields with +, which makes a new list and leaves this one unchanged.
const Values kHomogeneous{{"SrodowiskoJednorodne", true}};

// Each entry should have one cause, so that its message can come from nothing else. The MZ cases
// show what is not an error: they keep air and globe temperatures of -5, and the expected text
// names only the humidity, air speed or metabolic rate. Texts that fit neither stop() nor
// dropped(), such as the one for "2e1" in a temperature list, are written out in full.
const Case kCases[] = {
    // A flow of 0 or less.
    {"PD inhalable flow below 0",
     "PD",
     {{"PrzeplywC", -2.0}, {"CzasPobRow", true}},
     {"TPylDiWyniki", {pdSample()}},
     {},
     {},
     {stop("pole \"Przepływ powietrza\" (Oznaczenie frakcji wdychalnej)", "-2", kPositive)}},
    {"PW fibre flow below 0",
     "PW",
     {{"PrzeplywC", 2.0}, {"PrzeplywR", -1.0}, {"CzasPobRow", true}},
     {"TPylWlCWyniki", {pwMass()}},
     {"TPylWlRWyniki", {pwFibres()}},
     {},
     {stop("pole \"Przepływ powietrza\" (Oznaczenie włókien respirabilnych)", "-1", kPositive)}},
    {"CD flow below 0",
     "CD",
     {{"PrzeplywC", -2.0}, {"CzasPobRow", true}},
     {"TChemDiWyniki", {cdSample()}},
     {},
     {},
     {stop("pole \"Przepływ powietrza\" (Ocena zgodności warunków pracy z NDS)", "-2", kPositive)}},
    {"PS flow below 0",
     "PS",
     {{"PrzeplywC", -2.0}},
     {"TPylStWyniki", {activity("CzasNarazeniaC")}},
     {},
     {"TPylStCMas", {dustSample(120)}},
     {stop("pole \"Przepływ powietrza\" (Oznaczenie frakcji wdychalnej)", "-2", kPositive)}},
    {"CS flow below 0",
     "CS",
     {{"PrzeplywC", -2.0}},
     {"TChemStWyniki", {activity("CzasNarazenia")}},
     {},
     {"TChStMas", {chemicalSample(120)}},
     {stop("pole \"Przepływ powietrza\" (Ocena zgodności warunków pracy z NDS)", "-2", kPositive)}},
    // A sampling time of 0 of a sample that holds a value, or below 0.
    {"PD inhalable time of 0",
     "PD",
     {{"PrzeplywC", 2.0}, {"CzasPobRow", true}},
     {"TPylDiWyniki", {pdSample(0)}},
     {},
     {},
     {stop("tabela \"Oznaczenie frakcji wdychalnej\", kolumna \"Czas pob. Ti [min]\", wiersz 1", "0", kPositive)}},
    {"PD respirable time below 0",
     "PD",
     {{"PrzeplywC", 2.0}, {"PrzeplywR", 2.0}, {"CzasPobRow", true}},
     {"TPylDiWyniki", {pdSample(), pdSample(480, {{"CzasPobieraniaR", -30.0}, {"MoR", 10.0}, {"MkR", 10.2}})}},
     {},
     {},
     {stop("tabela \"Oznaczenie frakcji respirabilnej\", kolumna \"Czas pob. Ti [min]\", wiersz 2", "-30", kPositive)}},
    {"PW mass time of 0",
     "PW",
     {{"PrzeplywC", 2.0}, {"PrzeplywR", 1.0}, {"CzasPobRow", true}},
     {"TPylWlCWyniki", {pwMass(0)}},
     {"TPylWlRWyniki", {pwFibres()}},
     {},
     {stop("tabela \"Oznaczenie frakcji wdychalnej\", kolumna \"Czas pob. Ti [min]\", wiersz 1", "0", kPositive)}},
    {"CD time of 0",
     "CD",
     {{"PrzeplywC", 2.0}, {"CzasPobRow", true}},
     {"TChemDiWyniki", {cdSample(0)}},
     {},
     {},
     {stop("tabela \"Ocena zgodności warunków pracy z NDS\", kolumna \"Czas pob. Ti [min]\", wiersz 1", "0",
           kPositive)}},
    {"PS sample time of 0",
     "PS",
     {{"PrzeplywC", 2.0}},
     {"TPylStWyniki", {activity("CzasNarazeniaC")}},
     {},
     {"TPylStCMas", {dustSample(0)}},
     {stop("okno \"Wyniki badań frakcji wdychalnej\" czynności z wiersza 1 tabeli \"Oznaczenie frakcji wdychalnej\", "
           "kolumna \"Czas pob. ti [min]\", wiersz 1",
           "0", kPositive)}},
    {"CS sample time below 0",
     "CS",
     {{"PrzeplywC", 2.0}},
     {"TChemStWyniki", {activity("CzasNarazenia")}},
     {},
     {"TChStMas", {chemicalSample(-15)}},
     {stop(
         "okno \"Wyniki badań [Benzen], odniesienie do NDS\" czynności z wiersza 1 tabeli \"Ocena zgodności warunków "
         "pracy z NDS\", kolumna \"Czas pob. ti [min]\", wiersz 1",
         "-15", kPositive)}},
    // A pressure below 0 makes the air volume negative.
    {"CD pressure below 0",
     "CD",
     {{"PrzeplywC", 2.0}, {"CzasPobRow", true}, {"PrzeliczajNaNorm", true}, {"Temp", 20.0}, {"Cisn", -1013.0}},
     {"TChemDiWyniki", {cdSample()}},
     {},
     {},
     {stop("pole \"Ciśnienie w miejscu pobierania\"", "-1013", kPositive)}},
    // Humidity, air speed, metabolic rate, insulation.
    {"MU humidity above 100",
     "MU",
     kHomogeneous + Values{{"Metabolizm", 70.0}, {"Icl", 0.5}},
     {"TMikUmWyniki", {climate({{"RHB", "50 120"}})}},
     {},
     {},
     {stop("lista \"Brzuch:\" okna \"Wyniki pomiarów - wilgotności względnej powietrza RH\", wiersz 1", "120",
           kPercent)}},
    {"MZ humidity below 0",
     "MZ",
     kHomogeneous + Values{{"Icl", 1.5}, {"PrzenikalnoscPary", 8.0}},
     {"TMikZiWyniki", {climate({{"Metabolizm", 100.0}, {"TaB", "-5"}, {"TgB", "-5"}, {"RHB", "-5"}})}},
     {},
     {},
     {stop("lista \"Brzuch:\" okna \"Wyniki pomiarów - wilgotności względnej powietrza RH\", wiersz 1", "-5",
           kPercent)}},
    {"MU air speed below 0",
     "MU",
     kHomogeneous + Values{{"Metabolizm", 70.0}, {"Icl", 0.5}},
     {"TMikUmWyniki", {climate({{"VaB", "-0,1"}})}},
     {},
     {},
     {stop("lista \"Brzuch:\" okna \"Wyniki pomiarów - prędkości powietrza va\", wiersz 1", "-0,1", kNotNegative)}},
    {"MZ air speed below 0",
     "MZ",
     kHomogeneous + Values{{"Icl", 1.5}, {"PrzenikalnoscPary", 8.0}},
     {"TMikZiWyniki", {climate({{"Metabolizm", 100.0}, {"TaB", "-5"}, {"TgB", "-5"}, {"VaB", "-2"}})}},
     {},
     {},
     {stop("lista \"Brzuch:\" okna \"Wyniki pomiarów - prędkości powietrza va\", wiersz 1", "-2", kNotNegative)}},
    {"MU metabolic rate of 0",
     "MU",
     kHomogeneous + Values{{"Metabolizm", 0.0}, {"Icl", 0.5}},
     {"TMikUmWyniki", {climate()}},
     {},
     {},
     {stop("pole \"Tempo metabolizmu\" (Środowiska umiarkowane - wyznaczanie komfortu termicznego - opis stanowiska)",
           "0", kPositive)}},
    {"MZ metabolic rate below 0",
     "MZ",
     kHomogeneous + Values{{"Icl", 1.5}, {"PrzenikalnoscPary", 8.0}},
     {"TMikZiWyniki", {climate({{"Metabolizm", -100.0}, {"TaB", "-5"}, {"TgB", "-5"}})}},
     {},
     {},
     {stop("kolumna \"Tempo metabolizmu [W/m2]\", wiersz 1", "-100", kPositive)}},
    {"MU insulation below 0",
     "MU",
     kHomogeneous + Values{{"Metabolizm", 70.0}, {"Icl", -0.5}},
     {"TMikUmWyniki", {climate()}},
     {},
     {},
     {stop("pole \"Wskaźnik izolacyjności\" (Środowiska umiarkowane - wyznaczanie komfortu termicznego - opis "
           "stanowiska)",
           "-0,5", kNotNegative)}},
    // A total time of 0, a time below 0.
    {"MG total time of 0",
     "MG",
     kHomogeneous + Values{{"Znaslonecznieniem", true}},
     {"TMikGoWyniki", {hotRow(0), hotRow(0)}},
     {},
     {},
     {QStringLiteral(
         "Łączny czas trwania czynności wynosi 0 min. Nie można wyznaczyć wartości średnich ważonych czasem. "
         "Kolumna \"Czas Tm [min]\".")}},
    {"MU time below 0",
     "MU",
     kHomogeneous + Values{{"Metabolizm", 70.0}, {"Icl", 0.5}},
     {"TMikUmWyniki", {climate(), climate({{"CzasEksp", -30.0}})}},
     {},
     {},
     {stop("kolumna \"Czas Tm [min]\", wiersz 2", "-30", kNotNegative)}},
    {"WW time below 0",
     "WW",
     {},
     {"TWydWPWyniki", {{{"CzasEksp", 60.0}, {"Metab", "100"}}, {{"CzasEksp", -60.0}, {"Metab", "120"}}}},
     {},
     {},
     {stop("kolumna \"Czas trwania czynności [min]\", wiersz 2", "-60", kNotNegative)}},
    // A sign or an exponent the readings list would drop.
    {"HS level with a sign",
     "HS",
     {},
     {"THalasWyniki", {{{"OpisCzynnosci", "Toczenie"}, {"CzasEksp", "240"}, {"LAEQi", "85 -10"}}}},
     {},
     {},
     {dropped("Błąd danych: kolumna 3, wiersz 1 ! Popraw dane.", "-10")}},
    {"OS illuminance with an exponent",
     "OS",
     {},
     {"TOswWyniki", {{{"Natezenie", "1e300"}}}},
     {},
     {},
     {dropped("Błąd danych: kolumna 3, wiersz 1 ! Popraw dane.", "1e300")}},
    {"DO acceleration with a sign",
     "DO",
     {},
     {"TDrgOgWyniki",
      {{{"OpisCzynnosci", "Jazda"}, {"CzasEksp", "240"}, {"Ax", "+0,5"}, {"Ay", "0,5"}, {"Az", "0,5"}}}},
     {},
     {},
     {dropped("Błąd danych: kolumna 4, wiersz 1 ! Popraw dane.", "+0,5")}},
    {"GT concentration with a sign",
     "GT",
     {},
     {"TChemToWyniki", {{{"OpisCzynnosci", "Malowanie"}, {"CzasNarazenia", 480.0}, {"Stezenie", "5 -5"}}}},
     {},
     {},
     {dropped("Błąd danych, tabela \"Ocena zgodności warunków pracy z NDS\": kolumna 3, wiersz 1 ! Popraw dane.",
              "-5")}},
    {"MU reading with an exponent",
     "MU",
     kHomogeneous + Values{{"Metabolizm", 70.0}, {"Icl", 0.5}},
     {"TMikUmWyniki", {climate({{"TaB", "2e1"}})}},
     {},
     {},
     {QStringLiteral("'2e1' nie jest poprawną wartością liczbową. Wiersz 1, lista \"Brzuch:\" okna \"Wyniki pomiarów - "
                     "temperatura powietrza ta\".")}},
    {"WW rate with a sign",
     "WW",
     {},
     {"TWydWPWyniki", {{{"CzasEksp", 60.0}, {"Metab", "-100"}}}},
     {},
     {},
     {dropped("Błąd danych: kolumna 3, wiersz 1 ! Popraw dane.", "-100")}},
    {"DM acceleration with an exponent",
     "DM",
     {},
     {"TDrgMiWyniki",
      {{{"OpisCzynnosci", "Szlifowanie"}, {"CzasEksp", "240"}, {"AxRp", "1e3"}, {"AyRp", "1"}, {"AzRp", "1"}}}},
     {},
     {},
     {dropped("Błąd danych: kolumna 4, wiersz 1, tabela ręka pierwsza ! Popraw dane.", "1e3")}},
    // No value that is no number is stored.
    {"MU metabolic rate beyond the numbers",
     "MU",
     kHomogeneous + Values{{"Metabolizm", 1e300}, {"Icl", 0.5}},
     {"TMikUmWyniki", {climate()}},
     {},
     {},
     {QStringList(4, QStringLiteral("Problemy z obliczeniem temperatury powierzchni odzieży."))
          .join(QStringLiteral("\n\n")),
      QStringLiteral(
          "Błąd danych, kolumna \"U (PPD) [%]\", wiersz 1: wyniku obliczeń nie można wyznaczyć (wychodzi poza "
          "zakres liczb). Sprawdź wprowadzone wyniki pomiarów. Obliczeń nie wykonano. Popraw dane.")}},
};

// Holds one database per test run and the helpers that put a case into it. The parameter is the
// database engine, so the whole table of cases runs once for each.
class ImpossibleInputs : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    // Runs once per engine, not once per case: the cases share this database and the current
    // order, and their records pile up in it.
    void SetUp() override
    {
        // Comes before the fixture is built, so that the engine is checked before a database is
        // set up on it.
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f.emplace(true, GetParam());
        InstallDomains();
        dm().TZlecenie.locate(QStringLiteral("NumerRec"), f->orderNo);
    }
    DataModule& dm() { return f->dm(); }
    // Makes the method of the domain the current line of the order and puts its settings into a
    // known state. It returns void because ASSERT_TRUE needs that; a failed assertion leaves this
    // helper, not the calling test.
    void onScopeLine(const QString& code)
    {
        ASSERT_TRUE(dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f->methodByDomain.value(code)));
        // Written again for each case, since many cases share one method row. Uncertainties and
        // the limit are set to 0, POLE1D to null and the conversion factor to 1, so the outcome
        // depends on the case's own input. Column names cannot be bound as SQL parameters, so they
        // are quoted into the statement, while the values are bound.
        for (const auto& [field, value] : Values{{"WynikMiejsc", 2},
                                                 {"KrotnoscMiejsc", 2},
                                                 {"OblNiepRozsz", 2},
                                                 {"NiepewnoscBwProc", 0.0},
                                                 {"NiepewnoscBwJedn", 0.0},
                                                 {"NiepewnoscAwProc", 0.0},
                                                 {"NiepewnoscAwJedn", 0.0},
                                                 {"GranicaOznaczalnosci", 0.0},
                                                 {"POLE1D", QVariant()},
                                                 {"NiepWlasnaLab", false},
                                                 {"PrzelicznikPPMnaMG", 1.0}})
            dm().Database1.execute(
                QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k")
                    .arg(dm().Database1.quoteName(field)),
                {{QStringLiteral("v"), value}, {QStringLiteral("k"), f->methodByDomain.value(code)}});
    }
    // The rows of `rows` appended under the current records of `masters`, in order.
    QList<int> add(const QList<std::pair<kit::db::Table*, int>>& masters, const Rows& rows)
    {
        // Masters go from the outermost inwards: the workplace is made current before its row is
        // looked up, and both stay open while the new records are added. The checks are EXPECT
        // because ASSERT does not compile in a function that returns a value.
        for (const auto& [table, key] : masters) {
            table->open();
            EXPECT_TRUE(table->locate(QStringLiteral("NumerRec"), key));
        }
        kit::db::Table& d = dm().DatasetNamed(QString::fromLatin1(rows.dataset));
        QList<int> keys;
        // The keys are collected in the order of the rows, so the first key belongs to row 1. The
        // test relies on this to hang samples under that row.
        for (const Values& v : rows.values)
            keys << testsupport::addRecord(d, v);
        // The detail table is closed first and then the masters from the inside out, the reverse
        // of opening, so no table is left open on a record when the window runs.
        d.close();
        for (auto it = masters.rbegin(); it != masters.rend(); ++it)
            it->first->close();
        return keys;
    }

    // Optional because it needs the engine parameter and must not be built before SetUp has
    // checked it.
    std::optional<testsupport::DataModuleFixture> f;
    // Collects the texts of the messages shown. One object serves all cases, so it has to be
    // emptied between them.
    kit::forms::ScriptedDialogs script;
};

INSTANTIATE_TEST_SUITE_P(Engines, ImpossibleInputs, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

// Stores each case, then goes the user's way: list window, results window, a click on the compute
// button. It then checks both halves of the promise, the exact message and the untouched result
// columns.
TEST_P(ImpossibleInputs, StopTheCalculationNamingTheValueWithNothingWritten)
{
    for (const Case& c : kCases) {
        // All cases run inside one test, so without this trace a failure would not tell which of
        // them caused it.
        SCOPED_TRACE(c.name);
        // Without this the messages of the previous case would still be in the list and the
        // comparison below would fail.
        script.clear();
        const QString code = QString::fromLatin1(c.code);
        onScopeLine(code);
        const domains::DomainDescriptor& d = *domains::registeredDomain(code)->descriptor;
        kit::db::Table& places = dm().DatasetNamed(d.workplaces);
        // Filled in so that the calculation stops at the value under test and not at an empty date
        // or name. A column the workplace table lacks is left out instead of being written.
        Values required;
        // A room has no workplace name.
        for (const auto& v : Values{{"DataBadan", QDate(2024, 3, 12)},
                                    {"DataObliczen", QDate(2024, 3, 13)},
                                    {"Stanowisko", QString::fromLatin1(c.name)},
                                    {"MiejscePomiarow", "Hala Ł"}})
            if (places.findField(v.first))
                required << v;
        places.open();
        // The key is kept because workplaces of earlier cases remain in the table; the window and
        // the final check both find this record by it.
        const int place = testsupport::addRecord(places, required + c.workplace);
        places.close();
        const QList<int> rows = add({{&places, place}}, c.rows);
        if (c.more.dataset)
            add({{&places, place}}, c.more);
        // Samples need two masters, the workplace and its first row, in that order. The key of
        // that row comes from the add() call above, so the rows must be stored first.
        if (c.samples.dataset)
            add({{&places, place}, {&dm().DatasetNamed(QString::fromLatin1(c.rows.dataset)), rows.value(0)}},
                c.samples);

        // Must exist before the window is opened, since a modal dialog blocks until it is closed.
        // The same callback serves both windows: for the list it selects this case's workplace and
        // opens the results, for the results it clicks the button. The results window is closed
        // first, which lets EnterResults() return and the list close in turn.
        testsupport::ModalDriver driver([&](QDialog& w) {
            if (auto* list = dynamic_cast<domains::WorkplaceListWindow*>(&w)) {
                ASSERT_TRUE(domains::workplaceTable(list->descriptor()).locate(QStringLiteral("NumerRec"), place));
                list->EnterResults();
            } else if (auto* results = dynamic_cast<domains::ResultsWindow*>(&w)) {
                QTest::mouseClick(results->ComputeButton(), Qt::LeftButton);
            }
            w.close();
        });
        ASSERT_TRUE(RunDomainWindow(code));
        // Whole lists are compared, so a missing message, an additional one or a different order
        // fails as well as a wrong text.
        EXPECT_EQ(script.texts(), c.messages);
        // The record was created above without results, so a null in each evaluated column shows
        // that the stopped calculation stored nothing there. The values are read from the table by
        // key, not from the window.
        for (const QString& field : d.evaluatedFields)
            EXPECT_TRUE(noisetest::stored(dm(), places.tableName(), field, place).isNull()) << field.toStdString();
    }
}
