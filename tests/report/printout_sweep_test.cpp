// Every protocol and card of every domain printed from workplaces of long, realistic values with
// several rows each: no word or number is cut in two, no heading or caption stands alone at the
// foot of a page, and a table that runs on to the next page has its column titles over it. The
// test reports of the thermal domains and the noise-emission report, opened in a real word
// processor, read every signed number whole.
#include "core/action_registry.h"
#include "core/data_module.h"
#include "core/print_preview.h"
#include "domains/domain_descriptor.h"
#include "domains/domain_registry.h"
#include "kit/db/dataset.h"
#include "kit/forms/dialogs.h"
#include "kit/print/report.h"
#include "kit/text/numbers.h"
#include "report/emission_report.h"
#include "report/report_builder.h"
#include "report/report_data.h"
#include "report/report_window.h"
#include "report/whole_report.h"
#include "shell/program_modules.h"
#include "support/fixture_lab.h"
#include "support/modal_driver.h"
#include "support/word_processor.h"

#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using kit::print::Band;
using kit::print::DataBand;
using kit::print::Page;
using kit::print::PageItemKind;

namespace {

const QString kText = QStringLiteral(
    "Szlifowanie i gratowanie odlewów żeliwnych szlifierką kątową przy stanowisku nr 12 w hali obróbki "
    "mechanicznej, z przerwami na transport detali wózkiem podnośnikowym i kontrolę jakości wyrobów gotowych");
// A list of readings as a technician types it, signs and all.
const QString kReadings = QStringLiteral("-20,0 -20,4 -19,8 0,004 -21,35");
const double kNumbers[] = {0.004, -20.4, 1234.5678, 23.2039974062382, -0.35, 85.25};

// The longest start of `text` that ends at a word and fits `size` characters (0: no limit).
QString fitting(const QString& text, int size)
{
    if (size <= 0 || text.size() <= size)
        return text;
    const qsizetype space = text.left(size + 1).lastIndexOf(QLatin1Char(' '));
    return space > 0 ? text.left(space) : text.left(size);
}

// Every record of `d` given long texts, signed readings and numbers of many digits in the fields
// a user types or "Oblicz" writes; keys, links and flags keep what they hold.
void fillLong(kit::db::Dataset& d)
{
    static const QRegularExpression numeric(QStringLiteral("^[-0-9 ,;.]+$"));
    for (d.first(); !d.eof(); d.next()) {
        try {
            d.edit();
            int n = 0;
            for (kit::db::Field* f : d.fields()) {
                const QString name = f->name();
                if (f->isReadOnly() || f->isLookup() || name == QLatin1String("NumerRec") ||
                    name.startsWith(QLatin1String("Nr")))
                    continue;
                if (f->type() == kit::db::FieldType::Float) {
                    f->setValue(kNumbers[n++ % std::size(kNumbers)]);
                } else if (f->type() == kit::db::FieldType::Text || f->type() == kit::db::FieldType::Memo) {
                    static const QRegularExpression thermalList(QStringLiteral("^(Ta|Tg|RH|Va|Tnw)[GBK]$"));
                    const bool readings =
                        numeric.match(f->asString()).hasMatch() || thermalList.match(name).hasMatch();
                    const QString value = fitting(readings ? kReadings : kText, f->def().size);
                    if (!readings || value == kReadings)
                        f->setValue(value);
                }
            }
            d.post();
        } catch (...) {
            d.cancel();
        }
    }
}

// What a printout's bands were designed with: every word of their labels, and the texts of the
// bands that keep with the next (headings and captions).
struct Designed {
    QSet<QString> words;
    QSet<QString> headings;
};

void collect(Band& b, Designed& out)
{
    for (const auto& item : b.items()) {
        QString text = item->text;
        for (const auto& run : item->runs)
            text += run.text;
        for (const QString& w : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            out.words.insert(w);
        if (b.keepWithNext && !text.trimmed().isEmpty())
            out.headings.insert(text);
    }
    if (b.child())
        collect(*b.child(), out);
    if (auto* data = dynamic_cast<DataBand*>(&b)) {
        if (data->headerBand())
            collect(*data->headerBand(), out);
        if (data->footerBand())
            collect(*data->footerBand(), out);
        for (const auto& sub : data->subDetails())
            collect(*sub.band, out);
        for (const auto& g : data->groups()) {
            collect(g->header(), out);
            if (g->footerBand())
                collect(*g->footerBand(), out);
        }
    }
}

Designed designed(kit::print::Report& r)
{
    Designed d;
    for (auto type : {kit::print::BandType::Title, kit::print::BandType::PageHeader, kit::print::BandType::ColumnHeader,
                      kit::print::BandType::Summary, kit::print::BandType::PageFooter})
        if (Band* b = r.findBand(type))
            collect(*b, d);
    if (r.detailBand())
        collect(*r.detailBand(), d);
    for (const QString& w : (kText + QLatin1Char(' ') + kReadings).split(QLatin1Char(' ')))
        d.words.insert(w);
    for (double v : kNumbers) {
        for (int decimals = 0; decimals <= 5; ++decimals)
            d.words.insert(kit::text::formatFixed(v, decimals));
        d.words.insert(kit::text::formatGeneral(v));
    }
    return d;
}

bool isHeading(const Designed& d, const QString& text)
{
    if (d.headings.contains(text))
        return true;
    // A numbered heading ("STANOWISKO - 2") is designed with its number to come.
    for (const QString& h : d.headings)
        if (h.endsWith(QLatin1String("- ")) && text.startsWith(h))
            return true;
    return false;
}

// What a reader would hold against the pages, one line a fault.
QStringList faults(const std::vector<Page>& pages, const Designed& d)
{
    QStringList out;
    static const QRegularExpression digit(QStringLiteral("^[0-9,]"));
    for (size_t p = 0; p < pages.size(); ++p) {
        const Page& page = pages[p];
        const QString where = QStringLiteral("page %1: ").arg(p + 1);
        // Words and numbers whole, signs with their numbers.
        for (const auto& item : page.items) {
            if (item.kind != PageItemKind::Text)
                continue;
            const QStringList lines = item.lines();
            for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
                const QStringList before = lines[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
                const QStringList after = lines[i + 1].split(QLatin1Char(' '), Qt::SkipEmptyParts);
                if (before.isEmpty() || after.isEmpty())
                    continue;
                const QString a = before.last(), b = after.first();
                if (d.words.contains(a + b) && !(d.words.contains(a) && d.words.contains(b)))
                    out << where + QStringLiteral("\"%1|%2\" cut inside").arg(a, b);
                if (a.endsWith(QLatin1Char('-')) && digit.match(b).hasMatch())
                    out << where + QStringLiteral("\"%1|%2\" a sign away from its number").arg(a, b);
            }
        }
        // A sample text cut by nothing but its field's size ("Przykła" of a certificate).
        for (const auto& item : page.items) {
            const QString sample = QStringLiteral("Przykład");
            if (item.kind == PageItemKind::Text && item.text.size() >= 3 && item.text != sample &&
                sample.startsWith(item.text))
                out << where + QStringLiteral("\"%1\" cut").arg(item.text);
        }
        // The lowest line of the page's body: not a heading alone while the page is not the last.
        const kit::print::PageItem* lowest = nullptr;
        for (const auto& item : page.items)
            if (item.kind == PageItemKind::Text && item.band != QLatin1String("Stopka") && !item.text.trimmed().isEmpty() &&
                (!lowest || item.rect.bottom() >= lowest->rect.bottom()))
                lowest = &item;
        if (lowest && p + 1 < pages.size()) {
            bool allHeadings = true;
            QStringList last;
            for (const auto& item : page.items)
                if (item.kind == PageItemKind::Text && item.band != QLatin1String("Stopka") &&
                    !item.text.trimmed().isEmpty() && item.rect.top() == lowest->rect.top()) {
                    last << item.lines().join(QLatin1Char(' '));
                    allHeadings = allHeadings && isHeading(d, last.last());
                }
            if (allHeadings)
                out << where + QStringLiteral("\"%1\" alone at the foot").arg(last.join(QLatin1String(" | ")));
        }
        // The rows of a table stand under its column titles on every page they reach.
        QHash<QString, int> firstRow, titles;
        for (const auto& item : page.items) {
            if (item.band.startsWith(QLatin1String("Wiersz: "))) {
                const QString table = item.band.mid(8);
                firstRow[table] = std::min(firstRow.value(table, item.rect.top()), item.rect.top());
            } else if (item.band.startsWith(QStringLiteral("Tytuły kolumn: "))) {
                const QString table = item.band.mid(15);
                titles[table] = std::min(titles.value(table, item.rect.top()), item.rect.top());
            }
        }
        for (auto it = firstRow.cbegin(); it != firstRow.cend(); ++it)
            if (!titles.contains(it.key()) || titles.value(it.key()) > it.value())
                out << where + QStringLiteral("rows of \"%1\" without its column titles").arg(it.key());
    }
    return out;
}

class PrintoutSweep : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDomains();
        DataModule& dm = f.dm();
        ASSERT_TRUE(dm.TZlecenie.locate(QStringLiteral("NumerRec"), f.orderNo));
        for (const domains::DomainModule& m : domains::registeredDomains()) {
            if (!m.descriptor || !dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(m.code)))
                continue;
            const domains::DomainDescriptor& d = *m.descriptor;
            kit::db::Dataset& workplaces = dm.DatasetNamed(d.workplaces);
            if (!workplaces.isOpen())
                workplaces.open();
            for (int i = 0; i < 2; ++i)
                testsupport::appendTree(dm, workplaces);
            if (!d.results.isEmpty()) {
                kit::db::Dataset& rows = dm.DatasetNamed(d.results);
                if (!rows.isOpen())
                    rows.open();
                for (workplaces.first(); !workplaces.eof(); workplaces.next()) {
                    for (int i = 0; i < 3; ++i)
                        testsupport::appendTree(dm, rows);
                    fillLong(rows);
                }
            }
            fillLong(workplaces);
        }
    }

    // The pages of the preview that `print` opens and what its printout was designed with; no
    // pages when it opens none.
    std::pair<std::vector<Page>, Designed> printed(const std::function<void()>& print)
    {
        std::pair<std::vector<Page>, Designed> out;
        testsupport::ModalDriver driver([&](QDialog& dialog) {
            if (auto* preview = dynamic_cast<PrintPreview*>(&dialog)) {
                out.first = preview->QRPreview1->pages();
                for (QObject* child : preview->children())
                    if (auto* frame = dynamic_cast<PrintFrame*>(child))
                        out.second = designed(frame->report());
                preview->Zamknij()->click();
            } else {
                dialog.close();
            }
        });
        print();
        return out;
    }

    testsupport::DataModuleFixture f;
    kit::forms::ScriptedDialogs dialogs;
};

}  // namespace

