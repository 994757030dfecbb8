// The test report of noise emitted to the environment against the plainest work producing a
// document of its size, side by side, on a program folder with the delivered database, its sample
// laboratory and the shipped fragments:
//   EmissionReport  the report of one description of 20 measurement points, each with 10 day and
//                   10 night records of 30 readings: the run (the descriptive sections, the
//                   equipment, the results table of every reading) and the file written
//   BareRtfWrite    the same reading rows made by plain replacement in the row fragments held in
//                   memory, padded to the report's size and written to a file
//                   (goal: EmissionReport at most 10 times this)
// Ten interleaved repetitions by default; the ratios are printed at the end as median and range.
#include "core/data_module.h"
#include "core/rtf_export.h"
#include "core/settings_file.h"
#include "kit/db/database.h"
#include "kit/forms/dialogs.h"
#include "report/emission_report.h"
#include "shell/sample_data.h"

#include "support/program_folder.h"
#include "side_by_side.h"
#include "window_bench.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kPoints = 20;
constexpr int kRecords = 10;  // a time of day
constexpr int kReadings = 30;

struct Place {
    testsupport::ProgramFolder folder;
    std::unique_ptr<DataModule> dm;
    kit::forms::ScriptedDialogs dialogs;  // nothing may wait for a person
    qint64 reportBytes = 0;
};

std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

QString readings(int record)
{
    QStringList pairs;
    for (int k = 0; k < kReadings; ++k)
        pairs << QStringLiteral("%1,%2/%3").arg(55 + (record + k) % 9).arg(k % 10).arg(30 + k % 4 * 15);
    return pairs.join(QStringLiteral("; "));
}

Place& setUp()
{
    auto& p = place();
    if (p)
        return *p;
    p = std::make_unique<Place>();
    p->dm = windowbench::connectDelivered(p->folder);
    const SampleData sample = FillSampleData(*p->dm);
    windowbench::copyFragments(QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY"), p->folder);
    DataModule& dm = *p->dm;
    kit::db::Database& db = dm.Database1;

    // A fresh order of the sample client with one HZ scope line and its description.
    dm.TKlient.locate(QStringLiteral("NumerRec"), sample.clientNo);
    dm.TZlecenie.append();
    dm.TZlecenie.setValue(QStringLiteral("SposobZgloszenia"), QStringLiteral("telefon"));
    dm.TZlecenie.setValue(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("9/2024"));
    dm.TZlecenie.setValue(QStringLiteral("DataPrzyjecia"), QDate(2024, 3, 1));
    dm.TZlecenie.post();
    dm.TZakresZlecenia.append();
    dm.TZakresZlecenia.setValue(QStringLiteral("NrMetody"), sample.methodByDomain.value(QStringLiteral("HZ")));
    dm.TZakresZlecenia.post();
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();

    kit::db::Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO HALSRZLEC (NrZleceniaZakr, DataBadan, DataObliczen, CharDzialalnosci, "
                              "SystemPracyZakladu, OpisTerenu) VALUES (:z, :d, :d, 'Zakład produkcyjny', "
                              "'Dwie zmiany', 'Teren płaski')"),
               {{QStringLiteral("z"), scope}, {QStringLiteral("d"), QDate(2024, 3, 12)}});
    const int description = db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM HALSRZLEC")).toInt();
    for (const char* source : {"Sprężarka", "Wentylator dachowy", "Chłodnia"})
        db.execute(QStringLiteral("INSERT INTO HALSRZRODLO (NrHalSrZlec, ZrudloHalasu, CzasPracy) VALUES (:o, :n, 'całą dobę')"),
                   {{QStringLiteral("o"), description}, {QStringLiteral("n"), QString::fromUtf8(source)}});
    for (int i = 0; i < kPoints; ++i) {
        db.execute(QStringLiteral("INSERT INTO HALSRPPOM (NrHalSrZlec, NumPunktuPom, OpisPunktu, WysokoscPunktu, WspN, WspE, "
                                  "Temp, Wilgotnosc, Cisnienie, Predkosc, Kierunek, TempNoc, WilgotnoscNoc, CisnienieNoc, "
                                  "PrednoscNoc, KierunekNoc, LAeqD, ULAeqD, LAeqN, ULAeqN) VALUES (:o, :n, 'Ogród', '4,0', "
                                  "'51N', '19E', '12,5', '61', '1012', '1,5', 'NW', '9,0', '74', '1013', '0,8', 'W', "
                                  "47.4, 1.4, 46.99, 2.08)"),
                   {{QStringLiteral("o"), description}, {QStringLiteral("n"), QStringLiteral("P%1").arg(i + 1)}});
        const int point = db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM HALSRPPOM")).toInt();
        for (const char* table : {"HALSRDWYNIKI", "HALSRNWYNIKI"})
            for (int r = 0; r < kRecords; ++r)
                db.execute(QStringLiteral("INSERT INTO %1 (NrHalPPom, ZrodloHalasu, CzasTp, LAK, LATlo, LAsr, LAsrTlo, "
                                          "LAek) VALUES (:p, :z, '480', :l, '44,2', 60.25, 44.2, 60.14)")
                               .arg(QLatin1String(table)),
                           {{QStringLiteral("p"), point},
                            {QStringLiteral("z"), QStringLiteral("Praca instalacji %1").arg(r + 1)},
                            {QStringLiteral("l"), readings(r)}});
    }
    tx.commit();
    // As the description window leaves them: the description, its sources and points open.
    for (const char* name : {"THalSrZlecenie", "THalSrZrodlo", "THalSrPunkt"})
        dm.DatasetNamed(QLatin1String(name)).open();
    dm.DatasetNamed(QStringLiteral("THalSrZlecenie")).locate(QStringLiteral("NumerRec"), description);
    TrybWordFont = 1;
    return *p;
}

