// Master–detail chains of tables and parameterised queries, links taken on append, lookup
// fields, and cascading deletes that run in one transaction.
#include "db_test.h"

#include "kit/db/database_impl.h"

using namespace kit::db;

namespace dbtest {
namespace {

// The order chain as the data module holds it: client → order → scope line, the scope line's
// method, and the methods of the scope line's domain as a parameterised query.
class Chain {
public:
    explicit Chain(Database& db)
        : clientTable(db, QStringLiteral("KLIENT")), orderTable(db, QStringLiteral("ZLECENIE")),
          scopeTable(db, QStringLiteral("ZAKRESZLECENIA")), methodsTable(db, QStringLiteral("METODY")),
          metodaWybrana(db, QStringLiteral("METODY")),
          zleceniaKlienta(db, QStringLiteral("SELECT NumerRec, Numer FROM ZLECENIE WHERE NrKlienta = :NumerRec ORDER BY Numer")),
          dsKlient(&clientTable), dsZlecenie(&orderTable), dsZakres(&scopeTable)
    {
        clientTable.setName(QStringLiteral("TKlient"));
        orderTable.setName(QStringLiteral("TZlecenie"));
        scopeTable.setName(QStringLiteral("TZakresZlecenia"));
        orderTable.setIndexName(QStringLiteral("NrKlienta"));
        orderTable.setMasterSource(&dsKlient);
        orderTable.setMasterFields(QStringLiteral("NumerRec"));
        scopeTable.setIndexName(QStringLiteral("Zlecenie"));
        scopeTable.setMasterSource(&dsZlecenie);
        scopeTable.setMasterFields(QStringLiteral("NumerRec"));
        metodaWybrana.setIndexFieldNames(QStringLiteral("NumerRec"));
        metodaWybrana.setMasterSource(&dsZakres);
        metodaWybrana.setMasterFields(QStringLiteral("NrMetody"));
        metodaWybrana.setReadOnly(true);
        zleceniaKlienta.setMasterSource(&dsKlient);
        scopeTable.addLookupField(QStringLiteral("Dziedzina"), FieldType::Text, 2, QStringLiteral("NrMetody"),
                                  methodsTable, QStringLiteral("NumerRec"), QStringLiteral("Dziedzina"));
        scopeTable.addLookupField(QStringLiteral("NazwaMetody"), FieldType::Text, 40, QStringLiteral("NrMetody"),
                                  methodsTable, QStringLiteral("NumerRec"), QStringLiteral("Nazwa"));
    }
    void open()
    {
        methodsTable.open();
        clientTable.open();
        orderTable.open();
        scopeTable.open();
    }

    Table clientTable, orderTable, scopeTable, methodsTable, metodaWybrana;
    Query zleceniaKlienta;
    DataSource dsKlient, dsZlecenie, dsZakres;
};

class MasterDetailTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        hs = addRow(QStringLiteral("METODY"), {{QStringLiteral("Dziedzina"), QStringLiteral("HS")}, {QStringLiteral("Nazwa"), QStringLiteral("Hałas")}});
        pd = addRow(QStringLiteral("METODY"), {{QStringLiteral("Dziedzina"), QStringLiteral("PD")}, {QStringLiteral("Nazwa"), QStringLiteral("Pyły")}});
        a = addClient(QStringLiteral("Alfa"));
        b = addClient(QStringLiteral("Beta"));
        addClient(QStringLiteral("Pusty"));
        a1 = order(a, QStringLiteral("A/1"));
        a2 = order(a, QStringLiteral("A/2"));
        b1 = order(b, QStringLiteral("B/1"));
        line(a1, hs, QStringLiteral("a1 hałas"));
        line(a1, pd, QStringLiteral("a1 pył"));
        line(a2, hs, QStringLiteral("a2 hałas"));
        line(b1, 999, QStringLiteral("b1 bez metody"));
    }
    int order(int client, const QString& number)
    {
        return addRow(QStringLiteral("ZLECENIE"),
                      {{QStringLiteral("NrKlienta"), client}, {QStringLiteral("Numer"), number}});
    }
    int line(int orderTable, int methodTable, const QString& description)
    {
        return addRow(QStringLiteral("ZAKRESZLECENIA"), {{QStringLiteral("NrZlecenia"), orderTable},
                                                         {QStringLiteral("NrMetody"), methodTable},
                                                         {QStringLiteral("Opis"), description}});
    }
    int hs = 0, pd = 0, a = 0, b = 0, a1 = 0, a2 = 0, b1 = 0;
};

