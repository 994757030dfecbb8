// The band report engine on a 20-page protocol-like printout (a workplace per band, with a
// wrapped description, numbers, a date and a page footer "Strona x z y"):
//   Prepare/List        laying the pages out from records in memory
//   Prepare/Dataset     the same from a SQLite table through the dataset layer
//   PaintPdf            painting the prepared pages to a PDF file
//   PrintPdf            both: laying out and painting, as a print does
//   PlainPainterPdf     the bare peer: QPainter drawing the same items to a PDF file, laid out by
//                       hand (fixed band heights, the description's wrapped height measured)
// The pairs run interleaved and repeated; the ratios are printed as median and range at the end.
#include "kit/db/database.h"
#include "kit/db/dataset.h"
#include "kit/print/dataset_source.h"
#include "kit/print/printing.h"
#include "kit/print/record_source.h"
#include "kit/print/report.h"
#include "kit/text/numbers.h"
#include "side_by_side.h"
#include "support/pdf_pages.h"

#include <QApplication>
#include <QPrinter>
#include <QTemporaryDir>
#include <QFontMetricsF>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kit::print;

namespace {

// Both printouts take their records from this count, so a change alters the pages on either side
// of the ratios alike.
constexpr int workplaces = 138;  // 20 A4 pages

const QString description = QStringLiteral(
    "Hala produkcyjna z dwiema liniami montażowymi, oświetlenie dzienne przez świetliki dachowe, "
    "posadzka betonowa, ściany murowane, wentylacja mechaniczna nawiewno-wywiewna, hałas od pras.");

// The values stand in the order Stanowisko, Opis, LEX8h, DataBadan. ListReport names its columns
// in that order and the dataset and QPainter benchmarks read row[0] to row[3] by position, so the
// order must change in all of them together.
ListSource::Records records()
{
    ListSource::Records rows;
    // The level runs from 80.0 to 85.92 and starts again after 17 records: record 17 gives 80.0,
    // record 18 gives 80.37.
    for (int i = 1; i <= workplaces; ++i)
        rows.push_back({QStringLiteral("Stanowisko ślusarza nr %1").arg(i), description, 80.0 + i % 17 * 0.37,
                        QDate(2024, 1, 1).addDays(i)});
    return rows;
}

// The report is only described here; nothing is laid out until prepare() is called. It is given
// the address of the source, so the source has to outlive the report.
void layOut(Report& r, RecordSource& source)
{
    // The side margins of 20 and 10 mm leave 180 mm of the 210 mm of A4, the width the title
    // labels and the band's closing line span. BM_PlainPainterPdf repeats these measures as its
    // own constants, and the two must stay equal for the comparison to hold.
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
    // The 26 mm are the height before the description stretches; the peer uses the same figure as
    // its minimum.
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
    // Declared before the report so that it exists when layOut passes its address on, and is
    // destroyed after the report.
    ListSource source{{"Stanowisko", "Opis", "LEX8h", "DataBadan"}, records()};
    Report report;
    ListReport() { layOut(report, source); }
};

void BM_PrepareList(benchmark::State& state)
{
    // The records and the band layout are made outside the clock; the loop times prepare() alone,
    // repeated on one report.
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
    // Declared first, so the folder is removed only after the table and the database in it are
    // gone.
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
    // One transaction holds all the inserts, which spares SQLite a commit to disk for each record.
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

// The caller owns the printer and makes a new one for each iteration, so creating it and closing
// its file count as part of the measured painting.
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
    // Prepared once before the loop, so that the pages already exist and only painting them is
    // timed.
    r.prepare();
    QTemporaryDir dir;
    for (auto _ : state) {
        auto printer = pdfPrinter(dir.filePath("pasma.pdf"));
        benchmark::DoNotOptimize(printPages(*printer, r.pages(), {}));
    }
    state.counters["pages"] = r.pageCount();
}
BENCHMARK(BM_PaintPdf)->Name("PaintPdf")->Unit(benchmark::kMillisecond);

void BM_PrintPdf(benchmark::State& state)
{
    ListReport list;
    Report& r = list.report;
    QTemporaryDir dir;
    for (auto _ : state) {
        // Inside the loop, unlike in BM_PaintPdf, so the time covers the layout as well as the
        // painting.
        r.prepare();
        auto printer = pdfPrinter(dir.filePath("druk.pdf"));
        benchmark::DoNotOptimize(printPages(*printer, r.pages(), {}));
    }
    state.counters["pages"] = r.pageCount();
}
BENCHMARK(BM_PrintPdf)->Name("PrintPdf")->Unit(benchmark::kMillisecond);

// The same items drawn with QPainter alone: title, a band a workplace (labels, values, the
// subscript, the wrapped description, side frame and closing line), the page footer with
// "Strona x z y" (the pages counted in a first pass over the heights).
void BM_PlainPainterPdf(benchmark::State& state)
{
    const ListSource::Records rows = records();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        auto printer = pdfPrinter(dir.filePath("painter.pdf"));
        // Without margins the painter's origin is the corner of the paper, so the 20 and 15 mm
        // offsets below are measured from the paper's edge. This is set before the painter starts
        // the first page.
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        QPainter p(printer.get());
        // Dots per millimetre: at 1200 dots per inch it is about 47.2, so the left edge at 20 mm
        // falls near dot 945. All measures below are kept in millimetres and converted by at().
        const double dpm = printer->resolution() / 25.4;
        auto at = [dpm](double x, double y, double w, double h) { return QRectF(x * dpm, y * dpm, w * dpm, h * dpm); };
        const double left = 20, top = 15, width = 180, bottom = 297 - 15, footerHeight = 10, titleHeight = 14;
        QFont font("Calibri", 11), bold("Calibri", 12), small("Calibri", 8);
        bold.setBold(true);
        p.setFont(font);
        // Measured for the printer and not the screen, so that the text wraps in the measurement
        // as it does when drawn.
        const QFontMetricsF fm(font, printer.get());
        std::vector<double> heights;
        for (const auto& row : rows) {
            const double memo = fm.boundingRect(at(0, 0, 170, 1000), Qt::TextWordWrap, row[1].toString()).height() / dpm;
            // The description starts 19 mm down the band and has 2 mm below it: a text 12 mm high
            // makes a band of 33 mm, one of 5 mm stays at the minimum of 26. The width of 170 mm
            // used to measure must match the one used to draw.
            heights.push_back(std::max(26.0, 19 + memo + 2));
        }
        // Walks the bands down the pages and reports each band's position and each page's end,
        // without drawing anything itself. Both passes go through it, so the counted pages and the
        // drawn ones cannot differ. The title's 14 mm are taken from the first page only.
        auto paginate = [&](auto&& onBand, auto&& onPageEnd) {
            double y = top + titleHeight;
            int page = 1;
            for (size_t i = 0; i < rows.size(); ++i) {
                // A band has to end above the footer, at 272 mm at the latest. One starting at 250
                // mm with a height of 26 would reach 276, so the page is closed first and the band
                // starts the next page at 15 mm.
                if (y + heights[i] > bottom - footerHeight) {
                    onPageEnd(page++);
                    y = top;
                }
                onBand(i, y);
                y += heights[i];
            }
            onPageEnd(page);
        };
        int total = 0;
        // The first pass draws nothing and keeps the last page number, which the footer of the
        // first page already needs.
        paginate([](size_t, double) {}, [&](int page) { total = page; });
        p.setFont(bold);
        p.drawText(at(left, top, width, 6), Qt::AlignHCenter, QStringLiteral("PROTOKÓŁ Z POMIARÓW"));
        p.setFont(font);
        p.drawText(at(left, top + 7, width, 6), Qt::AlignLeft, QStringLiteral("wyznaczanie ekspozycji zawodowej na hałas"));
        paginate(
            [&](size_t i, double y) {
                const auto& row = rows[i];
                const double h = heights[i];
                p.drawLine(at(left, y, 0, h).topLeft(), at(left, y, 0, h).bottomLeft());
                p.drawLine(at(left + width, y, 0, h).topLeft(), at(left + width, y, 0, h).bottomLeft());
                p.drawText(at(left + 2, y + 1, 40, 5), QStringLiteral("Stanowisko:"));
                p.drawText(at(left + 42, y + 1, 130, 5), row[0].toString());
                p.drawText(at(left + 2, y + 7, 40, 5), QStringLiteral("Data badań:"));
                p.drawText(at(left + 42, y + 7, 40, 5), kit::text::formatDate(row[3].toDate()));
                p.drawText(at(left + 90, y + 7, 40, 5), QStringLiteral("L"));
                p.setFont(small);
                p.drawText(at(left + 94, y + 8, 20, 5), QStringLiteral("EX,8h"));
                // The font is put back because the rest of the band, the next bands and the footer
                // are drawn with whatever font is set.
                p.setFont(font);
                p.drawText(at(left + 120, y + 7, 30, 5), kit::text::formatFixed(row[2].toDouble(), 1));
                p.drawText(at(left + 2, y + 13, 60, 5), QStringLiteral("Opis pomieszczenia, obszaru:"));
                p.drawText(at(left + 2, y + 19, 170, h - 19), Qt::TextWordWrap, row[1].toString());
                p.drawLine(at(left, y + h - 1, width, 0).topLeft(), at(left, y + h - 1, width, 0).topRight());
            },
            [&](int page) {
                const double y = bottom - footerHeight;
                p.drawLine(at(left, y, width, 0).topLeft(), at(left, y, width, 0).topRight());
                p.drawText(at(left, y + 2, 60, 5), QStringLiteral("Nr zlecenia: 12/2024"));
                p.drawText(at(left + 120, y + 2, 60, 5), Qt::AlignRight, QStringLiteral("Strona %1 z %2").arg(page).arg(total));
                // No new page after the last one, or the file would end with an empty sheet.
                if (page < total)
                    printer->newPage();
            });
        p.end();
        pages = total;
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PlainPainterPdf)->Name("PlainPainterPdf")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    // A platform chosen by the user is kept. The variable is read when QApplication is
    // constructed, so it must be set before that.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    sidebyside::Reporter reporter;
    sidebyside::run(argc, argv, reporter);
    // The names must be those given with Name() at the registrations. Both pairs share one peer,
    // which lays out and paints, so the second ratio compares painting alone with the peer's whole
    // work.
    sidebyside::printRatios(reporter, {{"printing: laying out and painting", "PrintPdf", "PlainPainterPdf", 0},
                                       {"printing: painting the prepared pages", "PaintPdf", "PlainPainterPdf", 0}});
    return 0;
}