TEST_F(PrintoutSweep, EveryProtocolAndCardReadsWholeWordsHeadingsWithTheirLinesAndTitlesOverEveryPage)
{
    DataModule& dm = f.dm();
    int printouts = 0;
    for (const domains::DomainModule& m : domains::registeredDomains()) {
        if (!m.descriptor)
            continue;
        SCOPED_TRACE(m.code.toStdString());
        ASSERT_TRUE(dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value(m.code)));
        for (const auto* print : {&m.descriptor->printProtocol, &m.descriptor->printCard}) {
            if (!*print)
                continue;
            const auto [pages, design] = printed(*print);
            ASSERT_FALSE(pages.empty()) << "no preview" << dialogs.texts().join('|').toStdString();
            ++printouts;
            EXPECT_FALSE(design.words.isEmpty());
            const QStringList found = faults(pages, design);
            EXPECT_TRUE(found.isEmpty()) << found.join('\n').toStdString();
        }
    }
    EXPECT_GE(printouts, 30) << "every domain's protocol, and its card where it has one";
}

// The test report of the order (the thermal and energy domains' tables among its others) and the
// noise-emission report, both converted by one run of the word processor: every signed reading
// reads whole with its sign, no number prints with false precision, a unit typed with a level
// prints once and a client without its full name is named by its short name.
TEST_F(PrintoutSweep, TheReportsReadSignedNumbersWholeInAWordProcessor)
{
    if (!testsupport::wordProcessorAvailable())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    DataModule& dm = f.dm();
    kit::db::Database& db = dm.Database1;
    ASSERT_TRUE(testsupport::copyShippedFragments(f.folder));
    testsupport::switchOnWholeReport(db);
    db.execute(QStringLiteral("UPDATE HALSRZLEC SET DopLD = '55 dB', DopLN = '45'"));
    const QString whole = f.folder.file(QStringLiteral("TEMP/sprawozdanie.rtf"));
    const QString emission = f.folder.file(QStringLiteral("TEMP/emisja.rtf"));
    {
        report::ReportData data(dm);
        report::ProgressRows progress;
        report::ReportBuilder builder(db, data, progress);
        report::SaveReport(builder.Create(), whole);
    }
    // A client typed without its full name.
    db.execute(QStringLiteral("UPDATE KLIENT SET NazwaPelna = NULL WHERE NumerRec = :k"), {{"k", f.clientNo}});
    dm.TKlient.refresh();
    const QString client = dm.TKlient.fieldByName(QStringLiteral("NazwaSkrocona")).asString();
    ASSERT_TRUE(dm.TZakresZlecenia.locate(QStringLiteral("NrMetody"), f.methodByDomain.value("HZ")));
    report::SaveReport(report::EmissionReport(dm).Create(), emission);

    QString error;
    const QStringList texts = testsupport::wordProcessorTexts({whole, emission}, f.folder.file(QStringLiteral("wp")), &error);
    ASSERT_EQ(texts.size(), 2) << error.toStdString();
    static const QRegularExpression separatedSign(QStringLiteral("(^|\\s)-\\s+\\d"));
    static const QRegularExpression falsePrecision(QStringLiteral("\\d,\\d{7,}"));
    for (const QString& read : texts) {
        const QString text = QString(read).replace(QChar(0x2011), QLatin1Char('-')).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
        const auto sign = separatedSign.match(text);
        EXPECT_FALSE(sign.hasMatch()) << text.mid(std::max<qsizetype>(0, sign.capturedStart() - 60), 120).toStdString();
        const auto digits = falsePrecision.match(text);
        EXPECT_FALSE(digits.hasMatch()) << text.mid(std::max<qsizetype>(0, digits.capturedStart() - 60), 120).toStdString();
    }
    const QString report = QString(texts[0]).replace(QChar(0x2011), QLatin1Char('-')).simplified();
    for (const QString& reading : kReadings.split(QLatin1Char(' ')))
        EXPECT_TRUE(report.contains(reading)) << reading.toStdString();
    // A number of four digits before its decimal comma reads whole in the narrowest cells that
    // hold one (the cold table's mean globe and air temperatures, its relative air velocity),
    // not "1234," over "6"; and a negative number after a space of the fragment ("<TGSR> /
    // <TASR>") keeps its sign, which the word processor would wrap away and the reader then
    // lose: no negative value of the fixture reads as its positive.
    static const QRegularExpression cutNumber(QStringLiteral("\\d,\\n\\d"));
    static const QRegularExpression lostSign(
        QStringLiteral("(^|[\\s/(])(20,4|20,40|0,4|0,35|19,8|21,35|20,0)(?=$|[\\s/);])"));
    const QString read = QString(texts[0]).replace(QChar(0x2011), QLatin1Char('-'));
    for (const QRegularExpression* fault : {&cutNumber, &lostSign}) {
        const auto found = fault->match(read);
        EXPECT_FALSE(found.hasMatch())
            << read.mid(std::max<qsizetype>(0, found.capturedStart() - 60), 120).toStdString();
    }
    // The cold-environment and stationary chemical tables' column titles, each read whole: a
    // column narrower than its longest title word at the title's size makes the word processor
    // cut the word ("Dopu", "szczal", "ny"), so no start of a title word as long as `shortest`
    // may stand on its own.
    const struct {
        const char* word;
        int shortest;
    } titles[] = {{"Dopuszczalny", 4}, {"IREQmin", 5}, {"IREQneutral", 5}, {"Czynność", 4}, {"pomiaru", 4},
                  {"pobierania", 4}};
    const QStringList words = QString(texts[0]).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const auto& title : titles) {
        const QString word = QString::fromUtf8(title.word);
        EXPECT_TRUE(words.contains(word)) << title.word;
        for (const QString& read : words)
            EXPECT_FALSE(read.size() >= title.shortest && read.size() < word.size() && word.startsWith(read))
                << read.toStdString() << " of " << title.word;
    }
    const QString emitted = QString(texts[1]).replace(QLatin1Char('\n'), QLatin1Char(' ')).simplified();
    EXPECT_TRUE(emitted.contains(QStringLiteral("pora dzienna 55 dB, pora nocna 45 dB"))) << emitted.toStdString();
    EXPECT_TRUE(emitted.contains(QStringLiteral("Zleceniodawca: ") + client + QLatin1Char(','))) << emitted.toStdString();
}