TEST_P(MasterDetailTest, EveryLevelFollowsEveryMoveOfItsMaster)
{
    Chain c(db());
    c.open();
    c.metodaWybrana.open();
    c.zleceniaKlienta.open();
    struct Level {
        const char* client;
        QStringList orders;
        QStringList lines;  // of the first order
        const char* method; // of the first line
    };
    const std::vector<Level> expected = {
        {"Alfa", {"A/1", "A/2"}, {"a1 hałas", "a1 pył"}, "Hałas"},
        {"Beta", {"B/1"}, {"b1 bez metody"}, ""},
        {"Pusty", {}, {}, ""},
    };
    for (const Level& level : expected) {
        SCOPED_TRACE(level.client);
        EXPECT_EQ(c.clientTable.value(QStringLiteral("NazwaSkrocona")).toString(), QString::fromUtf8(level.client));
        EXPECT_EQ(c.orderTable.recordCount(), level.orders.size());
        EXPECT_EQ(c.zleceniaKlienta.recordCount(), level.orders.size());
        c.orderTable.first();
        EXPECT_EQ(column(c.scopeTable, QStringLiteral("Opis")), level.lines);
        c.scopeTable.first();
        EXPECT_EQ(c.metodaWybrana.value(QStringLiteral("Nazwa")).toString(), QString::fromUtf8(level.method));
        EXPECT_EQ(c.scopeTable.value(QStringLiteral("NazwaMetody")).toString(), QString::fromUtf8(level.method));
        EXPECT_EQ(column(c.orderTable, QStringLiteral("Numer")), level.orders);
        EXPECT_EQ(column(c.zleceniaKlienta, QStringLiteral("Numer")), level.orders);
        c.clientTable.next();
    }
    // The second order of Alfa shows its own line and method.
    c.clientTable.first();
    c.orderTable.last();
    EXPECT_EQ(column(c.scopeTable, QStringLiteral("Opis")), QStringList{"a2 hałas"});
    EXPECT_EQ(c.metodaWybrana.value(QStringLiteral("NumerRec")).toInt(), hs);
    EXPECT_EQ(c.metodaWybrana.recordCount(), 1);
    EXPECT_THROW(c.metodaWybrana.edit(), ReadOnlyError);
}

// A detail that nothing looks at is not read for every move of its master: it reads its records
// when first asked for anything, and then shows, counts, ends and takes new records as its master says.
TEST_P(MasterDetailTest, ADetailIsReadWhenFirstAskedForNotForEveryMove)
{
    Chain c(db());
    c.clientTable.open();
    c.orderTable.open();
    c.zleceniaKlienta.open();
    const quint64 before = db().impl().statementsRun;
    int clients = 0;
    for (c.clientTable.first(); !c.clientTable.eof(); c.clientTable.next())
        ++clients;
    EXPECT_EQ(clients, 3);
    EXPECT_LE(db().impl().statementsRun - before, quint64(2));  // the clients' page, and the end

    c.clientTable.first();
    c.clientTable.moveBy(2);  // Pusty
    EXPECT_TRUE(c.orderTable.eof());
    EXPECT_TRUE(c.orderTable.isEmpty());
    EXPECT_EQ(c.zleceniaKlienta.recordCount(), 0);
    c.clientTable.first();
    EXPECT_EQ(c.orderTable.value(QStringLiteral("Numer")).toString(), QStringLiteral("A/1"));
    EXPECT_EQ(c.orderTable.recNo(), 1);
    c.clientTable.next();  // Beta
    c.orderTable.append();
    c.orderTable.setValue(QStringLiteral("Numer"), QStringLiteral("B/2"));
    c.orderTable.post();
    EXPECT_EQ(c.orderTable.value(QStringLiteral("NrKlienta")).toInt(), b);
    EXPECT_EQ(column(c.orderTable, QStringLiteral("Numer")), (QStringList{"B/1", "B/2"}));
    EXPECT_EQ(column(c.zleceniaKlienta, QStringLiteral("Numer")), (QStringList{"B/1", "B/2"}));

    // Editing a field the link takes nothing from leaves the detail where it stands.
    c.orderTable.first();
    c.orderTable.next();
    c.clientTable.edit();
    c.clientTable.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Beta 2"));
    c.clientTable.post();
    EXPECT_EQ(c.orderTable.value(QStringLiteral("Numer")).toString(), QStringLiteral("B/2"));
}

