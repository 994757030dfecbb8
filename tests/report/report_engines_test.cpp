// A laboratory sharing one PostgreSQL database gets the same report as one on SQLite: the fixture
// noise order and the vibration order with every section switched on, from the shipped fragments,
// line for line alike.
#include "report/report_builder.h"

#include "core/data_module.h"
#include "core/settings_file.h"
#include "report/report_data.h"
#include "report/vibration_order.h"
#include "report/whole_report.h"
#include "support/db_fixture.h"
#include "support/fixture_noise.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// `zamowienie` adds the order and leaves it current.
QStringList orderReport(kit::db::Engine engine, const std::function<void(testsupport::DataModuleFixture&)>& zamowienie)
{
    testsupport::DataModuleFixture f(true, engine);
    zamowienie(f);
    const QStringList document = testsupport::wholeReport(
        f, [](kit::db::Database& db) { testsupport::setAll(db, "RaportCialo", {"Dane2L"}, true); });
    return document.isEmpty() ? QStringList{QStringLiteral("fragments not copied")} : document;
}

}  // namespace

TEST(ReportOnEngines, TheNoiseAndVibrationOrdersReadAlikeOnBothEngines)
{
    QString why;
    if (!testsupport::TestDatabase::postgresReachable(&why)) {
        if (testsupport::TestDatabase::postgresRequired())
            GTEST_FAIL() << "PostgreSQL required (VESKARIN_REQUIRE_PG=1): " << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    const qint32 escapeMode = TrybWordFont;
    TrybWordFont = 1;
    const auto noise = [](testsupport::DataModuleFixture& f) {
        const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
        testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
    };
    // Its missing results and second hand read as marks on both.
    const auto vibration = [](testsupport::DataModuleFixture& f) { testsupport::addVibrationOrder(f); };
    const struct {
        const char* label;
        std::function<void(testsupport::DataModuleFixture&)> zamowienie;
        QList<const char*> oczekiwane;  // the tables and the assessment are there, not only the frame
    } zamowienia[] = {
        {"noise", noise, {"Tabela nr 4.", "87,4", "83,2", "SW/7/2024"}},
        {"vibration", vibration, {"Tabela nr 5.", "0,88", "3,11", "---"}},
    };
    for (const auto& z : zamowienia) {
        const QStringList sqlite = orderReport(kit::db::Engine::SQLite, z.zamowienie);
        const QStringList postgres = orderReport(kit::db::Engine::PostgreSQL, z.zamowienie);
        const QString rtfText = sqlite.join(QLatin1Char('\n'));
        for (const char* expected : z.oczekiwane)
            EXPECT_TRUE(rtfText.contains(QLatin1String(expected))) << z.label << ": " << expected;
        for (qsizetype i = 0; i < std::min(sqlite.size(), postgres.size()); ++i)
            ASSERT_EQ(postgres[i].toStdString(), sqlite[i].toStdString()) << z.label << ", line " << i;
        EXPECT_EQ(postgres.size(), sqlite.size()) << z.label;
    }
    TrybWordFont = escapeMode;
}
