/*
 * Describes two printouts as data and leaves the drawing to the shared protocol and card classes.
 * Each descriptor names its datasets and fields by string and holds ready cells and lines; the two
 * constructors pass a freshly built descriptor to their base class. The mass and fibre series
 * share the workplace dataset but take their sample rows from two separate ones. The print hooks
 * reach the printouts through the global pointers, which the destructors clear.
 */
#include "domains/airborne/fibres/fibres_printouts.h"

#include "domains/airborne/airborne_printouts.h"

namespace airborne {

using namespace domains::printouts;

namespace {

// Passed explicitly wherever a helper prints a unit for the fibre series; the mass lines leave
// that argument out and take the helper's own unit.
const QString kFibresPerCm3 = QStringLiteral("wł./cm³");
// The two dataset names serve twice in the protocol: as the source of a results table and as the
// condition under which an assessment block prints. Keeping one constant for both holds them
// together.
const QString kMass = QStringLiteral("TPylWlCWyniki");
const QString kFibres = QStringLiteral("TPylWlRWyniki");

// A block printed only for a workplace with rows in `rows`.
Table blockWithRows(QList<Line> lines, const QString& rows)
{
    // The list is taken by value, so the lines can be rewritten in place. The condition goes on
    // each line, the heading included, so that no single line stays behind for a workplace without
    // such samples.
    for (Line& l : lines)
        l = withRowsOf(l, rows);
    return assessmentBlock(lines);
}

// The heading of a sample table: the description's column over two lines, each other column's
// head over its unit.
QList<Line> samplesHeading(const QList<std::pair<QString, QString>>& heads)
{
    // Both rows grow in step, one cell each per pair, so a head stays above its own unit: the pair
    // "Nr", "próbki" puts "Nr" in the upper row and "próbki" under it. The description column is
    // fixed as the first, so a table needs one width more than there are pairs.
    QList<Cell> top{text(QStringLiteral("OPIS CZYNNOŚCI ZAWODOWYCH")).centred()};
    QList<Cell> below{joined(QStringLiteral("- zadania")).centred()};
    for (const auto& [head, unit] : heads) {
        top << text(head).centred();
        below << joined(unit).centred();
    }
    return {{top}, {below}};
}

// The activity description comes first and keeps its default alignment, since it is running text;
// the other fields are centred. The order of `fields` must follow the order of the heading pairs,
// because nothing but position links the two.
QList<Cell> sampleCells(const QStringList& fields)
{
    QList<Cell> cells{field(QStringLiteral("OpisCzynnosci"))};
    for (const QString& f : fields)
        cells << field(f).centred();
    return cells;
}

}  // namespace

// The mass samples are the main rows and the fibre samples the second rows. Each series has an
// assessment block in `blocks` and a results table further down, and both parts depend on the same
// dataset having rows.
ProtocolDescriptor fibresProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport47");
    d.reportTitle =
        QStringLiteral("Protokół z badań pyłu całkowitego i włókien respirabilnych metodą dozymetrii indywidualnej");
    d.subtitle = QStringLiteral("frakcji wdychanej pyłu i włókien respirabilnych metodą dozymetrii indywidualnej");
    d.workplaces = QStringLiteral("TPylWlZlecenie");
    d.rows = kMass;
    d.fontFamily = QStringLiteral("Calibri");
    d.listsWithFirstWorkplace = true;
    // The order counts: the fibre block is addressed below as `blocks[1]` to get its own column
    // widths, so a block put in before it would receive them instead.
    d.blocks = {
        blockWithRows(
            {
                assessmentHeading(QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - FRAKCJA WDYCHALNA PYŁU"),
                                  field(QStringLiteral("NDSC"))),
                {{text(QStringLiteral("Nazwa czynnika szkodliwego:")), field(QStringLiteral("PylRodzaj")).spanning(5)}},
                exposureIndex(QStringLiteral("Wskaźnik narażenia Cw:"), QStringLiteral("CwC"), QStringLiteral("UCwC"),
                              QStringLiteral("Krotność NDS:"), QStringLiteral("KCwC")),
                pairs(QStringLiteral("Czas pobierania próbek powietrza:"), field(QStringLiteral("TeC")),
                      QStringLiteral("min"), QStringLiteral("Czas trwania dnia roboczego:"),
                      field(QStringLiteral("CzasTrwaniaDniaRob")), QStringLiteral("min")),
                pairs(QStringLiteral("Przepływ powietrza w aspiratorze:"), field(QStringLiteral("PrzeplywC")),
                      QStringLiteral("l/min"), QStringLiteral("Średnia zmiana masy sączków kontrolnych:"),
                      field(QStringLiteral("MSK")), QStringLiteral("mg")),
            },
            kMass),
        blockWithRows(
            {
                assessmentHeading(QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO - WŁÓKNA RESPIRABILNE "),
                                  field(QStringLiteral("NDSR")), kFibresPerCm3),
                exposureIndex(QStringLiteral("Wskaźnik narażenia Cw:"), QStringLiteral("CwR"), QStringLiteral("UCwR"),
                              QStringLiteral("Krotność NDS:"), QStringLiteral("KCwR"), kFibresPerCm3),
                pairs(QStringLiteral("Czas pobierania próbek powietrza:"), field(QStringLiteral("TeR")),
                      QStringLiteral("min"), QStringLiteral("Przepływ powietrza w aspiratorze:"),
                      field(QStringLiteral("PrzeplywR")), QStringLiteral("l/min")),
            },
            kFibres),
    };
    // The fibre unit is longer than mg/m³: its column takes room from the labels'.
    d.blocks[1].columns = {58, 24, 16, 50, 12, 20};

