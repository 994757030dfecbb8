// The test report of an order with a scope line of every domain and several workplaces under each,
// their rows at every level below them, against the document it is known to write
// (whole_order_report.golden.z, compressed: the document is large), line for line on both engines: with every part switched on, in each
// layout of the results tables, the chemical agents by workplace and the tabular assessment.
// Workplace names differ by case, a blank and Polish letters; some values are empty, some texts
// look like RTF or a placeholder.
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/data_module.h"
#include "core/domain_datasets.h"
#include "core/settings_file.h"
#include "kit/db/dataset.h"
#include "kit/forms/dialogs.h"
#include "report/whole_report.h"
#include "support/db_fixture.h"
#include "support/fixture_lab.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

using kit::db::FieldType;

const QString kGolden = QStringLiteral(VESKARIN_SOURCE_DIR "/tests/report/whole_order_report.golden.z");

const char* const kNames[] = {"Spawacz", "spawacz", "Ślusarz – Łukasz", "Spawacz "};
const char* const kPlaces[] = {"Hala 1", "hala 1", nullptr};

bool keyOrLink(const kit::db::Field& f)
{
    if (f.isReadOnly() || f.isLookup())
        return true;
    for (const char* n : {"NumerRec", "Stanowisko", "MiejscePomiarow"})
        if (f.name().compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return f.name().startsWith(QLatin1String("Nr"));
}

// Numbers, texts and dates of the record from `seed`, a tenth of them empty.
void fillValues(kit::db::Dataset& d, int seed)
{
    int i = 0;
    for (kit::db::Field* f : d.fields()) {
        ++i;
        if (keyOrLink(*f))
            continue;
        const int v = (seed * 37 + i * 13) % 101;
        QVariant value;
        switch (f->type()) {
        case FieldType::Float:
            value = v % 10 == 0 ? QVariant() : QVariant(v / 7.0);
            break;
        case FieldType::Text:
        case FieldType::Memo:
            if (f->size() > 0 && f->size() < 8)
                continue;
            value = v % 10 == 0 ? QVariant()
                    : v % 3 == 0 ? QVariant(QStringLiteral("Żółć {%1} <LP>").arg(v))
                                 : QVariant(QStringLiteral("%1,%2").arg(v / 10).arg(v % 10));
            break;
        case FieldType::Date:
            value = v % 10 == 0 ? QVariant() : QVariant(QDate(2024, 3, 1 + v % 28));
            break;
        default:
            continue;
        }
        try {
            f->setValue(value);
        } catch (const std::exception&) {
            // a field whose rule refuses the value keeps what it had
        }
    }
}

// Two rows in each dataset below the current record of `parent`, and below each of them.
void addRows(DataModule& dm, kit::db::Dataset& parent, int& seed)
{
    for (kit::db::Dataset* child : dm.Children(parent)) {
        if (!child->isOpen())
            child->open();
        for (int r = 0; r < 2; ++r) {
            child->append();
            fillValues(*child, ++seed);
            testsupport::fillRequired(*child);
            child->post();
            addRows(dm, *child, seed);
        }
    }
}

void addWorkplaces(testsupport::DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    int seed = 0;
    for (const DomainDatasetGroup& domain : DomainDatasets()) {
        if (!f.methodByDomain.contains(domain.Code))
            continue;
        ASSERT_TRUE(dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo));
        if (!dm.TZakresZlecenia.isOpen())
            dm.TZakresZlecenia.open();
        ASSERT_TRUE(dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(domain.Code)))
            << domain.Code.toStdString();
        kit::db::Table* workplaces = dm.FirstLevel(domain.Code);
        if (!workplaces || !workplaces->findField(QStringLiteral("Stanowisko")))  // no report tables
            continue;
        if (!workplaces->isOpen())
            workplaces->open();
        for (int w = 0; w < 4; ++w) {
            workplaces->append();
            fillValues(*workplaces, ++seed);
            workplaces->setValue(QStringLiteral("Stanowisko"), QString::fromUtf8(kNames[w]));
            const char* place = kPlaces[(w + seed) % 3];
            if (kit::db::Field* field = workplaces->findField(QStringLiteral("MiejscePomiarow")))
                field->setValue(place ? QVariant(QString::fromUtf8(place)) : QVariant());
            testsupport::fillRequired(*workplaces);
            workplaces->post();
            if (w < 3)  // the last without rows
                addRows(dm, *workplaces, seed);
        }
    }
}

// The report in one setting of the layouts: `layout` for every domain, with the chemical agents
// by workplace and the tabular assessment when `byWorkplace`.
QStringList reportIn(testsupport::DataModuleFixture& f, const QString& layout, bool byWorkplace)
{
    kit::db::Database& db = f.dm().Database1;
    testsupport::switchOnWholeReport(db);
    testsupport::setAll(db, "RaportMetody", {"Dane1A"}, layout);
    testsupport::setAll(db, "RaportMetody", {"Dane1L"}, byWorkplace);
    testsupport::setAll(db, "RaportCialo", {"Dane1L", "Dane2L"}, byWorkplace);
    report::ReportData data(f.dm());
    report::ProgressRows progress;
    report::ReportBuilder builder(db, data, progress);
    QStringList lines = builder.Create();
    lines.replaceInStrings(f.folder.path(), QStringLiteral("<folder>"));
    return lines;
}

class WholeOrderReport : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(GetParam()); }
};

TEST_P(WholeOrderReport, WritesTheDocumentKnownForAnOrderOfEveryDomain)
{
    testsupport::DataModuleFixture f(true, GetParam());
    kit::forms::ScriptedDialogs dialogs;
    const qint32 fontMode = TrybWordFont;
    TrybWordFont = 1;
    addWorkplaces(f);
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    ASSERT_TRUE(f.dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo));
    QStringList lines;
    for (const auto& [layout, byWorkplace] : {std::pair{"1", false}, std::pair{"2", true}, std::pair{"3", false}}) {
        lines << QStringLiteral("== layout %1").arg(QLatin1String(layout));
        lines << reportIn(f, QLatin1String(layout), byWorkplace);
    }
    TrybWordFont = fontMode;
    EXPECT_EQ(dialogs.unexpected(), 0);

    const QByteArray text = lines.join(QLatin1Char('\n')).toUtf8() + '\n';
    QFile golden(kGolden);
    if (GetParam() == kit::db::Engine::SQLite && qEnvironmentVariable("VESKARIN_WRITE_GOLDEN") == QLatin1String("1")) {
        ASSERT_TRUE(golden.open(QIODevice::WriteOnly));
        golden.write(qCompress(text, 9));
        return;
    }
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << kGolden.toStdString();
    const QByteArray expected = qUncompress(golden.readAll());
    if (text == expected)
        return;
    // What it wrote, beside the build, for a diff against the golden.
    QFile written(QStringLiteral(VESKARIN_BINARY_DIR "/whole_order_report.%1.txt")
                      .arg(QString::fromStdString(GetParam() == kit::db::Engine::SQLite ? std::string("SQLite") : std::string("PostgreSQL"))));
    if (written.open(QIODevice::WriteOnly))
        written.write(text);
    const QList<QByteArray> got = text.split('\n');
    const QList<QByteArray> known = expected.split('\n');
    for (qsizetype i = 0; i < std::min(got.size(), known.size()); ++i)
        ASSERT_EQ(got[i].toStdString(), known[i].toStdString()) << "line " << i + 1;
    EXPECT_EQ(got.size(), known.size());
}

INSTANTIATE_TEST_SUITE_P(Engines, WholeOrderReport, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
