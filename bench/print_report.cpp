// The band report engine on a 20-page protocol-like printout (a workplace per band, with a
// wrapped description, numbers, a date and a page footer "Strona x z y"):
//   Prepare/List        laying the pages out from records in memory
//   Prepare/Dataset     the same from a SQLite table through the dataset layer
//   PaintPdf            painting the prepared pages to a PDF file
//   TextDocumentPdf     QTextDocument printing a table of the same content to a PDF file
#include "kit/db/database.h"
#include "kit/db/dataset.h"
#include "kit/print/dataset_source.h"
#include "kit/print/printing.h"
#include "kit/print/record_source.h"
#include "kit/print/report.h"
#include "kit/text/numbers.h"
#include "support/pdf_pages.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kit::print;

namespace {

constexpr int workplaces = 138;  // 20 A4 pages

const QString opis = QStringLiteral(
    "Hala produkcyjna z dwiema liniami montażowymi, oświetlenie dzienne przez świetliki dachowe, "
    "posadzka betonowa, ściany murowane, wentylacja mechaniczna nawiewno-wywiewna, hałas od pras.");

ListSource::Records records()
{
    ListSource::Records rows;
    for (int i = 1; i <= workplaces; ++i)
        rows.push_back({QStringLiteral("Stanowisko ślusarza nr %1").arg(i), opis, 80.0 + i % 17 * 0.37,
                        QDate(2024, 1, 1).addDays(i)});
    return rows;
}

void layOut(Report& r, RecordSource& source)
{
    r.page = PageSetup::a4(Orientation::Portrait, {20, 15, 10, 15});
    r.font = QFont("Calibri", 11);
    r.reportTitle = "Protokół z badań hałasu";
    Band& title = r.band(BandType::Title, mm(14));
    QFont bold("Calibri", 12);
    bold.setBold(true);
    title.addLabel(mmRect(0, 0, 180, 6), "PROTOKÓŁ Z POMIARÓW").setFont(bold).setAlignment(Qt::AlignHCenter);
    title.addLabel(mmRect(0, 7, 180, 6), "wyznaczanie ekspozycji zawodowej na hałas");
    Band& footer = r.band(BandType::PageFooter, mm(10));
    footer.frame.top = true;
    footer.addLabel(mmRect(0, 2, 60, 5), "Nr zlecenia: 12/2024");
    footer.addSystem(mmRect(120, 2, 60, 5), SystemKind::PageOfPages, "Strona ").setAlignment(Qt::AlignRight);
    DataBand& d = r.detail(&source, mm(26));
    d.frame = Frame::sides();
    d.addLabel(mmRect(2, 1, 40, 5), "Stanowisko:");
    d.addField(mmRect(42, 1, 130, 5), "Stanowisko");
    d.addLabel(mmRect(2, 7, 40, 5), "Data badań:");
    d.addField(mmRect(42, 7, 40, 5), "DataBadan").setFormat(FieldFormat::date());
    d.addLabel(mmRect(90, 7, 40, 5), "L");
    d.addScripted(mmRect(94, 8, 20, 5), u"_{EX,8h}");
    d.addField(mmRect(120, 7, 30, 5), "LEX8h").setFormat(FieldFormat::fixed(1));
    d.addLabel(mmRect(2, 13, 60, 5), "Opis pomieszczenia, obszaru:");
    d.addField(mmRect(2, 19, 170, 5), "Opis").setStretch();
    d.addHorizontalLine(0, mm(25), mm(180));
}

// The printout over records in memory.
struct ListReport {
    ListSource source{{"Stanowisko", "Opis", "LEX8h", "DataBadan"}, records()};
    Report report;
    ListReport() { layOut(report, source); }
};

void BM_PrepareList(benchmark::State& state)
{
    ListReport list;
    Report& r = list.report;
    for (auto _ : state)
        benchmark::DoNotOptimize(r.prepare().size());
    state.counters["pages"] = r.pageCount();
}
BENCHMARK(BM_PrepareList)->Name("Prepare/List")->Unit(benchmark::kMillisecond);

void BM_PrepareDataset(benchmark::State& state)
{
    namespace db = kit::db;
    QTemporaryDir dir;
    const db::Schema schema{1, {db::TableDef{"HALZLEC",
                                             {db::autoInc("NumerRec"), db::text("Stanowisko", 64), db::memo("Opis"),
                                              db::number("LEX8h"), db::date("DataBadan")},
                                             {}}}};
    db::Database::create(db::Connection::sqlite(dir.path()), schema);
    db::Database database(schema, "bench-print");
    database.open(db::Connection::sqlite(dir.path()));
    db::Table table(database, "HALZLEC");
    table.open();
    database.begin();
    for (const auto& row : records()) {
        table.append();
        table.fieldByName("Stanowisko").setValue(row[0]);
        table.fieldByName("Opis").setValue(row[1]);
        table.fieldByName("LEX8h").setValue(row[2]);
        table.fieldByName("DataBadan").setValue(row[3]);
        table.post();
    }
    database.commit();
    DatasetSource source(table);
    Report r;
    layOut(r, source);
    for (auto _ : state)
        benchmark::DoNotOptimize(r.prepare().size());
    state.counters["pages"] = r.pageCount();
}
BENCHMARK(BM_PrepareDataset)->Name("Prepare/Dataset")->Unit(benchmark::kMillisecond);

std::unique_ptr<QPrinter> pdfPrinter(const QString& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    return printer;
}

void BM_PaintPdf(benchmark::State& state)
{
    ListReport list;
    Report& r = list.report;
    r.prepare();
    QTemporaryDir dir;
    for (auto _ : state) {
        auto printer = pdfPrinter(dir.filePath("pasma.pdf"));
        benchmark::DoNotOptimize(printPages(*printer, r.pages(), {}));
    }
    state.counters["pages"] = r.pageCount();
}
BENCHMARK(BM_PaintPdf)->Name("PaintPdf")->Unit(benchmark::kMillisecond);

void BM_TextDocumentPdf(benchmark::State& state)
{
    QString html = QStringLiteral("<h3 align=center>PROTOKÓŁ Z POMIARÓW</h3><p>wyznaczanie ekspozycji zawodowej na "
                                  "hałas</p><table border=1 cellspacing=0 cellpadding=2 width=100%>");
    for (const auto& row : records())
        html += QStringLiteral("<tr><td>Stanowisko:</td><td>%1</td></tr><tr><td>Data badań:</td><td>%2</td>"
                               "<td>L<sub>EX,8h</sub></td><td>%3</td></tr><tr><td colspan=4>Opis pomieszczenia, "
                               "obszaru:<br>%4</td></tr>")
                    .arg(row[0].toString(), kit::text::formatDate(row[3].toDate()),
                         kit::text::formatFixed(row[2].toDouble(), 1), row[1].toString());
    html += QStringLiteral("</table>");
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        QTextDocument doc;
        doc.setDefaultFont(QFont("Calibri", 11));
        doc.setHtml(html);
        auto printer = pdfPrinter(dir.filePath("tekst.pdf"));
        doc.print(printer.get());
    }
    pages = printtest::pdfPageCount(dir.filePath("tekst.pdf"));
    state.counters["pages"] = pages;
}
BENCHMARK(BM_TextDocumentPdf)->Name("TextDocumentPdf")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
