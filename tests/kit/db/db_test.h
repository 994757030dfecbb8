// The kit's test fixture: a small schema shaped like the order chain (client, order, scope line,
// method), created fresh for every test on the engine of the test's parameter.
#pragma once

#include "kit/db/database.h"
#include "kit/db/dataset.h"
#include "support/db_fixture.h"

#include <QDate>
#include <gtest/gtest.h>
#include <memory>

namespace dbtest {

using namespace kit::db;

// Defines five related tables and the base fixture that turns them into a live database for one
// test on one engine. SetUp first has the TestDatabase create the tables, then opens a Database on
// its connection, both from equal testSchema() results. The helpers go through that Database: rows
// are added with a Table's append, setValue and post, and the new key is returned for use as a
// link in later rows.
inline Schema testSchema(int version = 1)
{
    TableDef clientTable{QStringLiteral("KLIENT"), {}, {}};
    clientTable.fields << autoInc("NumerRec")
                  << required(text("NazwaSkrocona", 20), QStringLiteral("Pole \"Nazwa skrócona\" nie może pozostać niewypełnione."))
                  << text("NIP", 13) << date("DataWpisu") << logical("Aktywny") << number("Rabat") << memo("Uwagi");
    // Fields are addressed by position: NumerRec is 0, so Rabat is 5. A field inserted before it
    // would move these limits to its neighbour.
    clientTable.fields[5].minValue = 0;
    clientTable.fields[5].maxValue = 100;
    clientTable.fields[5].constraintMessage = QStringLiteral("Rabat musi leżeć między 0 a 100.");
    clientTable.indexes << IndexDef{QStringLiteral("Nazwa"), {QStringLiteral("NazwaSkrocona")}, false, true, false}
                   << IndexDef{QStringLiteral("NIP"), {QStringLiteral("NIP")}, true, false, false}
                   << IndexDef{QStringLiteral("NazwaMalejaco"), {QStringLiteral("NazwaSkrocona")}, false, true, true}
                   << IndexDef{QStringLiteral("NazwaDokladnie"), {QStringLiteral("NazwaSkrocona")}, false, false, false};

    TableDef orderTable{QStringLiteral("ZLECENIE"), {}, {}};
    orderTable.fields << autoInc("NumerRec") << required(integer("NrKlienta")) << text("Numer", 20)
                    << date("DataPrzyjecia") << number("Kwota");
    orderTable.fields[4].displayFormat = QStringLiteral("0.00");
    // The master–detail tests pick this index by name to link orders to a client's NumerRec.
    orderTable.indexes << IndexDef{QStringLiteral("NrKlienta"), {QStringLiteral("NrKlienta")}, false, false, false};

    TableDef scopeTable{QStringLiteral("ZAKRESZLECENIA"), {}, {}};
    // Neither link is required or tied to a parent table here, so a test can store a line with
    // method 999 that METODY lacks.
    scopeTable.fields << autoInc("NumerRec") << integer("NrZlecenia") << integer("NrMetody") << text("Opis", 30);
    scopeTable.indexes << IndexDef{QStringLiteral("Zlecenie"), {QStringLiteral("NrZlecenia")}, false, false, false};

    TableDef methodsTable{QStringLiteral("METODY"), {}, {}};
    methodsTable.fields << autoInc("NumerRec") << text("Dziedzina", 2) << text("Nazwa", 40);

    // Without a key of its own: the layer gives it a hidden one.
    TableDef budget{QStringLiteral("BUDZET"), {}, {}};
    budget.fields << text("Zrodlo", 40) << number("Wartosc");

    Schema s;
    s.version = version;
    s.tables << clientTable << orderTable << scopeTable << methodsTable << budget;
    return s;
}

class DbTest : public ::testing::TestWithParam<Engine> {
protected:
    // A skip or fatal failure ends only this function, so an overriding SetUp must check for both
    // before using db().
    void SetUp() override
    {
        VESKARIN_REQUIRE_ENGINE(GetParam());
        place_ = std::make_unique<testsupport::TestDatabase>(GetParam());
        place_->create(testSchema());
        db_ = std::make_unique<Database>(testSchema());
        db_->open(place_->connection());
    }
    void TearDown() override
    {
        // The Database goes before the place it is connected to.
        db_.reset();
        place_.reset();
    }

    Database& db() { return *db_; }
    bool postgres() const { return GetParam() == Engine::PostgreSQL; }

    int count(const QString& table)
    {
        return db().scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt();
    }
    int addClient(const QString& name, const QVariant& nip = {})
    {
        Table t(db(), QStringLiteral("KLIENT"));
        t.open();
        t.append();
        t.setValue(QStringLiteral("NazwaSkrocona"), name);
        t.setValue(QStringLiteral("NIP"), nip);
        t.post();
        return t.value(QStringLiteral("NumerRec")).toInt();
    }
    // Reads NumerRec after the post, so it suits only tables that declare that field, which BUDZET
    // does not.
    int addRow(const QString& table, const QList<std::pair<QString, QVariant>>& values)
    {
        Table t(db(), table);
        t.open();
        t.append();
        for (const auto& [name, value] : values)
            t.setValue(name, value);
        t.post();
        return t.value(QStringLiteral("NumerRec")).toInt();
    }
    // Moves the dataset itself and leaves it at the end; call first() before reading a current
    // record again. An empty dataset gives an empty list.
    QStringList column(Dataset& ds, const QString& field)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(field).asString();
        return out;
    }

    std::unique_ptr<testsupport::TestDatabase> place_;
    std::unique_ptr<Database> db_;
};

}  // namespace dbtest
