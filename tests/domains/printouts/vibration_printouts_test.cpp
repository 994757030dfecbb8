// The vibration protocols and cards of two workplaces each, as prepared pages.
#include "core/data_module.h"
#include "domains/domain_descriptor.h"
#include "domains/physical/vibration/hand_arm_printouts.h"
#include "domains/physical/vibration/vibration_domain.h"
#include "domains/physical/vibration/whole_body_printouts.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_lab.h"
#include "support/fixture_vibration.h"
#include "support/page_texts.h"
#include "support/pdf_pages.h"

#include "kit/print/printing.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kit::print::Page;

namespace {

QStringList texts(const std::vector<Page>& pages)
{
    return testsupport::pageTexts(pages);
}

// Texts of the items with one name, in page order, so that a list such as "STANOWISKO - 1",
// "STANOWISKO - 2" checks both the numbers and their sequence.
QStringList named(const std::vector<Page>& pages, const QString& name)
{
    return testsupport::namedTexts(pages, name);
}

// Results are written to the database as fixed numbers, so the tests check the printing and do not
// depend on the calculation.
class WholeBodyPrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataModule& dm = f.dm();
        // The order becomes current first, then its scope line for this method. The key read next
        // limits the deletes to that line, and the workplaces added below rely on the same current
        // rows.
        dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("DO"));
        const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        // Only the two workplaces of this test on the scope line.
        dm.Database1.execute(QStringLiteral("DELETE FROM DRGOGWYNIKI WHERE NrDrgOgZlec IN "
                                            "(SELECT NumerRec FROM DRGOGZLEC WHERE NrZleceniaZakr = :s)"),
                             {{"s", scope}});
        // The workplaces go after their tasks, because the delete above finds the tasks through
        // them.
        dm.Database1.execute(QStringLiteral("DELETE FROM DRGOGZLEC WHERE NrZleceniaZakr = :s"), {{"s", scope}});
        // The values of each task below are matched to these names by position, so both lists have
        // to keep the same order and length. The names are column names and are spelt as the table
        // has them.
        const QStringList fields{"OpisCzynnosci", "Loklaizacja", "CzasEksp", "Ax", "Ay", "Az"};
        // Two tasks here and one in the second workplace give the three task descriptions the
        // protocol test counts. Their times, 240 and 20, add up to the Te of 260 written below.
        first = testsupport::addVibrationWorkplace(dm, "TDrgOgZlecenie", "TDrgOgWyniki", "Kierowca wózka", fields,
                                                   {{"Jazda", "Siedzisko", "240", "0,5", "0,5", "0,5"},
                                                    {"Załadunek", "Podłoga", "20", "2,0", "1,0", "2,5"}});
        second = testsupport::addVibrationWorkplace(dm, "TDrgOgZlecenie", "TDrgOgWyniki", "Operator prasy", fields,
                                                    {{"Prasowanie", "Podłoga", "480", "0,5", "0,5", "0,5"}});
        // The numbers agree with the limits printed, 0,8 and 3,2: 0.913 / 0.8 is about 1.14, and
        // 2.8 / 3.2 is 0.875. With one decimal, 0.913 and 0.12 print as "0,9 (±0,1)".
        dm.Database1.execute(QStringLiteral("UPDATE DRGOGZLEC SET A8h = 0.913, UA8h = 0.12, KA8h = 1.14, AMax = 2.8, "
                                            "UamAX = 0.3, KAMax = 0.875, Te = 260 WHERE NumerRec = :k"),
                             {{"k", first}});
        // AMax and its companions are left out on purpose of the card test, which expects no
        // 30-minute result line for this workplace.
        dm.Database1.execute(QStringLiteral("UPDATE DRGOGZLEC SET A8h = 0.7, UA8h = 0.14, KA8h = 0.875, Te = 480 "
                                            "WHERE NumerRec = :k"),
                             {{"k", second}});
        // Needed before any printout is built, since the expected texts are formatted: "0,9" and
        // not 0.913.
        domains::setResultMasks(vibration::wholeBody());
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    // Keys of the two workplaces, used to change one of them in a test.
    int first = 0, second = 0;
};

}  // namespace

