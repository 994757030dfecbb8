/*
 * Describes the protocol of moderate environments as data and hooks it to the print button. The
 * descriptor names the workplace and row datasets, then sets the tables printed for a workplace
 * and the table of its activity rows; the Protocol base class receives it whole. Cells refer to
 * fields by name, so they show what the last calculation posted. The button reaches the report
 * through the global Raport6.
 */
#include "domains/thermal/moderate/moderate_printouts.h"

#include "domains/thermal/thermal_printouts.h"

namespace thermal::moderate {

using namespace domains::printouts;

namespace {

const QString kWm2 = QStringLiteral("W/m^{2}");
const QString kCelsius = QStringLiteral("^{o}C");

}  // namespace

ProtocolDescriptor moderateProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport6");
    d.reportTitle = QStringLiteral("Protokół z badań środowisk cieplnych umiarkowanych");
    d.subtitle = QStringLiteral("wyznaczanie wskaźnika komfortu termicznego PMV i PPD");
    d.workplaces = QStringLiteral("TMikUmZlecenie");
    d.rows = QStringLiteral("TMikUmWyniki");
    // Without equipment its heading is not printed either.
    d.equipmentHeadingWithoutRows = false;
    d.description = protocolDescription();

    // The comfort indices under a title of their own, then the model's inputs.
    Table title;
    // The three block tables share one total width: 180 here, 90 + 90 for the indices and 115 + 35
    // + 30 for the inputs. A changed column needs its neighbours adjusted to keep the edges in
    // line.
    title.columns = {180};
    title.ruled = false;
    title.points = 10;
    title.lines = {{{text(QStringLiteral("OCENA KOMFORTU TERMICZNEGO ")).strong()}}};
    Table comfort;
    comfort.columns = {90, 90};
    comfort.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(), text(QStringLiteral("Narażenie zawodowe")).centred()}}};
    comfort.lines = {{{text(QStringLiteral("Wskaźnik PMV")), measured(QStringLiteral("PMV"), QStringLiteral("UPMV")).centred()}},
                     {{text(QStringLiteral("Wskaźnik PPD")), measured(QStringLiteral("PPD"), QStringLiteral("UPPD")).centred()}}};
    Table inputs;
    inputs.columns = {115, 35, 30};
    inputs.ruled = false;
    inputs.points = 10;
    // Captions arrive as narrow UTF-8 literals with Polish letters, so fromUtf8 is needed; a
    // Latin-1 conversion would garble them.
    auto line = [](const char* caption, Cell value, const QString& unit) {
        return Line{{text(QString::fromUtf8(caption)), value, text(unit)}};
    };
    // To, Var and Te are results that the calculation writes to the workplace, not typed values,
    // so they are printed as last posted.
    inputs.lines = {
        line("Tempo metabolizmu M", field(QStringLiteral("Metabolizm")), kWm2),
        line("Praca zewnętrzna W", field(QStringLiteral("PracaZewnetrzna")), kWm2),
        line("Wskaźnik izolacyjności termicznej odzieży Icl", field(QStringLiteral("Icl")), QStringLiteral("clo")),
        line("Środowiska jednorodne - ",
             field(QStringLiteral("SrodowiskoJednorodne")).asFlag(QStringLiteral("TAK"), QStringLiteral("NIE")), {}),
        line("Temperatura operacyjna to", field(QStringLiteral("To")), kCelsius),
        line("Względna prędkość przepływu powietrza var", field(QStringLiteral("Var")), QStringLiteral("m/s")),
        line("Podstawa czasu do obliczenia średniej wartości PMV, T", field(QStringLiteral("Te")), QStringLiteral("min")),
        line("Czas trwania dnia roboczego", field(QStringLiteral("CzasTrwaniaDniaRob")), QStringLiteral("min")),
    };
    d.blocks = {title, comfort, inputs};

    // After the readings: the row's indices, its conditions and its local discomfort.
    auto value = [](const char* caption, Cell cell, const QString& unit = {}) {
        return captionedLine(QString::fromUtf8(caption), {cell.centred().spanning(3), text(unit)});
    };
    // The shared readings table must be assigned before lines are appended, since the assignment
    // replaces whatever rowsTable held.
    d.rowsTable = readingsRows();
    d.rowsTable.lines += climateReadingsLines();
    d.rowsTable.lines += {
        value("Wskaźnik PMV", measured(QStringLiteral("PMV"), QStringLiteral("UPMV")).strong()),
        value("Wskaźnik PPD", measured(QStringLiteral("PPD"), QStringLiteral("UPPD")).strong()),
        value("Temperatura operacyjna to", field(QStringLiteral("To")), kCelsius),
        value("Temperatura promieniowania tr", field(QStringLiteral("Tr")), kCelsius),
        value("Względna prędkość przepływu powietrza var", field(QStringLiteral("Var")), QStringLiteral("m/s")),
        {{text(QStringLiteral("DYSKOMFORT LOKALNY:")).strong().spanning(6)}},
        value("związany z różnicą temperatur powietrza PDa   % ", field(QStringLiteral("PDa"))),
        value("związany z asymetrią promieniowania  PDr   %", field(QStringLiteral("PDr"))),
        value("wywołany przeciągiem DR   %", field(QStringLiteral("DR"))),
    };
    return d;
}

ModerateProtocol::ModerateProtocol(QObject* owner) : Protocol(owner, moderateProtocolDescriptor()) {}

ModerateProtocol::~ModerateProtocol()
{
    // The global is cleared only if it still points here, so destroying one protocol does not drop
    // a pointer to another.
    if (Raport6 == this)
        Raport6 = nullptr;
}

void installModeratePrintouts(domains::DomainDescriptor& mu)
{
    // Raport6 is read when the button is pressed, not when the hook is installed, so the report
    // may be created after this call.
    mu.printProtocol = [] { ShowPrintout(Raport6); };
}

}  // namespace thermal::moderate
