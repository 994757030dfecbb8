// Engines for the tests that run on both: a temporary SQLite data folder, or a schema of its own
// in the PostgreSQL test database (service TeVeskarin of tests/support/start-postgres.sh).
// Without a reachable PostgreSQL its cases are skipped, or fail when VESKARIN_REQUIRE_PG=1.
#pragma once

#include "kit/db/database.h"

#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <string>

namespace testsupport {

class TestDatabase {
public:
    explicit TestDatabase(kit::db::Engine engine);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    kit::db::Engine engine() const { return engine_; }
    // Where the database lives: the SQLite data folder, or the PostgreSQL schema on the service.
    kit::db::Connection connection() const;
    QString folder() const { return dir_.path(); }
    // The create step for this engine's place.
    void create(const kit::db::Schema& schema) const;

    static bool postgresReachable(QString* why = nullptr);
    static bool postgresRequired();  // VESKARIN_REQUIRE_PG=1

private:
    kit::db::Engine engine_;
    QTemporaryDir dir_;
    QString schema_;
};

// Both engines, for INSTANTIATE_TEST_SUITE_P.
::testing::internal::ParamGenerator<kit::db::Engine> bothEngines();
std::string engineName(const ::testing::TestParamInfo<kit::db::Engine>& info);

}  // namespace testsupport

// In SetUp(): skips (or with VESKARIN_REQUIRE_PG=1 fails) a PostgreSQL case without a server.
#define VESKARIN_REQUIRE_ENGINE(engine)                                                              \
    do {                                                                                             \
        QString why_;                                                                                \
        if ((engine) == kit::db::Engine::PostgreSQL && !testsupport::TestDatabase::postgresReachable(&why_)) { \
            if (testsupport::TestDatabase::postgresRequired())                                       \
                GTEST_FAIL() << "PostgreSQL required (VESKARIN_REQUIRE_PG=1): " << why_.toStdString(); \
            else                                                                                     \
                GTEST_SKIP() << "PostgreSQL not reachable: " << why_.toStdString();                  \
        }                                                                                            \
    } while (0)
