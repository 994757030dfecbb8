/*
 * Describes the two stationary dust printouts, a protocol and a result card, as data: tables of
 * text cells and named field cells that the `Protocol` and `Card` base classes receive through the
 * constructors. Nearly everything exists once per fraction, so small helpers build the layout from
 * a field stem and the suffix "C" or "R". The protocol nests assessment blocks, activity rows and
 * each activity's samples; the card holds results and their interpretation. The print hooks placed
 * in the domain descriptor open both through the global report pointers, which the destructors
 * clear.
 */
#include "domains/airborne/dust/stationary_dust_printouts.h"

#include "domains/airborne/airborne_printouts.h"

namespace airborne {

using namespace domains::printouts;

namespace {

// One fraction's assessment ("C" inhalable, "R" respirable), with the lines only it has.
Table fractionBlock(const QString& title, const QString& f, QList<Line> more)
{
    // Field names are a stem plus the fraction letter: with `f` = "C", "Xg" becomes "XgC" and
    // "NDS" becomes "NDSC". A renamed field has to keep this pattern in both fractions.
    auto named = [&](const char* name) { return QString::fromLatin1(name) + f; };
    QList<Line> lines{assessmentHeading(title, field(named("NDS")))};
    // The dust kind belongs to the workplace and not to a fraction, so it is printed once, in the
    // first block. The caption and a value spanning 5 columns fill the same six columns as a
    // `pairs` line, which has caption, value and unit twice.
    if (f == QLatin1String("C"))
        lines << Line{{text(QStringLiteral("Nazwa czynnika szkodliwego:")), field(QStringLiteral("PylRodzaj")).spanning(5)}};
    lines << exposureIndex(QStringLiteral("Wskaźnik narażenia Xgw:"), named("Xg"), named("UXg"),
                           QStringLiteral("Krotność NDS:"), named("KXg"))
          << pairs(QStringLiteral("Wskaźnik DGw:"), field(named("DG")), kMgM3, QStringLiteral("Wskaźnik GGw:"),
                   field(named("GG")).strong(), kMgM3);
    // The fraction's own lines go last, below the indices that both fractions share.
    return assessmentBlock(lines + more);
}

// A fraction's samples under an activity row, their heading also without samples.
RowList samples(const char* dataset, const char* fraction)
{
    RowList list;
    list.dataset = QString::fromLatin1(dataset);
    list.title = QStringLiteral("POBRANE PRÓBKI POWIETRZA - frakcja ") + QString::fromUtf8(fraction);
    // Five columns adding up to 180 (44 + 4 * 34), the same total as the activity table, so the
    // samples line up with the row above them. The heading and the line below need five cells
    // each, in this order.
    list.table.columns = {44, 34, 34, 34, 34};
    list.table.points = 8;
    list.table.heading = {{{text(QStringLiteral("Numer próbki")).centred(), text(QStringLiteral("Czas pobierania [min]")).centred(),
                            text(QStringLiteral("Masa początkowa [mg]")).centred(),
                            text(QStringLiteral("Masa końcowa [mg]")).centred(),
                            text(QStringLiteral("Stężenie [mg/m3]")).centred()}}};
    list.table.lines = {{{field(QStringLiteral("NrProbki")).centred(), field(QStringLiteral("CzasPob")).centred(),
                          field(QStringLiteral("Mo")).centred(), field(QStringLiteral("Mk")).centred(),
                          field(QStringLiteral("X")).centred()}}};
    return list;
}

// The four columns of one fraction's activity results, in the three heading lines.
QList<Cell> activityHeads(int line)
{
    if (line == 0)
        return {text(QStringLiteral("czas narażenia [min]")).centred(),
                text(QStringLiteral("stężenie [mg/m3]")).centred().spanning(3)};
    // The first cell continues the time heading from the line above, and the other three split the
    // spanned concentration heading into its indices.
    return {joined().centred(), text(QStringLiteral("Xg")).centred(), text(QStringLiteral("DG")).centred(),
            text(QStringLiteral("GG")).centred()};
}

QList<Cell> activity(const QString& f)
{
    // The order must match `activityHeads`: time, Xg, DG, GG. A swapped field would print under
    // another index's heading with nothing to reveal it.
    return {field(QStringLiteral("CzasNarazenia") + f).centred(), field(QStringLiteral("Xg") + f).centred(),
            field(QStringLiteral("DG") + f).centred(), field(QStringLiteral("GG") + f).centred()};
}

}  // namespace

// The field names have to suit the dataset of the part they stand in: the blocks show a
// workplace's indices, the rows table an activity's, and the row details a sample's readings.
// "XgC", for one, occurs both as a workplace index and as an activity result, so the name alone
// does not tell which value is printed.
ProtocolDescriptor stationaryDustProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport16");
    d.reportTitle = QStringLiteral("Protokół z badań pyłu metodą stacjonarną");
    d.subtitle = QStringLiteral("pyłu metodą stacjonarną");
    d.workplaces = QStringLiteral("TPylStZlecenie");
    d.rows = QStringLiteral("TPylStWyniki");
    // Without equipment its heading is not printed either.
    d.equipmentHeadingWithoutRows = false;
    // Both fraction blocks print whether or not the fraction was determined.
    d.blocks = {
        fractionBlock(QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA WDYCHALNA"), QStringLiteral("C"),
                      {pairs(QStringLiteral("Czas narażenia:"), field(QStringLiteral("TeC")), QStringLiteral("min"),
                             QStringLiteral("Czas trwania dnia roboczego:"), field(QStringLiteral("CzasTrwaniaDniaRob")),
                             QStringLiteral("min")),
                       pairs(QStringLiteral("Przepływ powietrza w aspiratorze:"), field(QStringLiteral("PrzeplywC")),
                             QStringLiteral("l/min"), QStringLiteral("Zawartość WKK:"), field(QStringLiteral("KrzemC")),
                             QStringLiteral("%"))}),
        fractionBlock(QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA RESPIRABILNA"), QStringLiteral("R"),
                      {pairs(QStringLiteral("Czas narażenia:"), field(QStringLiteral("TeR")), QStringLiteral("min"),
                             QStringLiteral("Zawartość WKK:"), field(QStringLiteral("KrzemR")), QStringLiteral("%")),
                       pairs(QStringLiteral("Przepływ powietrza w aspiratorze:"), field(QStringLiteral("PrzeplywR")),
                             QStringLiteral("l/min"))}),
    };

