// The results tables of the test report against the plainest work producing the same document,
// side by side, on a program folder with the delivered database, its sample laboratory and the
// shipped fragments:
//   NoiseReport     "Utwórz sprawozdanie" of an order with one HS workplace of 200 tasks, each
//                   with a spectrum: the report data module, the run (the opening fragment, the
//                   results tables in the standard layout) and the file written
//   BareRtfWrite    the same task and spectrum rows made by plain replacement in fragments held in
//                   memory, padded to the report's size and written to a file
//                   (goal: NoiseReport at most 3 times this)
// Ten interleaved repetitions by default; the ratios are printed at the end as median and range.
#include "core/data_module.h"
#include "core/rtf_export.h"
#include "core/settings_file.h"
#include "kit/db/database.h"
#include "kit/forms/dialogs.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "shell/sample_data.h"

#include "support/program_folder.h"
#include "side_by_side.h"
#include "window_bench.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

namespace {

constexpr int kTasks = 200;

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
    for (const char* table : {"RaportOgolne", "RaportCialo", "RaportCialoB"})
        windowbench::setEverySwitch(db, table, false);

    // A fresh order of the sample client with one HS scope line and its one workplace.
    dm.TKlient.locate(QStringLiteral("NumerRec"), sample.clientNo);
    dm.TZlecenie.append();
    dm.TZlecenie.setValue(QStringLiteral("SposobZgloszenia"), QStringLiteral("telefon"));
    dm.TZlecenie.setValue(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("9/2024"));
    dm.TZlecenie.setValue(QStringLiteral("DataPrzyjecia"), QDate(2024, 3, 1));
    dm.TZlecenie.post();
    dm.TZakresZlecenia.append();
    dm.TZakresZlecenia.setValue(QStringLiteral("NrMetody"), sample.methodByDomain.value(QStringLiteral("HS")));
    dm.TZakresZlecenia.post();
    const int scope = dm.TZakresZlecenia.fieldByName(QStringLiteral("NumerRec")).asInteger();

    kit::db::Transaction tx(db);
    db.execute(QStringLiteral("INSERT INTO HALZLEC (NrZleceniaZakr, DataBadan, DataObliczen, MiejscePomiarow, Stanowisko, "
                              "OpisPomieszczenia, LEX8h, ULEX8h, KLEX8h, LMaks, ULMaks, KLMaks, LCPIK, ULCPIK, KLCPIK, Te) "
                              "VALUES (:z, :d, :d, 'Hala Łożysk', 'Szlifierz', 'Hala produkcyjna z suwnicą', 86.2, 1.4, "
                              "1.32, 110.5, 1.5, 0.59, 131.2, 2.0, 0.64, 480)"),
               {{QStringLiteral("z"), scope}, {QStringLiteral("d"), QDate(2024, 3, 12)}});
    const int workplace = db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM HALZLEC")).toInt();
    for (int j = 0; j < kTasks; ++j) {
        db.execute(QStringLiteral("INSERT INTO HALWYNIKI (NrHalZlec, OpisCzynnosci, CzasEksp, LAEQi, LAMaks, LCPIK, LAEQj, "
                                  "LEX8j, LMax, LPik) VALUES (:w, :o, '2,4', '85,1 86,3 84,9 85,6', '108,2', '129,4', :a, "
                                  ":b, 108.2, 129.4)"),
                   {{QStringLiteral("w"), workplace},
                    {QStringLiteral("o"), QStringLiteral("Szlifowanie wałków nr %1").arg(j + 1)},
                    {QStringLiteral("a"), 85.0 + j % 7 * 0.31},
                    {QStringLiteral("b"), 62.0 + j % 5 * 0.17}});
        const int task = db.scalar(QStringLiteral("SELECT MAX(NumerRec) FROM HALWYNIKI")).toInt();
        db.execute(QStringLiteral("INSERT INTO HALWYNWIDMO (NrHalWyniki, W31Hz, W63Hz, W125Hz, W250Hz, W500Hz, W1kHz, "
                                  "W2kHz, W4kHz, W8kHz, W16kHz) VALUES (:t, 61.2, 64.8, 70.1, 74.3, 78.9, 81.2, 80.4, "
                                  "77.7, 72.5, 66.1)"),
                   {{QStringLiteral("t"), task}});
    }
    tx.commit();
    TrybWordFont = 1;
    return *p;
}

