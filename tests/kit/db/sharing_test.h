// Two computers on one database: the order chain with the links the database enforces, opened
// twice on the engine of the test's parameter, and what one computer's windows hold of it.
#pragma once

#include "db_test.h"

#include <memory>

namespace dbtest {

using namespace kit::db;

// The kit's test schema with the order chain's links.
inline Schema sharingSchema(int version = 1)
{
    // Both links run from child to parent: NrKlienta of an order names a client's NumerRec, and
    // NrZlecenia of a scope line names an order's NumerRec. Rows must therefore be added parent
    // first and deleted child first.
    Schema s = testSchema(version);
    s.foreignKeys << ForeignKeyDef{QStringLiteral("ZLECENIE"), QStringLiteral("NrKlienta"), QStringLiteral("KLIENT"),
                                   QStringLiteral("NumerRec"), QStringLiteral("klient")}
                  << ForeignKeyDef{QStringLiteral("ZAKRESZLECENIA"), QStringLiteral("NrZlecenia"),
                                   QStringLiteral("ZLECENIE"), QStringLiteral("NumerRec"), QStringLiteral("zlecenie")};
    return s;
}

// Empties a child as the data module's cascades do, each delete running the child's own rule.
inline void emptyChild(Dataset& child)
{
    // The child is handed back open or closed, just as it was found.
    const bool wasOpen = child.isOpen();
    if (!wasOpen)
        child.open();
    // A linked child holds just the rows of its master's current record, so this empties that one
    // parent's rows and not the whole table. Each pass removes one row, and an empty child is left
    // untouched.
    while (!child.isEmpty()) {
        child.first();
        child.remove();
    }
    if (!wasOpen)
        child.close();
}

// One computer's client, order and scope-line datasets, linked and cascading as the program's.
struct Computer {
    // The sources take the addresses of this object's tables and the handlers below capture this,
    // so a Computer has to stay where it was built and must not be copied or moved.
    explicit Computer(Database& db)
        : clientTable(db, QStringLiteral("KLIENT")), orderTable(db, QStringLiteral("ZLECENIE")),
          scopeTable(db, QStringLiteral("ZAKRESZLECENIA")), dsKlient(&clientTable), dsZlecenie(&orderTable)
    {
        clientTable.setName(QStringLiteral("TKlient"));
        orderTable.setName(QStringLiteral("TZlecenie"));
        scopeTable.setName(QStringLiteral("TZakresZlecenia"));
        // The index column NrKlienta is matched with the master's NumerRec, so moving the client
        // table to another client changes which orders are seen.
        orderTable.setIndexName(QStringLiteral("NrKlienta"));
        orderTable.setMasterFields(QStringLiteral("NumerRec"));
        orderTable.setMasterSource(&dsKlient);
        scopeTable.setIndexName(QStringLiteral("Zlecenie"));
        scopeTable.setMasterFields(QStringLiteral("NumerRec"));
        scopeTable.setMasterSource(&dsZlecenie);
        // Deleting a client empties its orders first, and each order removed there runs the next
        // handler, which empties its scope lines. The links would otherwise refuse the delete.
        clientTable.beforeDelete = [this](Dataset&) { emptyChild(orderTable); };
        orderTable.beforeDelete = [this](Dataset&) { emptyChild(scopeTable); };
        // Opened from parent to child, so that each linked table finds its master open already.
        clientTable.open();
        orderTable.open();
        scopeTable.open();
    }
    Table clientTable, orderTable, scopeTable;
    DataSource dsKlient, dsZlecenie;
};

class SharingFixture : public ::testing::TestWithParam<Engine> {
protected:
    void SetUp() override
    {
        VESKARIN_REQUIRE_ENGINE(GetParam());
        place_ = std::make_unique<testsupport::TestDatabase>(GetParam());
        place_->create(sharingSchema());
        Connection c = place_->connection();
        // Virtual, so a derived fixture's waiting time applies to both connections; it has to be
        // set before they are opened.
        c.busyTimeoutMs = busyTimeoutMs();
        db1_ = std::make_unique<Database>(sharingSchema(), QStringLiteral("VeskarinOne"));
        db1_->open(c);
        db2_ = std::make_unique<Database>(sharingSchema(), QStringLiteral("VeskarinTwo"));
        db2_->open(c);
        // Alfa and Beta with an order and a scope line each, Gamma without orders.
        alfa_ = insert(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona) VALUES ('Alfa')"), QStringLiteral("KLIENT"));
        beta_ = insert(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona) VALUES ('Beta')"), QStringLiteral("KLIENT"));
        gamma_ = insert(QStringLiteral("INSERT INTO KLIENT (NazwaSkrocona) VALUES ('Gamma')"), QStringLiteral("KLIENT"));
        for (const auto& [client, number] : {std::pair{alfa_, "A/1"}, std::pair{beta_, "B/1"}}) {
            db1_->execute(QStringLiteral("INSERT INTO ZLECENIE (NrKlienta, Numer) VALUES (:k, :n)"),
                          {{QStringLiteral("k"), client}, {QStringLiteral("n"), QString::fromLatin1(number)}});
            const int order = db1_->scalar(QStringLiteral("SELECT MAX(NumerRec) FROM ZLECENIE")).toInt();
            db1_->execute(QStringLiteral("INSERT INTO ZAKRESZLECENIA (NrZlecenia, Opis) VALUES (:z, 'linia')"),
                          {{QStringLiteral("z"), order}});
        }
    }
    void TearDown() override
    {
        // Both connections go before the database they are open on. Resetting an empty pointer
        // does nothing, so this also holds when SetUp stopped early.
        db1_.reset();
        db2_.reset();
        place_.reset();
    }
    virtual int busyTimeoutMs() const { return 300; }
    bool postgres() const { return GetParam() == Engine::PostgreSQL; }

    // The new key is read back as the highest NumerRec, which holds as long as nobody else inserts
    // into the table in between.
    int insert(const QString& sql, const QString& table)
    {
        db1_->execute(sql);
        return db1_->scalar(QStringLiteral("SELECT MAX(NumerRec) FROM ") + table).toInt();
    }
    // The text is pasted in after FROM, so it may carry a WHERE clause too; the database passed in
    // decides through whose connection the rows are counted.
    int count(const QString& from, Database* db)
    {
        return db->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + from).toInt();
    }
    // The column name goes into the SQL text, as a name cannot be bound, while the key is bound. A
    // null field comes back as an empty string.
    QString stored(const QString& field, int client)
    {
        return db1_->scalar(QStringLiteral("SELECT %1 FROM KLIENT WHERE NumerRec = :k").arg(field),
                            {{QStringLiteral("k"), client}})
            .toString();
    }
    QString findOrphans() { return Database::describeOrphans(db1_->findOrphans()); }

    std::unique_ptr<testsupport::TestDatabase> place_;
    std::unique_ptr<Database> db1_, db2_;
    int alfa_ = 0, beta_ = 0, gamma_ = 0;
};

}  // namespace dbtest