    // One description column and four for each fraction: 48 + (17 + 17 + 16 + 16) * 2 = 180. Each
    // heading line has to cover all nine, as 1 + 4 + 4 in the first and as 1 + (1 + 3) * 2 in the
    // second.
    d.rowsTable.columns = {48, 17, 17, 16, 16, 17, 17, 16, 16};
    d.rowsTable.points = 8;
    d.rowsTable.heading = {
        {{text(QStringLiteral("OPIS CZYNNOŚCI ZAWODOWYCH")).centred(),
          text(QStringLiteral("FRAKCJA WDYCHALNA")).centred().spanning(4),
          text(QStringLiteral("FRAKCJA RESPIRABILNA")).centred().spanning(4)}},
        {QList<Cell>{joined(QStringLiteral("- zadania")).centred()} + activityHeads(0) + activityHeads(0)},
        {QList<Cell>{joined()} + activityHeads(1) + activityHeads(1)},
    };
    d.rowsTable.lines = {
        {QList<Cell>{field(QStringLiteral("OpisCzynnosci"))} + activity(QStringLiteral("C")) + activity(QStringLiteral("R"))}};
    // Sample lists in the order of the column groups, inhalable first. They come between one
    // activity and the next, which is why the heading is repeated after each row.
    d.rowDetails = {samples("TPylStCMas", "wdychalna"), samples("TPylStRMas", "respirabilna")};
    d.headingAfterEachRow = true;
    return d;
}

