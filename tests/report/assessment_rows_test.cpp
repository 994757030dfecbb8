// The assessment table of a whole order with records of every assessed domain, in both layouts
// and on both engines, against the lines it is known to write (assessment_rows.golden): which
// workplaces, which rows under each and in what order. The fragments are stand-ins carrying the
// placeholders of the shipped ones, so a changed design of a fragment does not change the lines.
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/data_module.h"
#include "kit/db/dataset.h"
#include "kit/forms/dialogs.h"
#include "support/db_fixture.h"
#include "support/fixture_lab.h"
#include "support/golden_lines.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using kit::db::FieldType;

const QString kGolden = QStringLiteral(VESKARIN_SOURCE_DIR "/tests/report/assessment_rows.golden");

// The workplace tables of the assessment with the domain of their scope line.
const std::pair<const char*, const char*> kTables[] = {
    {"HALZLEC", "HS"},    {"HALWIKZLEC", "HW"},  {"DRGOGZLEC", "DO"},   {"DRGMIZLEC", "DM"},  {"PYLDIZLEC", "PD"},
    {"PYLWLZLEC", "PW"},  {"CHEMDIZLEC", "CD"},  {"CHEMTOKZLEC", "GT"}, {"CHEMSTZLEC", "CS"}, {"PYLSTZLEC", "PS"},
    {"WYDWPZLEC", "WW"},  {"WYDMTZLEC", "WL"},   {"MIKGOZLEC", "MG"},   {"MIKUMZLEC", "MU"},  {"MIKZIZLEC", "MZ"},
};

// Names that differ by case, a trailing blank or a Polish letter are different workplaces; an
// empty measuring place is one too.
const char* const kNames[] = {"Spawacz", "spawacz", "Spawacz ", "Ślusarz – Łukasz", "Operator {suwnicy}"};
const char* const kPlaces[] = {"Hala 1", "Hala 2", nullptr};

