// The test report of a whole order against a bare write of the same bytes, side by side, on a
// program folder with the delivered database, its sample laboratory and the shipped fragments,
// every part of the report switched on:
//   OrderReport/W   "Utwórz sprawozdanie" of an order with a scope line of each of the 19 domains
//                   and W distinctly named workplaces under each (W = 5, 50, 200): the report
//                   data module, the run and the file written
//   BareWrite/W     the same number of workplace rows made by plain replacement in fragments held
//                   in memory (a results row, and an assessment header, row and end), padded to
//                   the report's size and written to a file
// Goals: OrderReport at most 5 times its peer at 200, and its ratio at 200 at most 1.15 times
// its ratio at 50. SQLite, or PostgreSQL with VESKARIN_BENCH_ENGINE=postgres (and PGSERVICEFILE
// set). Ten interleaved repetitions by default; the ratios are printed at the end.
#include "core/data_module.h"
#include "core/domain_datasets.h"
#include "core/rtf_export.h"
#include "core/settings_file.h"
#include "kit/db/database.h"
#include "kit/forms/dialogs.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "shell/delivered_database.h"
#include "shell/program_modules.h"
#include "shell/sample_data.h"

#include "support/program_folder.h"
#include "side_by_side.h"
#include "window_bench.h"

#include <QApplication>
#include <QFile>
#include <QSaveFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>