TEST_F(WholeBodyPrintouts, ProtocolNumbersFromOneOnEveryPassWithStaffAndEquipmentOnce)
{
    vibration::WholeBodyProtocol protocol(nullptr);
    // Preparing the same report again must not carry the numbering on to 3 and 4, nor add the
    // staff and equipment a second time.
    for (int pass = 0; pass < 2; ++pass) {
        const auto pages = protocol.report().prepare();
        const QStringList t = texts(pages);
        EXPECT_EQ(named(pages, "NaglowekStanowiska"), (QStringList{"STANOWISKO - 1", "STANOWISKO - 2"}));
        EXPECT_EQ(t.count("Wykonanie pomiarów:"), 1);
        EXPECT_EQ(t.count("Wyposażenie badawcze:"), 1);
        EXPECT_EQ(named(pages, "ImieNazwisko").size(), 1);
        EXPECT_EQ(t.count("---"), 6) << "three axis rows of two workplaces";
        // Each limit is a text of its own, once for each workplace; whole texts are compared, so a
        // number inside a longer text does not count.
        EXPECT_EQ(t.count("0,8"), 2);
        EXPECT_EQ(t.count("3,2"), 2);
        for (const char* s : {"wyznaczanie ekspozycji zawodowej na na drgania o ogólnym działaniu na człowieka",
                              "Dominująca składowa przyspieszenia drgań A(8)", "0,9 (±0,1)", "2,8 (±0,3)",
                              "Udział operacji w dziennej ekspozycji na drgania", "Załadunek", "2,0"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
        // Two tasks of the first workplace and one of the second.
        EXPECT_EQ(named(pages, "OpisCzynnosci").size(), 3);
    }
}

// However much the first workplace's description takes, the task table's heading of the second
// never stays alone at the foot of a page: it goes over with the table's first row. The heading's
// word "PRZETWORNIKÓW" fits its column.
TEST_F(WholeBodyPrintouts, TheTaskTableHeadingGoesOverWithItsFirstRow)
{
    // These columns are filled from the front in this order, and a null one is expected to take no
    // room; how many are filled sets how far down the task table starts.
    const QStringList optional{"ProcesyPracy", "Narzedzia", "OchronyOsobiste", "OchronyZbiorowe",
                               "SystemPracy", "LiczebnoscSkladGrupy", "WarunkiBadan"};
    // Thirteen repetitions make a text long enough to wrap; the last space is trimmed.
    const QString longText = QStringLiteral("obróbka skrawaniem ").repeated(13).trimmed();
    int checked = 0, runs = 0;
    // Description lines of one, two or three lines move the first workplace's task table down its
    // page in steps of a line, to its foot and past it.
    for (int wrapped = 0; wrapped <= optional.size(); ++wrapped) {
        // The sum of both counts never passes the seven columns, which gives 8 + 7 + ... + 1 = 36
        // combinations.
        for (int single = 0; wrapped + single <= optional.size(); ++single) {
            // OpisPomieszczenia gets the long text in every run, so even the run with all seven
            // columns null has a description.
            QString update = QStringLiteral("UPDATE DRGOGZLEC SET OpisPomieszczenia = :o");
            // The first columns get the long text, the next ones a single word and the rest null.
            // With wrapped 2 and single 3, ProcesyPracy and Narzedzia are long, the next three
            // hold 'opis' and the last two are null. Every column is written in each run, so
            // nothing remains from the one before.
            for (int i = 0; i < optional.size(); ++i)
                update += QStringLiteral(", %1 = %2").arg(optional[i], i < wrapped          ? QStringLiteral(":o")
                                                                       : i < wrapped + single ? QStringLiteral("'opis'")
                                                                                              : QStringLiteral("NULL"));
            f.dm().Database1.execute(update + QStringLiteral(" WHERE NumerRec = :k"), {{"o", longText}, {"k", first}});
            // The update went past the dataset, so it is read again before the protocol prints
            // from it.
            f.dm().DatasetNamed(QStringLiteral("TDrgOgZlecenie")).refresh();
            vibration::WholeBodyProtocol protocol(nullptr);
            const auto pages = protocol.report().prepare();
            ++runs;
            // Holds the page of a heading still waiting for its first row, or -1 when none is
            // waiting. It is kept across pages, which is how a heading left at the foot of one
            // page is noticed on the next.
            int headingPage = -1;
            for (size_t p = 0; p < pages.size(); ++p)
                for (const auto& item : pages[p].items) {
                    // A heading repeated over rows carried on is no heading going over alone.
                    if (item.kind != kit::print::PageItemKind::Text || item.repeated)
                        continue;
                    // The whole word has to match. Were it broken over two lines, the join would
                    // put a space into it, no heading would be noted, and the final count would
                    // fall short.
                    if (item.lines().join(' ') == QStringLiteral("PRZETWORNIKÓW")) {
                        headingPage = int(p);
                    } else if (item.name == QStringLiteral("OpisCzynnosci") && headingPage >= 0) {
                        // The first description after a heading is the table's first row.
                        // Resetting to -1 then leaves the later rows alone, as these may rightly
                        // stand on another page.
                        EXPECT_EQ(int(p), headingPage) << wrapped << " long and " << single << " short lines";
                        headingPage = -1;
                        ++checked;
                    }
                }
        }
    }
    // Two task tables in each run, so 72 checks for 36 runs. Without this, a scan that recognised
    // no heading would pass unnoticed.
    EXPECT_EQ(checked, 2 * runs);
}

TEST_F(WholeBodyPrintouts, CardLeavesOutTheEmptyThirtyMinuteLine)
{
    vibration::WholeBodyCard card(nullptr);
    const auto pages = card.report().prepare();
    // One card page for each workplace.
    ASSERT_EQ(pages.size(), 2u);
    const QStringList t = texts(pages);
    EXPECT_EQ(t.count("DRGANIA O OGÓLNYM DZIAŁANIU NA ORGANIZM CZŁOWIEKA"), 2);
    EXPECT_EQ(t.count("Ekspozycja dzienna A(8)"), 2);
    // Only the first workplace has AMax, so the result line appears once.
    EXPECT_EQ(t.count("Ekspozycja 30 min A(30min)"), 1) << "the second workplace has no 30-minute value";
    // This is the interpretation's own text, compared whole, so the longer result line above is
    // not counted with it.
    EXPECT_EQ(t.count("A(30min)"), 2) << "the interpretation row prints on both";
}

// The unit of the result block as the reader writes it, and a multiple computed as 0,7/0,8
// (0,8749999999999999) printed as it reads: 0,88.
TEST_F(WholeBodyPrintouts, CardPrintsTheUnitAsSquaredAndAComputedHalfRoundedUp)
{
    // The division in floating point ends just under 0.875, so plain rounding to two decimals
    // would give 0,87. The exact 0.875 from SetUp would not show this. The key second is the
    // fixture's here.
    f.dm().Database1.execute(QStringLiteral("UPDATE DRGOGZLEC SET KA8h = :k WHERE NumerRec = :n"),
                             {{"k", 0.7 / 0.8}, {"n", second}});
    vibration::WholeBodyCard card(nullptr);
    const auto pages = card.report().prepare();
    ASSERT_EQ(pages.size(), 2u);
    // The braces make a list of one page, so each card's texts can be checked apart. From here on
    // first and second are these lists and hide the workplace keys of the same names.
    const QStringList first = texts({pages[0]});
    const QStringList second = texts({pages[1]});
    EXPECT_TRUE(first.contains(QStringLiteral("0,9 (±0,1) m/s²"))) << first.join(" | ").toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("2,8 (±0,3) m/s²")));
    EXPECT_TRUE(second.contains(QStringLiteral("0,7 (±0,1) m/s²"))) << second.join(" | ").toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("0,88")));
    EXPECT_FALSE(second.contains(QStringLiteral("0,87")));
    // Only texts with an uncertainty are looked at, since the rule concerns the unit written after
    // a result.
    for (const QString& line : first + second) {
        if (line.contains(QStringLiteral("(±"))) {
            EXPECT_FALSE(line.contains(QLatin1Char('^'))) << line.toStdString();
        }
    }
}

