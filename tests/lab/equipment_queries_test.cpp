/*
 * Checks the SQL builders for equipment lists, schedules and the control register, both by reading
 * the text they produce and by running it on a small database. Each test runs once for every
 * engine that bothEngines() gives. A typical test adds items with their control records, builds a
 * query from a filter and compares the names that come back with a literal list. SetUp has to
 * create f_ first, because the helpers reach the database through it. Two items are there
 * beforehand, the sound level meter and the lux meter, so they appear in expected lists unless a
 * filter drops them.
 */
#include "equipment_fixture.h"
#include "lab/equipment_queries.h"

using equipmenttest::Pozycja;

namespace {

// The query texts run on both engines.
class Queries : public ::testing::TestWithParam<kit::db::Engine>, protected equipmenttest::EquipmentData {
protected:
    // The engine is checked before the fixture is constructed for it, and PrepareProgram comes
    // last because it takes the finished fixture.
    void SetUp() override
    {
        VESKARIN_REQUIRE_ENGINE(GetParam());
        f_ = std::make_unique<testsupport::DataModuleFixture>(true, GetParam());
        equipmenttest::PrepareProgram(*f_);
    }
    // The test date is set through a free function, not kept in f_, so it is reset here with an
    // empty date.
    void TearDown() override { SetTodaysDateForTests({}); }
    testsupport::DataModuleFixture& lab() override { return *f_; }
    // Null until SetUp runs; lab() dereferences it without a check, so the helpers can be used
    // only after that.
    std::unique_ptr<testsupport::DataModuleFixture> f_;

    // Returns the Nazwa column in row order, so comparing the result with a list checks the
    // selection and the sorting at once.
    QStringList names(const SqlQuery& z)
    {
        kit::db::Query q(db());
        SetQuery(q, z);
        return column(q, "Nazwa");
    }
};

}  // namespace

TEST_P(Queries, ThreeFiltersGiveOneWhereAndTwoAndsWithTheirValuesBound)
{
    ListFilter filter;
    filter.Rodzaj = EquipmentKind::Wzorce;
    filter.Stan = EquipmentState::OutOfOrder;
    filter.Kontrola = ListControl::Konserwacja;
    filter.Sortuj = EquipmentOrder::Nazwa;
    const SqlQuery z = EquipmentListQuery(db(), filter);
    EXPECT_EQ(z.Sql.count("WHERE"), 1);
    EXPECT_EQ(z.Sql.count(" AND "), 2);
    // indexOf gives -1 for a missing text, so an absent condition or ORDER BY makes one of these
    // comparisons fail: the chain checks presence as well as order.
    const qsizetype where = z.Sql.indexOf(" WHERE ");
    EXPECT_LT(where, z.Sql.indexOf("Wzorzec = :Wzorzec"));
    EXPECT_LT(z.Sql.indexOf("Wzorzec = :Wzorzec"), z.Sql.indexOf("Sprawny = :Sprawny"));
    EXPECT_LT(z.Sql.indexOf("Sprawny = :Sprawny"), z.Sql.indexOf("Konserwacja = :Konserwacja"));
    EXPECT_LT(z.Sql.indexOf("Konserwacja = :Konserwacja"), z.Sql.indexOf(" ORDER BY "));
    // ASSERT ends the test here, because indexing fewer than three parameters below would run out
    // of range.
    ASSERT_EQ(z.Parameters.size(), 3);
    EXPECT_EQ(z.Parameters[0], (std::pair<QString, QVariant>{"Wzorzec", true}));
    EXPECT_EQ(z.Parameters[1], (std::pair<QString, QVariant>{"Sprawny", false}));
    EXPECT_EQ(z.Parameters[2], (std::pair<QString, QVariant>{"Konserwacja", true}));
    EXPECT_FALSE(EquipmentListQuery(db(), {}).Sql.contains("WHERE")) << "\"Wszystko\" adds nothing";

    // Three of the four items miss the filter in exactly one respect: W-2 is in working order, P-1
    // is not a standard and W-3 is not subject to maintenance. Losing any one condition would let
    // an extra name into the result.
    add({"Wzorzec zepsuty", "W-1", true, false, false, {}, true, 6});
    add({"Wzorzec sprawny", "W-2", true, true, false, {}, true, 6});
    add({"Przyrząd zepsuty", "P-1", false, false, false, {}, true, 6});
    add({"Wzorzec bez konserwacji", "W-3", true, false, false, {}, false});
    EXPECT_EQ(names(z), QStringList{"Wzorzec zepsuty"});
}

