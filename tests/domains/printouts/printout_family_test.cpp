// The skeletons as another domain configures them: a card line that keeps its rules without its
// texts when its value is empty, a protocol without assessment or rows tables, and the equipment
// heading of the protocols that print it only over equipment.
#include "core/data_module.h"
#include "domains/airborne/dust/stationary_dust_printouts.h"
#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"
#include "domains/thermal/cold/cold_printouts.h"
#include "domains/thermal/energy/energy_printouts.h"
#include "domains/thermal/hot/hot_printouts.h"
#include "domains/thermal/moderate/moderate_printouts.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_noise.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

using namespace domains::printouts;

namespace {

// An item wrapped over several lines comes back as one string joined with spaces, so an expected
// phrase matches wherever the page broke it. Items of other kinds are skipped.
QStringList texts(const kit::print::Page& page)
{
    QStringList out;
    for (const auto& item : page.items)
        if (item.kind == kit::print::PageItemKind::Text)
            out.append(item.lines().join(QLatin1Char(' ')));
    return out;
}

// Each comparison adds 0 or 1, giving the number of rules drawn on the page. Equal counts on two
// pages show that only texts differ between them.
int lines(const kit::print::Page& page)
{
    int n = 0;
    for (const auto& item : page.items)
        n += item.kind == kit::print::PageItemKind::Line;
    return n;
}

class PrintoutFamily : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The keys kept in n let a test change one chosen workplace; the tests below count on
        // three workplaces in THalasZlecenie.
        n = testsupport::addNoiseWorkplaces(f);
        testsupport::setNoiseFormats();
    }
    testsupport::DataModuleFixture f;
    testsupport::NoiseWorkplaces n;
    kit::forms::ScriptedDialogs dialogs;
};

TEST_F(PrintoutFamily, CardLineWithoutItsValueKeepsItsRulesAndDropsItsTexts)
{
    // Index 1 is the second workplace, so its card is pages[1], while pages[0] keeps the value for
    // comparison. The statement bypasses the dataset, which therefore has to be refreshed before
    // printing.
    f.dm().Database1.execute("UPDATE HALZLEC SET LEX8h = NULL WHERE NumerRec = :r", {{"r", n.stanowiskaHS[1]}});
    f.dm().DatasetNamed("THalasZlecenie").refresh();
    CardDescriptor d;
    d.objectName = QStringLiteral("TRaportProby");
    d.reportTitle = QStringLiteral("Karta próbna");
    d.workplaces = QStringLiteral("THalasZlecenie");
    d.agentName = QStringLiteral("DRGANIA");
    d.result.columns = {75, 30};
    // The last text of measured closes the bracket itself: 87,4 with 1,2 and ") m/s²" reads "87,4
    // (±1,2) m/s²". LEX8h is named once more after the cells as the field the whole line depends
    // on.
    d.result.lines = {Line({text("Ekspozycja dzienna A(8)"), measured("LEX8h", "ULEX8h", ") m/s²")}, "LEX8h", true)};
    d.interpretation.columns = {40, 30, 35};
    // No field is named after these cells, so the line has no condition and its fixed 0,8 must
    // print even where LEX8h is null.
    d.interpretation.lines = {Line({text("A(8)"), text("0,8"), field("KLEX8h")})};
    Card card(nullptr, d);
    const auto pages = card.report().prepare();
    // One page for each workplace; the test stops here on another number, since the pages are
    // indexed below.
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_TRUE(texts(pages[0]).contains("Ekspozycja dzienna A(8)"));
    EXPECT_TRUE(texts(pages[0]).contains("87,4 (±1,2) m/s²"));
    EXPECT_FALSE(texts(pages[1]).contains("Ekspozycja dzienna A(8)"));
    EXPECT_TRUE(texts(pages[1]).contains("0,8")) << "the interpretation line prints all the same";
    EXPECT_TRUE(texts(pages[1]).contains("DRGANIA"));
    EXPECT_EQ(lines(pages[0]), lines(pages[1])) << "the same rules on both cards";
}

TEST_F(PrintoutFamily, ProtocolWithoutTablesPrintsItsFrameAndNumbersItsWorkplaces)
{
    // Only the names, the texts and the two datasets are filled in; the assessment and the rows
    // tables stay undescribed, and the last two checks expect no heading for them.
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaportProby");
    d.reportTitle = QStringLiteral("Protokół próbny");
    d.subtitle = QStringLiteral("pomiary próbne");
    d.workplaces = QStringLiteral("THalasZlecenie");
    d.rows = QStringLiteral("THalasWyniki");
    Protocol protocol(nullptr, d);
    EXPECT_EQ(protocol.objectName(), "TRaportProby");
    const auto pages = protocol.report().prepare();
    // The texts of all pages are pooled, because where the pages break does not matter here.
    QStringList all;
    for (const auto& p : pages)
        all += texts(p);
    for (const char* s : {"pomiary próbne", "STANOWISKO - 1", "STANOWISKO - 3", "Procesy pracy:"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(all.contains("OCENA NARAŻENIA ZAWODOWEGO"));
    EXPECT_FALSE(all.contains("WYNIKI POMIARÓW"));
}

}  // namespace

// The sampling and thermal protocols print "Wyposażenie badawcze:" over the scope line's
// equipment only: without equipment the heading goes too, while the staff's heading stays.
TEST_F(PrintoutFamily, TheEquipmentHeadingGoesWithTheEquipment)
{
    DataModule& dm = f.dm();
    // Each entry builds its protocol only when called, after the scope line of its method has
    // become current. The pointer returned is owned by the caller.
    const std::pair<const char*, std::function<Protocol*()>> protocols[] = {
        {"PS", [] { return new airborne::StationaryDustProtocol(nullptr); }},
        {"MG", [] { return new thermal::hot::HotProtocol(nullptr); }},
        {"MU", [] { return new thermal::moderate::ModerateProtocol(nullptr); }},
        {"MZ", [] { return new thermal::cold::ColdProtocol(nullptr); }},
        {"WW", [] { return new thermal::energy::VentilationProtocol(nullptr); }},
    };
    ASSERT_TRUE(dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo));
    for (const auto& [code, printout] : protocols) {
        SCOPED_TRACE(code);
        // A scope line not found ends the test, as the statements below would otherwise change the
        // equipment of another method's line.
        ASSERT_TRUE(dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(QLatin1String(code))));
        const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();
        // The copy named make is needed because a structured binding such as printout cannot be
        // captured directly in C++17. Every call builds and prepares a new protocol, so the second
        // count owes nothing to the first.
        auto headings = [&, make = printout] {
            std::unique_ptr<Protocol> protocol(make());
            QStringList t;
            for (const auto& page : protocol->report().prepare())
                t += texts(page);
            // The casts make this a pair of int, the same type as std::pair(1, 0) in the
            // comparison.
            return std::pair{int(t.count("Wykonanie pomiarów:")), int(t.count("Wyposażenie badawcze:"))};
        };
        // Clearing the equipment first gives the case without any, and leaves exactly one row
        // after the insert below.
        dm.Database1.execute(QStringLiteral("DELETE FROM WYPZLEC WHERE NrZlecZakr = :s"), {{"s", scope}});
        EXPECT_EQ(headings(), std::pair(1, 0));
        dm.Database1.execute(QStringLiteral("INSERT INTO WYPZLEC (NrZlecZakr, NrWyposazenia, StanPrPom) VALUES (:s, :w, :p)"),
                             {{"s", scope}, {"w", f.equipmentNo}, {"p", true}});
        EXPECT_EQ(headings(), std::pair(1, 1));
    }
}