// A detail told the links it will follow reads the records under all of them at once and takes
// each master's from those as the master moves; a link outside them, and the records after a
// write, are read as they come.
TEST_P(MasterDetailTest, ADetailGivenTheLinksItFollowsReadsThemAllAtOnce)
{
    Chain c(db());
    c.scopeTable.setLinkScope(QStringLiteral("SELECT NumerRec FROM ZLECENIE WHERE NrKlienta = :Klient"),
                              {{QStringLiteral("Klient"), a}});
    c.open();
    c.orderTable.first();  // Alfa's first order
    EXPECT_EQ(column(c.scopeTable, QStringLiteral("Opis")), (QStringList{"a1 hałas", "a1 pył"}));
    const quint64 before = db().impl().statementsRun;
    c.orderTable.next();
    EXPECT_EQ(column(c.scopeTable, QStringLiteral("Opis")), QStringList{"a2 hałas"});
    EXPECT_EQ(c.scopeTable.recordCount(), 1);
    c.orderTable.first();
    EXPECT_EQ(column(c.scopeTable, QStringLiteral("Opis")), (QStringList{"a1 hałas", "a1 pył"}));
    EXPECT_EQ(db().impl().statementsRun - before, quint64(0));

    c.clientTable.next();  // Beta, whose order the scope does not name
    EXPECT_EQ(column(c.scopeTable, QStringLiteral("Opis")), QStringList{"b1 bez metody"});
    c.clientTable.moveBy(1);  // Pusty, without orders
    EXPECT_TRUE(c.scopeTable.isEmpty());

    c.clientTable.first();
    c.orderTable.last();
    c.scopeTable.append();
    c.scopeTable.setValue(QStringLiteral("NrMetody"), pd);
    c.scopeTable.setValue(QStringLiteral("Opis"), QStringLiteral("a2 pył"));
    c.scopeTable.post();
    c.orderTable.first();
    EXPECT_EQ(column(c.scopeTable, QStringLiteral("Opis")), (QStringList{"a1 hałas", "a1 pył"}));
    c.orderTable.last();
    EXPECT_EQ(column(c.scopeTable, QStringLiteral("Opis")), (QStringList{"a2 hałas", "a2 pył"}));
}

