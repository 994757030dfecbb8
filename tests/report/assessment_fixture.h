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
inline QString wiersz(const QString& przyrostek, const QString& obcy)
{
    QStringList p;
    for (const char* nazwa : kHS)
        p << QLatin1Char('<') + QLatin1String(nazwa) + przyrostek + QLatin1Char('>');
    return p.join(QLatin1Char('|')) + QStringLiteral(" <WSKAZNIKRUOCENA") + obcy + QLatin1Char('>');
}

struct LayoutData {
    const char* nazwa;
    void (ReportBuilder::*tabela)();
    QString naglowek, wierszHS, wierszHW, koniec;
    int postepPW;
    QString wierszDO, wierszDM;
};

inline const LayoutData kStandardowy{"standard",         &ReportBuilder::TabelaOcenyStandard,
                                "OCENATABST.rtf",   "OCENATABWYH.rtf",
                                "OCENATABWYHW.rtf", "OCENATABEND.rtf",
                                82,                 "OCENATABWYDO.rtf",
                                "OCENATABWYDM.rtf"};
inline const LayoutData kTablicowy{"tabular",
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
        testsupport::selectScopeLine(f.dm(), n.zlecenie, n.zakresHS);
        QDir().mkpath(f.folder.file(QStringLiteral("SZABLONY")));
        for (const LayoutData& u : {kStandardowy, kTablicowy}) {
            fragment(u.naglowek, {"#" + u.naglowek + " <STANOCENA>|<POMOCENA>"});
            fragment(u.wierszHS, {"#" + u.wierszHS + " " + wiersz({}, QStringLiteral("HW"))});
            fragment(u.wierszHW, {"#" + u.wierszHW + " " + wiersz(QStringLiteral("HW"), {})});
            fragment(u.koniec, {"#" + u.koniec + " <STANOCENA>"});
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
        dane = std::make_unique<report::ReportData>(f.dm());
        builder = std::make_unique<ReportBuilder>(f.dm().Database1, *dane, postep);
    }
    void TearDown() override
    {
        MainProgressBar = {};
        TrybWordFont = 0;
    }

    void fragment(const QString& name, const QStringList& lines)
    {
        QFile plik(f.folder.file(QStringLiteral("SZABLONY/") + name));
        ASSERT_TRUE(plik.open(QIODevice::WriteOnly));
        plik.write(lines.join(QStringLiteral("\r\n")).toUtf8());
    }

    // The lines one call writes, with the bar's moves among them.
    QStringList tabela(const LayoutData& u)
    {
        builder->Exit().clear();
        zapis.clear();
        zapisane = 0;
        ((*builder).*u.tabela)();
        dopiszNowe();
        return zapis;
    }
    void dopiszNowe()
    {
        for (; zapisane < builder->Exit().size(); ++zapisane)
            zapis << builder->Exit()[zapisane];
    }

    // A record of a workplace table set to these values.
    void ustaw(const char* tabela, int rekord, const QList<std::pair<QString, QVariant>>& wartosci)
    {
        kit::db::Table t(f.dm().Database1, QLatin1String(tabela));
        t.open();
        ASSERT_TRUE(t.locate(QStringLiteral("NumerRec"), rekord));
        t.edit();
        for (const auto& [pole, wartosc] : wartosci)
            t.setValue(pole, wartosc);
        t.post();
    }
    int dodaj(const char* tabela, const QList<std::pair<QString, QVariant>>& wartosci)
    {
        kit::db::Table t(f.dm().Database1, QLatin1String(tabela));
        t.open();
        t.append();
        for (const auto& [pole, wartosc] : wartosci)
            t.setValue(pole, wartosc);
        testsupport::fillRequired(t);
        t.post();
        return t.fieldByName(QStringLiteral("NumerRec")).asInteger();
    }

    // Where the workplace whose header is line `naglowek` stands among the table's workplaces:
    // its number from 0 and their count.
    static std::pair<int, int> miejsce(const QStringList& linie, const LayoutData& u, qsizetype naglowek)
    {
        const QString h = "#" + u.naglowek + " ";
        int przed = 0, wszystkie = 0;
        for (qsizetype k = 0; k < linie.size(); ++k)
            if (linie[k].startsWith(h)) {
                przed += k < naglowek;
                ++wszystkie;
            }
        return {przed, std::max(wszystkie, 1)};
    }
    // The bar as the section at `pozycja` of a workplace's own run from 25 to 90 starts: the table
    // gives each workplace an equal share of 25 to 90, in its order, and the sections theirs in it.
    static QString pasek(int stanowisko, int stanowiska, int pozycja)
    {
        return QStringLiteral("bar %1").arg(25 + (65 * stanowisko + pozycja - 25) / stanowiska);
    }
    static QString pasek(const QStringList& linie, const LayoutData& u, qsizetype naglowek, int pozycja)
    {
        const auto [stanowisko, stanowiska] = miejsce(linie, u, naglowek);
        return pasek(stanowisko, stanowiska, pozycja);
    }

    // The bar through the sections of workplace `stanowisko` of `stanowiska` and before its end,
    // with the rows of the weekly noise and the two vibration sections where they come.
    static QStringList pasekSekcji(const LayoutData& u, int stanowisko, int stanowiska, const QStringList& wierszeHW = {},
                                   const QStringList& wierszeDO = {}, const QStringList& wierszeDM = {})
    {
        const auto b = [&](int v) { return pasek(stanowisko, stanowiska, v); };
        QStringList p{b(30)};
        p << wierszeHW << b(35) << wierszeDO << b(40) << wierszeDM;
        for (int v : {45, 50, 55, 60, 65, 70, 75, 80, u.postepPW, 85, 90})
            p << b(v);
        return p;
    }

    testsupport::DataModuleFixture f;
    testsupport::NoiseWorkplaces n;
    kit::forms::ScriptedDialogs dialogs;
    report::ProgressRows postep;
    std::unique_ptr<report::ReportData> dane;
    std::unique_ptr<ReportBuilder> builder;
    QStringList zapis;
    qsizetype zapisane = 0;
};

inline const QString kHala = QStringLiteral("Hala A, wydział obróbki");

}  // namespace testsupport
