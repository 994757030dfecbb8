/*
 * Describes the two measurement protocols as data for the shared Protocol class to print. One
 * function fills the parts that both have in common, and each method's function takes the result
 * and adds its titles, datasets and activity table. The protocol classes only pass these
 * descriptors to their base. The print hooks read the globals Raport9 and Raport10 when they run;
 * the constructors leave those globals alone, and the destructors clear them.
 */
#include "domains/thermal/energy/energy_printouts.h"

namespace thermal::energy {

using namespace domains::printouts;

namespace {

// The two protocols but for their titles, rows and equipment: the description without
// protection, the gross and net results of the shift, the worker.
ProtocolDescriptor energyProtocol()
{
    ProtocolDescriptor d;
    // Without equipment its heading is not printed either.
    d.equipmentHeadingWithoutRows = false;
    // Emptied first, so that the filtered lines replace whatever description the descriptor starts
    // with instead of following it. The filter looks at the field a line depends on, so a
    // protection line goes with its caption and value together.
    d.description.clear();
    for (const Line& l : standardDescription())
        if (l.onlyWith != QLatin1String("OchronyOsobiste") && l.onlyWith != QLatin1String("OchronyZbiorowe"))
            d.description << l;

    // One width for each of the three cells in a line. The summary below repeats the same widths,
    // which keeps the two tables aligned.
    d.assessment.columns = {95, 45, 45};
    d.assessment.points = 10;
    d.assessment.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(), text(QStringLiteral("Brutto")).centred(),
                              text(QStringLiteral("Netto")).centred()}}};
    // Builds a line from a caption and two field names. "MBJ" is printed as measured with its
    // uncertainty "UMBJ", by the same leading U as in the results window.
    auto result = [](const char* caption, const char* gross, const char* net) {
        auto value = [](const char* f) {
            const QString name = QString::fromLatin1(f);
            return measured(name, QLatin1Char('U') + name).centred();
        };
        return Line{{text(QString::fromUtf8(caption)), value(gross), value(net)}};
    };
    d.assessment.lines = {
        result("Tempo metabolizmu M    W/m^{2}", "MBWm", "MNWm"),
        result("Wydatek energetyczny na zmianę roboczą w    kJ", "MBJ", "MNJ"),
        result("Wydatek energetyczny na zmianę roboczą w    kcal", "MBCal", "MNCal"),
    };

    d.summary.ruled = false;
    d.summary.points = 10;
    d.summary.columns = {95, 45, 45};
    // A line of caption, value and unit, one cell for each column.
    auto line = [](const char* caption, const char* f, const char* unit) {
        return Line{{text(QString::fromUtf8(caption)), field(QString::fromLatin1(f)).centred(),
                     text(QString::fromUtf8(unit))}};
    };
    // The class and the sex have no unit, so their value spans the last two columns, 45 + 45 = 90.
    // CzasPracy is posted by "Oblicz", while CzasTrwaniaDniaRob comes from the workplace
    // description, so the two times can differ.
    d.summary.lines = {
        {{text(QStringLiteral("Klasyfikacja ciężkości pracy (M P i P S, Warszawa 1994 r):")),
          field(QStringLiteral("Klasa")).strong().spanning(2)}},
        line("Czas pracy (oceny) Te", "CzasPracy", "min"),
        line("Czas trwania dnia roboczego", "CzasTrwaniaDniaRob", "min"),
        {{text(QStringLiteral("Płeć - ")),
          field(QStringLiteral("Plec")).asFlag(QStringLiteral("Mężczyzna"), QStringLiteral("Kobieta")).spanning(2)}},
        line("Wiek", "Wiek", "lat"),
        line("Masa ciała", "Masa", "kg"),
        line("Wzrost", "Wzrost", "cm"),
    };
    return d;
}

}  // namespace

