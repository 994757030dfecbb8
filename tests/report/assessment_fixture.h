// The assessment table of the test report on stand-in fragments: each fragment writes its name
// and the placeholders of its kind, so a test reads which fragment was used and what was put in.
// A report window on the fixture noise order, the progress bar's moves recorded among the lines.
#pragma once

#include "report/report_builder.h"
#include "report/report_data.h"

#include "core/progress_hook.h"
#include "core/settings_file.h"
#include "kit/forms/dialogs.h"
#include "support/fixture_noise.h"
#include "support/qstring_printer.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <utility>
#include <gtest/gtest.h>

namespace testsupport {

using report::ReportBuilder;

inline const char* const kHS[] = {"WSKAZNIKRUOCENA", "NIEPEWNOSCRUAOCENA", "KROTNOSCRUOCENA",
                                  "WSKAZNIKMAOCENA", "NIEPEWNOSCMAOCENA",  "KROTNOSCMAOCENA",
                                  "WSKAZNIKPIOCENA", "NIEPEWNOSCPIOCENA",  "KROTNOSCPIOCENA"};

// The nine placeholders of a noise row ("HW": the weekly names), then one of the other domain.
inline QString row(const QString& suffix, const QString& obcy)
{
    QStringList p;
    for (const char* label : kHS)
        p << QLatin1Char('<') + QLatin1String(label) + suffix + QLatin1Char('>');
    return p.join(QLatin1Char('|')) + QStringLiteral(" <WSKAZNIKRUOCENA") + obcy + QLatin1Char('>');
}

struct LayoutData {
    const char* label;
    void (ReportBuilder::*table)();
    QString header, wierszHS, wierszHW, endFragment;
    int progressAtPW;
    QString wierszDO, wierszDM;
};

inline const LayoutData kStandard{"standard",         &ReportBuilder::TabelaOcenyStandard,
                                "OCENATABST.rtf",   "OCENATABWYH.rtf",
                                "OCENATABWYHW.rtf", "OCENATABEND.rtf",
                                82,                 "OCENATABWYDO.rtf",
                                "OCENATABWYDM.rtf"};
inline const LayoutData kTabular{"tabular",
                              &ReportBuilder::TabelaOcenyTablicowa,
                              "OCENATABLICASTAN.rtf",
                              "OCENATABLICAHS.rtf",
                              "OCENATABLICAHW.rtf",
                              "OCENATABLICAENDSTAN.rtf",
                              85,
                              "OCENATABLICADO.rtf",
                              "OCENATABLICADM.rtf"};

class AssessmentTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        n = testsupport::addNoiseWorkplaces(f);
        testsupport::selectScopeLine(f.dm(), n.orderNo, n.zakresHS);
        QDir().mkpath(f.folder.file(QStringLiteral("SZABLONY")));
        for (const LayoutData& u : {kStandard, kTabular}) {
            fragment(u.header, {"#" + u.header + " <STANOCENA>|<POMOCENA>"});
            fragment(u.wierszHS, {"#" + u.wierszHS + " " + row({}, QStringLiteral("HW"))});
            fragment(u.wierszHW, {"#" + u.wierszHW + " " + row(QStringLiteral("HW"), {})});
            fragment(u.endFragment, {"#" + u.endFragment + " <STANOCENA>"});
        }
        MainProgressBar = {{}, [this](int v) {
                                  dopiszNowe();
                                  zapis << QStringLiteral("bar %1").arg(v);
                              },
                              {}};
        nowyRaport();
    }
    // A report window opened on the data as they are now.
    void nowyRaport()
    {
        builder.reset();
        reportData = std::make_unique<report::ReportData>(f.dm());
        builder = std::make_unique<ReportBuilder>(f.dm().Database1, *reportData, progressAt);
    }
    void TearDown() override
    {
        MainProgressBar = {};
        TrybWordFont = 0;
    }

    void fragment(const QString& name, const QStringList& lines)
    {
        QFile rtfFile(f.folder.file(QStringLiteral("SZABLONY/") + name));
        ASSERT_TRUE(rtfFile.open(QIODevice::WriteOnly));
        rtfFile.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }

    // The lines one call writes, with the bar's moves among them.
    QStringList table(const LayoutData& u)
    {
        builder->Exit().clear();
        zapis.clear();
        zapisane = 0;
        ((*builder).*u.table)();
        dopiszNowe();
        return zapis;
    }
    void dopiszNowe()
    {
        for (; zapisane < builder->Exit().size(); ++zapisane)
            zapis << builder->Exit()[zapisane];
    }

    // A record of a workplace table set to these values.
    void ustaw(const char* table, int record, const QList<std::pair<QString, QVariant>>& values)
    {
        kit::db::Table t(f.dm().Database1, QLatin1String(table));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("NumerRec"), record));
        t.edit();
        for (const auto& [fieldName, val] : values)
            t.setValue(fieldName, val);
        t.post();
    }
    int add(const char* table, const QList<std::pair<QString, QVariant>>& values)
    {
        kit::db::Table t(f.dm().Database1, QLatin1String(table));
        t.open();
        t.append();
        for (const auto& [fieldName, val] : values)
            t.setValue(fieldName, val);
        testsupport::fillRequired(t);
        t.post();
        return t.fieldByName(QStringLiteral("NumerRec")).asInteger();
    }

    // Where the workplace whose header is line `header` stands among the table's workplaces:
    // its number from 0 and their count.
    static std::pair<int, int> place(const QStringList& outLines, const LayoutData& u, qsizetype header)
    {
        const QString h = "#" + u.header + " ";
        int before = 0, allQueries = 0;
        for (qsizetype k = 0; k < outLines.size(); ++k)
            if (outLines[k].startsWith(h)) {
                before += k < header;
                ++allQueries;
            }
        return {before, std::max(allQueries, 1)};
    }
    // The bar as the section at `position` of a workplace's own run from 25 to 90 starts: the table
    // gives each workplace an equal share of 25 to 90, in its order, and the sections theirs in it.
    static QString progress(int workplaceName, int workplaces, int position)
    {
        return QStringLiteral("bar %1").arg(25 + (65 * workplaceName + position - 25) / workplaces);
    }
    static QString progress(const QStringList& outLines, const LayoutData& u, qsizetype header, int position)
    {
        const auto [workplaceName, workplaces] = place(outLines, u, header);
        return progress(workplaceName, workplaces, position);
    }

    // The bar through the sections of workplace `workplaceName` of `workplaces` and before its end,
    // with the rows of the weekly noise and the two vibration sections where they come.
    static QStringList pasekSekcji(const LayoutData& u, int workplaceName, int workplaces,
                                   const QStringList& wierszeHW = {}, const QStringList& wierszeDO = {},
                                   const QStringList& wierszeDM = {})
    {
        const auto b = [&](int v) { return progress(workplaceName, workplaces, v); };
        QStringList p{b(30)};
        p << wierszeHW << b(35) << wierszeDO << b(40) << wierszeDM;
        for (int v : {45, 50, 55, 60, 65, 70, 75, 80, u.progressAtPW, 85, 90})
            p << b(v);
        return p;
    }

    testsupport::DataModuleFixture f;
    testsupport::NoiseWorkplaces n;
    kit::forms::ScriptedDialogs dialogs;
    report::ProgressRows progressAt;
    std::unique_ptr<report::ReportData> reportData;
    std::unique_ptr<ReportBuilder> builder;
    QStringList zapis;
    qsizetype zapisane = 0;
};

inline const QString kHala = QStringLiteral("Hala A, wydział obróbki");

}  // namespace testsupport
