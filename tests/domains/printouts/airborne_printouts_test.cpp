// The protocols and cards of personal dust (PD), personal chemical sampling (CD), direct-reading
// instruments (GT) and stationary chemical sampling (CS), of three workplaces each, as prepared
// pages and printed to PDF.
#include "core/data_module.h"
#include "domains/airborne/chemical/chemical_printouts.h"
#include "domains/airborne/dust/personal_dust_printouts.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/page_texts.h"
#include "support/pdf_pages.h"
#include "support/qstring_printer.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using domains::printouts::Card;
using domains::printouts::Protocol;

namespace {

// The complete footnote of mode 3, compared with the first text named "Przypis" on the prepared
// pages.
const QString kOneSided =
    QStringLiteral("* liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu ufności 95% (k=1,65).");
// The assessment heading and the results heading of the short-term block. They are counted as
// whole texts, so the similar heading that ends in NDS is not mistaken for one ending in NDSCh.
const QString kNdsch = QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - ocena zgodności warunków pracy z NDSCh");
const QString kNdschRows = QStringLiteral("WYNIKI POMIARÓW - ocena zgodności warunków pracy z NDSCh");

using Values = QList<std::pair<QString, QVariant>>;

// One domain of the three: its scope line, its tables, and its printouts.
struct Member {
    const char* code;
    // The names beginning with T are resolved through DatasetNamed to add and close records, while
    // the upper-case table names go into the SQL that clears old data.
    const char* workplaces;  // dataset
    const char* workplaceTable;
    const char* rows;  // datasets of the rows, each with its table and link
    const char* rowsTable;
    // Null for personal dust, which has one kind of row; the loops over both kinds test for null
    // before using it.
    const char* secondRows;
    const char* secondRowsTable;
    // Column in the row tables that holds the NumerRec of the workplace the row belongs to.
    const char* link;
    // Both factories return a new object with no parent, which the calling test owns and puts into
    // a unique_ptr.
    std::function<Protocol*()> protocol;
    std::function<Card*()> card;
    // Has to match the whole printed text, brackets and unit included. The mode 3 test derives its
    // own expectation from it by replacing "(±" with "(+".
    const char* measured;  // the first workplace's 8-hour index as the protocol prints it in mode 2
};

// Tests pick members by position: 0 is PD, 1 is CD, 2 is GT and 3 is CS, and mid(1) means the
// chemical ones. Adding or moving an entry ahead of these shifts what those tests examine.
const QList<Member>& members()
{
    static const QList<Member> m{
        {"PD", "TPylDiZlecenie", "PYLDIZLEC", "TPylDiWyniki", "PYLDIWYNIKI", nullptr, nullptr, "NrPylDsZlec",
         [] { return new airborne::PersonalDustProtocol(nullptr); },
         [] { return new airborne::PersonalDustCard(nullptr); }, "0,52 (±0,08) mg/m³"},
        {"CD", "TChemDiZlecenie", "CHEMDIZLEC", "TChemDiWyniki", "CHEMDIWYNIKI", "TChemDiChWyniki", "CHEMDICHWYNIKI",
         "NrChemDiZlec", [] { return new airborne::PersonalChemicalProtocol(nullptr); },
         [] { return new airborne::PersonalChemicalCard(nullptr); }, "0,12 (±0,01) mg/m³"},
        {"GT", "TChemToZlecenie", "CHEMTOKZLEC", "TChemToWyniki", "CHEMTOKWYNIKI", "TChemToChWyniki", "CHEMTOKCHWYNIKI",
         "NrChemToZlec", [] { return new airborne::DirectReadingProtocol(nullptr); },
         [] { return new airborne::DirectReadingCard(nullptr); }, "15,0 (±1,5) mg/m³"},
        {"CS", "TChemStZlecenie", "CHEMSTZLEC", "TChemStWyniki", "CHEMSTWYNIKI", "TChemStChWyniki", "CHEMSTCHWYNIKI",
         "NrChemStZlec", [] { return new airborne::StationaryChemicalProtocol(nullptr); },
         [] { return new airborne::StationaryChemicalCard(nullptr); }, "15,0 (±1,5) mg/m³"},
    };
    return m;
}

// Every test starts from a new lab fixture in which the members have been filled with the same
// workplaces, so a test may delete records or change the method without affecting the next. After
// SetUp the scope line stands on the last member, which is why the tests call onScopeLine before
// preparing a printout.
class AirbornePrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataModule& dm = f.dm();
        // The order is made current before fill looks for the scope lines of its methods.
        dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        for (const Member& m : members())
            fill(m);
    }
    DataModule& dm() { return f.dm(); }
    // Moves the scope dataset to the line whose method belongs to this member. The printouts are
    // given no key of their own, so this position decides which workplaces they print.
    void onScopeLine(const Member& m)
    {
        dm().TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(m.code));
    }
    // Writes one field of the member's method straight into the table. The column name is spliced
    // into the statement because a name cannot be bound, while the value is bound; an empty
    // QVariant therefore clears the field, as the card test does with NDSCH.
    void method(const Member& m, const QString& field, const QVariant& value)
    {
        dm().Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET %1 = :v WHERE NumerRec = :k").arg(field),
                               {{"v", value}, {"k", f.methodByDomain.value(m.code)}});
    }
    // Sets the six description switches of the cards together. The statement has no condition, so
    // it reaches each row of the settings table.
    void cardSwitches(bool on)
    {
        for (const char* s : {"KartaProcesy", "KartaNarzedzia", "KartaOsobiste", "KartaZbiorowe", "KartaSystem",
                              "KartaLiczebnosc"})
            dm().Database1.execute(QStringLiteral("UPDATE USTAWIENIA SET %1 = :v").arg(QLatin1String(s)), {{"v", on}});
    }

    // Three workplaces on the member's scope line, only these: the first with its results, rows
    // of both kinds and a description line, the second with an 8-hour row only, the third bare.
    void fill(const Member& m)
    {
        // The workplaces added below carry no scope number among their values, so the right scope
        // line must be current before the first one is added.
        onScopeLine(m);
        const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        // Starting values for the tests: mode 2, which prints "±" and k=2, and both limits set.
        // Tests that need mode 3 or no NDSCH overwrite them afterwards.
        method(m, QStringLiteral("OblNiepRozsz"), 2);
        method(m, QStringLiteral("NDS"), 0.5);
        method(m, QStringLiteral("NDSCH"), 1.5);
        // Only the table name is filled in here. The placeholder :s stays in the text and is bound
        // when the finished DELETE statement runs.
        const QString workplaces = QStringLiteral("SELECT NumerRec FROM %1 WHERE NrZleceniaZakr = :s").arg(QLatin1String(m.workplaceTable));
        // Deletion goes from the bottom up: samples, then rows, then workplaces. Each level is
        // found through the one above it, so deleting the workplaces first would leave the
        // subquery empty and the old rows and samples in place.
        if (QLatin1String(m.code) == QLatin1String("CS"))
            for (const char* sql : {"DELETE FROM CHEMSTMAS WHERE NrChemStWyniki IN (SELECT NumerRec FROM CHEMSTWYNIKI "
                                    "WHERE NrChemStZlec IN (%1))",
                                    "DELETE FROM CHEMSTCHMAS WHERE NrChemStChWyniki IN (SELECT NumerRec FROM "
                                    "CHEMSTCHWYNIKI WHERE NrChemStZlec IN (%1))"})
                dm().Database1.execute(QString::fromLatin1(sql).arg(workplaces), {{"s", scope}});
        for (const char* rows : {m.rowsTable, m.secondRowsTable})
            if (rows)
                dm().Database1.execute(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(QLatin1String(rows), QLatin1String(m.link), workplaces),
                                       {{"s", scope}});
        if (QLatin1String(m.code) == QLatin1String("PD"))
            dm().Database1.execute(QStringLiteral("DELETE FROM PYLDIKON WHERE NrPylDsZlec IN (%1)").arg(workplaces), {{"s", scope}});
        dm().Database1.execute(QStringLiteral("DELETE FROM %1 WHERE NrZleceniaZakr = :s").arg(QLatin1String(m.workplaceTable)),
                               {{"s", scope}});
        // The deletions above went past the dataset, so one that is already open is reloaded
        // before new records are added to it.
        kit::db::Table& w = dm().DatasetNamed(QLatin1String(m.workplaces));
        if (w.isOpen())
            w.refresh();
        const QString code = QLatin1String(m.code);
        // Adds a workplace with the common fields plus its own. The process description is among
        // the common ones, which is why "Procesy pracy:" is expected once for each of the three.
        auto workplace = [&](const char* name, Values extra) {
            Values v{{"Stanowisko", QString::fromUtf8(name)},
                     {"MiejscePomiarow", QStringLiteral("Hala Ł")},
                     {"DataBadan", QDate(2024, 9, 2)},
                     {"DataObliczen", QDate(2024, 9, 3)},
                     {"ProcesyPracy", QStringLiteral("Cięcie i szlifowanie")}};
            testsupport::addRecord(w, v + extra);
        };
        // The values never name the parent record, so a row belongs to the workplace added just
        // before it. Moving a row call past the next workplace call would change the owner and
        // with it the expected counts.
        auto row = [&](const char* set, Values v) { testsupport::addRecord(dm().DatasetNamed(QLatin1String(set)), v); };
        if (code == "PD") {
            // The stored multiple fits the limit: 0,52 / 4 = 0,13. KrzR is given without a
            // respirable result, so the card has a value that it must leave out. Only this
            // workplace has personal protection filled in.
            workplace("Szlifierz", {{"CwC", "0,52"}, {"UCwC", 0.08}, {"KCwC", 0.13}, {"NDSC", 4}, {"KrzC", "1,5"},
                                    {"KrzR", "0,8"}, {"PylRodzaj", QStringLiteral("Pył drewna twardego")},
                                    {"OchronyOsobiste", QStringLiteral("Półmaska FFP2")}});
            row(m.rows, {{"OpisCzynnosci", QStringLiteral("Szlifowanie blatów")}, {"NrProbkiC", "P/1"},
                         {"CzasPobieraniaC", 480}, {"MoC", 10.0}, {"MkC", 10.5}, {"XC", 0.52}});
            // Has a respirable limit but no results, so that a limit's caption can be checked
            // apart from a result's words.
            workplace("Tokarz", {{"NDSR", 1}});
            row(m.rows, {{"OpisCzynnosci", QStringLiteral("Toczenie")}, {"NrProbkiC", "P/2"}});
            workplace("Magazynier", {});
        } else if (code == "CD") {
            // The multiples agree with the limits set above: 0,12 / 0,5 = 0,24 and 0,30 / 1,5 =
            // 0,2.
            workplace("Lakiernik", {{"Cw", "0,12"}, {"UCw", 0.01}, {"KCw", 0.24}, {"CwChP", "0,30"}, {"UCwChP", 0.02},
                                    {"KCwChP", 0.2}, {"PrzeliczajNaNorm", true}, {"Temp", 20}, {"Cisn", 1013}});
            row(m.rows, {{"OpisCzynnosci", QStringLiteral("Lakierowanie")}, {"NrProbki", "C/1"}, {"XC", 0.12}});
            row(m.secondRows, {{"OpisCzynnosci", QStringLiteral("Natrysk")}, {"NrProbki", "C/2"}, {"XCh", 0.3},
                               {"UXCh", 0.02}});
            workplace("Mieszalnia", {});
            row(m.rows, {{"OpisCzynnosci", QStringLiteral("Mieszanie")}, {"NrProbki", "C/3"}});
            workplace("Magazynier", {});
        } else if (code == "CS") {
            // Only the first short-term index is filled in; the second stays empty, and the card
            // tests count its remaining caption. This is also the only stationary workplace whose
            // volume is converted to normal conditions.
            workplace("Operator", {{"Xg", "15,0"},
                                   {"UXg", 1.5},
                                   {"KXg", 0.5},
                                   {"GG", 30},
                                   {"DG", 7.5},
                                   {"TeX", 480},
                                   {"X1Ch", "20,0"},
                                   {"UX1Ch", 2},
                                   {"KX1Ch", 0.4},
                                   {"PrzeplywC", 1},
                                   {"PrzeplywCh", 2},
                                   {"PrzeliczajNaNorm", true},
                                   {"Temp", 20},
                                   {"Cisn", 1013}});
            row(m.rows, {{"OpisCzynnosci", QStringLiteral("Obsługa pieca")}, {"CzasNarazenia", 480}, {"Xg", 15}});
            // A sample names no row either, so it has to follow the row it was taken for.
            row("TChStMas", {{"NrProbki", "S/1"}, {"CzasPob", 100}, {"Mo", 1.5}, {"X", 15}});
            row(m.secondRows,
                {{"OpisCzynnosci", QStringLiteral("Spust")}, {"CzasNarazenia", 15}, {"Xg", 20}, {"UXg", 2}});
            row("TChStChMas", {{"NrProbki", "S/2"}, {"CzasPob", 15}, {"Mo", 0.6}, {"X", 20}});
            // Two 8-hour rows without samples: the second makes the protocol repeat the rows'
            // heading, and both still print the heading of their empty sample table.
            workplace("Dyspozytor", {{"PrzeliczajNaNorm", false}});
            row(m.rows, {{"OpisCzynnosci", QStringLiteral("Nadzór")}, {"CzasNarazenia", 240}});
            row(m.rows, {{"OpisCzynnosci", QStringLiteral("Obchód")}, {"CzasNarazenia", 240}});
            workplace("Magazynier", {});
            // The datasets are closed from the samples through the rows to the workplaces, details
            // before their masters, so that nothing opened while filling stays open for the
            // printouts.
            for (const char* set : {"TChStMas", "TChStChMas"})
                dm().DatasetNamed(QLatin1String(set)).close();
        } else {
            workplace("Operator", {{"Xg", "15,0"}, {"UXg", 1.5}, {"KXg", 0.5}, {"GG", 30}, {"DG", 7.5}, {"TeX", 480},
                                   {"X1Ch", "20,0"}, {"UX1Ch", 2}, {"KX1Ch", 0.4}});
            row(m.rows, {{"OpisCzynnosci", QStringLiteral("Obsługa pieca")}, {"CzasNarazenia", 480},
                         {"Stezenie", QStringLiteral("10 20 30")}, {"Xg", 15}});
            row(m.secondRows, {{"OpisCzynnosci", QStringLiteral("Spust")}, {"CzasNarazenia", 15},
                               {"Stezenie", QStringLiteral("20")}, {"Xg", 20}, {"UXg", 2}});
            workplace("Dyspozytor", {});
            // A row with a reading but no index: the workplace counts as not yet calculated.
            row(m.rows, {{"OpisCzynnosci", QStringLiteral("Nadzór")}, {"CzasNarazenia", 480}, {"Stezenie", "1"}});
            workplace("Magazynier", {});
        }
        for (const char* set : {m.rows, m.secondRows})
            if (set)
                dm().DatasetNamed(QLatin1String(set)).close();
        w.close();
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

// "STANOWISKO - 1" to "- 3", the staff and the equipment once, and again so when the preview
// prepares the same printout a second time.
TEST_F(AirbornePrintouts, ProtocolsNumberThreeWorkplacesWithTheListsOnceOnEveryPass)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.code);
        onScopeLine(m);
        std::unique_ptr<Protocol> protocol(m.protocol());
        // The same protocol object is prepared twice. The workplace number has to start at 1
        // again, and the lists printed once must appear again on the second pass, or the counts
        // below fail.
        for (int pass = 0; pass < 2; ++pass) {
            const auto pages = protocol->report().prepare();
            const QStringList t = testsupport::pageTexts(pages);
            EXPECT_EQ(testsupport::namedTexts(pages, "NaglowekStanowiska"),
                      (QStringList{"STANOWISKO - 1", "STANOWISKO - 2", "STANOWISKO - 3"}));
            EXPECT_EQ(t.count("Wykonanie pomiarów:"), 1);
            EXPECT_EQ(t.count("Józef Łęcki"), 1);
            EXPECT_EQ(t.count("Wyposażenie badawcze:"), 1);
            EXPECT_EQ(testsupport::namedTexts(pages, "NrEwidencyjny"), QStringList{"E-1"});
            EXPECT_EQ(t.count("Procesy pracy:"), 3);
            // Only the first dust workplace has protection filled in, so the caption goes where
            // the field is empty.
            EXPECT_EQ(t.count("Ochrony osobiste:"), QLatin1String(m.code) == QLatin1String("PD") ? 1 : 0);
            for (const char* s : {"PROTOKÓŁ Z POMIARÓW", "ZAKŁAD ŚLĄSKI ŻUBR", "Hala Ł", m.measured})
                EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
            EXPECT_EQ(testsupport::namedTexts(pages, "Przypis").value(0),
                      "* liczba po znaku ± jest niepewnością rozszerzoną obliczoną dla współczynnika rozszerzenia "
                      "k=2 co odpowiada poziomowi ufności około 95%.");
        }
    }
}