    // Goes with the condition on the mass block: without mass samples, neither the assessment nor
    // the results table of that series is wanted.
    d.rowsOnlyWithRows = true;
    d.rowsTitle = QStringLiteral("WYNIKI POMIARÓW - frakcji wdychalnej pyłu");
    // Six widths for the description and the five pairs of the heading; they add up to 180, as do
    // those of the fibre block and of the fibre table.
    d.rowsTable.columns = {70, 22, 20, 22, 22, 24};
    d.rowsTable.points = 8;
    d.rowsTable.heading = samplesHeading({{QStringLiteral("Nr"), QStringLiteral("próbki")},
                                          {QStringLiteral("Czas pob."), QStringLiteral("[min]")},
                                          {QStringLiteral("m_{o}"), QStringLiteral("[mg]")},
                                          {QStringLiteral("m_{k}"), QStringLiteral("[mg]")},
                                          {QStringLiteral("X"), QStringLiteral("[mg/m3]")}});
    d.rowsTable.lines = {
        {sampleCells({QStringLiteral("NrProbkiC"), QStringLiteral("CzasPobieraniaC"), QStringLiteral("MoC"),
                      QStringLiteral("MkC"), QStringLiteral("XC")})}};

    d.secondRows = kFibres;
    d.secondRowsOnlyWithRows = true;
    d.secondRowsTitle = QStringLiteral("WYNIKI POMIARÓW - włókien respirabilnych");
    // The fibre count takes 44, the room of the two 22-wide mass columns, so five columns again
    // make 180 and both results tables end at the same edge.
    d.secondRowsTable.columns = {70, 22, 20, 44, 24};
    d.secondRowsTable.points = 8;
    d.secondRowsTable.heading = samplesHeading({{QStringLiteral("Nr"), QStringLiteral("próbki")},
                                                {QStringLiteral("Czas pob."), QStringLiteral("[min]")},
                                                {QStringLiteral("Liczba włókien"), QStringLiteral("na sączku")},
                                                {QStringLiteral("X"), QStringLiteral("[wł./cm3]")}});
    // These names match the mass table's because the fibre dataset uses the suffix C too;
    // `secondRows` decides that they are read from the fibre samples.
    d.secondRowsTable.lines = {{sampleCells(
        {QStringLiteral("NrProbkiC"), QStringLiteral("CzasPobieraniaC"), QStringLiteral("LC"), QStringLiteral("XC")})}};
    return d;
}

