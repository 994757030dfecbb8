/*
 * Describes the two printouts of hot-environment measurements as data and connects them to the
 * print hooks of the domain. Each descriptor names its record sources, captions, column widths and
 * fields, and the constructor of its printout hands it to the shared base class. Fields are given
 * by name, so a name here has to match the table definition letter for letter. The hooks reach the
 * printouts through the global pointers Raport5 and Raport28, which each destructor clears for its
 * own object.
 */
#include "domains/thermal/hot/hot_printouts.h"

#include "domains/thermal/thermal_printouts.h"

namespace thermal::hot {

using namespace domains::printouts;

namespace {

// Plain text for the end of the card's WBGT result; the captions write the degree as a raised "o"
// in ^{ } markup instead.
const QString kDegrees = QStringLiteral("°C");

// The label is read as UTF-8 because the captions hold Polish letters. Without a unit the third
// cell is still there, only empty, so the line keeps one cell for each of the three summary
// columns.
Line valueLine(const char* label, const char* f, const QString& unit = {})
{
    return {{text(QString::fromUtf8(label)), field(QString::fromLatin1(f)), text(unit)}};
}

// A yes/no line has two cells, since a flag has no unit.
Line flagLine(const char* label, const char* f)
{
    return {{text(QString::fromUtf8(label)), field(QString::fromLatin1(f)).asFlag(QStringLiteral("TAK"), QStringLiteral("NIE"))}};
}

}  // namespace

QString verdict(const QVariant& wbgt, const QVariant& reference)
{
    // A workplace never evaluated, or one whose rate gave no reference value, has no verdict.
    if (wbgt.isNull() || reference.isNull())
        return {};
    // Equality counts as not exceeded: an index of 28.0 against a reference of 28 passes, 28.1
    // does not. The uncertainty of the index plays no part in the comparison.
    return reference.toDouble() >= wbgt.toDouble() ? QStringLiteral("Normatyw higieniczny nie przekroczony.")
                                                   : QStringLiteral("Normatyw higieniczny przekroczony.");
}

ProtocolDescriptor protocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport5");
    d.reportTitle = QStringLiteral("Protokół z badań mikroklimatu gorącego");
    d.subtitle = QStringLiteral("wyznaczanie wskaźnika obciążenia termicznego WBGT");
    d.workplaces = QStringLiteral("TMikGoZlecenie");
    d.rows = QStringLiteral("TMikGoWyniki");
    // Without equipment its heading is not printed either.
    d.equipmentHeadingWithoutRows = false;
    d.description = protocolDescription();
    d.footnote = QStringLiteral("* Wartość odniesienia WBGT dla odzieży Icl=0,6 clo");

    // The widths add up to 180, as do those of the summary below (110 + 30 + 40); keep the two
    // sums equal so that the tables share their right edge.
    d.assessment.columns = {80, 40, 60};
    d.assessment.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(),
                              text(QStringLiteral("Norma [^{o}C^{*}]")).centred(),
                              text(QStringLiteral("Narażenie zawodowe [^{o}C]")).centred()}}};
    // The uncertainty is spelt UWGBT in the workplace record but UWBGT in the activity rows, so
    // this line and the last line of the rows table differ on purpose.
    d.assessment.lines = {{{text(QStringLiteral("Wskaźnik WBGT obciążenia termicznego")),
                            field(QStringLiteral("WBGTodniesienia")).centred(),
                            measured(QStringLiteral("WBGT"), QStringLiteral("UWGBT")).centred().strong()}}};
    d.summary.columns = {110, 30, 40};
    d.summary.ruled = false;
    d.summary.points = 10;
    d.summary.lines = {
        valueLine("Tempo metabolizmu M", "Metabolizm", QStringLiteral("W/m^{2}")),
        valueLine("Wskaźnik PMV", "PMV"),
        valueLine("Wskaźnik izolacyjności termicznej odzieży Icl", "Icl", QStringLiteral("clo")),
        flagLine("Środowiska jednorodne - ", "SrodowiskoJednorodne"),
        flagLine("Z nasłonecznieniem - ", "Znaslonecznieniem"),
        flagLine("Osoba zaaklimatyzowana - ", "Zaaklimatyzowana"),
        flagLine("Ruch powietrza odczuwalny - ", "RuchPowOdczuwalny"),
        valueLine("Podstawa czasu do obliczenia średniej wartości WBGT, T", "Te", QStringLiteral("min")),
        valueLine("Czas trwania dnia roboczego", "CzasTrwaniaDniaRob", QStringLiteral("min")),
    };
    // The shared table is assigned first and the lines of this environment are appended to it;
    // assigning it afterwards would drop them.
    d.rowsTable = readingsRows();
    d.rowsTable.lines << readingsLine(QStringLiteral("Temperatura poczernionej kuli tg   ^{o}C"), QStringLiteral("Tg"))
                      << readingsLine(QStringLiteral("Temperatura naturalna wilgotna tnw   ^{o}C "), QStringLiteral("Tnw"))
                      << readingsLine(QStringLiteral("Temperatura powietrza ta   ^{o}C "), QStringLiteral("Ta"))
                      << captionedLine(QStringLiteral("Wskaźnik WBGT    ^{o}C"),
                                       {field(QStringLiteral("WBGTG")).centred(), field(QStringLiteral("WBGTB")).centred(),
                                        field(QStringLiteral("WBGTK")).centred(),
                                        measured(QStringLiteral("WBGT"), QStringLiteral("UWBGT")).centred().strong()});
    return d;
}