TEST_P(Queries, TheListIsOrderedAsChosenWithPolishLettersAfterTheirBaseLetters)
{
    add({"Łata", "E-0"});
    add({"Lampa", "E-9"});
    add({"Zegar", "E-5"});
    ListFilter filter;
    // A filter left at its defaults sorts by inventory number: Łata has E-0 and comes first, Lampa
    // has E-9 and comes last.
    EXPECT_EQ(names(EquipmentListQuery(db(), filter)),
              (QStringList{"Łata", "Miernik poziomu dźwięku", "Luksomierz", "Zegar", "Lampa"}));
    // Ł counts as a letter between L and M: Łata follows Luksomierz although "a" precedes "u", and
    // still stands before Miernik. Plain code point order would put it after Zegar.
    filter.Sortuj = EquipmentOrder::Nazwa;
    EXPECT_EQ(names(EquipmentListQuery(db(), filter)),
              (QStringList{"Lampa", "Luksomierz", "Łata", "Miernik poziomu dźwięku", "Zegar"}));
}

TEST_P(Queries, ThirtyDaysAheadListOverdueAndDueItemsAndDropThoseBeyond)
{
    // Today is 10.06.2024: the limit is 10.07.2024.
    const int przeterminowany = add({"Przeterminowany", "A-1", false, true, true, 12});
    // Due on 01.05.2024 and so already overdue; the schedule has no lower bound that would hide
    // it.
    calibration(przeterminowany, {2023, 5, 1}, QDate(2024, 5, 1));
    const int wTerminie = add({"W terminie", "A-2", false, true, false, {}, true, 6});
    maintenance(wTerminie, {2023, 12, 30}, QDate(2024, 6, 30));
    const int poTerminie = add({"Poza terminem", "A-3", false, true, true, 12});
    calibration(poTerminie, {2023, 9, 1}, QDate(2024, 9, 1));
    // Due on the limit itself, which shows that the boundary day is included; the item above, due
    // on 01.09.2024, falls outside.
    const int naGranicy = add({"Na granicy", "A-4", false, true, true, 12});
    calibration(naGranicy, {2023, 7, 10}, QDate(2024, 7, 10));

    ScheduleFilter filter;
    filter.Granica = equipmenttest::kDzis.addDays(30);
    filter.Sortuj = EquipmentOrder::NrEwidencyjny;
    // The fixture's meter has an old calibration due in March and a later one due next year.
    EXPECT_EQ(names(ScheduleQuery(db(), filter)),
              (QStringList{"Przeterminowany", "W terminie", "Na granicy", "Miernik poziomu dźwięku"}));
    // "W terminie" has only a maintenance record, so it drops out when calibration alone is asked
    // for and is the sole row when maintenance is.
    filter.Kontrola = ScheduleControl::Wzorcowanie;
    EXPECT_EQ(names(ScheduleQuery(db(), filter)),
              (QStringList{"Przeterminowany", "Na granicy", "Miernik poziomu dźwięku"}));
    filter.Kontrola = ScheduleControl::Konserwacja;
    EXPECT_EQ(names(ScheduleQuery(db(), filter)), QStringList{"W terminie"});
    // The limit travels as a parameter, never in the text.
    EXPECT_FALSE(ScheduleQuery(db(), filter).Sql.contains("2024"));

    // Without the limit every item is listed, the one without history with empty dates.
    kit::db::Query q(db());
    ScheduleFilter all;
    SetQuery(q, ScheduleQuery(db(), all));
    // Works on a field of the opened query, so it has to follow SetQuery; the display texts below
    // depend on it.
    ShowDate(q.fieldByName("DataW"));
    // Four items added above and two from the fixture.
    ASSERT_EQ(q.recordCount(), 6);
    ASSERT_TRUE(q.locate("Nazwa", QStringLiteral("Luksomierz")));
    EXPECT_EQ(q.fieldByName("DataW").displayText(), "");
    ASSERT_TRUE(q.locate("Nazwa", QStringLiteral("Miernik poziomu dźwięku")));
    EXPECT_EQ(q.fieldByName("DataW").displayText(), "10.02.2025");
}

TEST_P(Queries, WithTheLimitTheLatestDatesComeFromTheRowsThatMeetIt)
{
    ScheduleFilter filter;
    filter.Kontrola = ScheduleControl::Wzorcowanie;
    filter.Granica = equipmenttest::kDzis.addDays(30);
    kit::db::Query q(db());
    SetQuery(q, ScheduleQuery(db(), filter));
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(DateFromValue(q.value("DataWO")), QDate(2023, 3, 1));
    EXPECT_EQ(DateFromValue(q.value("DataW")), QDate(2024, 3, 1));
}