namespace {

// One workplace has readings and results for both hands and the other for one hand only, so each
// printout shows a filled and an empty second hand side by side.
class HandArmPrintouts : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataModule& dm = f.dm();
        dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo);
        dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("DM"));
        const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        // The tasks are deleted before the workplaces, because the inner select needs the
        // workplaces to find them.
        dm.Database1.execute(QStringLiteral("DELETE FROM DRGMIWYNIKI WHERE NrDrgMiZlec IN "
                                            "(SELECT NumerRec FROM DRGMIZLEC WHERE NrZleceniaZakr = :s)"),
                             {{"s", scope}});
        dm.Database1.execute(QStringLiteral("DELETE FROM DRGMIZLEC WHERE NrZleceniaZakr = :s"), {{"s", scope}});
        // Ten columns, matched by position with the ten values of each task below; one task row
        // carries the readings of both hands.
        const QStringList fields{"OpisCzynnosci", "LoklaizacjaRp", "LokalizacjaRl", "CzasEksp", "AxRp",
                                 "AyRp",          "AzRp",          "AxRl",          "AyRl",     "AzRl"};
        both = testsupport::addVibrationWorkplace(dm, "TDrgMiZlecenie", "TDrgMiWyniki", "Szlifierz", fields,
                                                  {{"Szlifowanie", "Prawa dłoń", "Lewa dłoń", "240", "1,0", "1,0",
                                                    "1,0", "0,6", "0,8", "0"}});
        // The second hand's place and readings are passed as empty strings to keep the positions
        // of the list; the task itself still exists for both hands.
        one = testsupport::addVibrationWorkplace(dm, "TDrgMiZlecenie", "TDrgMiWyniki", "Wiertacz", fields,
                                                 {{"Wiercenie", "Prawa dłoń", "", "480", "1,0", "1,0", "1,0", "", "", ""}});
        // Both hands have a result. Against the printed limit of 2,8, 1.5 gives about 0.54 and 0.8
        // about 0.29.
        dm.Database1.execute(QStringLiteral("UPDATE DRGMIZLEC SET A8hRp = 1.5, UA8hRp = 0.2, KA8hRp = 0.54, TeRp = 240, "
                                            "A8hRl = 0.8, UA8hRl = 0.1, KA8hRl = 0.29, TeRl = 240 WHERE NumerRec = :k"),
                             {{"k", both}});
        // Nothing is written for the second hand, so A8hRl stays without a value and the card is
        // expected to drop that result line. Neither workplace gets a 30-minute value.
        dm.Database1.execute(QStringLiteral("UPDATE DRGMIZLEC SET A8hRp = 1.7, UA8hRp = 0.2, KA8hRp = 0.62, TeRp = 480 "
                                            "WHERE NumerRec = :k"),
                             {{"k", one}});
        // Comes before the printouts, whose expected results have one decimal, such as "1,5
        // (±0,2)".
        domains::setResultMasks(vibration::handArm());
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
    int both = 0, one = 0;
};

}  // namespace

