// A laboratory sharing one PostgreSQL database gets the same report as one on SQLite: the fixture
// noise order with every section switched on, from the shipped fragments, line for line alike.
#include "report/report_builder.h"

#include "core/data_module.h"
#include "core/settings_file.h"
#include "report/report_data.h"
#include "report/whole_report.h"
#include "support/db_fixture.h"
#include "support/fixture_noise.h"

#include <gtest/gtest.h>

namespace {

QStringList noiseOrderReport(kit::db::Engine engine)
{
    testsupport::DataModuleFixture f(true, engine);
    const testsupport::NoiseWorkplaces n = testsupport::addNoiseWorkplaces(f);
    testsupport::selectScopeLine(f.dm(), n.zlecenie, n.zakresHS);
    if (!testsupport::copyShippedFragments(f.folder))
        return {QStringLiteral("fragments not copied")};
    kit::db::Database& db = f.dm().Database1;
    testsupport::switchOnWholeReport(db);
    testsupport::setAll(db, "RaportCialo", {"Dane2L"}, true);
    report::ReportData dane(f.dm());
    report::ProgressRows postep;
    report::ReportBuilder b(db, dane, postep);
    QStringList dokument = b.Utworz();
    // The folder of the logo and mark fields is each fixture's own.
    dokument.replaceInStrings(f.folder.path(), QStringLiteral("<folder>"));
    return dokument;
}

}  // namespace

TEST(ReportOnEngines, TheNoiseOrderReadsAlikeOnBothEngines)
{
    QString why;
    if (!testsupport::TestDatabase::postgresReachable(&why)) {
        if (testsupport::TestDatabase::postgresRequired())
            GTEST_FAIL() << "PostgreSQL required (VESKARIN_REQUIRE_PG=1): " << why.toStdString();
        GTEST_SKIP() << why.toStdString();
    }
    const qint32 tryb = TrybWordFont;
    TrybWordFont = 1;
    const QStringList sqlite = noiseOrderReport(kit::db::Engine::SQLite);
    const QStringList postgres = noiseOrderReport(kit::db::Engine::PostgreSQL);
    TrybWordFont = tryb;
    // The tables and the assessment are there, not only the frame.
    const QString tekst = sqlite.join(QLatin1Char('\n'));
    for (const char* expected : {"Tabela nr 4.", "87,4", "83,2", "SW/7/2024"})
        EXPECT_TRUE(tekst.contains(QLatin1String(expected))) << expected;
    for (qsizetype i = 0; i < std::min(sqlite.size(), postgres.size()); ++i)
        ASSERT_EQ(postgres[i].toStdString(), sqlite[i].toStdString()) << "line " << i;
    EXPECT_EQ(postgres.size(), sqlite.size());
}
