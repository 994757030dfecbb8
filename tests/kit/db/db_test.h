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

inline Schema testSchema(int version = 1)
{
    TableDef klient{QStringLiteral("KLIENT"), {}, {}};
    klient.fields << autoInc("NumerRec")
                  << required(text("NazwaSkrocona", 20), QStringLiteral("Pole \"Nazwa skrócona\" nie może pozostać niewypełnione."))
                  << text("NIP", 13) << date("DataWpisu") << logical("Aktywny") << number("Rabat") << memo("Uwagi");
    klient.fields[5].minValue = 0;
    klient.fields[5].maxValue = 100;
    klient.fields[5].constraintMessage = QStringLiteral("Rabat musi leżeć między 0 a 100.");
    klient.indexes << IndexDef{QStringLiteral("Nazwa"), {QStringLiteral("NazwaSkrocona")}, false, true, false}
                   << IndexDef{QStringLiteral("NIP"), {QStringLiteral("NIP")}, true, false, false}
                   << IndexDef{QStringLiteral("NazwaMalejaco"), {QStringLiteral("NazwaSkrocona")}, false, true, true}
                   << IndexDef{QStringLiteral("NazwaDokladnie"), {QStringLiteral("NazwaSkrocona")}, false, false, false};

    TableDef zlecenie{QStringLiteral("ZLECENIE"), {}, {}};
    zlecenie.fields << autoInc("NumerRec") << required(integer("NrKlienta")) << text("Numer", 20)
                    << date("DataPrzyjecia") << number("Kwota");
    zlecenie.fields[4].displayFormat = QStringLiteral("0.00");
    zlecenie.indexes << IndexDef{QStringLiteral("NrKlienta"), {QStringLiteral("NrKlienta")}, false, false, false};

    TableDef zakres{QStringLiteral("ZAKRESZLECENIA"), {}, {}};
    zakres.fields << autoInc("NumerRec") << integer("NrZlecenia") << integer("NrMetody") << text("Opis", 30);
    zakres.indexes << IndexDef{QStringLiteral("Zlecenie"), {QStringLiteral("NrZlecenia")}, false, false, false};

    TableDef metody{QStringLiteral("METODY"), {}, {}};
    metody.fields << autoInc("NumerRec") << text("Dziedzina", 2) << text("Nazwa", 40);

    // Without a key of its own: the layer gives it a hidden one.
    TableDef budzet{QStringLiteral("BUDZET"), {}, {}};
    budzet.fields << text("Zrodlo", 40) << number("Wartosc");

    Schema s;
    s.version = version;
    s.tables << klient << zlecenie << zakres << metody << budzet;
    return s;
}

class DbTest : public ::testing::TestWithParam<Engine> {
protected:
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
