// What leans on the engine, on both: "Oblicz" posted in one transaction and rolled back whole,
// and the copy window's union over the two noise tables.
#include "noise_fixture.h"

#include "domains/physical/noise/noise_results_window.h"
#include "domains/results_copy_window.h"
#include "domains/workplace_list_window.h"
#include "kit/error.h"
#include "support/db_fixture.h"

using kit::forms::Answer;

namespace {

// Each test body runs once per engine of bothEngines(). SetUp checks the engine first, because the
// body then builds its own DataModuleFixture on the same parameter.
class NoiseOnEngines : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(GetParam()); }
};

INSTANTIATE_TEST_SUITE_P(Engines, NoiseOnEngines, testsupport::bothEngines(), testsupport::engineName);

}  // namespace

TEST_P(NoiseOnEngines, ObliczRollsBackWholeAndTheCopyListsBothExposures)
{
    testsupport::DataModuleFixture f(true, GetParam());
    kit::forms::ScriptedDialogs script;
    DataModule& dm = f.dm();
    noisetest::onScopeLine(f, QStringLiteral("HS"));
    // addWorkplace appends under the scope line current at that moment, so the scope must move to
    // HW for the weekly workplace and back to HS before the window opens.
    const int source = noisetest::addWorkplace(dm, "THalasZlecenie", "THalasWyniki", "Źródło",
                                               {{"240", "88", "110", "130"}, {"240", "80 81", "112", "131"}});
    const int target = noisetest::addWorkplace(dm, "THalasZlecenie", "THalasWyniki", "Cel", {});
    dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("HW"));
    noisetest::addWorkplace(dm, "THalWikZlecenie", "THalWikWyniki", "Tygodniowy", {{"2400", "85", "100", "120"}});
    dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("HS"));

    noisetest::Windows windows;
    int listed = 0;
    windows.on<domains::ResultsCopyWindow>("TForm34", [&](domains::ResultsCopyWindow& c) {
        listed = c.Sources().recordCount();
        ASSERT_TRUE(c.Sources().locate(QStringLiteral("Stanowisko"), QStringLiteral("Źródło")));
        // The two tasks are those of "Źródło", so the task list has followed the row just located
        // in the union.
        EXPECT_EQ(c.Tasks().recordCount(), 2);
        EXPECT_TRUE(c.Wklej());
    });
    windows.on<domains::WorkplaceListWindow>("TForm30", [&](domains::WorkplaceListWindow& list) {
        ASSERT_TRUE(domains::workplaceTable(list.descriptor()).locate(QStringLiteral("NumerRec"), target));
        list.EnterResults();
    });
    windows.on<noise::NoiseResultsWindow>("TForm31", [&](noise::NoiseResultsWindow& r) {
        r.CopyResults();
        kit::db::Table& w = domains::workplaceTable(noise::hs());
        // The hook sits on the workplace table alone. Task rows can therefore be posted before the
        // exception ends the calculation, and that is what gives the rollback something to undo.
        w.beforePost = [](kit::db::Dataset&) { throw kit::Error(QStringLiteral("Awaria zapisu.")); };
        EXPECT_FALSE(r.Oblicz());
        w.beforePost = nullptr;
        EXPECT_TRUE(noisetest::stored(dm, "HALZLEC", "LEX8h", target).isNull());
        // The workplace's empty LEX8h would not show a half-finished calculation. Counting task
        // rows with a stored LAEQj does: one surviving row would make it 1.
        EXPECT_EQ(dm.Database1.scalar(QStringLiteral("SELECT COUNT(*) FROM HALWYNIKI WHERE NrHalZlec = :w AND "
                                                     "LAEQj IS NOT NULL"),
                                      {{"w", target}})
                      .toInt(),
                  0);
        // With the hook cleared, the same open window must calculate normally, so the failed
        // attempt left no transaction or edit in the way.
        EXPECT_TRUE(r.Oblicz());
    });
    ASSERT_TRUE(RunDomainWindow(QStringLiteral("HS")));
    // The client's noise workplaces: the fixture's three (two 8-hour, one weekly) and the three here.
    EXPECT_EQ(listed, 6);
    // The target began without tasks, so matching a direct calculation on the source's readings
    // shows that both rows arrived with their texts intact.
    const noise::Result expected = noise::Oblicz({{"240", "88", "110", "130"}, {"240", "80 81", "112", "131"}},
                                                 [] {
                                                     domains::MethodBlock m;
                                                     m.OblNiepRozsz = 2;
                                                     return m;
                                                 }());
    EXPECT_NEAR(noisetest::stored(dm, "HALZLEC", "LEX8h", target).toDouble(), expected.LEX8h, 1e-9);
    EXPECT_NEAR(noisetest::stored(dm, "HALZLEC", "ULEX8h", target).toDouble(), expected.ULEX8h, 1e-9);
    // Two rows on each side: the paste copies, leaving the source its tasks, and adds them to the
    // target once.
    EXPECT_EQ(f.count(QStringLiteral("HALWYNIKI"), QStringLiteral("NrHalZlec"), source), 2);
    EXPECT_EQ(f.count(QStringLiteral("HALWYNIKI"), QStringLiteral("NrHalZlec"), target), 2);
}
