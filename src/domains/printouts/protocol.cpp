/*
 * Lays out a whole measurement protocol from a descriptor, then leaves the printing to the report
 * engine. The constructor does nearly all the work: it opens the datasets, hangs title, lists,
 * workplaces, tables and footers together as a tree of bands, and attaches callbacks that run
 * later, while pages are made. Bands are chained by passing the last one returned to the next
 * helper, so the order of calls is the order on paper. Bands and callbacks go on using the
 * object's record sources, descriptor and counters after the constructor ends, so these live as
 * members. The destructor releases the equipment query from the data module.
 */
#include "domains/printouts/protocol.h"

#include "core/data_module.h"
#include "domains/uncertainty_calc.h"

#include <utility>

namespace domains::printouts {

using kit::print::Band;
using kit::print::BandType;
using kit::print::DataBand;
using kit::print::mm;
using kit::print::mmRect;

namespace {

constexpr double kWidth = 180;  // A4 less the margins
// The two widths add up to 180, the full kWidth; a change to one needs the opposite change to the
// other.
const QList<double> kLabelAndValue{45, 135};

// The field name serves twice: as the cell that prints and as the line's `onlyWith` condition, so
// a label never stands beside an empty value.
Line pair(const QString& label, const QString& fieldName)
{
    return {{text(label), field(fieldName)}, fieldName};
}

// The name of a table's heading and row bands, after its first column title: the pages then
// tell which rows stand under which titles.
QString tableName(const Table& table)
{
    // Cells that print a field or a computed text have an empty `text` and are passed over. The
    // result is empty when no heading cell has a fixed text, and nameBands then leaves both bands
    // unnamed.
    for (const Line& l : table.heading)
        for (const Cell& c : l.cells)
            if (!c.text.isEmpty())
                return c.text;
    return {};
}

// Callers pass the last heading band, so of a heading of several lines only that one gets the
// name. Repeated calls for further row lines give it the same name again.
void nameBands(Band& heading, Band& line, const Table& table)
{
    const QString name = tableName(table);
    if (name.isEmpty())
        return;
    heading.name = QStringLiteral("Tytuły kolumn: ") + name;
    line.name = QStringLiteral("Wiersz: ") + name;
}

}  // namespace

// The first two lines share one condition, so the caption and the long text under it appear or
// vanish together. Both span two columns and so need a head table of at least two.
QList<Line> standardDescription()
{
    return {
        {{text(QStringLiteral("Opis pomieszczenia, obszaru:")).spanning(2)}, QStringLiteral("OpisPomieszczenia")},
        {{field(QStringLiteral("OpisPomieszczenia")).spanning(2)}, QStringLiteral("OpisPomieszczenia")},
        pair(QStringLiteral("Procesy pracy:"), QStringLiteral("ProcesyPracy")),
        pair(QStringLiteral("Urządzenia, narzędzia:"), QStringLiteral("Narzedzia")),
        pair(QStringLiteral("Ochrony osobiste:"), QStringLiteral("OchronyOsobiste")),
        pair(QStringLiteral("Ochrony zbiorowe:"), QStringLiteral("OchronyZbiorowe")),
        pair(QStringLiteral("System pracy:"), QStringLiteral("SystemPracy")),
        pair(QStringLiteral("Liczebność skład grupy:"), QStringLiteral("LiczebnoscSkladGrupy")),
        pair(QStringLiteral("Warunki metrologiczne:"), QStringLiteral("WarunkiBadan")),
    };
}

// No line here has a condition, so a label prints even when its field is empty, unlike in the
// description lines.
QList<Line> standardHead()
{
    return {
        {{text(QStringLiteral("Stanowisko:")), field(QStringLiteral("Stanowisko")).strong().underlined()}},
        {{text(QStringLiteral("Miejsce pomiarów:")), field(QStringLiteral("MiejscePomiarow"))}},
        {{text(QStringLiteral("Data badań:")), field(QStringLiteral("DataBadan"))}},
        {{text(QStringLiteral("Data obliczeń:")), field(QStringLiteral("DataObliczen"))}},
    };
}

// The base class reads the descriptor before it is moved into `d_`; from then on only `d_` may be
// used. `rowSet_` is looked up by `d_.rows`, and the sources wrap datasets named before them, so
// the order in which the members are declared matters.
Protocol::Protocol(QObject* owner, ProtocolDescriptor descriptor)
    : Printout(owner, descriptor.objectName, descriptor.workplaces),
      d_(std::move(descriptor)),
      rowSet_(DataModule4->DatasetNamed(d_.rows)),
      equipment_(DataModule4->Database1),
      client_(DataModule4->TKlient),
      order_(DataModule4->TZlecenie),
      staff_(DataModule4->TPersonelZlec),
      equipmentRows_(equipment_),
      rows_(rowSet_)
{
    openDataset(rowSet_);
    openDataset(DataModule4->TPersonelZlec);
    // The outer join keeps a row whose equipment record is missing; its name and number are then
    // null, but the row still prints.
    equipment_.setSql(QStringLiteral(
        "SELECT W.Nazwa, W.NrEwidencyjny, Z.StanPrPom, Z.StanPoPom FROM WYPZLEC Z "
        "LEFT OUTER JOIN WYPOSAZENIE W ON Z.NrWyposazenia = W.NumerRec "
        "WHERE Z.NrZlecZakr = :NumerRec ORDER BY Z.NumerRec"));
    // :NumerRec takes its value from the current scope line, so the master is set before the query
    // opens.
    equipment_.setMasterSource(&DataModule4->DSZakresZlecenia);
    equipment_.open();

    LineStyle style{uncertaintyMark(mode_), 0, d_.fontFamily, &methodRow_};
    // The dataset is opened before it is asked, because a line names it only as text and nothing
    // else here need have opened it.
    style.hasRows = [this](const QString& dataset) {
        kit::db::Dataset& rows = DataModule4->DatasetNamed(dataset);
        openDataset(rows);
        return !rows.isEmpty();
    };
    // Side margins of 20 and 10 mm leave 180 of the 210 mm of A4, which is kWidth. The fixed
    // positions below rely on that width too.
    QuickRep1.page = kit::print::PageSetup::a4(kit::print::Orientation::Portrait, {20, 15, 10, 15});
    QuickRep1.reportTitle = d_.reportTitle;
    QuickRep1.font = printFont(style, 10);
    // One object can be prepared more than once, for instance for a preview and then for paper;
    // without this the numbers would run on from the previous pass.
    QuickRep1.beforePrint = [this] {
        number_ = 1;
        rowNumber_ = 1;
    };

    Band& title = QuickRep1.band(BandType::Title, mm(7));
    title.addLabel(mmRect(0, 0, kWidth, 6), d_.heading)
        .setName(QStringLiteral("Tytul"))
        .setFont(printFont(style, 12, true))
        .setAlignment(Qt::AlignHCenter);
    addTitle(title, style, d_.subtitle, 12, Qt::AlignHCenter).keepWithNext = false;
    // An unruled table at 10 points. The title band has no record of its own, so each field cell
    // names its source and the table is given nullptr. The empty label on the second line puts the
    // address under the client's name.
    Table client{kLabelAndValue, {}, {}, false, 10};
    client.lines = {
        {{text(QStringLiteral("Klient:")), field(QStringLiteral("NazwaSkrocona")).from(&client_)}},
        {{text({}), field(QStringLiteral("Adres")).from(&client_)}},
        {{text(QStringLiteral("Nr zlecenia:")), field(QStringLiteral("NumerEwidencyjnyZlecania")).from(&order_)}},
        {{text(QStringLiteral("Data przyjęcia zlecenia:")), field(QStringLiteral("DataPrzyjecia")).from(&order_)}},
    };
    addTable(title, style, client, nullptr).addChild(mm(3));

    // Staff and equipment are lists of the scope line, so they print once, before the first
    // workplace, whatever the number of workplaces, and again so at every preparation.
    DataBand& once = QuickRep1.detail(nullptr, 0);
    DataBand& staff = once.addSubDetail(staff_, 0);
    addTitle(staff.header(), style, d_.staffTitle, 10);
    staff.addField(mmRect(10, 0.5, 80, 5), QStringLiteral("ImieNazwisko")).setName(QStringLiteral("ImieNazwisko"));
    staff.addHorizontalLine(mm(90), mm(4.5), mm(70)).setPen(2, Qt::black, Qt::DotLine);
    staff.height = mm(6);
    DataBand& equipment = once.addSubDetail(equipmentRows_, mm(5.5));
    Band& equipmentTitle = addTitle(equipment.header(), style, QStringLiteral("Wyposażenie badawcze:"), 10);
    // 9 pt, so that "Sprawdzenie:" and two "nie sprawny" fit beside the name and number.
    const QFont small = printFont(style, 9);
    // A null counts as false, so a check that was never filled in prints "nie sprawny".
    auto conclusion = kit::print::FieldFormat::custom([](const QVariant& v) {
        return !v.isNull() && v.toBool() ? QStringLiteral("sprawny") : QStringLiteral("nie sprawny");
    });
    // The items share one line of 180 mm: name 10 to 76, number up to 114, then the two results at
    // 137 to 157 and 160 to 180 with the slash between them. Widening one means moving those after
    // it.
    equipment.addField(mmRect(10, 0.5, 66, 4.5), QStringLiteral("Nazwa")).setName(QStringLiteral("Nazwa")).setFont(small);
    equipment.addLabel(mmRect(77, 0.5, 13, 4.5), QStringLiteral("Nr ewi.")).setFont(small);
    equipment.addField(mmRect(90, 0.5, 24, 4.5), QStringLiteral("NrEwidencyjny"))
        .setName(QStringLiteral("NrEwidencyjny"))
        .setFont(small);
    equipment.addLabel(mmRect(115, 0.5, 22, 4.5), QStringLiteral("Sprawdzenie:")).setFont(small);
    equipment.addField(mmRect(137, 0.5, 20, 4.5), QStringLiteral("StanPrPom"))
        .setName(QStringLiteral("StanPrPom"))
        .setFormat(conclusion)
        .setFont(small);
    equipment.addLabel(mmRect(157, 0.5, 3, 4.5), QStringLiteral("/")).setFont(small);
    equipment.addField(mmRect(160, 0.5, 20, 4.5), QStringLiteral("StanPoPom"))
        .setName(QStringLiteral("StanPoPom"))
        .setFormat(conclusion)
        .setFont(small);
    equipment.footer().height = mm(2);
    if (!d_.equipmentHeadingWithoutRows)
        equipment.printIfEmpty = false;
    if (d_.listsWithFirstWorkplace) {
        equipment.printIfEmpty = false;
        // The callback looks at the workplaces while printing, not while the report is laid out,
        // so it goes by the records present at that moment. A band whose callback returns false is
        // left out.
        auto withWorkplaces = [this](kit::print::Band&) { return !workplaceSet_.isEmpty(); };
        staff.beforePrint = withWorkplaces;
        equipment.beforePrint = withWorkplaces;
        equipment.header().beforePrint = withWorkplaces;
        equipmentTitle.beforePrint = withWorkplaces;  // a child band decides for itself
        equipment.footer().beforePrint = withWorkplaces;
    }
    // Stands after the block above on purpose: both set the same callbacks, and the later
    // assignment wins when a domain sets both options.
    if (!d_.equipmentList) {
        auto never = [](kit::print::Band&) { return false; };
        equipment.beforePrint = never;
        equipment.header().beforePrint = never;
        equipmentTitle.beforePrint = never;
        equipment.footer().beforePrint = never;
    }

    DataBand& workplace = once.addSubDetail(workplaces_, d_.recordHeading.isEmpty() ? 0 : mm(8));
    workplace.keepWithNext = true;
    if (!d_.recordHeading.isEmpty()) {
        workplace.addLabel(mmRect(0, 2, kWidth, 5.5), d_.recordHeading)
            .setName(QStringLiteral("NaglowekStanowiska"))
            .setFont(printFont(style, 11, true))
            .setAlignment(Qt::AlignHCenter);
        // The label's text is replaced just before each workplace prints. The number is used and
        // then raised: the first heading reads "STANOWISKO - 1" and `number_` becomes 2. With an
        // empty heading neither label nor callback exists.
        workplace.beforePrint = [this](Band& b) {
            b.item(QStringLiteral("NaglowekStanowiska")).setText(d_.recordHeading + QString::number(number_++));
            return true;
        };
    }
    Table head{d_.headColumns, {}, {}, false, 10};
    // Head and description become one table, so the lines of both must fit the columns in
    // `headColumns`.
    head.lines = d_.head + d_.description;
    Band* last = &addTable(workplace, style, head, &workplaces_);
    // A table without columns means that the domain has none. Testing this here also keeps the
    // fixed title from printing alone.
    if (!d_.assessment.columns.isEmpty()) {
        last = &addTitle(*last, style, QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO"), 10);
        last = &addTable(*last, style, d_.assessment, &workplaces_);
    }
    if (!d_.summary.columns.isEmpty())
        last = &addTable(*last, style, d_.summary, &workplaces_);
    for (const Table& block : d_.blocks)
        last = &addTable(*last, style, block, &workplaces_);

    // A list prints its title, heading and closing rule also without rows; gives its last band.
    auto addList = [&](DataBand& master, const RowList& list) -> Band& {
        kit::db::Dataset& set = DataModule4->DatasetNamed(list.dataset);
        openDataset(set);
        // The bands keep referring to the source after this function returns, so `lists_` owns it.
        // Each one is allocated separately, so its address holds when the vector grows.
        lists_.push_back(std::make_unique<kit::print::DatasetSource>(set));
        kit::print::DatasetSource& source = *lists_.back();
        DataBand& rows = master.addSubDetail(source, 0);
        Band* heading = &rows.header();
        if (!list.title.isEmpty())
            heading = &addTitle(*heading, style, list.title, 10);
        for (const Line& l : list.table.heading) {
            // Column titles stay with the row below them and come again at the top of each page
            // the list runs on to.
            heading = &addLine(*heading, style, list.table, l, &source, true);
            heading->keepWithNext = true;
            heading->repeatOnNewPage = true;
        }
        for (const Line& l : list.table.lines)
            nameBands(*heading, addLine(rows, style, list.table, l, &source), list.table);
        // The rule and the closing title hang on the footer, so they come once after the last row
        // and not under every row.
        Band* end = &rows.footer();
        if (list.table.ruled)
            end = &addClosingRule(*end, style, list.table.columns);
        if (!list.closingTitle.isEmpty()) {
            end = &addTitle(*end, style, list.closingTitle, 10, Qt::AlignHCenter);
            end->background = d_.headingBackground;
        }
        return *end;
    };
    for (const RowList& list : d_.recordLists)
        addList(workplace, list);

    // Unless the domain names a dataset for it, the second table walks the same rows as the first
    // once more.
    kit::print::DatasetSource* secondRows = &rows_;
    if (!d_.secondRows.isEmpty()) {
        kit::db::Dataset& set = DataModule4->DatasetNamed(d_.secondRows);
        openDataset(set);
        lists_.push_back(std::make_unique<kit::print::DatasetSource>(set));
        secondRows = lists_.back().get();
    }
    for (const auto& [table, title] : {std::pair{&d_.rowsTable, &d_.rowsTitle},
                                        std::pair{&d_.secondRowsTable, &d_.secondRowsTitle}}) {
        if (table->columns.isEmpty())
            continue;
        // The pass is told by the table's address, not by its contents, so two tables with equal
        // lines are still kept apart.
        const bool second = table == &d_.secondRowsTable;
        kit::print::DatasetSource* source = second ? secondRows : &rows_;
        // The heading prints also for a workplace without rows, unless the table is only for those with them.
        DataBand& rows = workplace.addSubDetail(*source, 0);
        rows.printIfEmpty = !(second ? d_.secondRowsOnlyWithRows : d_.rowsOnlyWithRows);
        Band* heading = &rows.header();
        const bool headed = !second && !d_.rowHeading.isEmpty();
        if (headed) {
            // This title stands in the header, before any row is reached, so its number is written
            // as a fixed 1.
            heading = &addTitle(*heading, style, d_.rowHeading + QLatin1Char('1'), 10);
            heading->background = d_.headingBackground;
        }
        if (!title->isEmpty())
            heading = &addTitle(*heading, style, *title, 10, Qt::AlignHCenter);
        for (const Line& l : table->heading) {
            heading = &addLine(*heading, style, *table, l, source, true);
            heading->keepWithNext = true;
            heading->repeatOnNewPage = true;
        }
        // `last` follows the lowest band under a row: the row itself, then its last line, then the
        // end of its last detail list. The repeated headings below hang on it and so come after
        // the details.
        Band* last = &rows;
        for (const Line& l : table->lines) {
            last = &addLine(rows, style, *table, l, source);
            nameBands(*heading, *last, *table);
        }
        for (const RowList& detail : second ? d_.secondRowDetails : d_.rowDetails)
            last = &addList(rows, detail);
        if (d_.headingAfterEachRow) {
            // The heading of the row to come; none after the last row.
            kit::db::Dataset& set =
                second && !d_.secondRows.isEmpty() ? DataModule4->DatasetNamed(d_.secondRows) : rowSet_;
            for (const Line& l : table->heading) {
                last = &addLine(*last, style, *table, l, source, true);
                last->keepWithNext = true;
                // With three rows the heading comes after rows 1 and 2; at the third, 3 < 3 is
                // false and the band is left out.
                last->beforePrint = [&set](Band&) { return set.recNo() < set.recordCount(); };
            }
        }
        if (headed) {
            // The heading of the row to come; none after the last row.
            Band& next = addTitle(*last, style, d_.rowHeading, 10);
            next.background = d_.headingBackground;
            next.beforePrint = [this](Band& b) {
                if (rowSet_.recNo() >= rowSet_.recordCount())
                    return false;
                b.item(d_.rowHeading).setText(d_.rowHeading + QString::number(++rowNumber_));
                return true;
            };
        }
        addClosingRule(rows.footer(), style, table->columns).addChild(mm(4));
    }

    Band& footer = QuickRep1.band(BandType::PageFooter, mm(6));
    footer.name = QStringLiteral("Stopka");
    footer.font = printFont(style, 9);
    footer.addLabel(mmRect(0, 1, 25, 4.5), QStringLiteral("Nr zlecenia:"));
    // The order is given as the source here because a page footer belongs to no data record.
    footer.addField(mmRect(25, 1, 60, 4.5), QStringLiteral("NumerEwidencyjnyZlecania"), &order_)
        .setName(QStringLiteral("StopkaNrZlecenia"));
    footer.addSystem(mmRect(kWidth - 40, 1, 40, 4.5), kit::print::SystemKind::PageNumber, QStringLiteral("Strona: "))
        .setName(QStringLiteral("Strona"))
        .setAlignment(Qt::AlignRight);
    if (!d_.footnote.isEmpty()) {
        // Added before the reporting mode's note, so it stands above it. A long text stretches its
        // band.
        Band& domainNote = footer.addChild(mm(4.5));
        domainNote.name = QStringLiteral("Stopka");
        domainNote.addLabel(mmRect(0, 0.5, kWidth, 3.5), d_.footnote)
            .setName(QStringLiteral("PrzypisDziedziny"))
            .setFont(printFont(style, 8))
            .setStretch();
    }
    Band& note = footer.addChild(mm(4.5));
    note.name = QStringLiteral("Stopka");
    note.addLabel(mmRect(0, 0.5, kWidth, 3.5), protocolFootnote(mode_))
        .setName(QStringLiteral("Przypis"))
        .setFont(printFont(style, 8))
        .setStretch();
}

Protocol::~Protocol()
{
    // The query closes before its master is taken away, so it is never open without a scope line
    // to read :NumerRec from.
    equipment_.close();
    equipment_.setMasterSource(nullptr);
}

}  // namespace domains::printouts