ProtocolDescriptor ventilationProtocolDescriptor()
{
    // energyProtocol returns a new value at each call, so what is set here does not reach the
    // other protocol.
    ProtocolDescriptor d = energyProtocol();
    d.objectName = QStringLiteral("TRaport9");
    d.reportTitle = QStringLiteral("Protokół z badań wydatku energetycznego metodą wentylacji płuc");
    d.subtitle = QStringLiteral("ocena wydatku energetycznego metodą wentylacji płuc");
    d.workplaces = QStringLiteral("TWydWPZlecenie");
    d.rows = QStringLiteral("TWydWPWyniki");
    d.rowsTable.columns = {70, 25, 50, 35};
    // The two lines read as one heading: each joined cell continues the one above it, as in "Czas
    // trwania" and "zadania [min]". Both lines need four cells to match the four widths.
    d.rowsTable.heading = {
        {{text(QStringLiteral("BADANE CZYNNOŚCI ZAWODOWE")).centred(), text(QStringLiteral("Czas trwania")).centred(),
          text(QStringLiteral("TEMPO METABOLIZMU NETTO")).centred(), text(QStringLiteral("ŚREDNIE TEMPO")).centred()}},
        {{joined(QStringLiteral("- zadania")).centred(), joined(QStringLiteral("zadania [min]")).centred(),
          joined(QStringLiteral("wyniki pomiarów [W/m^{2}] ")).centred(),
          joined(QStringLiteral("METABOLIZMU [W/m^{2}]")).centred()}},
    };
    d.rowsTable.lines = {{{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("CzasEksp")).centred(),
                           field(QStringLiteral("Metab")).centred(), field(QStringLiteral("MWm")).centred()}}};
    return d;
}

ProtocolDescriptor tableMethodProtocolDescriptor()
{
    ProtocolDescriptor d = energyProtocol();
    d.objectName = QStringLiteral("TRaport10");
    d.reportTitle = QStringLiteral("Protokół z badań wydatku energetycznego metodą tabelaryczną");
    d.subtitle = QStringLiteral("ocena wydatku energetycznego metodą tabelaryczną (wg G. Lehmanna)");
    d.workplaces = QStringLiteral("TWydMTZlecenie");
    d.rows = QStringLiteral("TWydMTWyniki");
    // Together with the heading switch set in energyProtocol, this leaves out both the equipment
    // and its heading.
    d.equipmentList = false;
    // The captions of the posture and the kind of work on one line.
    d.rowsTable.columns = {72, 43, 30, 35};
    // Four columns but three cells: the first spans two, 72 + 43 = 115, the same width that the
    // activity's description takes below.
    d.rowsTable.heading = {
        {{text(QStringLiteral("BADANE CZYNNOŚCI ZAWODOWE")).centred().spanning(2),
          text(QStringLiteral("Czas trwania")).centred(), text(QStringLiteral("TEMPO METABOLIZMU")).centred()}},
        {{joined(QStringLiteral("- zadania")).centred().spanning(2), joined(QStringLiteral("zadania [min]")).centred(),
          joined(QStringLiteral("NETTO [W/m^{2}]")).centred()}},
    };
    // Under each activity its posture and its kind of work, with their rates in the rate column.
    auto component = [](const char* caption, const char* description, const char* rate) {
        // The caption takes the first column, 72, and the description the next two, 43 + 30 = 73.
        // That leaves the rate in the last column, directly under the activity's mean rate.
        return Line{{text(QString::fromUtf8(caption)), field(QString::fromLatin1(description)).spanning(2),
                     field(QString::fromLatin1(rate)).centred()}};
    };
    d.rowsTable.lines = {
        {{field(QStringLiteral("OpisCzynnosci")).spanning(2), field(QStringLiteral("CzasEksp")).centred(),
          field(QStringLiteral("MWm")).centred().strong()}},
        component("Pozycja ciała podczas pracy - ", "PozycjaCialaOpis", "PozycjaCialaM"),
        component("Grupa mięśni zaangażowanych  w pracę - ", "GrupaMiesniOpis", "GrupaMiesniM"),
    };
    return d;
}

VentilationProtocol::VentilationProtocol(QObject* owner) : Protocol(owner, ventilationProtocolDescriptor()) {}

VentilationProtocol::~VentilationProtocol()
{
    // Clears the global only while it still points to this object. If a newer protocol has taken
    // its place, destroying the old one must leave the new pointer alone.
    if (Raport9 == this)
        Raport9 = nullptr;
}

TableMethodProtocol::TableMethodProtocol(QObject* owner) : Protocol(owner, tableMethodProtocolDescriptor()) {}

TableMethodProtocol::~TableMethodProtocol()
{
    // Without this the print hook would hand ShowPrintout a pointer to a destroyed object.
    if (Raport10 == this)
        Raport10 = nullptr;
}

void installVentilationPrintouts(domains::DomainDescriptor& ww)
{
    // Nothing is captured, so the hook can be installed before the protocol exists and follows a
    // later change of Raport9.
    ww.printProtocol = [] { ShowPrintout(Raport9); };
}

void installTableMethodPrintouts(domains::DomainDescriptor& wl)
{
    wl.printProtocol = [] { ShowPrintout(Raport10); };
}

}  // namespace thermal::energy