QByteArray report(Place& p)
{
    report::EmissionReport builder(*p.dm);
    RtfDocument doc;
    doc.AddFragment(builder.Create());
    return doc.Bytes();
}

void EmissionReport(benchmark::State& state)
{
    Place& p = setUp();
    const QString path = p.folder.file(QStringLiteral("TEMP/emisja.rtf"));
    for (auto _ : state) {
        report::EmissionReport builder(*p.dm);
        RtfDocument doc;
        doc.AddFragment(builder.Create());
        doc.Zapisz(path);
    }
    p.reportBytes = QFile(path).size();
    state.counters["bytes"] = double(p.reportBytes);
}
BENCHMARK(EmissionReport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareRtfWrite(benchmark::State& state)
{
    Place& p = setUp();
    if (p.reportBytes == 0)  // its size comes from one report, made first when it runs first
        p.reportBytes = report(p).size();
    const auto fragment = [&p](const char* name) {
        return LoadRtfLines(p.folder.file(QStringLiteral("SZABLONY/") + QLatin1String(name))).join(QStringLiteral("\r\n"));
    };
    const QString opening = fragment("HSRTABWZRUDLO.rtf");
    const QString row = fragment("HSRTABWWYNIK.rtf");
    const QString path = p.folder.file(QStringLiteral("TEMP/bare.rtf"));
    for (auto _ : state) {
        QString text;
        for (int i = 0; i < kPoints; ++i)
            for (int r = 0; r < 2 * kRecords; ++r) {
                text += QString(opening)
                            .replace(QLatin1String("<ZRODLOD>"), QStringLiteral("Praca instalacji %1").arg(r + 1))
                            .replace(QLatin1String("<TPD>"), QStringLiteral("480"))
                            .replace(QLatin1String("<NR>"), QStringLiteral("1"))
                            .replace(QLatin1String("<LAKD>"), QStringLiteral("55,0"))
                            .replace(QLatin1String("<TOD>"), QStringLiteral("30"))
                            .replace(QLatin1String("<TLOID>"), QStringLiteral("44,2"))
                            .replace(QLatin1String("<LSRD>"), QString::number(60.25, 'f', 1))
                            .replace(QLatin1String("<LTD>"), QString::number(44.2, 'f', 1))
                            .replace(QLatin1String("<LED>"), QString::number(60.14, 'f', 1));
                text += QStringLiteral("\r\n");
                for (int k = 1; k < kReadings; ++k) {
                    text += QString(row)
                                .replace(QLatin1String("<NR>"), QString::number(k + 1))
                                .replace(QLatin1String("<LAKD>"), QStringLiteral("%1,%2").arg(55 + k % 9).arg(k % 10))
                                .replace(QLatin1String("<TOD>"), QString::number(30 + k % 4 * 15));
                    text += QStringLiteral("\r\n");
                }
            }
        QByteArray bytes = text.toLatin1();
        if (bytes.size() < p.reportBytes)
            bytes.append(QByteArray(p.reportBytes - bytes.size(), ' '));
        QSaveFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.commit();
    }
}
BENCHMARK(BareRtfWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    windowbench::prepareApplication();
    QApplication app(argc, argv);
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter);
    sidebyside::printRatios(reporter, {{"noise-emission report, 20 points of 10 day and 10 night records of 30 "
                                        "readings / bare RTF write",
                                        "EmissionReport", "BareRtfWrite", 10}});
    if (place()) {
        std::printf("report size: %lld bytes\n", static_cast<long long>(place()->reportBytes));
        if (place()->dialogs.unexpected() > 0)
            std::printf("unexpected prompts: %d\n", place()->dialogs.unexpected());
    }
    place().reset();  // the data module and its connection go before the application object
    return 0;
}
