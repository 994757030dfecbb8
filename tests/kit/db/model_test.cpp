// The grid model: its record count at once, rows read as the view asks, the current row in
// step with the dataset, an unposted insert at its place, typed text passed to the field.
#include "db_test.h"

#include "kit/db/dataset_model.h"

#include <QSignalSpy>

using namespace kit::db;

namespace dbtest {
namespace {

class ModelTest : public DbTest {
protected:
    void fill(int n)
    {
        db().begin();
        for (int i = 1; i <= n; ++i)
            db().execute(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona, Rabat) VALUES (:n, :r)"),
                         {{QStringLiteral("n"), QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'))}, {QStringLiteral("r"), i / 4.0}});
        db().commit();
    }
};

TEST_P(ModelTest, AListOfAnySizeOpensWithItsCountAndReadsRowsWhereTheViewLooks)
{
    fill(1000);
    Table t(db(), QStringLiteral("KLIENT"));
    t.fieldByName(QStringLiteral("Rabat")).setDisplayFormat(QStringLiteral("0.00"));
    DataSource source(&t);
    DatasetModel model(&source);
    model.setColumns({{QStringLiteral("NazwaSkrocona"), QStringLiteral("Nazwa")}, {QStringLiteral("Rabat"), {}}});
    EXPECT_EQ(model.rowCount(), 0);
    t.open();
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nazwa"));
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Rabat"));
    EXPECT_EQ(model.data(model.index(999, 0)).toString(), QStringLiteral("K1000"));
    EXPECT_EQ(model.data(model.index(500, 1)).toString(), QStringLiteral("125,25"));
    EXPECT_EQ(model.data(model.index(3, 0)).toString(), QStringLiteral("K0004"));
    EXPECT_EQ(t.recNo(), 1);  // reading rows never moves the cursor
    EXPECT_EQ(model.currentRow(), 0);
}

TEST_P(ModelTest, TheCurrentRowAndTheDatasetMoveTogether)
{
    fill(10);
    Table t(db(), QStringLiteral("KLIENT"));
    DataSource source(&t);
    DatasetModel model(&source);
    t.open();
    QSignalSpy moved(&model, &DatasetModel::currentRowChanged);
    t.setRecNo(5);
    EXPECT_EQ(model.currentRow(), 4);
    model.setCurrentRow(7);
    EXPECT_EQ(t.recNo(), 8);
    EXPECT_EQ(moved.count(), 2);

    t.insert();
    EXPECT_EQ(model.rowCount(), 11);
    EXPECT_EQ(model.currentRow(), 7);
    EXPECT_EQ(model.data(model.index(7, 1)).toString(), QString());  // the new, empty record
    EXPECT_EQ(model.data(model.index(8, 1)).toString(), QStringLiteral("K0008"));
    t.cancel();
    EXPECT_EQ(model.rowCount(), 10);

    t.setFilter(Filter::compare(QStringLiteral("Rabat"), Filter::Op::Ge, 2));
    t.setFiltered(true);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.currentRow(), 0);
}

// Records read again with the same fields (a filter, a refresh) come as rows removed, added and
// changed in place, not as a reset after which a view builds its headers and selection again; a
// view's own moves while the rows go move no record. Opening the dataset again still resets.
TEST_P(ModelTest, RecordsReadAgainAreToldAsRowsChangedInPlace)
{
    fill(10);
    Table t(db(), QStringLiteral("KLIENT"));
    DataSource source(&t);
    DatasetModel model(&source);
    t.open();
    t.setRecNo(9);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy refreshed(&model, &DatasetModel::rowsRefreshed);
    bool viewMoved = false;
    QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, [&] {
        EXPECT_TRUE(model.isRefreshing());
        model.setCurrentRow(1);  // as a view moves its current row off the rows going
        viewMoved = true;
    });
    t.setFilter(Filter::compare(QStringLiteral("Rabat"), Filter::Op::Ge, 2));
    t.setFiltered(true);
    EXPECT_TRUE(viewMoved);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed[0][1].toInt(), 3);
    EXPECT_EQ(removed[0][2].toInt(), 9);
    EXPECT_EQ(model.rowCount(), 3);
    EXPECT_EQ(t.recNo(), 1);
    EXPECT_EQ(model.currentRow(), 0);
    ASSERT_FALSE(changed.isEmpty());
    EXPECT_EQ(changed.last()[0].value<QModelIndex>(), model.index(0, 0));
    EXPECT_EQ(changed.last()[1].value<QModelIndex>(), model.index(2, model.columnCount() - 1));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("K0008"));
    EXPECT_EQ(refreshed.count(), 1);

    t.setFiltered(false);
    EXPECT_EQ(reset.count(), 0);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 3);
    EXPECT_EQ(inserted[0][2].toInt(), 9);
    EXPECT_EQ(model.rowCount(), 10);
    EXPECT_EQ(model.data(model.index(9, 1)).toString(), QStringLiteral("K0010"));

    t.close();
    t.open();
    EXPECT_GE(reset.count(), 2);
    EXPECT_EQ(model.rowCount(), 10);
}

TEST_P(ModelTest, AnEditableGridPassesTypedTextToTheField)
{
    fill(3);
    Table t(db(), QStringLiteral("KLIENT"));
    DataSource source(&t);
    DatasetModel model(&source);
    model.setColumns({{QStringLiteral("NazwaSkrocona"), {}}, {QStringLiteral("Rabat"), {}}, {QStringLiteral("NumerRec"), {}}});
    t.open();
    EXPECT_FALSE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    model.setEditable(true);
    EXPECT_TRUE(model.flags(model.index(1, 1)) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(1, 2)) & Qt::ItemIsEditable);  // the key
    EXPECT_TRUE(model.setData(model.index(1, 1), QStringLiteral("7,5")));
    EXPECT_EQ(t.state(), DatasetState::Edit);
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(model.data(model.index(1, 1), Qt::EditRole).toString(), QStringLiteral("7,5"));
    EXPECT_THROW(model.setData(model.index(1, 1), QStringLiteral("7.5")), InvalidValueError);
    model.setCurrentRow(0);  // leaving the row posts it
    EXPECT_EQ(t.state(), DatasetState::Browse);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT Rabat FROM KLIENT WHERE NazwaSkrocona = 'K0002'")).toDouble(), 7.5);
}

INSTANTIATE_TEST_SUITE_P(Engines, ModelTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest
