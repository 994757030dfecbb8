/*
 * Gives each test its own database place and removes the PostgreSQL one afterwards. The
 * constructor picks a schema name, create() builds the tables there through connection(), and the
 * destructor drops the schema. Administrative statements go through adminExec, which the
 * reachability check also uses to probe the server.
 */
#include "support/db_fixture.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>

namespace testsupport {

namespace {

const QString service = QStringLiteral("TeVeskarin");

// Runs one administrative statement on its own connection to the test service.
bool adminExec(const QString& sql, QString* error)
{
    // A fresh connection name per call keeps calls from replacing each other's connection in Qt's
    // global list.
    static std::atomic<int> serial{0};
    const QString name = QStringLiteral("vk-test-admin-%1").arg(serial++);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setConnectOptions(QStringLiteral("service=") + service + QStringLiteral(" connect_timeout=5 options='-c client_min_messages=warning'"));
        if (db.open()) {
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().text();
            q.finish();
        } else if (error) {
            *error = db.lastError().text();
        }
        db.close();
    }
    // The inner block has ended by now, so no QSqlDatabase or QSqlQuery still uses the connection;
    // Qt requires that before removal.
    QSqlDatabase::removeDatabase(name);
    return ok;
}

}  // namespace

TestDatabase::TestDatabase(kit::db::Engine engine) : engine_(engine)
{
    // Process id plus a random number in hex keeps parallel runs apart: process 4711 with 255
    // gives t_4711_ff. For SQLite the name stays empty, which tells the destructor that there is
    // nothing to drop.
    if (engine_ == kit::db::Engine::PostgreSQL)
        schema_ = QStringLiteral("t_%1_%2")
                      .arg(QCoreApplication::applicationPid())
                      .arg(QRandomGenerator::global()->generate64(), 0, 16);
}

TestDatabase::~TestDatabase()
{
    // IF EXISTS covers a test that ended before create() was called.
    if (!schema_.isEmpty())
        adminExec(QStringLiteral("DROP SCHEMA IF EXISTS \"%1\" CASCADE").arg(schema_), nullptr);
}

kit::db::Connection TestDatabase::connection() const
{
    if (engine_ == kit::db::Engine::SQLite)
        return kit::db::Connection::sqlite(dir_.path());
    return kit::db::Connection::postgres(service, schema_);
}

void TestDatabase::create(const kit::db::Schema& schema) const { kit::db::Database::create(connection(), schema); }

bool TestDatabase::postgresReachable(QString* why)
{
    // -1 means not yet tried, 0 unreachable, 1 reachable. The server is probed at most once per
    // process, and later calls get the remembered result and reason.
    static int state = -1;
    static QString reason;
    if (state < 0) {
        // Either variable is enough to attempt a connection; with both empty the probe is skipped.
        if (qEnvironmentVariableIsEmpty("PGSERVICEFILE") && qEnvironmentVariableIsEmpty("PGSERVICE")) {
            reason = QStringLiteral("PGSERVICEFILE is not set (run tests/support/start-postgres.sh)");
            state = 0;
        } else {
            state = adminExec(QStringLiteral("SELECT 1"), &reason) ? 1 : 0;
        }
    }
    if (why)
        *why = reason;
    return state == 1;
}

bool TestDatabase::postgresRequired() { return qgetenv("VESKARIN_REQUIRE_PG") == "1"; }

::testing::internal::ParamGenerator<kit::db::Engine> bothEngines()
{
    return ::testing::Values(kit::db::Engine::SQLite, kit::db::Engine::PostgreSQL);
}

std::string engineName(const ::testing::TestParamInfo<kit::db::Engine>& info)
{
    return info.param == kit::db::Engine::SQLite ? "SQLite" : "PostgreSQL";
}

}  // namespace testsupport
