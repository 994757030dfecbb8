/*
 * Lays out the two lighting protocols as data: which datasets they read, which lines describe a
 * room and which cells make up a row of results. The descriptor functions assemble Line and Cell
 * values, and the two classes pass the finished descriptor to the Protocol base, adding no
 * printing of their own. In each table the widths, the heading rows and the data lines must cover
 * the same number of columns, with spanning and joined cells counted in. The destructors keep the
 * global report pointers from outliving their objects.
 */
#include "domains/physical/lighting/lighting_printouts.h"

namespace lighting {

using namespace domains::printouts;

namespace {

// A description line that prints also when its value is empty.
Line always(const char* label, const char* field)
{
    // The parameter named field hides the function of that name, hence the full qualification. The
    // line names no field as its condition, unlike those made by pair in the emergency protocol.
    return {{text(QString::fromUtf8(label)), domains::printouts::field(QString::fromLatin1(field))}};
}

// Both kinds of room head their description alike.
QList<Line> roomHead()
{
    // None of these lines carries a condition, so a room without a date still shows the label.
    return {
        {{text(QStringLiteral("Miejsce pomiarów:")), field(QStringLiteral("MiejscePomiarow")).strong().underlined()}},
        {{text(QStringLiteral("Data badań:")), field(QStringLiteral("DataBadan"))}},
        {{text(QStringLiteral("Data obliczeń:")), field(QStringLiteral("DataObliczen"))}},
    };
}

}  // namespace

// Works on the same room and result datasets as the descriptor of the domain, so a row shows what
// the calculation posted there.
ProtocolDescriptor workplaceLightingProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport11");
    d.reportTitle = QStringLiteral("Protokół z badań oświetlenia miejsc pracy");
    d.subtitle = QStringLiteral("oświetlenie miejsc pracy");
    d.workplaces = QStringLiteral("TOswZlecenie");
    d.rows = QStringLiteral("TOswWyniki");
    d.fontFamily = QStringLiteral("Calibri");
    // Without equipment its heading is not printed either.
    d.equipmentHeadingWithoutRows = false;
    d.recordHeading = QStringLiteral("MIEJSCE POMIARÓW - ");
    d.head = roomHead();
    // Label and value take one column each; the room description is long text, so its label and
    // its value each get a line over both columns.
    d.description = {
        {{text(QStringLiteral("Opis pomieszczenia, obszaru:")).spanning(2)}},
        {{field(QStringLiteral("OpisPomieszczenia")).spanning(2)}},
        always("Procesy pracy:", "ProcesyPracy"),
        always("System pracy:", "SystemPracy"),
        always("Oświetlenie ogólne:", "OswietlenieOg"),
        always("Oświetlenie miejscowe:", "OswietlenieMi"),
        always("Wskaźnik oddawania barw Ra:", "WskaznikRa"),
        always("Warunki metrologiczne:", "WarunkiBadan"),
    };

    // Seven widths that add up to 180, the same sum as the zone and luminaire tables of the
    // emergency protocol. A change to one width needs the opposite change in another to keep the
    // tables equally wide.
    d.rowsTable.columns = {38, 24, 28, 32, 24, 17, 17};
    d.rowsTable.points = 10;
    // The first row has five single cells and one over two columns, which makes seven. The second
    // row names all seven places: joined() continues the cell above, with or without further text,
    // and only the norm splits into Em and Uo.
    d.rowsTable.heading = {
        {{text(QStringLiteral("OPIS OBSZARU ZADANIA, CZYNNOŚCI")).centred(), text(QStringLiteral("RODZAJ")).centred(),
          text(QStringLiteral("NATĘŻENI Ei  [lx]")).centred(), text(QStringLiteral("E_{śr}    [lx]")).centred(),
          text(QStringLiteral("Uo")).centred(), text(QStringLiteral("NORMA")).centred().spanning(2)}},
        {{joined(), joined(QStringLiteral("OŚWIETLENIA")).centred(), joined(QStringLiteral("wyniki pomiarów")).centred(),
          joined(), joined(), text(QStringLiteral("Em  [lx]")).centred(), text(QStringLiteral("Uo")).centred()}},
    };
    // The value and its uncertainty share one cell. The alignment is set before the cell goes into
    // the lines, because the list takes a copy and later changes would not reach it.
    Cell mean = measured(QStringLiteral("SrednieE"), QStringLiteral("USrednie"));
    mean.alignment = Qt::AlignRight;
    Cell uniformity = measured(QStringLiteral("Rownomiernosc"), QStringLiteral("URownomiernosc"));
    uniformity.alignment = Qt::AlignRight;
    // One printed line per result row; the cells follow the order of the heading.
    d.rowsTable.lines = {{{field(QStringLiteral("Strefa")), field(QStringLiteral("RodzajOsw")).centred(),
                           field(QStringLiteral("Natezenie")).centred(), mean, uniformity,
                           field(QStringLiteral("NormaE")).centred(), field(QStringLiteral("NormaU")).centred()}}};
    return d;
}