void NoiseReport(benchmark::State& state)
{
    Place& p = setUp();
    const QString path = p.folder.file(QStringLiteral("TEMP/raport.rtf"));
    for (auto _ : state) {
        report::ReportData data(*p.dm);
        report::ProgressRows progress;
        report::ReportBuilder builder(p.dm->Database1, data, progress);
        RtfDocument doc;
        doc.AddFragment(builder.Create());
        doc.Zapisz(path);
    }
    p.reportBytes = QFile(path).size();
    state.counters["bytes"] = double(p.reportBytes);
}
BENCHMARK(NoiseReport)->Unit(benchmark::kMillisecond)->UseRealTime();

void BareRtfWrite(benchmark::State& state)
{
    Place& p = setUp();
    if (p.reportBytes == 0) {  // its size comes from one report, made first when it runs first
        report::ReportData data(*p.dm);
        report::ProgressRows progress;
        report::ReportBuilder builder(p.dm->Database1, data, progress);
        RtfDocument doc;
        doc.AddFragment(builder.Create());
        p.reportBytes = doc.Bytes().size();
    }
    const QString row = LoadRtfLines(p.folder.file(QStringLiteral("SZABLONY/HALASTABWY.rtf"))).join(QStringLiteral("\r\n"));
    const QString band =
        LoadRtfLines(p.folder.file(QStringLiteral("SZABLONY/HALASTABWIDMOWY.rtf"))).join(QStringLiteral("\r\n"));
    const QString path = p.folder.file(QStringLiteral("TEMP/bare.rtf"));
    const char* bands[] = {"<WI31>", "<WI63>", "<WI125>", "<WI250>", "<WI500>",
                           "<WI1K>", "<WI2K>",  "<WI4K>",  "<WI8K>",  "<WI16K>"};
    for (auto _ : state) {
        QString text;
        for (int j = 0; j < kTasks; ++j) {
            const QString ordinal = QString::number(j + 1);
            text += QString(row)
                        .replace(QLatin1String("<LP>"), ordinal)
                        .replace(QLatin1String("<CZYNNOSCH>"),
                                 QStringLiteral("Szlifowanie wa{\\f16 \\'b3}k{\\f16 \\'f3}w nr ") + ordinal)
                        .replace(QLatin1String("<CZASZH>"), QStringLiteral("2,4"))
                        .replace(QLatin1String("<WRH>"), QString::number(85.0 + j % 7 * 0.31, 'f', 1))
                        .replace(QLatin1String("<WMH>"), QString::number(108.2, 'f', 1))
                        .replace(QLatin1String("<WPH>"), QString::number(129.4, 'f', 1))
                        .replace(QLatin1String("<WUDH>"), QString::number(62.0 + j % 5 * 0.17, 'f', 1));
            text += QStringLiteral("\r\n");
        }
        for (int j = 0; j < kTasks; ++j) {
            QString b = QString(band).replace(QLatin1String("<LPDO>"), QString::number(j + 1));
            for (int k = 0; k < 10; ++k)
                b.replace(QLatin1String(bands[k]), QString::number(61.2 + k, 'f', 1));
            text += b + QStringLiteral("\r\n");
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
    sidebyside::printRatios(reporter,
                            {{"report of one HS workplace, 200 tasks with spectra / bare RTF write", "NoiseReport",
                              "BareRtfWrite", 3}});
    if (place()) {
        std::printf("report size: %lld bytes\n", static_cast<long long>(place()->reportBytes));
        if (place()->dialogs.unexpected() > 0)
            std::printf("unexpected prompts: %d\n", place()->dialogs.unexpected());
    }
    place().reset();  // the data module and its connection go before the application object
    return 0;
}