TEST_P(Queries, TwoItemsEqualInTheElevenFieldsAreOneRowAndTheStateFilterHolds)
{
    add({"Bliźniak", "B-1"});
    add({"Bliźniak", "B-1"});
    add({"Zepsuty", "B-2", false, false});
    ScheduleFilter filter;
    // The twins are separate records with the same visible data, so they collapse into one row; no
    // limit is set, which is why items without any history are listed at all.
    EXPECT_EQ(names(ScheduleQuery(db(), filter)).count("Bliźniak"), 1);
    filter.Stan = EquipmentState::OutOfOrder;
    EXPECT_EQ(names(ScheduleQuery(db(), filter)), QStringList{"Zepsuty"});
}

TEST_P(Queries, TheStartOfWorkScheduleListsWorkingItemsDueByTheHorizonByTheirNextDates)
{
    // Its calibration was due on 01.01.2024, so the date would qualify; only its state keeps it
    // off the list.
    const int zepsuty = add({"Zepsuty", "C-1", false, false, true, 12});
    calibration(zepsuty, {2023, 1, 1}, QDate(2024, 1, 1));
    const int konserwowany = add({"Konserwowany", "C-2", false, true, false, {}, true, 6});
    maintenance(konserwowany, {2024, 1, 1}, QDate(2024, 6, 20));
    // Due on 01.08.2024, after the horizon of 24.06.2024 used below.
    const int pozniej = add({"Później", "C-3", false, true, true, 12});
    calibration(pozniej, {2023, 8, 1}, QDate(2024, 8, 1));
    // Sorted by the next calibration, then the next maintenance; an empty date goes where the engine
    // puts it: first on SQLite, last on PostgreSQL.
    const QStringList oczekiwane = GetParam() == kit::db::Engine::SQLite
                                       ? QStringList{"Konserwowany", "Miernik poziomu dźwięku"}
                                       : QStringList{"Miernik poziomu dźwięku", "Konserwowany"};
    // Konserwowany has no calibration date and the meter has one, so the engine's placing of nulls
    // decides which comes first.
    EXPECT_EQ(names(StartScheduleQuery(db(), QDate(2024, 6, 24))), oczekiwane);
}

TEST_P(Queries, TheControlRegisterListsEveryKindByDateWithDashesWhereNoLaboratoryApplies)
{
    const int w = add({"Rejestrowany", "R-1", false, true, true, 12, true, 6, true, 3});
    calibration(w, {2024, 1, 15}, QDate(2025, 1, 15), "Laboratorium Łódź");
    maintenance(w, {2024, 1, 15}, QDate(2024, 7, 15));
    check(w, {2023, 11, 2}, QDate(2024, 2, 2));
    kit::db::Query q(db());
    OpenControlRegister(q, w);
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(column(q, "Data"), (QStringList{"02.11.2023", "15.01.2024", "15.01.2024"}));
    QStringList rodzaje = column(q, "Rodzaj");
    EXPECT_EQ(rodzaje[0], "Sprawdzenie okresowe");
    // Calibration and maintenance share the date 15.01.2024, so their relative order is not fixed.
    // Sorting makes the comparison independent of it, and has to come after the check of the first
    // row, whose date is unique.
    rodzaje.sort();
    EXPECT_EQ(rodzaje.mid(0, 2), (QStringList{"Konserwacja         ", "Sprawdzenie okresowe"}));
    // The kind is padded to 20 characters, the length of "Sprawdzenie okresowe", so a search for a
    // shorter name has to be padded too.
    ASSERT_TRUE(q.locate("Rodzaj", QStringLiteral("Konserwacja").leftJustified(20)));
    EXPECT_EQ(q.fieldByName("Jednostka").asString(), QStringLiteral(" ---").leftJustified(64));
    EXPECT_EQ(q.fieldByName("Swoadectwo").asString(), QStringLiteral("---").leftJustified(64));
    EXPECT_EQ(q.fieldByName("DataNastepna").displayText(), "15.07.2024");
    EXPECT_EQ(q.fieldByName("Sprawny").displayText(), "sprawny");
    ASSERT_TRUE(q.locate("Rodzaj", QStringLiteral("Sprawdzenie okresowe")));
    EXPECT_EQ(q.fieldByName("Sprawny").displayText(), "nie sprawny");
    ASSERT_TRUE(q.locate("Rodzaj", QStringLiteral("Wzorcowanie").leftJustified(20)));
    EXPECT_EQ(q.fieldByName("Jednostka").asString(), "Laboratorium Łódź");
}

INSTANTIATE_TEST_SUITE_P(Engines, Queries, testsupport::bothEngines(), testsupport::engineName);