TEST_F(HandArmPrintouts, ProtocolPrintsBothHandsOfEveryWorkplace)
{
    vibration::HandArmProtocol protocol(nullptr);
    // The second pass repeats the checks on the same report, which has to begin again at workplace
    // 1.
    for (int pass = 0; pass < 2; ++pass) {
        const auto pages = protocol.report().prepare();
        const QStringList t = texts(pages);
        EXPECT_EQ(named(pages, "NaglowekStanowiska"), (QStringList{"STANOWISKO - 1", "STANOWISKO - 2"}));
        EXPECT_EQ(t.count("Wykonanie pomiarów:"), 1);
        // Whole texts are counted, so the longer heading of the readings, which contains the same
        // words, is counted apart below.
        EXPECT_EQ(t.count("RĘKA PIERWSZA"), 2);
        // The space at the end belongs to the printed text; without it the comparison would find
        // none.
        EXPECT_EQ(t.count("RĘKA DRUGA "), 2) << "the second hand prints when empty too";
        EXPECT_EQ(t.count("WYNIKI POMIARÓW RĘKA PIERWSZA"), 2);
        EXPECT_EQ(t.count("WYNIKI POMIARÓW RĘKA DRUGA "), 2);
        // One task row is printed in two tables, one for each hand, although its second hand is
        // empty.
        EXPECT_EQ(t.count("Wiercenie"), 2) << "the task under both hands";
        for (const char* s : {"1,5 (±0,2)", "0,8 (±0,1)", "Lewa dłoń", "Prawa dłoń", "2,8", "11,2"})
            EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s;
    }
}

