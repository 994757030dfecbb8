/*
 * Describes the two MZ printouts as data and ties them to the print commands. Each descriptor
 * function lists lines of cells that name table fields, with the workplace's values in one part
 * and a block repeated for the activity rows in another. The report classes only pass their
 * descriptor to the shared base, which does the printing. The global pointers Raport7 and Raport29
 * connect the rest: the hooks set by installPrintouts read them when printing is requested, and
 * the destructors clear them.
 */
#include "domains/thermal/cold/cold_printouts.h"

#include "domains/thermal/thermal_printouts.h"

namespace thermal::cold {

using namespace domains::printouts;

namespace {

const QString kRows = QStringLiteral("TMikZiWyniki");
// Compared with the text stored in Tdop, in the protocol and on the card alike. A row that reads
// exactly so is printed without its "min", so the wording has to stay identical to what the
// evaluation stores.
const QString kContinuous = QStringLiteral("Ekspozycja ciągła");

// The rows' lines after the readings: the conditions of the row and its assessment.
QList<Line> rowAssessment()
{
    // Captions and units go through fromUtf8 because they hold Polish letters, which fromLatin1
    // would garble; the field names are plain ASCII. The value spans three columns and the unit
    // takes one, so four are filled after the caption.
    auto value = [](const char* caption, const char* f, const char* unit) {
        return captionedLine(QString::fromUtf8(caption), {field(QString::fromLatin1(f)).centred().spanning(3),
                                                          text(QString::fromUtf8(unit))});
    };
    // The lines built by hand keep to the same four columns: 2 + 2 for IREQ in its two units, 4
    // for the wind chill, 3 + 1 for the permissible time. The unit texts given to measured begin
    // with the closing bracket of the uncertainty, which has to survive any change of unit.
    return {
        value("Tempo metabolizmu M", "Metabolizm", "W/m^{2}"),
        value("Temperatura operacyjna to", "To", "^{o}C"),
        value("Temperatura promieniowania tr", "Tr", "^{o}C"),
        value("Względna prędkość przepływu powietrza var", "Var", "m/s"),
        {{text(QStringLiteral("OCENA NARAŻENIA ZAWODOWEGO:")).strong().spanning(6)}},
        captionedLine(QStringLiteral("Wskaźnik IREQ_{min}"),
                      {measured(QStringLiteral("IREQm"), QStringLiteral("UIREQm"), QStringLiteral(") clo,"))
                           .centred()
                           .spanning(2),
                       measured(QStringLiteral("IREQm2J"), QStringLiteral("UIREQm2J"), QStringLiteral(") m²K/W"))
                           .centred()
                           .spanning(2)}),
        value("Wskaźnik Icl_{min}", "Iclm", "clo"),
        value("Wskaźnik IREQ_{neutral}", "IREQn", "clo"),
        value("Wskaźnik Icl_{neutral}", "Icln", "clo"),
        captionedLine(QStringLiteral("Wskaźnik t_{WC}"),
                      {measured(QStringLiteral("Twc"), QStringLiteral("UTwc"), QStringLiteral(") °C")).centred().spanning(4)}),
        // As on the card: continuous exposure is no number of minutes.
        captionedLine(QStringLiteral("Dopuszczalny czas narażenia"),
                      {field(QStringLiteral("Tdop")).centred().spanning(3),
                       text(QStringLiteral("min")).unlessReads(QStringLiteral("Tdop"), kContinuous)}),
    };
}

}  // namespace

ProtocolDescriptor protocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport7");
    d.reportTitle = QStringLiteral("Protokół z badań środowisk cieplnych zimnych");
    d.subtitle = QStringLiteral(
        "wyznaczanie i interpretacja stresu termicznego wynikającego z ekspozycji na środowisko zimne");
    d.workplaces = QStringLiteral("TMikZiZlecenie");
    d.rows = kRows;
    // Without equipment its heading is not printed either.
    d.equipmentHeadingWithoutRows = false;
    d.description = protocolDescription();

    d.summary.ruled = false;
    d.summary.points = 10;
    // One width each for caption, value and unit. PMV passes an empty unit and so still fills
    // three cells, while the homogeneity line has just two, its flag being printed as TAK or NIE.
    d.summary.columns = {130, 25, 25};
    auto line = [](const char* caption, const char* f, const char* unit) {
        return Line{{text(QString::fromUtf8(caption)), field(QString::fromLatin1(f)), text(QString::fromUtf8(unit))}};
    };
    d.summary.lines = {
        line("Wskaźnik PMV", "PMV", ""),
        line("Wskaźnik izolacyjności termicznej odzieży noszonej przez pracownika Icl", "Icl", "clo"),
        line("Przenikalność pary wodnej", "PrzenikalnoscPary", "l/m^{2}s"),
        line("Czas trwania dnia roboczego", "CzasTrwaniaDniaRob", "min"),
        line("Czas ekspozycji Te", "Te", "min"),
        {{text(QStringLiteral("Środowiska jednorodne - ")),
          field(QStringLiteral("SrodowiskoJednorodne")).asFlag(QStringLiteral("TAK"), QStringLiteral("NIE"))}},
    };

