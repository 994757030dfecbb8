/*
 * Builds, through the data module's own tables, an order whose noise description gives the report
 * tests something to print in each section. Child records are added without any key of their
 * parent, so each belongs to whatever record is current in the parent table, and the order of the
 * calls decides what hangs on what. The function goes from client to order, scope line,
 * description and points, adding the results of a point straight after that point. The record
 * numbers are returned, so that a test can find the same records again after the tables have been
 * closed.
 */
#include "report/emission_order.h"

#include <QDate>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

}  // namespace

// The doubled backslash is one character in the text, so the name contains {\par <TD>}: a group, a
// control word and a placeholder at once.
QString typedSourceName() { return QStringLiteral("Wentylator {\\par <TD>} dachowy"); }
QString typedObjects() { return QStringLiteral("Ekran {akustyczny} \\ <TD> 3 m"); }
// The only one of the three with a letter outside ASCII, so its escaped form depends on the
// escaping mode.
QString typedRemarks() { return QStringLiteral("Przejazd {auta} \\b <NRPKT> pominięto"); }

// Moves the current record of the tables it fills: afterwards the client, the order and the scope
// line are the ones used here. The steps cannot be reordered freely, since a record goes under the
// parent that is current when it is added.
EmissionInstallation addEmissionInstallation(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    EmissionInstallation e;
    // Changes the method itself, so it holds for every scope line that uses it. With these
    // settings 2.08 is printed as "(+2,1)": one decimal, and the one-sided form with the bracket.
    dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 1, OblNiepRozsz = 3 WHERE NumerRec = :k"),
                         {{QStringLiteral("k"), f.methodByDomain.value(QStringLiteral("HZ"))}});
    // Makes the client current so that the order is added under it.
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    e.orderNo = addRecord(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                          {"NumerEwidencyjnyZlecania", QStringLiteral("9/2024")},
                                          {"DataPrzyjecia", QDate(2024, 8, 1)}});
    // The instruments added below belong to this scope line, and the report lists only those of
    // its own line.
    e.scope = addRecord(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("HZ"))}});
    addRecord(dm.TPersonelZlec, {{"ImieNazwisko", QStringLiteral("Józef Łęcki")}});
    addRecord(dm.TPersonelZlec, {{"ImieNazwisko", QStringLiteral("Anna Źródłowska")}});
    // The two instruments differ in StanPoPom, which only the first has set, so their rows in the
    // equipment list read differently.
    addRecord(dm.TWyposZlec, {{"NrWyposazenia", f.equipmentNo}, {"StanPrPom", true}, {"StanPoPom", true}});
    addRecord(dm.TWyposZlec, {{"NrWyposazenia", f.secondEquipmentNo}, {"StanPrPom", true}});

    kit::db::Table& descriptions = dm.DatasetNamed(QStringLiteral("THalSrZlecenie"));
    kit::db::Table& sources = dm.DatasetNamed(QStringLiteral("THalSrZrodlo"));
    kit::db::Table& points = dm.DatasetNamed(QStringLiteral("THalSrPunkt"));
    kit::db::Table& day = dm.DatasetNamed(QStringLiteral("THalSrDzWyniki"));
    kit::db::Table& noc = dm.DatasetNamed(QStringLiteral("THalSrNoWyniki"));
    // Collects only the tables opened here; one that was open already is not in the list and stays
    // open at the end.
    QList<kit::db::Table*> zamkniete;
    for (kit::db::Table* t : {&descriptions, &sources, &points, &day, &noc})
        if (!t->isOpen()) {
            zamkniete << t;
            t->open();
        }
    // DataBadan and DataObliczen are real dates and are formatted by the report, while DopData is
    // text and is printed as typed. The line break in CharDzialalnosci is there to become a \par.
    e.description = addRecord(descriptions, {{"DataBadan", QDate(2024, 8, 12)},
                               {"DataObliczen", QDate(2024, 8, 14)},
                               {"CharDzialalnosci", QStringLiteral("Zakład produkcyjny\npraca dwuzmianowa")},
                               {"SystemPracyZakladu", QStringLiteral("Dwie zmiany po 8 godzin")},
                               {"DataiCzasPomiarow", QStringLiteral("12.08.2024, 10:00-12:00 i 22:30-23:30")},
                               {"ZrudlaHalOpis", QStringLiteral("Urządzenia wentylacyjne na dachu hali")},
                               {"OpisTerenu", QStringLiteral("Teren płaski, nieutwardzony")},
                               {"OkreslenieWgPlanu", QStringLiteral("Zabudowa mieszkaniowa jednorodzinna")},
                               {"RodzajZabudowy", QStringLiteral("Domy jednorodzinne")},
                               {"OdlegloscZabudowy", QStringLiteral("85 m")},
                               {"WysokocsZabudowy", QStringLiteral("do 9 m")},
                               {"InneObiektyOdb", typedObjects()},
                               {"LokPPom(opis)", QStringLiteral("Na granicy terenu chronionego")},
                               {"WarunkiMetrologiczne", QStringLiteral("Bez opadów, wiatr słaby")},
                               {"WynikiKalibracji", QStringLiteral("94,0 dB przed i po pomiarach")},
                               {"UwagiTlo", QStringLiteral("Tło zmierzone przy wyłączonej instalacji")},
                               {"DopOrgan", QStringLiteral("Starosta Łódzki")},
                               {"DopRodzajDecyzji", QStringLiteral("Decyzja o dopuszczalnym poziomie hałasu")},
                               {"DopData", QStringLiteral("15.03.2023")},
                               {"DopLD", QStringLiteral("50")},
                               {"DopLN", QStringLiteral("40")}});
    const std::pair<QString, const char*> zrodlaHalasu[] = {{QStringLiteral("Sprężarka powietrza"), "całą dobę"},
                                                            {typedSourceName(), "6:00-22:00"},
                                                            {QStringLiteral("Wentylator ścienny"), "6:00-14:00"}};
    // The report lists the sources in this order. The working times are UTF-8 literals and are
    // converted here, since "całą dobę" is not ASCII.
    for (const auto& [label, time] : zrodlaHalasu)
        e.sources << addRecord(sources, {{"ZrudloHalasu", label}, {"CzasPracy", QString::fromUtf8(time)}});
    // Shared by both points and appended to their own values. These are texts with a decimal
    // comma, printed as they stand whatever the method's decimals.
    const Values pogoda{{"Temp", QStringLiteral("12,5")},   {"Wilgotnosc", QStringLiteral("61")},
                        {"Cisnienie", QStringLiteral("1012")}, {"Predkosc", QStringLiteral("1,5")},
                        {"Kierunek", QStringLiteral("NW")},  {"TempNoc", QStringLiteral("9,0")},
                        {"WilgotnoscNoc", QStringLiteral("74")}, {"CisnienieNoc", QStringLiteral("1013")},
                        {"PrednoscNoc", QStringLiteral("0,8")},  {"KierunekNoc", QStringLiteral("W")}};
    // P1 has levels for day and night. They are stored finer than they are printed, so rounding
    // shows: 46.99 becomes "47,0" at one decimal and "47" at none. P1 is now current and takes the
    // next two result records.
    e.points << addRecord(points, Values{{"NumPunktuPom", QStringLiteral("P1")},
                                         {"OpisPunktu", QStringLiteral("Ogród przy ul. Źródlanej 5")},
                                         {"WysokoscPunktu", QStringLiteral("4,0")},
                                         {"WspN", QStringLiteral("51°45'12\"")},
                                         {"WspE", QStringLiteral("19°27'33\"")},
                                         {"UwagiObserwacje", typedRemarks()},
                                         {"LAeqD", 47.4},
                                         {"ULAeqD", 1.4},
                                         {"LAeqN", 46.99},
                                         {"ULAeqN", 2.08}} +
                                      pogoda);
    // LAK is one text of level/duration pairs parted by semicolons, here three readings. The
    // background is stored twice: LATlo is text and always prints "44,2", while LAsrTlo is a
    // number and follows the decimals, as "44" or "44,20".
    addRecord(day, {{"ZrodloHalasu", QStringLiteral("Praca instalacji")},
                    {"CzasTp", QStringLiteral("480")},
                    {"LAK", QStringLiteral("65,3/120; 70,1/60; 68,0/90")},
                    {"LATlo", QStringLiteral("44,2")},
                    {"LAsr", 68.25},
                    {"LAsrTlo", 44.2},
                    {"LAek", 68.23}});
    addRecord(noc, {{"ZrodloHalasu", QStringLiteral("Sprężarka nocą")},
                    {"CzasTp", QStringLiteral("60")},
                    {"LAK", QStringLiteral("50,2/300; 49,8/300")},
                    {"LATlo", QStringLiteral("38,1")},
                    {"LAsr", 50.01},
                    {"LAsrTlo", 38.1},
                    {"LAek", 49.73}});
    // P2 has no day levels and no remarks, so the report has to print its marks for absent values.
    // From here on P2 is the current point.
    e.points << addRecord(points, Values{{"NumPunktuPom", QStringLiteral("P2")},
                                         {"OpisPunktu", QStringLiteral("Elewacja budynku nr 7")},
                                         {"WysokoscPunktu", QStringLiteral("1,5")},
                                         {"WspN", QStringLiteral("51°45'20\"")},
                                         {"WspE", QStringLiteral("19°27'40\"")},
                                         {"LAeqN", 41.2},
                                         {"ULAeqN", 1.9}} +
                                      pogoda);
    // A single reading and no background, so the night background of P2 prints as "--".
    addRecord(noc, {{"ZrodloHalasu", QStringLiteral("Sprężarka nocą")},
                    {"CzasTp", QStringLiteral("60")},
                    {"LAK", QStringLiteral("44,1/600")},
                    {"LAsr", 44.1},
                    {"LAek", 44.1}});
    // Closing loses the current records of these tables; a caller who needs the description opens
    // them and locates it by e.description.
    for (kit::db::Table* t : zamkniete)
        t->close();
    return e;
}

}  // namespace testsupport
