// The chemical-agent domains ordered by workplace in the results tables: while the domain's
// builder runs, the method rows it walks are the rows by workplace and the workplace table holds
// each row's own record; afterwards, however the domain ended, the workplace table follows the
// method rows again. The chemical builders are not there yet, so the workplace table's opening
// by the dispatcher stands in for the builder: it walks the method rows the way a builder does.
#include "report/results_tables.h"

#include "report/chemical_order.h"
#include "report/stand_in_tables.h"
#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/settings_file.h"
#include "kit/error.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

class ChemicalRowsByWorkplace : public ::testing::Test {
protected:
    void SetUp() override
    {
        c = testsupport::addChemicalOrder(f);
        QDir().mkpath(f.folder.file(QStringLiteral("SZABLONY")));
        for (const char* name : {"ENDPOZ.rtf", "ENDPSTR.rtf"}) {
            QFile rtfFile(f.folder.file(QStringLiteral("SZABLONY/") + QLatin1String(name)));
            ASSERT_TRUE(rtfFile.open(QIODevice::WriteOnly));
            rtfFile.write(QByteArray("#") + name);
        }
        // The personal-sampling tables the builder writes around the walk.
        for (const char* name :
             {"CHEMDOTABNAG.rtf", "CHEMDOTABOZN.rtf", "CHEMDOTABOWY.rtf", "CHEMDOTABWYSCAL.rtf", "CHEMDOTABWYZERO.rtf",
              "CHEMDOTABOWYCH.rtf", "CHEMDOTABOCENA.rtf", "ChemiaDiTabela3A.rtf", "ChemiaDiTabela3B.rtf",
              "ChemiaDiTabela3C.rtf", "ChemiaDiTabela3CC.rtf", "ChemiaDiTabela3CCC.rtf", "ChemiaDiTabela3CZ.rtf",
              "ChemiaDiTabela3D.rtf"})
            testsupport::writeFragment(f.folder, QLatin1String(name), {QStringLiteral("#") + QLatin1String(name)});
        sql(QStringLiteral("UPDATE RaportOgolne SET OpisNaglowek = :f, OpisStopka = :f"), {{QStringLiteral("f"), false}});
        // The order's other domains with tables of their own write none here: a layout without tables.
        sql(QStringLiteral("UPDATE RaportMetody SET Dane1A = '2' WHERE Dziedzina IN ('MU', 'MG', 'MZ')"));
    }
    void sql(const QString& rtfText, const kit::db::Params& p = {}) { f.dm().Database1.execute(rtfText, p); }
    void methodByDomain(const QString& fieldName, const QVariant& val)
    {
        sql(QStringLiteral("UPDATE RaportMetody SET %1 = :w WHERE Dziedzina = 'CD'").arg(fieldName),
            {{QStringLiteral("w"), val}});
    }

    testsupport::DataModuleFixture f;
    testsupport::ChemicalOrder c;
};

}  // namespace

TEST_F(ChemicalRowsByWorkplace, WorkplaceTableHoldsTheRowsRecordWhileTheBuilderRuns)
{
    const auto k = [](int key) { return QString::number(key); };
    const QStringList poCzynnikach = {"Benzen: " + k(c.tokarzBenzen) + " " + k(c.slusarzBenzen),
                                      "Aceton: " + k(c.tokarzAceton) + " " + k(c.slusarzAceton), "Toluen: "};
    // The scope line without records first (empty place), then by workplace, place and agent.
    const QStringList byWorkplace = {"Toluen: ", "Aceton: " + k(c.slusarzAceton), "Benzen: " + k(c.slusarzBenzen),
                                     "Aceton: " + k(c.tokarzAceton), "Benzen: " + k(c.tokarzBenzen)};
    const struct {
        const char* label;
        bool byWorkplace;        // Dane1L
        const char* layout;      // Dane1A
        bool bladBudowniczego;   // the builder stops on a fragment it cannot read
        QStringList rows;        // what the builder saw: agent, then the records of the row
    } przypadki[] = {
        {"by agent", false, "1", false, poCzynnikach},
        {"by workplace", true, "1", false, byWorkplace},
        {"by workplace, a fragment missing in the builder", true, "3", true, byWorkplace},
        {"by workplace, a layout code that is no number", true, "x", false, {}},
    };
    for (const auto& p : przypadki) {
        methodByDomain(QStringLiteral("Dane1L"), p.byWorkplace);
        methodByDomain(QStringLiteral("Dane1A"), QString::fromLatin1(p.layout));
        report::ReportData reportData(f.dm());
        report::ProgressRows progressAt;
        report::ReportBuilder b(f.dm().Database1, reportData, progressAt);
        kit::db::Table& workplaces = reportData.DatasetNamed(QStringLiteral("TChemDiZlecenie"));
        QStringList rows;
        bool widziane = false;
        workplaces.afterScroll = [&](kit::db::Dataset&) {
            if (widziane)
                return;  // the moves of the walk below
            widziane = true;
            report::ReportTableFamily family(b, QStringLiteral("CD"), workplaces, {}, "Te");
            kit::db::Dataset& m = family.Metody();
            EXPECT_EQ(&m, p.byWorkplace ? static_cast<kit::db::Dataset*>(&reportData.QWynikZakresZlecCDi)
                                        : static_cast<kit::db::Dataset*>(&reportData.QWynikZakresZlec))
                << p.label;
            EXPECT_EQ(&report::MethodRows(b, QStringLiteral("HS")), &reportData.QWynikZakresZlec) << p.label;
            for (m.first(); !m.eof(); m.next()) {
                QStringList records;
                for (workplaces.first(); !workplaces.eof(); workplaces.next())
                    records << workplaces.fieldByName(QStringLiteral("NumerRec")).asString();
                rows << m.fieldByName(QStringLiteral("CechaKrotko")).asString() + ": " + records.join(u' ');
            }
            if (p.bladBudowniczego)
                b.Fragment(QStringLiteral("ChemDoTabela3A.rtf"));
        };
        const bool error = p.bladBudowniczego || QLatin1String(p.layout) == QLatin1String("x");
        if (error)
            EXPECT_THROW(b.TabeleWynikow(), kit::Error) << p.label;
        else
            EXPECT_NO_THROW(b.TabeleWynikow()) << p.label;
        workplaces.afterScroll = {};
        EXPECT_EQ(rows, p.rows) << p.label;
        EXPECT_EQ(b.ChemiaPoStanowiskach, p.byWorkplace) << p.label;

        // Afterwards the workplace table follows the method rows, the rows by workplace closed.
        EXPECT_FALSE(reportData.QWynikZakresZlecCDi.isOpen()) << p.label;
        EXPECT_EQ(workplaces.masterSource(), &reportData.DSQWynikZakresZlec) << p.label;
        EXPECT_EQ(workplaces.indexName(), QStringLiteral("ZlecenieZakres")) << p.label;
        kit::db::Query& metodyZakresu = reportData.QWynikZakresZlec;
        metodyZakresu.close();
        metodyZakresu.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QStringLiteral("CD")));
        metodyZakresu.setFiltered(true);
        metodyZakresu.open();
        workplaces.close();
        workplaces.open();
        ASSERT_TRUE(metodyZakresu.locate(QStringLiteral("NumerRec"), c.aceton)) << p.label;
        QStringList records;
        for (workplaces.first(); !workplaces.eof(); workplaces.next())
            records << workplaces.fieldByName(QStringLiteral("NumerRec")).asString();
        EXPECT_EQ(records, (QStringList{k(c.tokarzAceton), k(c.slusarzAceton)})) << p.label;
    }
}