bool linkOrName(const QString& field)
{
    for (const char* n : {"NumerRec", "NrZleceniaZakr", "NrMZZlec", "Stanowisko", "MiejscePomiarow"})
        if (field.compare(QLatin1String(n), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Every number and text of the record from `seed`: some empty, some equal across records.
void fillValues(kit::db::Dataset& d, int seed, bool keepSortValues)
{
    int i = 0;
    for (kit::db::Field* f : d.fields()) {
        ++i;
        if (linkOrName(f->name()) || f->isReadOnly())
            continue;
        // A second record of the same values but the uncertainties: equal in every sort key.
        if (keepSortValues && !f->name().startsWith(QLatin1Char('U')))
            continue;
        const int v = (seed * 31 + i * 17) % 97;
        try {
            if (f->type() == FieldType::Float)
                f->setValue(v % 11 == 0 ? QVariant() : QVariant(v / 7.0 + (keepSortValues ? 0.5 : 0.0)));
            else if (f->type() == FieldType::Text && f->size() >= 12)
                f->setValue(v % 5 == 0 ? QVariant() : QVariant(v % 3 ? QStringLiteral("%1,%2").arg(v / 10).arg(v % 10)
                                                                     : QStringLiteral("poniżej 0,0%1").arg(v % 9)));
        } catch (const std::exception&) {
            // a field whose rule refuses the value keeps what it had
        }
    }
}

int scopeLine(kit::db::Database& db, int orderNo, const char* code)
{
    return db
        .scalar(QStringLiteral("SELECT MIN(Z.NumerRec) FROM ZAKRESZLECENIA Z JOIN METODYBADLAB M ON M.NumerRec = "
                               "Z.NrMetody WHERE Z.NrZlecenia = :z AND M.Dziedzina = :d"),
                {{QStringLiteral("z"), orderNo}, {QStringLiteral("d"), QString::fromLatin1(code)}})
        .toInt();
}

// The fixture's order of every domain, with records of every assessed domain under workplaces
// shared between domains, several records of one workplace in a domain (two of them equal in
// every sort key), a second HS scope line, and cold activities below the cold workplaces.
void addRecords(testsupport::DataModuleFixture& f)
{
    kit::db::Database& db = f.dm().Database1;
    int seed = 0;
    int table = 0;
    for (const auto& [label, code] : kTables) {
        const int scope = scopeLine(db, f.orderNo, code);
        ASSERT_GT(scope, 0) << code;
        kit::db::Table t(db, QLatin1String(label));
        t.open();
        for (int r = 0; r < 6; ++r) {
            t.append();
            t.setValue(QStringLiteral("NrZleceniaZakr"), scope);
            t.setValue(QStringLiteral("Stanowisko"), QString::fromUtf8(kNames[(table + r) % 5]));
            const char* place = kPlaces[(table + r / 2) % 3];
            t.setValue(QStringLiteral("MiejscePomiarow"), place ? QVariant(QString::fromUtf8(place)) : QVariant());
            fillValues(t, ++seed, false);
            testsupport::fillRequired(t);
            t.post();
            if (r == 2) {  // its twin, equal in every sort key
                const QVariantList values = [&t] {
                    QVariantList w;
                    for (kit::db::Field* p : t.fields())
                        w << p->value();
                    return w;
                }();
                t.append();
                int k = 0;
                for (kit::db::Field* p : t.fields()) {
                    if (p->name().compare(QLatin1String("NumerRec"), Qt::CaseInsensitive) != 0 && !p->isReadOnly())
                        p->setValue(values[k]);
                    ++k;
                }
                fillValues(t, ++seed, true);
                t.post();
            }
            if (QLatin1String(label) == QLatin1String("MIKZIZLEC")) {
                const int workplaceName = t.fieldByName(QStringLiteral("NumerRec")).asInteger();
                kit::db::Table w(db, QStringLiteral("MIKZIWYNIKI"));
                w.open();
                for (int a = 0; a < 2; ++a) {
                    w.append();
                    w.setValue(QStringLiteral("NrMZZlec"), workplaceName);
                    fillValues(w, ++seed, false);
                    testsupport::fillRequired(w);
                    w.post();
                }
            }
        }
        ++table;
    }
    // A second HS line of the order, its records under the workplaces of the first.
    kit::db::Table methodByDomain(db, QStringLiteral("METODYBADLAB"));
    const int method = testsupport::addRecord(methodByDomain, {{"Dziedzina", QStringLiteral("HS")},
                                                               {"Opis", QStringLiteral("Druga HS")},
                                                               {"WynikMiejsc", 2},
                                                               {"KrotnoscMiejsc", 3},
                                                               {"OblNiepRozsz", 3}});
    kit::db::Table zakresy(db, QStringLiteral("ZAKRESZLECENIA"));
    const int drugi = testsupport::addRecord(zakresy, {{"NrZlecenia", f.orderNo}, {"NrMetody", method}});
    kit::db::Table hs(db, QStringLiteral("HALZLEC"));
    hs.open();
    for (int r = 0; r < 3; ++r) {
        hs.append();
        hs.setValue(QStringLiteral("NrZleceniaZakr"), drugi);
        hs.setValue(QStringLiteral("Stanowisko"), QString::fromUtf8(kNames[r]));
        hs.setValue(QStringLiteral("MiejscePomiarow"), QString::fromUtf8(kPlaces[r % 2]));
        fillValues(hs, ++seed, false);
        testsupport::fillRequired(hs);
        hs.post();
    }
}

// Stand-ins of the assessment's fragments: the name, then every placeholder of the shipped one.
void standInFragments(const testsupport::ProgramFolder& folder)
{
    QDir().mkpath(folder.file(QStringLiteral("SZABLONY")));
    static const QRegularExpression placeholder(QStringLiteral("<[A-Z0-9]+>"));
    QDirIterator shipped(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY"), {QStringLiteral("OCENATAB*.rtf")},
                         QDir::Files);
    while (shipped.hasNext()) {
        shipped.next();
        QFile in(shipped.filePath());
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        const QString text = QString::fromLatin1(in.readAll());
        QStringList names;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const QString n = it.next().captured();
            if (!names.contains(n))
                names << n;
        }
        QFile out(folder.file("SZABLONY/" + shipped.fileName()));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(("#" + shipped.fileName() + " " + names.join(QLatin1Char('|'))).toUtf8());
    }
}

class AssessmentRows : public ::testing::TestWithParam<kit::db::Engine> {
protected:
    void SetUp() override { VESKARIN_REQUIRE_ENGINE(GetParam()); }
};

TEST_P(AssessmentRows, EveryDomainsRowsUnderTheirWorkplacesInTheirOrder)
{
    testsupport::DataModuleFixture f(true, GetParam());
    kit::forms::ScriptedDialogs dialogs;
    addRecords(f);
    standInFragments(f.folder);
    f.dm().TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    ASSERT_TRUE(f.dm().TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo));

    QStringList lines;
    for (const auto& [layout, table] : {std::pair{"standard", &report::ReportBuilder::TabelaOcenyStandard},
                                        std::pair{"tabular", &report::ReportBuilder::TabelaOcenyTablicowa}}) {
        report::ReportData reportData(f.dm());
        report::ProgressRows progressAt;
        report::ReportBuilder builder(f.dm().Database1, reportData, progressAt);
        (builder.*table)();
        lines << QStringLiteral("== %1").arg(QLatin1String(layout)) << builder.Exit();
        EXPECT_FALSE(reportData.QOcenaWyniki.isOpen()) << layout;
    }
    ASSERT_GT(lines.size(), 300);
    testsupport::expectGoldenLines(lines, kGolden, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Engines, AssessmentRows, testsupport::bothEngines(), testsupport::engineName);

}  // namespace