CardDescriptor stationaryDustCardDescriptor()
{
    CardDescriptor d;
    d.objectName = QStringLiteral("TRaport27");
    d.reportTitle = QStringLiteral("Karta badań pyłu");
    d.marginsMm = {25, 15, 25, 15};
    d.workplaces = QStringLiteral("TPylStZlecenie");
    d.agentGroup = QStringLiteral("PYŁ");
    // The agent is the dust kind stored with the workplace, while the group above it is a fixed
    // word.
    d.agent = field(QStringLiteral("PylRodzaj"));

    // A fraction's lines print their words only with its index.
    auto limitOf = [](const QString& label, const QString& value, const QString& index) {
        // The condition is the index field and not the value's own: DG and GG lines of a fraction
        // both depend on its "Xg", so a fraction that was not determined drops out as a whole.
        return Line{{text(label), field(value).centred(), text(kMgM3)}, index, true};
    };
    // For "C" this gives three lines: XgC with its uncertainty UXgC, then DGC and GGC, both tied
    // to XgC. The label is put before each symbol, so it has to end with its own separator.
    auto fraction = [&](const char* name, const QString& f) {
        const QString label = QString::fromUtf8(name);
        return QList<Line>{
            cardExposure(label + QStringLiteral("X_{gw,8h}"), QStringLiteral("Xg") + f, QStringLiteral("UXg") + f),
            limitOf(label + QStringLiteral("DG_{w,8h}"), QStringLiteral("DG") + f, QStringLiteral("Xg") + f),
            limitOf(label + QStringLiteral("GG_{w,8h}"), QStringLiteral("GG") + f, QStringLiteral("Xg") + f)};
    };
    // Each content's words print only with its own value; "Zawartość WKK" with either.
    auto content = [](const char* label, const QString& value) {
        return Line{{text(QString::fromUtf8(label)).onlyWith({value}), field(value).centred(),
                     text(QStringLiteral("%")).onlyWith({value})}};
    };
    // The silica heading spans all three columns of the content lines below it: label, value and
    // percent sign.
    d.result = cardResult(fraction("Frakcja wdychalna - ", QStringLiteral("C")) +
                          fraction("frakcja respirabilna - ", QStringLiteral("R")) +
                          QList<Line>{{{text(QStringLiteral("Zawartość WKK"))
                                            .onlyWith({QStringLiteral("KrzemC"), QStringLiteral("KrzemR")})
                                            .spanning(3)}},
                                      content("frakcja wdychalna", QStringLiteral("KrzemC")),
                                      content("frakcja respirabilna", QStringLiteral("KrzemR"))});
    // Each fraction pairs its own limit with its own multiple, NDSC with KXgC and NDSR with KXgR;
    // crossing them would judge one fraction by the other's limit.
    d.interpretation = cardInterpretation({
        cardLimit(QStringLiteral("Frakcja wdychalna - X_{gw}"), QStringLiteral("NDSC"), QStringLiteral("KXgC")),
        cardLimit(QStringLiteral("Frakcja respirabilna - X_{gw}"), QStringLiteral("NDSR"), QStringLiteral("KXgR")),
    });
    return d;
}

StationaryDustProtocol::StationaryDustProtocol(QObject* owner) : Protocol(owner, stationaryDustProtocolDescriptor()) {}

StationaryDustProtocol::~StationaryDustProtocol()
{
    // The global is cleared only while it still points to this report, so destroying an older
    // instance cannot wipe out the pointer to a newer one. Without the reset it would dangle.
    if (Raport16 == this)
        Raport16 = nullptr;
}

StationaryDustCard::StationaryDustCard(QObject* owner) : Card(owner, stationaryDustCardDescriptor()) {}

StationaryDustCard::~StationaryDustCard()
{
    // The same rule as for the protocol: only the instance that the global names may reset it.
    if (Raport27 == this)
        Raport27 = nullptr;
}

void installStationaryDustPrintouts(domains::DomainDescriptor& ps)
{
    // The hooks capture nothing and read the global pointers when they are called, so they can be
    // installed before any report exists.
    ps.printProtocol = [] { ShowPrintout(Raport16); };
    ps.printCard = [] { ShowPrintout(Raport27); };
}

}  // namespace airborne