CardDescriptor cardDescriptor()
{
    CardDescriptor d;
    d.objectName = QStringLiteral("TRaport28");
    d.reportTitle = QStringLiteral("Karta badań mikroklimatu gorącego ");
    d.workplaces = QStringLiteral("TMikGoZlecenie");
    d.agentName = QStringLiteral("MIKROKLIMAT GORĄCY");
    // 56 + 35 + 14 gives 105, the same total as the interpretation table (70 + 20 + 15). A cell
    // spanning two columns covers value and unit together, so such lines list two cells instead of
    // three.
    d.result.columns = {56, 35, 14};
    d.result.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(),
                          text(QStringLiteral("Narażenie")).centred().spanning(2)}}};
    d.result.lines = {
        {{text(QStringLiteral("Wskaźnik PMV")), field(QStringLiteral("PMV")).centred(), text({})}},
        {{text(QStringLiteral("Tempo metabolizmu M")), field(QStringLiteral("Metabolizm")).centred(),
          text(QStringLiteral("W/m^{2}"))}},
        {{text(QStringLiteral("Wskaźnik WBGT")).strong(),
          measured(QStringLiteral("WBGT"), QStringLiteral("UWGBT"), QStringLiteral(")   ") + kDegrees)
              .centred()
              .spanning(2)}},
    };
    d.interpretation.columns = {70, 20, 15};
    d.interpretation.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(),
                                  text(QStringLiteral("Norma [^{o}C]")).centred().spanning(2)}}};
    // Caption and unit share this list, so both depend on the same field Icl.
    const QStringList icl{QStringLiteral("Icl")};
    d.interpretation.lines = {
        {{text(QStringLiteral("Wskaźnik WBGT")), field(QStringLiteral("WBGTodniesienia")).centred().spanning(2)}},
        {{text(QStringLiteral("Wskaźnik izolacyjności termicznej odzieży pracownika Icl=")).onlyWith(icl),
          field(QStringLiteral("Icl")).centred(), text(QStringLiteral("clo")).onlyWith(icl)}},
        {{computedText([](const kit::print::RecordSource& r) {
              // The verdict is worked out from the record being printed and is not read from a
              // stored field. The values are passed on as variants because a conversion to double
              // would turn a missing value into 0 and produce a verdict where none is due.
              return verdict(r.value(QStringLiteral("WBGT")), r.value(QStringLiteral("WBGTodniesienia")));
          }).strong().spanning(3)}},
    };
    return d;
}

HotProtocol::HotProtocol(QObject* owner) : Protocol(owner, protocolDescriptor()) {}

HotProtocol::~HotProtocol()
{
    // The pointer is cleared only when it refers to this object, so destroying another instance
    // leaves the registered one reachable.
    if (Raport5 == this)
        Raport5 = nullptr;
}

HotCard::HotCard(QObject* owner) : Card(owner, cardDescriptor()) {}

HotCard::~HotCard()
{
    if (Raport28 == this)
        Raport28 = nullptr;
}

void installHotPrintouts(domains::DomainDescriptor& mg)
{
    // The lambda captures nothing and reads the global pointer when the command runs, so the hook
    // can be installed before the printout object is created.
    mg.printProtocol = [] { ShowPrintout(Raport5); };
    mg.printCard = [] { ShowPrintout(Raport28); };
}

}  // namespace thermal::hot