TEST_P(MasterDetailTest, AnAppendedDetailTakesItsLinkFromTheMaster)
{
    Chain c(db());
    c.open();
    c.clientTable.locate(QStringLiteral("NazwaSkrocona"), QStringLiteral("Pusty"));
    EXPECT_TRUE(c.orderTable.isEmpty());
    c.orderTable.append();
    c.orderTable.setValue(QStringLiteral("Numer"), QStringLiteral("P/1"));
    c.orderTable.post();
    c.scopeTable.append();
    c.scopeTable.setValue(QStringLiteral("NrMetody"), pd);
    c.scopeTable.post();
    EXPECT_EQ(c.orderTable.value(QStringLiteral("NrKlienta")).toInt(),
              c.clientTable.value(QStringLiteral("NumerRec")).toInt());
    EXPECT_EQ(c.scopeTable.value(QStringLiteral("NrZlecenia")).toInt(),
              c.orderTable.value(QStringLiteral("NumerRec")).toInt());
    EXPECT_EQ(c.scopeTable.value(QStringLiteral("Dziedzina")).toString(), QStringLiteral("PD"));

    // A new master record has no key yet: its details are empty, and follow once it is posted.
    c.clientTable.append();
    EXPECT_TRUE(c.orderTable.isEmpty());
    c.clientTable.setValue(QStringLiteral("NazwaSkrocona"), QStringLiteral("Nowy"));
    c.clientTable.post();
    c.orderTable.append();
    c.orderTable.post();
    EXPECT_EQ(c.orderTable.value(QStringLiteral("NrKlienta")).toInt(),
              c.clientTable.value(QStringLiteral("NumerRec")).toInt());

    // A detail's pending change is posted before its master moves on.
    c.orderTable.edit();
    c.orderTable.setValue(QStringLiteral("Numer"), QStringLiteral("N/1"));
    c.clientTable.first();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ZLECENIE WHERE Numer = 'N/1'")).toInt(), 1);
}

TEST_P(MasterDetailTest, LookupsResolveAgainstAFilteredOrParameterisedDatasetAndSetTheirKey)
{
    Chain c(db());
    // Methods offered for a scope line: those of one domain, a parameterised query.
    Query offered(db(), QStringLiteral("SELECT NumerRec, Nazwa FROM METODY WHERE Dziedzina = :Dziedzina"));
    offered.setParam(QStringLiteral("Dziedzina"), QStringLiteral("HS"));
    c.scopeTable.addLookupField(QStringLiteral("Oferowana"), FieldType::Text, 40, QStringLiteral("NrMetody"), offered,
                                QStringLiteral("NumerRec"), QStringLiteral("Nazwa"));
    // A text key, looked up in a filtered table.
    Table filtered(db(), QStringLiteral("METODY"));
    filtered.setFilter(Filter::equals(QStringLiteral("Dziedzina"), QStringLiteral("PD")));
    filtered.setFiltered(true);
    c.scopeTable.addLookupField(QStringLiteral("PoOpisie"), FieldType::Text, 2, QStringLiteral("Opis"), filtered,
                                QStringLiteral("Nazwa"), QStringLiteral("Dziedzina"));
    c.open();
    offered.open();
    filtered.open();
    EXPECT_EQ(c.scopeTable.value(QStringLiteral("Oferowana")).toString(), QStringLiteral("Hałas"));
    c.scopeTable.next();
    EXPECT_TRUE(c.scopeTable.fieldByName(QStringLiteral("Oferowana")).isNull());  // a PD method is not offered
    EXPECT_EQ(c.scopeTable.value(QStringLiteral("NazwaMetody")).toString(), QStringLiteral("Pyły"));
    EXPECT_TRUE(c.scopeTable.fieldByName(QStringLiteral("Oferowana")).isReadOnly());
    EXPECT_EQ(c.methodsTable.lookup(QStringLiteral("NumerRec"), QVariantList{pd}, QStringLiteral("Dziedzina;Nazwa")),
              (QVariantList{QStringLiteral("PD"), QStringLiteral("Pyły")}));  // several result columns
    EXPECT_EQ(c.methodsTable.lookup(QStringLiteral("NumerRec"), QVariantList{12345}, QStringLiteral("Dziedzina;Nazwa")),
              (QVariantList{QVariant(), QVariant()}));
    EXPECT_EQ(c.scopeTable.displayTextAt(0, c.scopeTable.fieldByName(QStringLiteral("Oferowana"))),
              QStringLiteral("Hałas"));

    // Choosing from the lookup list stores the key of the chosen row.
    c.scopeTable.edit();
    c.scopeTable.setValue(QStringLiteral("Oferowana"), QStringLiteral("Hałas"));
    EXPECT_EQ(c.scopeTable.value(QStringLiteral("NrMetody")).toInt(), hs);
    c.scopeTable.setValue(QStringLiteral("Opis"), QStringLiteral("Pyły"));
    EXPECT_EQ(c.scopeTable.value(QStringLiteral("PoOpisie")).toString(), QStringLiteral("PD"));
    c.scopeTable.setValue(QStringLiteral("Opis"), QStringLiteral("Hałas"));
    EXPECT_TRUE(c.scopeTable.fieldByName(QStringLiteral("PoOpisie")).isNull());  // filtered out
    c.scopeTable.post();
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT NrMetody FROM ZAKRESZLECENIA WHERE Opis = 'Hałas'")).toInt(), hs);

    // The lookup follows the lookup dataset's own records.
    offered.close();
    offered.setParam(QStringLiteral("Dziedzina"), QStringLiteral("PD"));
    offered.open();
    c.scopeTable.first();
    EXPECT_TRUE(c.scopeTable.fieldByName(QStringLiteral("Oferowana")).isNull());
}

