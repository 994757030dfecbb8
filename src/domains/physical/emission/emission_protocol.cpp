/*
 * Describes the printed protocol as data: protocolDescriptor() fills tables of cells, and the
 * EmissionProtocol constructor hands them to the shared Protocol base. Most cells hold a label or
 * the name of a field, not a value, and the compiler cannot check those names against the tables.
 * The description from THalSrZlecenie comes with its list of sources, and the points from
 * THalSrPunkt with their day and night rows. installPrintouts ties the printout to hz() through
 * the global Raport18, which the destructor clears.
 */
#include "domains/physical/emission/emission_protocol.h"

#include "domains/physical/emission/emission_domain.h"

namespace emission {

namespace {

using domains::printouts::Cell;
using domains::printouts::field;
using domains::printouts::joined;
using domains::printouts::Line;
using domains::printouts::measured;
using domains::printouts::RowList;
using domains::printouts::Table;
using domains::printouts::text;

Cell label(const char* caption)
{
    return text(QString::fromUtf8(caption));
}

Cell value(const char* name)
{
    return field(QString::fromLatin1(name));
}

// The label and its value on one line, left out when the value is empty.
Line pair(const char* caption, const char* name)
{
    // One column for the label and three for the value fill the four head columns.
    return {{label(caption), value(name).spanning(3)}, QString::fromLatin1(name)};
}

// The label, and the value across the whole width on the line under it.
QList<Line> below(const char* caption, const char* name)
{
    const QString f = QString::fromLatin1(name);
    // Both lines name the same field as their condition, so the label is left out together with
    // its empty value.
    return {{{label(caption).spanning(4)}, f}, {{value(name).spanning(4)}, f}};
}

// Day and night rows share their table; the title names the time of day.
RowList periodRows(const char* dataset, const char* title)
{
    RowList l{QString::fromLatin1(dataset), {}};
    l.title = QString::fromUtf8(title);
    // The widths add up to 180, as they do in the head, the sources and the point tables; a column
    // made wider needs another made narrower to keep the tables equally wide.
    l.table.columns = {40, 18, 52, 22, 16, 16, 16};
    l.table.points = 8;
    // Each heading line must cover the seven columns: the first does it as 1 + 1 + 2 + 3, the
    // second with seven single cells, of which the two joined ones stand under the source and the
    // working time.
    l.table.heading = {
        {{label("ŹRÓDŁO HAŁASU").centred(), label("CZAS PRACY").centred(), label("WYNIKI BADAŃ [dB]").centred().spanning(2),
          label("ŚREDNI POZIOM  [dB]").centred().spanning(3)}},
        {{joined(), joined(QStringLiteral("min")).centred(), label("poziom dźwięku/czas pomiary").centred(),
          label("poziom tła").centred(), label("dźwięku").centred(), label("emisji").centred(), label("tła").centred()}},
    };
    // `LAK` prints as the stored "level/duration" list, so all readings of a row share this one
    // cell, the widest of the table.
    l.table.lines = {{{value("ZrodloHalasu"), value("CzasTp").centred(), value("LAK"), value("LATlo"),
                       value("LAsr").centred(), value("LAek").centred(), value("LAsrTlo").centred()}}};
    return l;
}

}  // namespace

domains::printouts::ProtocolDescriptor protocolDescriptor()
{
    domains::printouts::ProtocolDescriptor d;
    d.objectName = QStringLiteral("TRaport18");
    d.reportTitle = QStringLiteral("Protokół z badań emisji hałasu do środowiska od instalacji i urządzeń");
    d.subtitle = QStringLiteral("emisji hałasu do środowiska od instalacji i urządzeń");
    d.workplaces = QStringLiteral("THalSrZlecenie");
    d.rows = QStringLiteral("THalSrPunkt");
    d.fontFamily = QStringLiteral("Calibri");
    // Emptied explicitly, so no heading text preset in the descriptor can appear; rowsTitle is
    // treated the same way further down.
    d.recordHeading.clear();
    d.equipmentHeadingWithoutRows = false;
    d.headColumns = {45, 45, 45, 45};
    d.head = {
        {{label("OPIS OBIEKTU").strong().centred().spanning(4)}},
        {{label("Data badań:"), value("DataBadan").spanning(3)}},
        {{label("Data obliczeń:"), value("DataObliczen").spanning(3)}},
        {{label("Data i czas pomiarów:"), value("DataiCzasPomiarow").spanning(3)}},
    };
    // This assignment starts the list and must stay ahead of the += lines, which it would
    // otherwise wipe out. The order of the statements is the order of the lines in the list.
    d.description = {pair("Charakter działalności:", "CharDzialalnosci"), pair("System pracy zakładu:", "SystemPracyZakladu")};
    d.description += below("Organ wydający decyzję o dopuszczalnych poziomach hałasu:", "DopOrgan");
    d.description += {pair("Rodzaj decyzji:", "DopRodzajDecyzji"), pair("Data wydania decyzji:", "DopData"),
                      {{label("Dopuszczalne LAeq,D:"), value("DopLD"), label("Dopuszczalne LAeq,N:"), value("DopLN")},
                       QStringLiteral("DopLD")},
                      pair("Opis terenu:", "OpisTerenu")};
    d.description += below("Określenie terenu według planu zagospodarowania:", "OkreslenieWgPlanu");
    d.description += pair("Rodzaj zabudowy:", "RodzajZabudowy");
    d.description += below("Odległość pierwszej linii zabudowy od granicy terenu (zakładu):", "OdlegloscZabudowy");
    d.description += below("Wysokość pierwszej linii zabudowy lub liczba kondygnacji:", "WysokocsZabudowy");
    d.description += below("Obiekty odbijające fale w otoczeniu źródła i punktu pomiarowego:", "InneObiektyOdb");
    d.description += below("Warunki metrologiczne podczas badań:", "WarunkiMetrologiczne");
    d.description += pair("Wyniki kalibracji układu:", "WynikiKalibracji");
    d.description += below("Lokalizacja punktów pomiarowych (opis):", "LokPPom(opis)");
    d.description += below("Uwagi do pomiarów tła akustycznego:", "UwagiTlo");
    d.description += below("Ogólny opis źródeł hałasu:", "ZrudlaHalOpis");

    // The sources belong to the description and not to a point, so they go into recordLists, while
    // the day and night rows go into rowDetails.
    RowList sources{QStringLiteral("THalSrZrodlo"), {}, QStringLiteral("WYZNACZONY POZIOM  EMISJI W PUNKCIE POMIAROWYM")};
    sources.table.columns = {60, 40, 80};
    sources.table.heading = {{{label("ŹRÓDŁO HAŁASU"), label("Czas pracy źródła hałasu"), label("Opis źródła hałasu")}}};
    // The field here is "ZrudloHalasu", whereas the day and night tables use "ZrodloHalasu"; these
    // are names in different tables, so making them alike here would break the lookup.
    sources.table.lines = {{{value("ZrudloHalasu"), value("CzasPracy").centred(), value("Charakterystyka")}}};
    d.recordLists = {sources};
    d.headingBackground = Qt::lightGray;

    d.rowsTitle.clear();
    d.rowHeading = QStringLiteral("PUNKT POMIAROWY - ");
    // Eight equal columns let a line split into a day half and a night half of four each.
    d.rowsTable.columns = {22.5, 22.5, 22.5, 22.5, 22.5, 22.5, 22.5, 22.5};
    d.rowsTable.points = 9;
    // Text passed to both measured() cells below, each of which combines a level with its
    // companion field, such as LAeqD with ULAeqD.
    const QString dB = QStringLiteral(") dB");
    // The spans of every line add up to eight. The height line, for instance, is 1 + 1 + 1 + 2 + 1
    // + 2, and the weather lines are a label of 3 followed by five single cells. A cell added or
    // widened has to be made up for in the same line.
    d.rowsTable.lines = {
        {{label("Nr punktu pomiarowego:").spanning(3), value("NumPunktuPom").spanning(5)}},
        {{label("Opis punktu:").spanning(3), value("OpisPunktu").spanning(5)}},
        {{label("Wysokość:"), value("WysokoscPunktu"), label("Wsp. N:"), value("WspN").spanning(2), label("Wsp. E:"),
          value("WspE").spanning(2)}},
        {{text({}).spanning(3), label("Temperatura [°C]").centred(), label("Wilgotność [%]").centred(),
          label("Ciśnienie [hPa]").centred(), label("Prędkość wiatru [m/s]").centred(),
          label("Kierunek wiatru [st]").centred()}},
        {{label("Pora dnia").spanning(3), value("Temp").centred(), value("Wilgotnosc").centred(),
          value("Cisnienie").centred(), value("Predkosc").centred(), value("Kierunek").centred()}},
        {{label("Pora nocy").spanning(3), value("TempNoc").centred(), value("WilgotnoscNoc").centred(),
          value("CisnienieNoc").centred(), value("PrednoscNoc").centred(), value("KierunekNoc").centred()}},
        {{label("PORA DNIA").strong().spanning(4), label("PORA NOCY").strong().spanning(4)}},
        {{label("Czas pracy źródeł hałasu:").spanning(2), value("TD"), label("min"),
          label("Czas pracy źródeł hałasu:").spanning(2), value("TN"), label("min")}},
        {{label("Wskaźnik LAeq,D (z tłem):").spanning(2), value("LAeqDT"), label("dB"),
          label("Wskaźnik LAeq,N (z tłem):").spanning(2), value("LAeqNT"), label("dB")}},
        {{label("Wskaźnik LAeq,D:").spanning(2), measured(QStringLiteral("LAeqD"), QStringLiteral("ULAeqD"), dB).strong().spanning(2),
          label("Wskaźnik LAeq,N:").spanning(2), measured(QStringLiteral("LAeqN"), QStringLiteral("ULAeqN"), dB).strong().spanning(2)}},
        {{label("Uwagi / obserwacje:").spanning(2), value("UwagiObserwacje").spanning(6)}},
    };
    // Day comes first, then night. Both come from periodRows, so a change to the columns there
    // reaches both tables.
    d.rowDetails = {periodRows("THalSrDzWyniki", "WYNIKI POMIARU - PORA DNIA"),
                    periodRows("THalSrNoWyniki", "WYNIKI POMIARU - PORA NOCY")};
    return d;
}

// Each protocol object gets a descriptor built anew, so changing one does not affect another.
EmissionProtocol::EmissionProtocol(QObject* owner) : Protocol(owner, protocolDescriptor()) {}

EmissionProtocol::~EmissionProtocol()
{
    // The global is cleared only if it points at this object; destroying another instance must not
    // unhook the one in use.
    if (Raport18 == this)
        Raport18 = nullptr;
}

void installPrintouts()
{
    // The lambda reads Raport18 when the user prints, not now, so this may run before the protocol
    // object exists. Calling it again merely sets the same action once more.
    hz().printProtocol = [] { domains::printouts::ShowPrintout(Raport18); };
}

}  // namespace emission