TEST_F(HandArmPrintouts, StaffAndEquipmentGoWithTheFirstWorkplaceAndAnEmptyEquipmentListHasNoHeading)
{
    DataModule& dm = f.dm();
    // Read once before the loop: the cases delete rows that refer to the scope line, not the line
    // itself, so the key holds throughout.
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
    // The cases build on each other. Nothing is restored between them, so the last one also lacks
    // the equipment removed by the second, and their order cannot be changed.
    const struct {
        const char* state;
        const char* sql;  // what the scope line loses before printing
        bool staff;
        int equipmentHeadings;
    } cases[] = {
        {"two workplaces", nullptr, true, 1},
        {"no equipment", "DELETE FROM WYPZLEC WHERE NrZlecZakr = :s", true, 0},
        {"no workplaces either",
         "DELETE FROM DRGMIWYNIKI WHERE NrDrgMiZlec IN (SELECT NumerRec FROM DRGMIZLEC WHERE NrZleceniaZakr = :s); "
         "DELETE FROM DRGMIZLEC WHERE NrZleceniaZakr = :s",
         false, 0},
    };
    // Gives the scope line equipment to print in the first case, before the second takes it away.
    dm.Database1.execute(QStringLiteral("INSERT INTO WYPZLEC (NrZlecZakr, NrWyposazenia, StanPrPom) VALUES (:s, :w, :p)"),
                         {{"s", scope}, {"w", f.equipmentNo}, {"p", true}});
    kit::db::Table& workplaces = dm.DatasetNamed(QStringLiteral("TDrgMiZlecenie"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        // The first case has no statement and prints the data as prepared. The last holds two,
        // split at "; " so that each is executed by itself with the same scope key.
        if (c.sql)
            for (const QString& sql : QString::fromLatin1(c.sql).split(QStringLiteral("; ")))
                dm.Database1.execute(sql, {{"s", scope}});
        // After the deletes an open dataset would still hold the old workplaces; a closed one has
        // nothing to read again.
        if (workplaces.isOpen())
            workplaces.refresh();
        vibration::HandArmProtocol protocol(nullptr);
        const auto pages = protocol.report().prepare();
        const QStringList t = texts(pages);
        EXPECT_EQ(t.count("Wykonanie pomiarów:"), 1) << "the heading prints in any case";
        // Both sides are true or false: the staff names must be missing exactly when the case has
        // no workplaces, even though their heading prints.
        EXPECT_EQ(named(pages, "ImieNazwisko").isEmpty(), !c.staff);
        EXPECT_EQ(t.count("Wyposażenie badawcze:"), c.equipmentHeadings);
        // The equipment names and their heading have to come and go together.
        EXPECT_EQ(named(pages, "Nazwa").isEmpty(), c.equipmentHeadings == 0);
    }
}

TEST_F(HandArmPrintouts, ProtocolPrintedToPdfReadsBothHandsAndTheClientsPolishName)
{
    vibration::HandArmProtocol protocol(nullptr);
    const auto pages = protocol.report().prepare();
    // Reading the text back needs this tool, so its absence is reported as such and not as an
    // empty printout.
    ASSERT_FALSE(QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        << "pdftotext is installed with the test tools";
    QTemporaryDir folder;
    const QString t = printtest::printedText(pages, folder.filePath(QStringLiteral("drgania.pdf")));
    ASSERT_FALSE(t.isEmpty()) << "printed and read back";
    // A search within the whole text of the PDF, so "RĘKA DRUGA" needs no space at its end here.
    // The Polish letters have to survive both the printing and the reading back.
    for (const char* s : {"Prawa dłoń", "Lewa dłoń", "ZAKŁAD ŚLĄSKI ŻUBR", "RĘKA PIERWSZA", "RĘKA DRUGA", "1,5 (±0,2)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(s))) << s << "\n" << t.toStdString();
}

TEST_F(HandArmPrintouts, TheHeadingWordsOfTheReadingsFitTheirColumns)
{
    vibration::HandArmProtocol protocol(nullptr);
    const QStringList t = texts(protocol.report().prepare());
    // At least one heading for each workplace; it also makes sure that the loop below has such
    // words to look at.
    EXPECT_GE(t.count(QStringLiteral("PRZETWORNIKÓW")), 2) << t.join(" | ").toStdString();
    // A word too wide for its column would be broken, leaving a text that begins with "PRZETWORNI"
    // but is not the whole word. Any such text fails.
    for (const QString& line : t)
        EXPECT_FALSE(line.startsWith(QStringLiteral("PRZETWORNI")) && line != QStringLiteral("PRZETWORNIKÓW"))
            << line.toStdString();
}

TEST_F(HandArmPrintouts, CardBlanksTheEmptyResultRowsAndKeepsTheInterpretation)
{
    vibration::HandArmCard card(nullptr);
    const auto pages = card.report().prepare();
    ASSERT_EQ(pages.size(), 2u);
    const QStringList t = texts(pages);
    // Both workplaces have A8hRp, but only the first has A8hRl, hence 2 here and 1 for the other
    // hand.
    EXPECT_EQ(t.count("Ekspozycja dzienna A(8) ręka prawa"), 2);
    EXPECT_EQ(t.count("Ekspozycja dzienna A(8) ręka lewa"), 1) << "the second workplace has no second hand";
    // No 30-minute result was written for either workplace, so the line is absent from both cards.
    EXPECT_EQ(t.count("Ekspozycja 30 min A(30min) ręka prawa"), 0);
    EXPECT_EQ(t.count("ręka lewa"), 2) << "the interpretation's column on both pages";
    // The limit stands in the interpretation, which does not depend on a result, so it remains on
    // both pages.
    EXPECT_EQ(t.count("11,2"), 2);
    EXPECT_TRUE(t.contains(QStringLiteral("1,5 (±0,2) m/s²"))) << t.join(" | ").toStdString();
    // Results with an uncertainty must carry the unit with a raised two, never one written with a
    // caret.
    for (const QString& line : t) {
        if (line.contains(QStringLiteral("(±"))) {
            EXPECT_FALSE(line.contains(QLatin1Char('^'))) << line.toStdString();
        }
    }
}
