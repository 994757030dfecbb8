// Lookup fields read their record once per key while the looked-up dataset's records stay as
// they are, however many lookup fields and rows show it.
#include "db_test.h"

#include "kit/db/database_impl.h"

using namespace kit::db;

namespace dbtest {
namespace {

class LookupTest : public DbTest {};

TEST_P(LookupTest, EachKeyIsReadOnceUntilTheLookedUpRecordsChange)
{
    const int hs = addRow(QStringLiteral("METODY"), {{QStringLiteral("Dziedzina"), QStringLiteral("HS")}, {QStringLiteral("Nazwa"), QStringLiteral("Hałas")}});
    const int pd = addRow(QStringLiteral("METODY"), {{QStringLiteral("Dziedzina"), QStringLiteral("PD")}, {QStringLiteral("Nazwa"), QStringLiteral("Pyły")}});
    for (int i = 0; i < 6; ++i)
        addRow(QStringLiteral("ZAKRESZLECENIA"), {{QStringLiteral("NrZlecenia"), 1}, {QStringLiteral("NrMetody"), i % 2 ? pd : hs}});

    Table methodsTable(db(), QStringLiteral("METODY"));
    Table scopeTable(db(), QStringLiteral("ZAKRESZLECENIA"));
    // Four lookup fields on one key, as a scope line shows its method.
    const QStringList results{QStringLiteral("Dziedzina"), QStringLiteral("Nazwa"), QStringLiteral("NumerRec"), QStringLiteral("Nazwa")};
    for (int i = 0; i < results.size(); ++i)
        scopeTable.addLookupField(QStringLiteral("Metoda%1").arg(i), FieldType::Text, 40, QStringLiteral("NrMetody"),
                                  methodsTable, QStringLiteral("NumerRec"), results[i]);
    methodsTable.open();
    scopeTable.open();
    ASSERT_EQ(scopeTable.recordCount(), 6);
    auto shown = [&] {
        QStringList texts;
        for (int r = 0; r < 6; ++r)
            for (int i = 0; i < results.size(); ++i)
                texts << scopeTable.displayTextAt(r, scopeTable.fieldByName(QStringLiteral("Metoda%1").arg(i)));
        return texts;
    };
    quint64& run = db().impl().statementsRun;
    const quint64 before = run;
    const QStringList first = shown();
    EXPECT_EQ(run - before, 2u);  // one read for each of the two methods
    EXPECT_EQ(first.mid(0, 8), (QStringList{QStringLiteral("HS"), QStringLiteral("Hałas"), QString::number(hs), QStringLiteral("Hałas"),
                                            QStringLiteral("PD"), QStringLiteral("Pyły"), QString::number(pd), QStringLiteral("Pyły")}));
    shown();
    EXPECT_EQ(run - before, 2u);

    // A change to the looked-up records is read again.
    ASSERT_TRUE(methodsTable.locate(QStringLiteral("NumerRec"), pd));
    methodsTable.edit();
    methodsTable.setValue(QStringLiteral("Nazwa"), QStringLiteral("Pyły całkowite"));
    methodsTable.post();
    EXPECT_EQ(shown()[5], QStringLiteral("Pyły całkowite"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LookupTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest
