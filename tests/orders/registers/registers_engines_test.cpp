// The registers' unions on both engines: the texts that SQLite and PostgreSQL must both accept
// (literals and numbers united with columns, booleans, dates bound as parameters, the outer order).
#include "orders/due_for_retesting.h"
#include "orders/equipment_work_register.h"
#include "orders/orders_register.h"
#include "orders/samples_register.h"
#include "registers_fixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>

namespace {

// Each test runs once per engine. The data module fixture depends on the engine parameter and is
// built in SetUp after the engine requirement, so it is held by pointer instead of as a plain
// member.
class RegistersOnEngines : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    void SetUp() override
    {
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f = std::make_unique<testsupport::DataModuleFixture>(true, GetParam());
    }
    // Clears the date set for the retesting window, also when an ASSERT has left the test early,
    // so that later tests do not run on it.
    void TearDown() override { SetTodaysDateForTests({}); }
    std::unique_ptr<testsupport::DataModuleFixture> f;
    kit::forms::ScriptedDialogs dialogs;
};

// Drops order and repeats, for columns where the test states which values occur but not how often
// or in what sequence.
QSet<QString> dataset(const QStringList& l)
{
    return {l.begin(), l.end()};
}

}  // namespace

TEST_P(RegistersOnEngines, EveryRegisterReadsTheFixtureLaboratory)
{
    {
        orders::OrdersRegister orderRows;
        EXPECT_EQ(registertest::column(orderRows.Query1, "NumerEwidencyjnyZlecania"),
                  (QStringList{"1/2024", "2/2024", "3/2024"}));
        // Only the lower bound is set, which leaves two of the three orders. column() then puts
        // Query1 back on its first record, Huta Łabędy, before the rows of Query2 are counted.
        orderRows.Frame121()->PeriodFrame()->Od()->setText("02.04.2024");
        orderRows.Frame121()->Sorting(orders::OrdersRegisterFilter::ClientNames)->setChecked(true);
        orderRows.Wykonaj();
        EXPECT_EQ(registertest::column(orderRows.Query1, "NazwaSkrocona"),
                  (QStringList{"Huta Łabędy", "ZAKŁAD ŚLĄSKI ŻUBR"}));
        EXPECT_EQ(orderRows.Query2.recordCount(), 1);
    }
    {
        orders::SamplesRegister samples;
        samples.show();  // its first register is read once it stands on the screen
        QCoreApplication::processEvents();
        EXPECT_EQ(dataset(registertest::column(samples.Query1, "Dziedzina")),
                  (QSet<QString>{"Pyły, metoda dozymetryczna.", "Pyły, metoda stacjonarna.", "Pyły i włókna respirabilne"}));
        auto& panel = *samples.Frame122();
        panel.Rodzaj(orders::SampleKind::Wszystkie)->click();
        panel.Sorting(orders::SamplesRegisterFilter::NrZlecenia)->setChecked(true);
        // Both ends name the same day, so rows come back only if the period includes its first and
        // its last day.
        panel.PeriodFrame()->Od()->setText("15.03.2024");
        panel.PeriodFrame()->Do()->setText("15.03.2024");
        samples.Wykonaj();
        const QSet<QString> rodzaje = dataset(registertest::column(samples.Query1, "MetodaPobProbekPow"));
        // The dust method comes back padded with 42 spaces to 48 characters, and both engines must
        // keep that padding. The set compares whole strings, so a trimmed value would fail.
        EXPECT_EQ(rodzaje, (QSet<QString>{"Sorpcja na węglu", QStringLiteral("sączki").leftJustified(48)}));
        EXPECT_TRUE(dataset(registertest::column(samples.Query1, "CzasPobierania")).contains("0"));
    }
    {
        orders::EquipmentWorkRegister work;
        ASSERT_TRUE(work.Table1.locate("NumerRec", f->equipmentNo));
        work.ShowRegister();
        EXPECT_EQ(registertest::column(work.Query1, "DataBadan"),
                  (QStringList{"15.03.2024", "15.03.2024", "15.03.2024"}));
        EXPECT_EQ(dataset(registertest::column(work.Query1, "StanPrPom")), QSet<QString>{"sprawny"});
    }
    {
        // The hot and cold environments of the fixture are due a year after their tests.
        SetTodaysDateForTests(QDate(2025, 3, 1));
        // Today's date is set before the window is made, because its first count is read without a
        // call to Wykonaj.
        orders::DueForRetestingWindow terminy;
        EXPECT_EQ(terminy.Query1.recordCount(), 2);  // within the first 90 days
        terminy.Days()->setText("14");
        terminy.Wykonaj();
        EXPECT_EQ(terminy.Query1.recordCount(), 0);  // 15.03.2024 + 365 days is not before 15.03.2025
        // One more day moves the limit from 15.03.2025 to 16.03.2025. The due date 15.03.2025 now
        // lies before it, so both environments appear: the comparison is strict.
        terminy.Days()->setText("15");
        terminy.Wykonaj();
        EXPECT_EQ(dataset(registertest::column(terminy.Query1, "Dziedzina")),
                  (QSet<QString>{"Mikroklimat gorący", "Mikroklimat zimny"}));
    }
}

INSTANTIATE_TEST_SUITE_P(EnginesP, RegistersOnEngines, testsupport::bothEngines(), testsupport::engineName);
