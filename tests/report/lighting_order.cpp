/*
 * Fills the data module with one order of four rooms, two for each lighting method, as common
 * ground for the lighting report tests. The records are added without any parent number, so a new
 * one belongs to whatever is current in the tables above it. That makes the order of the calls
 * part of the data: client, order, scope line, room, then the room's rows, and a zone directly
 * before its points. The numbers tests need later are returned in LightingOrder. Detail tables
 * that were closed on entry are closed again, and the order is made current at the end.
 */
#include "report/lighting_order.h"

#include <QDate>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// The result is the new record's NumerRec: orderNo, for one, is later passed to locate on that
// field.
int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

// The fields both kinds of room share; callers append their own with +. The name goes through
// fromUtf8 because it may hold Polish letters, as in "Korytarz główny".
Values room(const char* place)
{
    return {{"DataBadan", QDate(2024, 9, 2)},
            {"DataObliczen", QDate(2024, 9, 3)},
            {"MiejscePomiarow", QString::fromUtf8(place)},
            {"OpisPomieszczenia", QStringLiteral("Pomieszczenie bez okien")},
            {"ProcesyPracy", QStringLiteral("Prace biurowe")},
            {"WarunkiBadan", QStringLiteral("Oświetlenie włączone 20 min przed pomiarem")}};
}

}  // namespace

LightingOrder addLightingOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    LightingOrder o;
    // Both methods get two decimals, which the expected texts rely on: a mean of 512.346 prints as
    // 512,35.
    for (const char* code : {"OS", "OE"})
        dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 2 WHERE NumerRec = :k"),
                             {{QStringLiteral("k"), f.methodByDomain.value(QLatin1String(code))}});
    // The order's values name no client, so the client has to be current before the order is
    // added.
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    o.orderNo = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                   {"NumerEwidencyjnyZlecania", QStringLiteral("7/2024")},
                                   {"DataPrzyjecia", QDate(2024, 9, 1)}});
    kit::db::Table& obszary = dm.DatasetNamed(QStringLiteral("TOswWyniki"));
    kit::db::Table& luminaires = dm.DatasetNamed(QStringLiteral("TOswEwOprawy"));
    kit::db::Table& zones = dm.DatasetNamed(QStringLiteral("TOswEwWyniki"));
    kit::db::Table& points = dm.DatasetNamed(QStringLiteral("TOswEwPunkty"));
    QList<kit::db::Table*> opened;
    // Remembers which detail tables were already open, so that the loop at the end leaves those
    // alone.
    for (kit::db::Table* t : {&obszary, &luminaires, &zones, &points})
        if (t->isOpen())
            opened << t;

    o.zakresOS = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("OS"))}});
    o.biuro = add(dm.DatasetNamed(QStringLiteral("TOswZlecenie")), room("Biuro projektowe") +
                                                              Values{{"OswietlenieOg", QStringLiteral("Świetlówki LED")},
                                                                     {"OswietlenieMi", QStringLiteral("brak")},
                                                                     {"WskaznikRa", QStringLiteral("80")}});
    // The results are stored as given, not computed from the readings. 510, 515 and 512 average
    // 512.33, while SrednieE holds 512.346, so a text of 512,35 shows the stored value and 512,33
    // a recalculated one.
    add(obszary, {{"Strefa", QStringLiteral("Stanowisko kreślarskie")},
                  {"RodzajOsw", QStringLiteral("ogólne")},
                  {"Natezenie", QStringLiteral("510;515;512")},
                  {"NormaTyt", QStringLiteral("PN-EN 12464-1")},
                  {"NormaE", 500},
                  {"NormaU", 0.6},
                  {"SrednieE", 512.346},
                  {"USrednie", 21.5},
                  {"Rownomiernosc", 0.654321},
                  {"URownomiernosc", 0.021}});
    // The mean equals the requirement; the uniformity falls short of it.
    add(obszary, {{"Strefa", QStringLiteral("Ciąg komunikacyjny")},
                  {"Natezenie", QStringLiteral("100;90")},
                  {"NormaTyt", QStringLiteral("PN-EN 12464-1")},
                  {"NormaE", 100},
                  {"NormaU", 0.4},
                  {"SrednieE", 100},
                  {"USrednie", 4},
                  {"Rownomiernosc", 0.39999}});
    // Added after the areas, which therefore stay with "Biuro projektowe" and leave this room with
    // none.
    o.archiwum = add(dm.DatasetNamed(QStringLiteral("TOswZlecenie")), room("Archiwum"));

    o.zakresOE = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("OE"))}});
    o.korytarz = add(dm.DatasetNamed(QStringLiteral("TOswEwZlecenie")),
                     room("Korytarz główny") + Values{{"CzasZadzialania", QStringLiteral("do 5 s")},
                                                      {"CzasDzialania", QStringLiteral("1 h")}});
    add(luminaires, {{"TypRodzaj", QStringLiteral("Oprawa LED 3 W")},
                     {"WysokoscZaw", QStringLiteral("2,5 m")},
                     {"IloscOpraw", 4},
                     {"IloscNieczynnych", 1},
                     {"RodzajZawieszenia", QStringLiteral("sufitowa")},
                     {"WskaznikR", QStringLiteral("40")}});
    add(luminaires, {{"TypRodzaj", QStringLiteral("Znak kierunkowy")}});
    // The first zone sits on its limits: MinE 1 against 1 and a ratio of 40 against 40 both pass.
    // Of its points, P1 with 1 meets the minimum and P2 with 0.99 does not.
    add(zones, {{"RodzajStrefy", QStringLiteral("Droga ewakuacyjna")},
                {"NormaEsr", 0.5},
                {"NormaEmin", 1},
                {"NormaEmaxDoEmin", 40},
                {"SrednieE", 2.345},
                {"UEsr", 0.2},
                {"MinE", 1},
                {"MaxE", 40},
                {"UEmin", 0.1},
                {"StosunekE", 40},
                {"URown", 0.44}});
    add(points, {{"PunktPomiarowy", QStringLiteral("P1")}, {"WynikE", 1}});
    add(points, {{"PunktPomiarowy", QStringLiteral("P2")}, {"WynikE", 0.99}});
    // Without NormaEmin the three points of this zone have nothing to be assessed against. The
    // mean 0.4 is below 0.5, and the ratio 40.04 exceeds 40 although it prints as 40,0.
    add(zones, {{"RodzajStrefy", QStringLiteral("Strefa otwarta")},
                {"NormaEsr", 0.5},
                {"NormaEmaxDoEmin", 40},
                {"SrednieE", 0.4},
                {"StosunekE", 40.04}});
    for (const char* p : {"P3", "P4", "P5"})
        add(points, {{"PunktPomiarowy", QLatin1String(p)}, {"WynikE", 0.3}});
    o.klatka = add(dm.DatasetNamed(QStringLiteral("TOswEwZlecenie")), room("Klatka schodowa"));
    for (kit::db::Table* t : {&obszary, &luminaires, &zones, &points})
        if (!opened.contains(t))
            t->close();
    // Callers select from the current order, so it is located again after all the additions.
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), o.orderNo);
    return o;
}

}  // namespace testsupport
