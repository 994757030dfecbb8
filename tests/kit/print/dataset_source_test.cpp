/*
 * Prints a master table and its detail from a real SQLite database through DatasetSource, and
 * checks the texts that reach the page. schema() describes the two tables and append() fills them;
 * the detail follows the master's current record through a DataSource, so moving the master during
 * the printout also changes which tasks are read.
 */
#include "kit/db/dataset.h"
#include "kit/error.h"
#include "kit/print/dataset_source.h"
#include "kit/print/report.h"
#include "support/db_fixture.h"

#include <gtest/gtest.h>

using namespace kit::print;
namespace db = kit::db;

namespace {

db::Schema schema()
{
    db::TableDef workplaceTable{"STANOWISKA", {db::autoInc("NumerRec"), db::text("Stanowisko", 64), db::number("Wynik"),
                                           db::date("DataBadan")}, {}};
    // Index 2 is "Wynik"; its format is why 12.25 prints as "12,3".
    workplaceTable.fields[2].displayFormat = "0.0";
    db::TableDef taskTable{"ZADANIA", {db::autoInc("NumerRec"), db::integer("NrStanowiska"), db::text("Opis", 64)},
                         {db::IndexDef{"Stanowisko", {"NrStanowiska"}, false, false, false}}};
    return db::Schema{1, {workplaceTable, taskTable}};
}

// Fields missing from the map are not touched between append and post, which is how the second
// workplace gets no result and no date.
void append(db::Dataset& d, const QVariantMap& values)
{
    d.append();
    for (auto it = values.begin(); it != values.end(); ++it)
        d.fieldByName(it.key()).setValue(it.value());
    d.post();
}

}  // namespace

TEST(DatasetSource, BandsRunOverATableAndItsDetailWithTheFieldsDisplayTexts)
{
    testsupport::TestDatabase place(db::Engine::SQLite);
    place.create(schema());
    db::Database database(schema(), "print-dataset-source");
    database.open(place.connection());
    db::Table workplaceTable(database, "STANOWISKA");
    db::DataSource dsStanowiska(&workplaceTable);
    db::Table taskTable(database, "ZADANIA");
    taskTable.setIndexName("Stanowisko");
    taskTable.setMasterSource(&dsStanowiska);
    taskTable.setMasterFields("NumerRec");
    workplaceTable.open();
    taskTable.open();
    append(workplaceTable,
           {{"Stanowisko", QStringLiteral("Hala Łódź")}, {"Wynik", 12.25}, {"DataBadan", QDate(2024, 3, 5)}});
    // The task names no workplace: its NrStanowiska comes from the master link. Both tasks must
    // therefore be added while "Hala Łódź" is current, before "Magazyn" is appended.
    append(taskTable, {{"Opis", QStringLiteral("cięcie")}});
    append(taskTable, {{"Opis", QStringLiteral("szlifowanie")}});
    append(workplaceTable, {{"Stanowisko", QStringLiteral("Magazyn")}});  // no result, no date, no tasks

    DatasetSource workplaces(workplaceTable);
    DatasetSource tasks(taskTable);
    Report r;
    DataBand& d = r.detail(&workplaces, mm(6));
    d.addField(mmRect(0, 0, 60, 5), "Stanowisko");
    d.addField(mmRect(60, 0, 20, 5), "Wynik");
    d.addField(mmRect(80, 0, 30, 5), "DataBadan");
    DataBand& t = d.addSubDetail(tasks, mm(6));
    t.addField(mmRect(10, 0, 60, 5), "Opis");
    t.header().height = mm(6);
    t.header().addLabel(mmRect(0, 0, 60, 5), "Zadania:");

    const auto& pages = r.prepare();
    ASSERT_EQ(pages.size(), 1u);
    // "Magazyn" gives two empty texts for its null fields, and the detail's header prints although
    // it has no tasks.
    EXPECT_EQ(pages[0].texts(), (QStringList{"Hala Łódź", "12,3", "05.03.2024", "Zadania:", "cięcie", "szlifowanie",
                                             "Magazyn", "", "", "Zadania:"}));
    EXPECT_TRUE(workplaceTable.eof());
    EXPECT_THROW(workplaces.value("NieMa"), kit::Error);
    workplaceTable.close();
    EXPECT_TRUE(workplaces.eof()) << "a closed dataset has nothing to print";
}