// Builds on the same head as the workplace protocol, then adds the luminaires of the room before
// the zones and the measuring points within each zone.
ProtocolDescriptor emergencyLightingProtocolDescriptor()
{
    ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport12");
    d.reportTitle = QStringLiteral("Protokół z badań oświetlenia ewakuacyjnego");
    d.subtitle = QStringLiteral("oświetlenia ewakuacyjnego");
    d.workplaces = QStringLiteral("TOswEwZlecenie");
    d.rows = QStringLiteral("TOswEwWyniki");
    d.fontFamily = QStringLiteral("Calibri");
    d.equipmentHeadingWithoutRows = false;
    d.recordHeading = QStringLiteral("MIEJSCE POMIARÓW - ");
    d.head = roomHead();
    // Each of the first six is left out when its value is empty.
    auto pair = [](const char* label, const char* f) {
        // The field name serves twice: as the value to print and as the condition that decides
        // whether the line appears.
        return Line{{text(QString::fromUtf8(label)), field(QString::fromLatin1(f))}, QString::fromLatin1(f)};
    };
    // Label and text of the room description are two lines tied to the same field, so an empty
    // description removes both and leaves no lone label.
    d.description = {
        {{text(QStringLiteral("Opis pomieszczenia, obszaru:")).spanning(2)}, QStringLiteral("OpisPomieszczenia")},
        {{field(QStringLiteral("OpisPomieszczenia")).spanning(2)}, QStringLiteral("OpisPomieszczenia")},
        pair("Procesy pracy:", "ProcesyPracy"),
        pair("System pracy:", "SystemPracy"),
        pair("Czas działania oświetlenia:", "CzasDzialania"),
        pair("Czas wytworzenia oświetlenia:", "CzasZadzialania"),
        pair("Warunki metrologiczne:", "WarunkiBadan"),
        {{text(QStringLiteral("OPIS ZAINSTALOWANEGO OŚWIETLENIA EWAKUACYJNEGO")).strong().spanning(2)}},
    };

    RowList luminaires{QStringLiteral("TOswEwOprawy"), {}, QStringLiteral("WYNIKI POMIARÓW")};
    // Six widths for six cells: in the first heading row 1 + 2 + 2 + 1, in the second two joined
    // cells around the four split ones.
    luminaires.table.columns = {60, 30, 25, 22, 23, 20};
    luminaires.table.heading = {
        {{text(QStringLiteral("TYP/RODZAJ")).centred(), text(QStringLiteral("ZAWIESZENIE")).centred().spanning(2),
          text(QStringLiteral("ILOŚĆ")).centred().spanning(2), text(QStringLiteral("WSKAŹNIK Ra")).centred()}},
        {{joined(), text(QStringLiteral("Sposób")).centred(), text(QStringLiteral("Wysokość")).centred(),
          text(QStringLiteral("Wszystkich")).centred(), text(QStringLiteral("Nieczynnych")).centred(), joined()}},
    };
    luminaires.table.lines = {{{field(QStringLiteral("TypRodzaj")), field(QStringLiteral("RodzajZawieszenia")).centred(),
                                field(QStringLiteral("WysokoscZaw")).centred(), field(QStringLiteral("IloscOpraw")).centred(),
                                field(QStringLiteral("IloscNieczynnych")).centred(),
                                field(QStringLiteral("WskaznikR")).centred()}}};
    d.recordLists = {luminaires};

    // Empties the title the descriptor starts with, so the table of zones has none of its own.
    d.rowsTitle.clear();
    d.rowsTable.columns = {60, 32, 32, 32, 24};
    d.rowsTable.points = 10;
    d.rowsTable.heading = {{{text(QStringLiteral("OPIS STREFY")).centred(), text(QStringLiteral("E_{śr}    [lx]")).centred(),
                             text(QStringLiteral("Emax/Emin")).centred(), text(QStringLiteral("Emin  [lx]")).centred(),
                             text(QStringLiteral("Emax [lx]")).centred()}}};
    // Takes the cell by value, so the temporary returned by measured can be aligned in place,
    // without a named variable for each.
    auto right = [](Cell c) {
        c.alignment = Qt::AlignRight;
        return c;
    };
    // The unit prints also after an empty requirement.
    auto requirement = [](const char* label, const char* f, const char* unit) {
        // The label spans three columns, value and unit take one each: 3 + 1 + 1 fills the five
        // columns of the zone table. The ratio passes an empty unit, which still holds the fifth
        // place.
        return Line{{text(QString::fromUtf8(label)).strong().spanning(3), field(QString::fromLatin1(f)),
                     text(QString::fromUtf8(unit))}};
    };
    d.rowsTable.lines = {
        {{field(QStringLiteral("RodzajStrefy")), right(measured(QStringLiteral("SrednieE"), QStringLiteral("UEsr"))),
          right(measured(QStringLiteral("StosunekE"), QStringLiteral("URown"))),
          right(measured(QStringLiteral("MinE"), QStringLiteral("UEmin"))), field(QStringLiteral("MaxE")).centred()}},
        {{text(QStringLiteral("Norma:")).strong(), field(QStringLiteral("Norma")).spanning(4)}},
        requirement("Średnie natężenie oświetlenia (norma):", "NormaEsr", "lx"),
        requirement("Minimalne natężenie oświetlenia (norma):", "NormaEmin", "lx"),
        requirement("Stosunek maksymalnego do minimalnego natężenia oświetlenia (norma):", "NormaEmaxDoEmin", ""),
    };
    // Read once per zone, since the list is attached to rowDetails, whereas the luminaires above
    // belong to the record as a whole.
    RowList points{QStringLiteral("TOswEwPunkty"), {}};
    points.table.columns = {60, 60};
    points.table.heading = {{{text(QStringLiteral("Punkt pomiarowy")).centred(),
                              text(QStringLiteral("Natężenie oświetlenia [lx]")).centred()}}};
    points.table.lines = {{{field(QStringLiteral("PunktPomiarowy")).centred(), field(QStringLiteral("WynikE")).centred()}}};
    d.rowDetails = {points};
    return d;
}

// The descriptor is built afresh for each object and handed to the base. Raport11 is not set here.
WorkplaceLightingProtocol::WorkplaceLightingProtocol(QObject* owner)
    : Protocol(owner, workplaceLightingProtocolDescriptor())
{
}

WorkplaceLightingProtocol::~WorkplaceLightingProtocol()
{
    // Cleared only when it points at this object, so destroying a second instance leaves the
    // pointer to the first intact.
    if (Raport11 == this)
        Raport11 = nullptr;
}

EmergencyLightingProtocol::EmergencyLightingProtocol(QObject* owner)
    : Protocol(owner, emergencyLightingProtocolDescriptor())
{
}

EmergencyLightingProtocol::~EmergencyLightingProtocol()
{
    // The same guard as for Raport11: a dangling pointer is avoided without dropping one that
    // belongs to another instance.
    if (Raport12 == this)
        Raport12 = nullptr;
}

}  // namespace lighting