namespace {

const int kSizes[] = {5, 50, 200};

struct Place {
    testsupport::ProgramFolder folder;
    std::unique_ptr<DataModule> dm;
    kit::forms::ScriptedDialogs dialogs;  // nothing may wait for a person
    std::map<int, int> orders;            // workplaces per domain -> the order
    std::map<int, qint64> reportBytes;
};

std::unique_ptr<Place>& place()
{
    static std::unique_ptr<Place> p;
    return p;
}

// An order of the sample client with a line of every domain and `workplaces` records under each,
// named for their domain and number.
int addOrder(DataModule& dm, const SampleData& sample, int workplaces)
{
    dm.TKlient.locate(QStringLiteral("NumerRec"), sample.clientNo);
    dm.TZlecenie.append();
    dm.TZlecenie.setValue(QStringLiteral("SposobZgloszenia"), QStringLiteral("telefon"));
    dm.TZlecenie.setValue(QStringLiteral("NumerEwidencyjnyZlecania"), QStringLiteral("%1/2024").arg(workplaces));
    dm.TZlecenie.setValue(QStringLiteral("DataPrzyjecia"), QDate(2024, 3, 1));
    dm.TZlecenie.post();
    const int order = dm.TZlecenie.fieldByName(QStringLiteral("NumerRec")).asInteger();
    for (const DomainDatasetGroup& domain : DomainDatasets()) {
        dm.TZakresZlecenia.append();
        dm.TZakresZlecenia.setValue(QStringLiteral("NrMetody"), sample.methodByDomain.value(domain.Code));
        dm.TZakresZlecenia.post();
        kit::db::Table* t = dm.FirstLevel(domain.Code);
        if (!t->isOpen())
            t->open();
        kit::db::Transaction tx(dm.Database1);
        for (int i = 1; i <= workplaces; ++i) {
            t->append();
            if (kit::db::Field* f = t->findField(QStringLiteral("Stanowisko")))
                f->setValue(QStringLiteral("Stanowisko %1 nr %2").arg(domain.Code).arg(i));
            if (kit::db::Field* f = t->findField(QStringLiteral("MiejscePomiarow")))
                f->setValue(QStringLiteral("Hala %1").arg(i % 7 + 1));
            FillRequired(*t);
            t->post();
        }
        tx.commit();
    }
    return order;
}

Place& setUp()
{
    auto& p = place();
    if (p)
        return *p;
    p = std::make_unique<Place>();
    p->dm = windowbench::onPostgres() ? windowbench::connectPostgres(QStringLiteral("bench_order_report"))
                         : windowbench::connectDelivered(p->folder);
    const SampleData sample = FillSampleData(*p->dm);
    // The shipped fragments and the method sections the build generates beside the program.
    for (const QString& from : {QStringLiteral(VESKARIN_SOURCE_DIR "/resources/SZABLONY"),
                                QCoreApplication::applicationDirPath() + QStringLiteral("/SZABLONY")})
        windowbench::copyFragments(from, p->folder);
    kit::db::Database& db = p->dm->Database1;
    for (const char* table : {"RaportOgolne", "RaportCialo", "RaportMetody"})
        windowbench::setEverySwitch(db, table, true, "Proste");  // the whole report, not the simple table
    for (int w : kSizes)
        p->orders[w] = addOrder(*p->dm, sample, w);
    TrybWordFont = 1;
    return *p;
}

QByteArray report(Place& p, int workplaces)
{
    p.dm->TZlecenie.locate(QStringLiteral("NumerRec"), p.orders.at(workplaces));
    report::ReportData data(*p.dm);
    report::ProgressRows progress;
    report::ReportBuilder builder(p.dm->Database1, data, progress);
    RtfDocument doc;
    doc.AddFragment(builder.Create());
    return doc.Bytes();
}

void OrderReport(benchmark::State& state)
{
    Place& p = setUp();
    const int w = int(state.range(0));
    const QString path = p.folder.file(QStringLiteral("TEMP/raport.rtf"));
    for (auto _ : state) {
        state.PauseTiming();
        p.dm->TZlecenie.locate(QStringLiteral("NumerRec"), p.orders.at(w));
        state.ResumeTiming();
        report::ReportData data(*p.dm);
        report::ProgressRows progress;
        report::ReportBuilder builder(p.dm->Database1, data, progress);
        RtfDocument doc;
        doc.AddFragment(builder.Create());
        doc.Zapisz(path);
    }
    p.reportBytes[w] = QFile(path).size();
    state.counters["bytes"] = double(p.reportBytes[w]);
}
BENCHMARK(OrderReport)->Arg(5)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

QString fragment(const Place& p, const char* name)
{
    return LoadRtfLines(p.folder.file(QStringLiteral("SZABLONY/") + QLatin1String(name))).join(QStringLiteral("\r\n"));
}

void BareWrite(benchmark::State& state)
{
    Place& p = setUp();
    const int w = int(state.range(0));
    if (!p.reportBytes.count(w))  // its size comes from one report, made first when it runs first
        p.reportBytes[w] = report(p, w).size();
    const QString row = fragment(p, "HALASTABWY.rtf");
    const QString header = fragment(p, "OCENATABST.rtf");
    const QString assessed = fragment(p, "OCENATABWYH.rtf");
    const QString end = fragment(p, "OCENATABEND.rtf");
    const QString path = p.folder.file(QStringLiteral("TEMP/bare.rtf"));
    const int domains = int(DomainDatasets().size());
    for (auto _ : state) {
        QString text;
        for (int d = 0; d < domains; ++d)
            for (int i = 1; i <= w; ++i) {
                const QString name = QStringLiteral("Stanowisko %1 nr %2").arg(d).arg(i);
                const QString place = QStringLiteral("Hala %1").arg(i % 7 + 1);
                text += QString(row)
                            .replace(QLatin1String("<LP>"), QString::number(i))
                            .replace(QLatin1String("<CZYNNOSCH>"), name)
                            .replace(QLatin1String("<WRH>"), QStringLiteral("---"))
                            .replace(QLatin1String("<WMH>"), QStringLiteral("---"))
                            .replace(QLatin1String("<WPH>"), QStringLiteral("---"));
                text += QString(header).replace(QLatin1String("<STANOCENA>"), name).replace(QLatin1String("<POMOCENA>"), place);
                text += QString(assessed)
                            .replace(QLatin1String("<WSKAZNIKRUOCENA>"), QStringLiteral("---"))
                            .replace(QLatin1String("<NIEPEWNOSCRUAOCENA>"), QStringLiteral("---"))
                            .replace(QLatin1String("<KROTNOSCRUOCENA>"), QStringLiteral("---"));
                text += end + QStringLiteral("\r\n");
            }
        QByteArray bytes = text.toLatin1();
        if (bytes.size() < p.reportBytes[w])
            bytes.append(QByteArray(p.reportBytes[w] - bytes.size(), ' '));
        QSaveFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        f.commit();
    }
}
BENCHMARK(BareWrite)->Arg(5)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    windowbench::prepareApplication();
    QApplication app(argc, argv);
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter);
    const char* engine = windowbench::onPostgres() ? "PostgreSQL" : "SQLite";
    std::printf("\n%s\n", engine);
    sidebyside::printRatios(reporter, {{"whole order, 5 workplaces a domain / bare write", "OrderReport/5", "BareWrite/5", 0},
                                       {"whole order, 50 workplaces a domain / bare write", "OrderReport/50", "BareWrite/50", 0},
                                       {"whole order, 200 workplaces a domain / bare write", "OrderReport/200",
                                        "BareWrite/200", 5}});
    const std::vector<double> at50 = reporter.ratios("OrderReport/50", "BareWrite/50");
    const std::vector<double> at200 = reporter.ratios("OrderReport/200", "BareWrite/200");
    if (!at50.empty() && !at200.empty()) {
        const double growth = sidebyside::Reporter::middle(at200) / sidebyside::Reporter::middle(at50);
        std::printf("ratio at 200 / ratio at 50: %.2f (goal: at most 1.15, %s)\n", growth, growth <= 1.15 ? "within" : "OVER");
    }
    if (place()) {
        for (const auto& [w, bytes] : place()->reportBytes)
            std::printf("report size at %d workplaces a domain: %lld bytes\n", w, static_cast<long long>(bytes));
        if (place()->dialogs.unexpected() > 0)
            std::printf("unexpected prompts: %d\n", place()->dialogs.unexpected());
    }
    place().reset();  // the data module and its connection go before the application object
    return 0;
}