TEST_F(AirbornePrintouts, TheProtocolsCarryTheirOwnBlocks)
{
    onScopeLine(members()[0]);
    // An instrument whose state after the measurements is empty.
    dm().Database1.execute(QStringLiteral("UPDATE WYPZLEC SET StanPoPom = NULL WHERE NrZlecZakr = :s"),
                           {{"s", dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger()}});
    {
        airborne::PersonalDustProtocol p(nullptr);
        const auto pages = p.report().prepare();
        const QStringList t = testsupport::pageTexts(pages);
        // A stored state prints as it stands, while the state cleared above prints as "nie
        // sprawny" instead of a blank.
        EXPECT_EQ(testsupport::namedTexts(pages, "StanPrPom"), QStringList{"sprawny"});
        EXPECT_EQ(testsupport::namedTexts(pages, "StanPoPom"), QStringList{"nie sprawny"});
        EXPECT_EQ(p.report().reportTitle, "Protokół z badań pyłu metodą dozymetrii indywidualnej");
        for (const char* s : {"pyłu metodą dozymetrii indywidualnej", "OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA WDYCHALNA",
                              "OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA RESPIRABILNA", "Pył drewna twardego",
                              "Szlifowanie blatów", "P/1", "FRAKCJA RESPIRABILNA",
                              "Średnia zmiana masy sączków kontrolnych:"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
        // The sample table's heading prints for every workplace, also without samples.
        EXPECT_EQ(t.count("OPIS CZYNNOŚCI ZAWODOWYCH"), 3);
        EXPECT_EQ(t.count("WYNIKI POMIARÓW"), 3);
    }
    onScopeLine(members()[1]);
    {
        airborne::PersonalChemicalProtocol p(nullptr);
        const QStringList t = testsupport::pageTexts(p.report().prepare());
        // The index is kept as text and prints its stored "0,30", but the row's value is a number
        // and prints as "0,3" without a unit.
        for (const char* s : {"Benzen", "Metoda własna", "Tak", "Nie", "1013", "0,30 (±0,02) mg/m³", "0,3 (±0,02)"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
    }
    onScopeLine(members()[2]);
    {
        airborne::DirectReadingProtocol p(nullptr);
        const QStringList t = testsupport::pageTexts(p.report().prepare());
        EXPECT_EQ(p.report().reportTitle,
                  "Protokół z badań czynników chemicznych za pomocą przyrządów o bezpośrednim odczycie ");
        // The first workplace gives both short-term forms: "20,0 (±2) mg/m³" is the index stored
        // as text, "20 (±2)" the number in its row.
        for (const char* s : {"10 20 30", "Przelicznik z ppm na mg/m3:", "20,0 (±2) mg/m³", "20 (±2)", "STĘŻENIE"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
    }
}

// The stationary chemical protocol: an own method without its subcontractor, the conditions line
// only where the volume is converted, the samples under each row of either table, and the rows'
// heading again before each row but a workplace's first.
TEST_F(AirbornePrintouts, TheStationaryChemicalProtocolListsEachRowsSamples)
{
    const Member& cs = members()[3];
    onScopeLine(cs);
    for (bool own : {true, false}) {
        SCOPED_TRACE(own);
        method(cs, QStringLiteral("Wlasna"), own);
        airborne::StationaryChemicalProtocol p(nullptr);
        // Read before prepare() is called, so the title has to be set when the protocol is
        // constructed.
        EXPECT_EQ(p.report().reportTitle, "Protokół z badań czynników chemicznych metodą stacjonarną");
        const QStringList t = testsupport::pageTexts(p.report().prepare());
        // The method line prints once for each workplace, hence three, and the two subcontractor
        // lines follow the same count when the method is not the laboratory's own.
        EXPECT_EQ(t.count(own ? "Metoda własna" : "Metoda podzlecana"), 3);
        EXPECT_EQ(t.count("Podwykonawca:"), own ? 0 : 3);
        EXPECT_EQ(t.count("Nr certyfikatu podwykonawcy:"), own ? 0 : 3);
        EXPECT_EQ(t.count("Wskaźnik narażenia odniesiony do warunków normalnych:"), 1);
        for (const char* s : {"czynników chemicznych metodą stacjonarną",
                              "Granica oznaczalności w związku próbce:", "S/1", "S/2", "20 (±2)", "Obchód", "Benzen"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.join('|').toStdString();
        // Under the three 8-hour rows and the one short-term row.
        EXPECT_EQ(t.count("POBRANE PRÓBKI POWIETRZA"), 4);
        EXPECT_EQ(t.count("Zawartość związku w próbce [mg]"), 4);
        // Once for each workplace's 8-hour table, again before "Obchód", once for the short-term table.
        EXPECT_EQ(t.count("OPIS CZYNNOŚCI ZAWODOWYCH"), 5);
    }
    // The card of a workplace with one short-term row: the words of its second index go.
    airborne::StationaryChemicalCard card(nullptr);
    const auto pages = card.report().prepare();
    EXPECT_EQ(card.report().reportTitle, "Karta badań czynników chemicznych ");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[0].texts().contains("20,0 (±2) mg/m³"));
    // The words stand once beside the result and once in the limit's caption. The second index has
    // no value, so only its caption is left.
    EXPECT_EQ(pages[0].texts().count("1,15 min"), 2);
    EXPECT_EQ(pages[0].texts().count("2,15 min"), 1);
}

// A scope line without workplaces: the title, the order, "Wykonanie pomiarów:" and the foot,
// neither staff nor equipment.
TEST_F(AirbornePrintouts, AScopeLineWithoutWorkplacesPrintsItsHeadAlone)
{
    const Member& pd = members()[0];
    onScopeLine(pd);
    const int scope = dm().TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    // The rows go first, while the workplaces that identify them still exist.
    for (const char* sql : {"DELETE FROM PYLDIWYNIKI WHERE NrPylDsZlec IN (SELECT NumerRec FROM PYLDIZLEC WHERE NrZleceniaZakr = :s)",
                            "DELETE FROM PYLDIZLEC WHERE NrZleceniaZakr = :s"})
        dm().Database1.execute(QString::fromLatin1(sql), {{"s", scope}});
    airborne::PersonalDustProtocol protocol(nullptr);
    const auto pages = protocol.report().prepare();
    const QStringList t = testsupport::pageTexts(pages);
    for (const char* s : {"PROTOKÓŁ Z POMIARÓW", "ZAKŁAD ŚLĄSKI ŻUBR", "1/2024", "Wykonanie pomiarów:"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    for (const char* s : {"Józef Łęcki", "Wyposażenie badawcze:", "WYNIKI POMIARÓW"})
        EXPECT_FALSE(t.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(testsupport::namedTexts(pages, "NaglowekStanowiska").isEmpty());
    // One page number means that the head and the foot fit on a single page.
    EXPECT_EQ(testsupport::namedTexts(pages, "Strona").size(), 1);
}

// A chemical workplace without short-term rows prints no NDSCh assessment, no short-term flow and
// no short-term table, but its 8-hour table's heading.
TEST_F(AirbornePrintouts, AChemicalWorkplaceWithoutShortTermRowsHasNoNdschBlock)
{
    // Starts at the second member because dust has no short-term rows. In each of the others only
    // the first workplace has one, so a single NDSCh block is expected among three workplaces.
    for (const Member& m : members().mid(1)) {
        SCOPED_TRACE(m.code);
        onScopeLine(m);
        std::unique_ptr<Protocol> protocol(m.protocol());
        const QStringList t = testsupport::pageTexts(protocol->report().prepare());
        EXPECT_EQ(t.count(kNdsch), 1);
        EXPECT_EQ(t.count(kNdschRows), 1);
        // Count compares whole texts, so the NDSCh heading, which begins with the same words, is
        // not included in the three.
        EXPECT_EQ(t.count("WYNIKI POMIARÓW - ocena zgodności warunków pracy z NDS"), 3);
        EXPECT_EQ(t.count("Krotność NDSCh:"), 2);
        if (QLatin1String(m.code) == QLatin1String("CD")) {
            // Three flows for the 8-hour sampling and one for the single workplace with a
            // short-term row.
            EXPECT_EQ(t.count("Przepływ powietrza w aspiratorze:"), 4);
        }
    }
}

// Mode 3: every bracket a "(+", the one-sided footnote; the cards bracket so too.
TEST_F(AirbornePrintouts, ModeThreeOpensTheUncertaintiesWithAPlus)
{
    for (const Member& m : members()) {
        SCOPED_TRACE(m.code);
        method(m, QStringLiteral("OblNiepRozsz"), 3);
        onScopeLine(m);
        // For dust, "0,52 (±0,08) mg/m³" becomes "0,52 (+0,08) mg/m³"; the number and its
        // uncertainty stay as stored, since nothing is calculated again when the mode changes.
        QString plus = QString::fromUtf8(m.measured).replace(QStringLiteral("(±"), QStringLiteral("(+"));
        std::unique_ptr<Protocol> protocol(m.protocol());
        const auto pages = protocol->report().prepare();
        EXPECT_TRUE(testsupport::pageTexts(pages).contains(plus)) << plus.toStdString();
        EXPECT_EQ(testsupport::namedTexts(pages, "Przypis").value(0), kOneSided);
        std::unique_ptr<Card> card(m.card());
        EXPECT_TRUE(testsupport::pageTexts(card->report().prepare()).contains(plus));
    }
}

// A page a workplace; with every switch off a page ends with the workplace, with them on the
// description rows follow it.
TEST_F(AirbornePrintouts, CardsEndAfterTheWorkplaceWithEverySwitchOff)
{
    for (bool on : {false, true}) {
        cardSwitches(on);
        for (const Member& m : members()) {
            SCOPED_TRACE(std::string(m.code) + (on ? " on" : " off"));
            onScopeLine(m);
            std::unique_ptr<Card> card(m.card());
            const auto pages = card->report().prepare();
            ASSERT_EQ(pages.size(), 3u);
            for (const auto& page : pages) {
                const QStringList t = page.texts();
                ASSERT_GE(t.size(), 2);
                if (!on) {
                    // The last text is the workplace's name and the one before it its caption, so
                    // a description row left on the page would push the caption out of this
                    // position.
                    EXPECT_EQ(t[t.size() - 2], "STANOWISKO PRACY") << t.join('|').toStdString();
                } else {
                    EXPECT_TRUE(t.contains("PROCESY PRACY"));
                    // The caption may be split over several texts or lines, so the page is joined
                    // with blanks before the search.
                    EXPECT_TRUE(t.join(' ').replace('\n', ' ').contains("LICZEBNOŚĆ SKŁAD GRUPY"));
                }
            }
            // The name follows its caption. Should it be missing, value() returns an empty string,
            // so the comparison fails without reading past the end of the list.
            EXPECT_EQ(pages[0].texts().value(pages[0].texts().indexOf("STANOWISKO PRACY") + 1),
                      QLatin1String(m.code) == QLatin1String("PD")   ? "Szlifierz"
                      : QLatin1String(m.code) == QLatin1String("CD") ? "Lakiernik"
                                                                     : "Operator");
        }
    }
}

// A result's words go with its value; the WKK contents with their fraction; a limit's captions
// with the limit.
TEST_F(AirbornePrintouts, CardsHideTheWordsOfWhatIsEmpty)
{
    onScopeLine(members()[0]);
    {
        airborne::PersonalDustCard card(nullptr);
        const auto pages = card.report().prepare();
        const QStringList first = pages[0].texts();
        EXPECT_EQ(card.report().reportTitle, "Karta badań pyłu");
        for (const char* s : {"PYŁ", "Pył drewna twardego", "wdychalna - wskaźnik Cw", "0,52 (±0,08) mg/m³",
                              "Zawartość WKK", "pył całkowity", "1,5", "pył respirabilny", "Frakcja wdychalna - Cw"})
            EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s << "\n" << first.join('|').toStdString();
        // KrzR is stored as 0,8 for this workplace, but with no respirable result to go with, its
        // content is left out.
        for (const char* s : {"respirabilna - wskaźnik Cw", "0,8", "Frakcja respirabilna - Cw"})
            EXPECT_FALSE(first.contains(QString::fromUtf8(s))) << s;
        EXPECT_EQ(first.count("%"), 2);
        // The second has a respirable limit and no results.
        const QStringList second = pages[1].texts();
        EXPECT_TRUE(second.contains("Frakcja respirabilna - Cw"));
        for (const char* s : {"Frakcja wdychalna - Cw", "Zawartość WKK", "wdychalna - wskaźnik Cw"})
            EXPECT_FALSE(second.contains(QString::fromUtf8(s))) << s;
    }

    // A method without NDSCH keeps the short-term multiples without their captions.
    method(members()[1], QStringLiteral("NDSCH"), QVariant());
    onScopeLine(members()[1]);
    {
        airborne::PersonalChemicalCard card(nullptr);
        const QStringList first = card.report().prepare()[0].texts();
        // The multiple 0,2 still prints although its limit is gone, and 0,5 is the NDS, which this
        // test leaves in place.
        for (const char* s : {"CZYNNIK CHEMICZNY", "Benzen", "0,12 (±0,01) mg/m³", "0,30 (±0,02) mg/m³", "0,2", "0,5"})
            EXPECT_TRUE(first.contains(QString::fromUtf8(s))) << s << "\n" << first.join('|').toStdString();
        EXPECT_EQ(first.count("Wskaźnik C"), 3) << "the two results, and the NDS limit's caption";
        EXPECT_FALSE(first.contains("NDSP"));
    }
    onScopeLine(members()[2]);
    {
        airborne::DirectReadingCard card(nullptr);
        const auto pages = card.report().prepare();
        EXPECT_EQ(card.report().reportTitle, "Karta badań czynników chemicznych ");
        EXPECT_TRUE(pages[0].texts().contains("Wskaźnik DG"));
        EXPECT_TRUE(pages[0].texts().contains("20,0 (±2) mg/m³"));
        // The second short-term index is empty: its result's words go, its limit's caption stays.
        EXPECT_EQ(pages[0].texts().count("1,15 min"), 2);
        EXPECT_EQ(pages[0].texts().count("2,15 min"), 1);
        EXPECT_FALSE(pages[1].texts().contains("Wskaźnik DG")) << "DG goes with the 8-hour index";
    }
}

// Printed through the shared helper and read back.
TEST_F(AirbornePrintouts, ProtocolsPrintedToPdfReadTheirWorkplacesAndTheOneSidedNote)
{
    // A missing tool fails the test here instead of skipping it, so the reading back cannot be
    // passed over unnoticed.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    QTemporaryDir folder;
    for (const Member& m : members()) {
        SCOPED_TRACE(m.code);
        method(m, QStringLiteral("OblNiepRozsz"), 3);
        onScopeLine(m);
        std::unique_ptr<Protocol> protocol(m.protocol());
        // Each member gets a file named after its code in the temporary folder, which is removed
        // together with its contents when the test ends.
        const QString t = printtest::printedText(protocol->report().prepare(),
                                                 folder.filePath(QLatin1String(m.code) + QStringLiteral(".pdf")));
        ASSERT_FALSE(t.isEmpty()) << "printed and read back";
        // The text read back is one long string, so these are searches for parts, unlike the page
        // lists above, where a whole text must match. That is why "(+" alone can be looked for,
        // and the footnote by its beginning.
        for (const char* s : {"ZAKŁAD ŚLĄSKI ŻUBR", "STANOWISKO - 1", "STANOWISKO - 2", "STANOWISKO - 3", "Magazynier", "(+",
                              "* liczba po znaku + jest niepewnością rozszerzoną dla jednostronnego poziomu"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
    }
}

// A result below the limit of quantification prints its text and, its uncertainty emptied by the
// calculation, the brackets with nothing between; a workplace not yet calculated keeps the
// protocol's brackets and unit after its empty index, while its card leaves the result's words out.
TEST_F(AirbornePrintouts, AResultBelowTheLimitKeepsItsBracketsAndAnUncalculatedOneItsLabels)
{
    const Member& cs = members()[3];
    onScopeLine(cs);
    kit::db::Table& w = dm().DatasetNamed(QLatin1String(cs.workplaces));
    // The fixture left the dataset closed, so it is opened here, after the scope line has been
    // chosen. Posting and closing again puts the change in the table before the printout is
    // prepared.
    w.open();
    ASSERT_TRUE(w.locate(QStringLiteral("Stanowisko"), QStringLiteral("Dyspozytor")));
    w.edit();
    // UXg was never filled in for this workplace and stays empty, which gives the brackets with
    // nothing after the sign.
    w.setValue(QStringLiteral("Xg"), QStringLiteral("poniżej 0,05"));
    w.setValue(QStringLiteral("KXg"), 0.1);
    w.post();
    w.close();
    const QString below = QStringLiteral("poniżej 0,05 (±) mg/m³");
    std::unique_ptr<Protocol> protocol(cs.protocol());
    const QStringList t = testsupport::pageTexts(protocol->report().prepare());
    EXPECT_EQ(t.count(below), 1) << t.join('|').toStdString();
    // Only texts that are exactly "(±) mg/m³" are counted; the one that begins with "poniżej" ends
    // in the same characters but is not among the two.
    EXPECT_EQ(t.count("(±) mg/m³"), 2) << "the third workplace's index, not yet calculated, and the first's second "
                                          "short-term one\n"
                                       << t.join('|').toStdString();
    std::unique_ptr<Card> card(cs.card());
    const auto pages = card->report().prepare();
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(pages[1].texts().contains(below)) << pages[1].texts().join('|').toStdString();
    // The texts are joined so that the bracket is found inside a longer text too; a search of the
    // list would only find a text equal to it.
    EXPECT_FALSE(pages[2].texts().join('|').contains("(±")) << pages[2].texts().join('|').toStdString();
}