// Deleting a row first empties its details, depth first (the data module's cascade rule).
void cascade(Dataset& child)
{
    const bool wasOpen = child.isOpen();
    if (!wasOpen)
        child.open();
    try {
        while (!child.isEmpty())
            child.remove();
    } catch (...) {
        if (!wasOpen)
            child.close();
        throw;
    }
    if (!wasOpen)
        child.close();
}

TEST_P(MasterDetailTest, ACascadeRemovesExactlyTheSubtreeOrNothingWhenItFailsPartWay)
{
    Chain c(db());
    c.clientTable.beforeDelete = [&](Dataset&) { cascade(c.orderTable); };
    int linesDeleted = 0, failAt = 0;
    c.orderTable.beforeDelete = [&](Dataset&) { cascade(c.scopeTable); };
    c.scopeTable.beforeDelete = [&](Dataset&) {
        if (++linesDeleted == failAt)
            throw kit::Error(QStringLiteral("Wiersz zablokowany."));
    };
    c.open();
    c.scopeTable.close();  // the cascade opens a closed child for the time of the delete

    const int clients = count(QStringLiteral("KLIENT")), orders = count(QStringLiteral("ZLECENIE")),
              lines = count(QStringLiteral("ZAKRESZLECENIA"));
    failAt = 3;  // the last line of Alfa's second order
    EXPECT_THROW(c.clientTable.remove(), kit::Error);
    EXPECT_EQ(count(QStringLiteral("KLIENT")), clients);
    EXPECT_EQ(count(QStringLiteral("ZLECENIE")), orders);
    EXPECT_EQ(count(QStringLiteral("ZAKRESZLECENIA")), lines);
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_FALSE(c.scopeTable.isOpen());
    // The datasets show the rows as they are again.
    EXPECT_EQ(c.clientTable.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("Alfa"));
    EXPECT_EQ(column(c.orderTable, QStringLiteral("Numer")), (QStringList{"A/1", "A/2"}));

    failAt = 0;
    c.clientTable.first();
    c.clientTable.remove();
    EXPECT_EQ(count(QStringLiteral("KLIENT")), clients - 1);
    EXPECT_EQ(count(QStringLiteral("ZLECENIE")), orders - 2);
    EXPECT_EQ(count(QStringLiteral("ZAKRESZLECENIA")), lines - 3);
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM ZAKRESZLECENIA WHERE NrZlecenia = :o"), {{QStringLiteral("o"), b1}}).toInt(), 1);
    EXPECT_EQ(c.clientTable.value(QStringLiteral("NazwaSkrocona")).toString(), QStringLiteral("Beta"));
    EXPECT_EQ(column(c.orderTable, QStringLiteral("Numer")), QStringList{"B/1"});

    // An unposted client goes away without its cascade.
    c.clientTable.append();
    c.clientTable.remove();
    EXPECT_EQ(count(QStringLiteral("ZLECENIE")), orders - 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, MasterDetailTest, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
}  // namespace dbtest