// The card takes its values from workplace fields alone. No sample dataset is named here, so a
// series is shown or left out by its index or limit field and not by counting rows.
CardDescriptor fibresCardDescriptor()
{
    CardDescriptor d;
    d.objectName = QStringLiteral("TRaport46");
    d.reportTitle = QStringLiteral("Karta badań pyłu i włókien respirabilnych");
    d.workplaces = QStringLiteral("TPylWlZlecenie");
    d.fontFamily = QStringLiteral("Calibri");
    d.marginsMm = {25, 20, 25, 25};
    d.agentGroup = QStringLiteral("PYŁ");
    d.agent = field(QStringLiteral("PylRodzaj"));

    // Each series' words go with its index.
    d.result = cardResult({
        cardGroup(QStringLiteral("- ocena NDS"), 3),
        cardGroup(QStringLiteral("Frakcja wdychalna"), 3),
        cardExposure(QStringLiteral("wskaźnik Cw"), QStringLiteral("CwC"), QStringLiteral("UCwC")),
        Line{{text(QStringLiteral("Włókna respirabilne")).strong().spanning(3)}, QStringLiteral("CwR"), true},
        cardExposure(QStringLiteral("wskaźnik Cw"), QStringLiteral("CwR"), QStringLiteral("UCwR"), kFibresPerCm3),
    });
    // The limits are the workplace's, each with its unit; a series without its limit prints its
    // row's rules only.
    auto limit = [](const char* label, const char* nds, const QString& unit, const char* multiple) {
        // Field names are plain ASCII, so Latin-1 decoding is enough for them, while the labels
        // hold Polish letters and must be decoded as UTF-8.
        const QString limitField = QString::fromLatin1(nds);
        return Line{{text(QString::fromUtf8(label)), field(limitField).centred(),
                     text(QLatin1Char('[') + unit + QLatin1Char(']')), field(QString::fromLatin1(multiple)).centred()},
                    limitField,
                    true};
    };
    Table interpretation;
    // Four columns: label, limit, unit and multiple. The heading has three cells, so "Norma" spans
    // two to cover both the limit and its unit.
    interpretation.columns = {45, 14, 21, 25};
    interpretation.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(),
                                text(QStringLiteral("Norma")).centred().spanning(2),
                                text(QStringLiteral("Krotność normy")).centred()}}};
    interpretation.lines = {
        limit("Frakcja wdychalna - Cw", "NDSC", kMgM3, "KCwC"),
        limit("Włókna respirabilne - Cw", "NDSR", kFibresPerCm3, "KCwR"),
    };
    d.interpretation = interpretation;
    return d;
}

FibresProtocol::FibresProtocol(QObject* owner) : Protocol(owner, fibresProtocolDescriptor()) {}

FibresProtocol::~FibresProtocol()
{
    // Clears the global only if it still points to this object, so destroying another instance
    // leaves the registered one reachable.
    if (Raport47 == this)
        Raport47 = nullptr;
}

FibresCard::FibresCard(QObject* owner) : Card(owner, fibresCardDescriptor()) {}

FibresCard::~FibresCard()
{
    if (Raport46 == this)
        Raport46 = nullptr;
}

// The lambdas read the globals when the user prints and not when the hooks are installed, so the
// hooks may be set before the printouts exist.
void installFibresPrintouts(domains::DomainDescriptor& pw)
{
    pw.printProtocol = [] { ShowPrintout(Raport47); };
    pw.printCard = [] { ShowPrintout(Raport46); };
}

}  // namespace airborne