    d.rowsTitle = QStringLiteral("WYNIKI POMIARÓW EKSPOZYCJI NA ŚRODOWISKA ZIMNE");
    d.rowsTable = readingsRows();
    // Appended, so whatever lines readingsRows() supplies stay in front. The order is readings
    // first, then the conditions and the assessment drawn from them.
    d.rowsTable.lines += climateReadingsLines() + rowAssessment();
    return d;
}

CardDescriptor cardDescriptor()
{
    CardDescriptor d;
    d.objectName = QStringLiteral("TRaport29");
    d.reportTitle = QStringLiteral("Karta badań mikroklimatu zimnego");
    d.workplaces = QStringLiteral("TMikZiZlecenie");
    d.agentName = QStringLiteral("MIKROKLIMAT ZIMNY");

    // Shared by the three blocks of the card so that their caption, value and unit columns line up
    // under one another. A cell spanning 2 covers value and unit, and one spanning 3 the full
    // width, 56 + 35 + 14 = 105.
    const QList<double> columns{56, 35, 14};
    // The value cell is taken by copy because centred() is applied to it here; callers pass a bare
    // field.
    auto line = [](const QString& caption, Cell value, const QString& unit) {
        return Line{{text(caption), value.centred(), text(unit)}};
    };
    // The workplace's indices, beside no row heading of their own.
    d.resultHeading.clear();
    d.result.columns = columns;
    d.result.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(),
                          text(QStringLiteral("Narażenie")).centred().spanning(2)}}};
    d.result.lines = {
        line(QStringLiteral("Wskaźnik PMV"), field(QStringLiteral("PMV")), {}),
        line(QStringLiteral("Izolacyjności odzieży Icl pracownika"), field(QStringLiteral("Icl")), QStringLiteral("clo")),
    };

    d.rows = kRows;
    d.rowResult.columns = columns;
    // The activity description fills the first line and so acts as the title of its row's block.
    // IREQ and the wind chill are printed with their uncertainty, which is why they use measured
    // instead of the line helper.
    d.rowResult.lines = {
        {{field(QStringLiteral("OpisCzynnosci")).spanning(3)}},
        {{text(QStringLiteral("Wskaźnik IREQ_{min}")),
          measured(QStringLiteral("IREQm"), QStringLiteral("UIREQm"), QStringLiteral(") clo")).centred().spanning(2)}},
        {{text(QStringLiteral("Wskaźnik t_{WC}")),
          measured(QStringLiteral("Twc"), QStringLiteral("UTwc"), QStringLiteral(") °C")).centred().spanning(2)}},
        line(QStringLiteral("Należy zapewnić odzież o Icl"), field(QStringLiteral("Iclm")), QStringLiteral("clo")),
        line(QStringLiteral("Temperatura powietrza"), field(QStringLiteral("Ta")), QStringLiteral("°C")),
        line(QStringLiteral("Wilgotność"), field(QStringLiteral("RH")), QStringLiteral("%")),
        line(QStringLiteral("Prędkość powietrza"), field(QStringLiteral("Va")), QStringLiteral("m/s")),
    };
    d.rowInterpretation.columns = columns;
    d.rowInterpretation.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(),
                                     text(QStringLiteral("Norma")).centred().spanning(2)}}};
    // The permissible time is written out by hand because its unit cell is conditional, and the
    // line helper accepts only a fixed unit. The actual exposure below it is a plain number and
    // needs no such condition.
    d.rowInterpretation.lines = {
        {{text(QStringLiteral("Dopuszczalny czas narażenia")), field(QStringLiteral("Tdop")).centred(),
          text(QStringLiteral("min")).unlessReads(QStringLiteral("Tdop"), kContinuous)}},
        line(QStringLiteral("Czas narażenia "), field(QStringLiteral("CzasEksp")), QStringLiteral("min")),
    };
    return d;
}

ColdProtocol::ColdProtocol(QObject* owner) : Protocol(owner, protocolDescriptor()) {}

// Cleared only when the pointer still refers to this object, so destroying an older protocol does
// not wipe out a newer one that has taken its place. The constructor does not set the pointer;
// whoever creates the report assigns it.
ColdProtocol::~ColdProtocol()
{
    if (Raport7 == this)
        Raport7 = nullptr;
}

ColdCard::ColdCard(QObject* owner) : Card(owner, cardDescriptor()) {}

// The same rule as for the protocol: after the card is gone, the print hook must not find a
// dangling pointer.
ColdCard::~ColdCard()
{
    if (Raport29 == this)
        Raport29 = nullptr;
}

// The lambdas capture nothing and read the global pointers at the moment of printing. The hooks
// can therefore be installed before the reports exist, and they follow a report that is later
// recreated.
void installPrintouts(domains::DomainDescriptor& mz)
{
    mz.printProtocol = [] { ShowPrintout(Raport7); };
    mz.printCard = [] { ShowPrintout(Raport29); };
}

}  // namespace thermal::cold
