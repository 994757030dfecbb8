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
            QFile plik(f.folder.file(QStringLiteral("SZABLONY/") + QLatin1String(name)));
            ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
            plik.write(QByteArray("#") + name);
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
    void sql(const QString& tekst, const kit::db::Params& p = {}) { f.dm().Database1.execute(tekst, p); }
    void metody(const QString& pole, const QVariant& wartosc)
    {
        sql(QStringLiteral("UPDATE RaportMetody SET %1 = :w WHERE Dziedzina = 'CD'").arg(pole),
            {{QStringLiteral("w"), wartosc}});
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
    const QStringList poStanowiskach = {"Toluen: ", "Aceton: " + k(c.slusarzAceton), "Benzen: " + k(c.slusarzBenzen),
                                        "Aceton: " + k(c.tokarzAceton), "Benzen: " + k(c.tokarzBenzen)};
    const struct {
        const char* nazwa;
        bool poStanowiskach;     // Dane1L
        const char* uklad;       // Dane1A
        bool bladBudowniczego;   // the builder stops on a fragment it cannot read
        QStringList wiersze;     // what the builder saw: agent, then the records of the row
    } przypadki[] = {
        {"by agent", false, "1", false, poCzynnikach},
        {"by workplace", true, "1", false, poStanowiskach},
        {"by workplace, a fragment missing in the builder", true, "3", true, poStanowiskach},
        {"by workplace, a layout code that is no number", true, "x", false, {}},
    };
    for (const auto& p : przypadki) {
        metody(QStringLiteral("Dane1L"), p.poStanowiskach);
        metody(QStringLiteral("Dane1A"), QString::fromLatin1(p.uklad));
        report::ReportData dane(f.dm());
        report::ProgressRows postep;
        report::ReportBuilder b(f.dm().Database1, dane, postep);
        kit::db::Table& stanowiska = dane.DatasetNamed(QStringLiteral("TChemDiZlecenie"));
        QStringList wiersze;
        bool widziane = false;
        stanowiska.afterScroll = [&](kit::db::Dataset&) {
            if (widziane)
                return;  // the moves of the walk below
            widziane = true;
            report::ReportTableFamily rodzina(b, QStringLiteral("CD"), stanowiska, {}, "Te");
            kit::db::Dataset& m = rodzina.Metody();
            EXPECT_EQ(&m, p.poStanowiskach ? static_cast<kit::db::Dataset*>(&dane.QWynikZakresZlecCDi)
                                           : static_cast<kit::db::Dataset*>(&dane.QWynikZakresZlec))
                << p.nazwa;
            EXPECT_EQ(&report::MethodRows(b, QStringLiteral("HS")), &dane.QWynikZakresZlec) << p.nazwa;
            for (m.first(); !m.eof(); m.next()) {
                QStringList rekordy;
                for (stanowiska.first(); !stanowiska.eof(); stanowiska.next())
                    rekordy << stanowiska.fieldByName(QStringLiteral("NumerRec")).asString();
                wiersze << m.fieldByName(QStringLiteral("CechaKrotko")).asString() + ": " + rekordy.join(u' ');
            }
            if (p.bladBudowniczego)
                b.Fragment(QStringLiteral("ChemDoTabela3A.rtf"));
        };
        const bool blad = p.bladBudowniczego || QLatin1String(p.uklad) == QLatin1String("x");
        if (blad)
            EXPECT_THROW(b.TabeleWynikow(), kit::Error) << p.nazwa;
        else
            EXPECT_NO_THROW(b.TabeleWynikow()) << p.nazwa;
        stanowiska.afterScroll = {};
        EXPECT_EQ(wiersze, p.wiersze) << p.nazwa;
        EXPECT_EQ(b.ChemiaPoStanowiskach, p.poStanowiskach) << p.nazwa;

        // Afterwards the workplace table follows the method rows, the rows by workplace closed.
        EXPECT_FALSE(dane.QWynikZakresZlecCDi.isOpen()) << p.nazwa;
        EXPECT_EQ(stanowiska.masterSource(), &dane.DSQWynikZakresZlec) << p.nazwa;
        EXPECT_EQ(stanowiska.indexName(), QStringLiteral("ZlecenieZakres")) << p.nazwa;
        kit::db::Query& metodyZakresu = dane.QWynikZakresZlec;
        metodyZakresu.close();
        metodyZakresu.setFilter(kit::db::Filter::equals(QStringLiteral("Dziedzina"), QStringLiteral("CD")));
        metodyZakresu.setFiltered(true);
        metodyZakresu.open();
        stanowiska.close();
        stanowiska.open();
        ASSERT_TRUE(metodyZakresu.locate(QStringLiteral("NumerRec"), c.aceton)) << p.nazwa;
        QStringList rekordy;
        for (stanowiska.first(); !stanowiska.eof(); stanowiska.next())
            rekordy << stanowiska.fieldByName(QStringLiteral("NumerRec")).asString();
        EXPECT_EQ(rekordy, (QStringList{k(c.tokarzAceton), k(c.slusarzAceton)})) << p.nazwa;
    }
}
