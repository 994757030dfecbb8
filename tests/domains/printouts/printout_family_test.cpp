// The skeletons as another domain configures them: a card line that keeps its rules without its
// texts when its value is empty, and a protocol without assessment or rows tables.
#include "core/data_module.h"
#include "domains/printouts/card.h"
#include "domains/printouts/protocol.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_noise.h"

#include <gtest/gtest.h>

using namespace domains::printouts;

namespace {

QStringList texts(const kit::print::Page& page)
{
    QStringList out;
    for (const auto& item : page.items)
        if (item.kind == kit::print::PageItemKind::Text)
            out.append(item.lines().join(QLatin1Char(' ')));
    return out;
}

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
        n = testsupport::addNoiseWorkplaces(f);
        testsupport::setNoiseFormats();
    }
    testsupport::DataModuleFixture f;
    testsupport::NoiseWorkplaces n;
    kit::forms::ScriptedDialogs dialogs;
};

TEST_F(PrintoutFamily, CardLineWithoutItsValueKeepsItsRulesAndDropsItsTexts)
{
    f.dm().Database1.execute("UPDATE HALZLEC SET LEX8h = NULL WHERE NumerRec = :r", {{"r", n.stanowiskaHS[1]}});
    f.dm().DatasetNamed("THalasZlecenie").refresh();
    CardDescriptor d;
    d.objectName = QStringLiteral("TRaportProby");
    d.reportTitle = QStringLiteral("Karta próbna");
    d.workplaces = QStringLiteral("THalasZlecenie");
    d.agentName = QStringLiteral("DRGANIA");
    d.result.columns = {75, 30};
    d.result.lines = {Line({text("Ekspozycja dzienna A(8)"), measured("LEX8h", "ULEX8h", ") m/s²")}, "LEX8h", true)};
    d.interpretation.columns = {40, 30, 35};
    d.interpretation.lines = {Line({text("A(8)"), text("0,8"), field("KLEX8h")})};
    Card card(nullptr, d);
    const auto pages = card.report().prepare();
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
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaportProby");
    d.reportTitle = QStringLiteral("Protokół próbny");
    d.subtitle = QStringLiteral("pomiary próbne");
    d.workplaces = QStringLiteral("THalasZlecenie");
    d.rows = QStringLiteral("THalasWyniki");
    Protocol protocol(nullptr, d);
    EXPECT_EQ(protocol.objectName(), "TRaportProby");
    const auto pages = protocol.report().prepare();
    QStringList all;
    for (const auto& p : pages)
        all += texts(p);
    for (const char* s : {"pomiary próbne", "STANOWISKO - 1", "STANOWISKO - 3", "Procesy pracy:"})
        EXPECT_TRUE(all.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(all.contains("OCENA NARAŻENIA ZAWODOWEGO"));
    EXPECT_FALSE(all.contains("WYNIKI POMIARÓW"));
}

}  // namespace
