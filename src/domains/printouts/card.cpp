/*
 * Lays out a domain's result card as a chain of bands under one detail band for the workplace. The
 * Printout base opens the method and the workplaces first; the constructor then links the norm
 * tables to the method, opens them and adds the tables from top to bottom. `last` carries the band
 * after which the next table goes, so the order of the statements is the order on paper. Values
 * are read at printing, but the switches and the reporting mode are fixed when the card is built.
 */
#include "domains/printouts/card.h"

#include "core/data_module.h"
#include "domains/uncertainty_calc.h"

#include <memory>

namespace domains::printouts {

using kit::print::Band;
using kit::print::BandType;
using kit::print::DataBand;
using kit::print::mm;
using kit::print::mmRect;

namespace {

constexpr double kWidth = 160;  // A4 less 25 mm on each side
constexpr double kLabel = 55;   // the headings' column

Cell heading(const QString& t)
{
    return text(t).strong().centred().sized(12);
}

// A right-hand table under its row heading: the heading's column joined over its lines.
Table withHeading(const QString& rowHeading, const Table& inner)
{
    // The heading column is put in front of the inner ones: three columns of 35 mm become 55 + 35
    // + 35 + 35 = 160 mm.
    Table t;
    t.columns = QList<double>{kLabel} + inner.columns;
    t.points = inner.points;
    bool first = true;
    for (const QList<Line>* part : {&inner.heading, &inner.lines})
        for (Line l : *part) {
            // Only the very first line gets the heading; the later ones get an empty joined cell,
            // which has no rule above it, so the left column looks like one tall cell.
            Cell left = first ? heading(rowHeading) : joined();
            // The result keeps its heading lines among the ordinary lines, where addLine does not
            // make them bold by itself, so their cells are made bold here.
            if (part == &inner.heading) {
                for (Cell& c : l.cells)
                    c.bold = true;
            }
            l.cells.prepend(left);
            t.lines.append(l);
            first = false;
        }
    return t;
}

}  // namespace

CardSwitches readCardSwitches()
{
    kit::db::Table& settings = DataModule4->TUstawienia;
    // A table that was already open stays open, since other code may be using it.
    const bool wasOpen = settings.isOpen();
    if (!wasOpen)
        settings.open();
    auto on = [&](const char* name) { return settings.fieldByName(QLatin1String(name)).asBoolean(); };
    // The values are assigned by position, so this order has to be that of the members of
    // CardSwitches.
    CardSwitches s{on("KartaProcesy"), on("KartaNarzedzia"), on("KartaOsobiste"),
                   on("KartaZbiorowe"), on("KartaSystem"),   on("KartaLiczebnosc")};
    if (!wasOpen)
        settings.close();
    return s;
}

// The base class is built before d_, so it reads the names from the descriptor before the move
// empties it.
Card::Card(QObject* owner, CardDescriptor descriptor)
    : Printout(owner, descriptor.objectName, descriptor.workplaces),
      d_(std::move(descriptor)),
      laboratory_(DataModule4->Database1, QStringLiteral("LABORATORIUM")),
      methodNorms_(DataModule4->Database1, QStringLiteral("NORMYMETODY")),
      norm_(DataModule4->Database1, QStringLiteral("NORMY")),
      methodNormsSource_(&methodNorms_),
      laboratoryRow_(laboratory_),
      normRow_(norm_)
{
    switches_ = readCardSwitches();
    // The scope line's method's first norm link, and that norm.
    methodNorms_.setIndexName(QStringLiteral("Metoda"));
    // The links form a chain: the scope line's method selects the norm links, and the current link
    // selects the norm. They are set before the tables open, so the rows are restricted from the
    // start.
    methodNorms_.setMasterSource(&methodSource_);
    methodNorms_.setMasterFields(QStringLiteral("NumerRec"));
    norm_.setIndexFieldNames(QStringLiteral("NumerRec"));
    norm_.setMasterSource(&methodNormsSource_);
    norm_.setMasterFields(QStringLiteral("NrNormy"));
    laboratory_.open();
    methodNorms_.open();
    norm_.open();

    const LineStyle style{uncertaintyMark(mode_), 0, d_.fontFamily, &methodRow_};
    QuickRep1.page = kit::print::PageSetup::a4(kit::print::Orientation::Portrait, d_.marginsMm);
    QuickRep1.reportTitle = d_.reportTitle;
    QuickRep1.font = printFont(style, 10);

    // The band repeats for each workplace, and forceNewPage gives every one its own page. The
    // tables below hang from this band and so repeat with it.
    DataBand& card = QuickRep1.detail(&workplaces_, mm(9));
    card.forceNewPage = true;
    card.addLabel(mmRect(0, 1, kWidth, 6), QStringLiteral("KARTA BADAŃ I POMIARÓW CZYNNIKÓW SZKODLIWYCH "))
        .setName(QStringLiteral("TytulKarty"))
        .setFont(printFont(style, 12, true))
        .setAlignment(Qt::AlignHCenter);

    const QList<double> two{kLabel, kWidth - kLabel};
    // The tables in the middle of the card go through addLines, which draws no bottom rule: the
    // top rule of the next table closes the one above. Only the last one goes through addTable.
    Table rows{two, {}, {}, true, 10};
    auto row = [&](const QString& label, Cell value, const QString& onlyWith = {}) {
        rows.lines.append({{heading(label), value}, onlyWith});
    };
    rows.lines.append({{heading(d_.agentGroup).spanning(2)}});
    // A field given in `agent` takes precedence; otherwise the fixed name is printed.
    Cell agent = d_.agent.field.isEmpty() ? text(d_.agentName) : d_.agent;
    row(QStringLiteral("NAZWA CZYNNIKA"), agent.strong().centred().sized(14));
    row(QStringLiteral("DATA POMIARU"), field(QStringLiteral("DataBadan")).strong().centred().sized(12));
    row(QStringLiteral("MIEJSCE POMIARU"), field(QStringLiteral("MiejscePomiarow")));
    Band* last = &addLines(card, style, rows, &workplaces_);

    // The last column takes what is left: 160 - 55 - 75 = 30 mm. A cell spanning four columns is
    // thus 105 mm wide, like the value column of the other tables.
    Table lab{{kLabel, 30, 25, 20, kWidth - kLabel - 75}, {}, {}, true, 10};
    lab.lines = {
        {{heading(QStringLiteral("WYKONUJĄCY POMIAR")),
          field(QStringLiteral("NazwaLaboratorium")).from(&laboratoryRow_).centred().spanning(4)}},
        {{joined(), text(QStringLiteral("Nr certyfikatu:")), field(QStringLiteral("NrCertyfikatu")).from(&laboratoryRow_),
          text(QStringLiteral("Telefon:")), field(QStringLiteral("Telefon")).from(&laboratoryRow_)}},
        {{heading(QStringLiteral("METODA POMIARU")), field(QStringLiteral("NrNormy")).from(&normRow_).spanning(4)}},
        {{joined(), field(QStringLiteral("Tytul")).from(&normRow_).under().spanning(4)}},
    };
    last = &addLines(*last, style, lab, &workplaces_);

    const QString result = QStringLiteral("WYNIK POMIARU");
    const QString interpretation = QStringLiteral("INTERPRETACJA WYNIKU");
    for (const auto& [rowHeading, inner] :
         {std::pair{d_.resultHeading, &d_.result}, std::pair{interpretation, &d_.interpretation}}) {
        // A table without columns counts as not given and leaves no heading behind.
        if (inner->columns.isEmpty())
            continue;
        last = &addLines(*last, style, withHeading(rowHeading, *inner), &workplaces_);
    }
    if (!d_.rows.isEmpty()) {
        kit::db::Dataset& set = DataModule4->DatasetNamed(d_.rows);
        // openDataset() notes the set if it opens it, so the base destructor closes it again.
        // rows_ is a member because the bands go on using the source after the constructor ends.
        openDataset(set);
        rows_ = std::make_unique<kit::print::DatasetSource>(set);
        // The workplace's own lines print also after no rows at all.
        DataBand& rows = card.addSubDetail(*rows_, 0);
        rows.printIfEmpty = true;
        Band* row = &rows;
        for (const auto& [rowHeading, inner] :
             {std::pair{result, &d_.rowResult}, std::pair{interpretation, &d_.rowInterpretation}}) {
            if (!inner->columns.isEmpty())
                row = &addLines(*row, style, withHeading(rowHeading, *inner), rows_.get());
        }
        // The chain goes on from the footer and not from the last row band, otherwise the
        // workplace's lines would repeat with each result row.
        last = &rows.footer();
    }

    Table tail{two, {}, {}, true, 10};
    auto tailRow = [&](bool on, const QString& label, const QString& fieldName) {
        // A row that is switched off is never added, so a changed setting shows only in a newly
        // built card.
        if (on)
            tail.lines.append({{heading(label), field(fieldName)}});
    };
    tail.lines.append(
        {{heading(QStringLiteral("STANOWISKO PRACY")), field(QStringLiteral("Stanowisko")).strong().centred().sized(12)}});
    tailRow(switches_.KartaProcesy, QStringLiteral("PROCESY PRACY"), QStringLiteral("ProcesyPracy"));
    tailRow(switches_.KartaNarzedzia, QStringLiteral("OBSŁUGIWANE NARZĘDZIA"), QStringLiteral("Narzedzia"));
    tailRow(switches_.KartaOsobiste, QStringLiteral("STOSOWANE OCHRONY\nOSOBISTE"), QStringLiteral("OchronyOsobiste"));
    tailRow(switches_.KartaZbiorowe, QStringLiteral("OCHRONY ZBIOROWE"), QStringLiteral("OchronyZbiorowe"));
    tailRow(switches_.KartaSystem, QStringLiteral("SYSTEM PRACY"), QStringLiteral("SystemPracy"));
    tailRow(switches_.KartaLiczebnosc, QStringLiteral("LICZEBNOŚĆ SKŁAD GRUPY "), QStringLiteral("LiczebnoscSkladGrupy"));
    // Nothing follows this table, so addTable draws the rule that closes the card.
    addTable(*last, style, tail, &workplaces_);
}

Card::~Card()
{
    // Closing runs against the chain, the dependent norm first, so that no open table follows a
    // closed one.
    norm_.close();
    methodNorms_.close();
    laboratory_.close();
    // methodNormsSource_ is declared after norm_ and so destroyed before it, and the link has to
    // be cut first. methodNorms_ likewise lets go of the base class's source.
    norm_.setMasterSource(nullptr);
    methodNorms_.setMasterSource(nullptr);
}

}  // namespace domains::printouts
