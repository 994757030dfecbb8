/*
 * Fills the database with one order for the thermal report tests, with workplaces, activities and
 * results in three domains. Records go in from the top down: the client is located, then the
 * order, a scope line, a workplace and its activities are added. The values name no parent record,
 * so a child depends on the parent that is current when it is added, and the calls can't be
 * reordered. Two helpers give the fields shared by workplaces and by activities, and the domain's
 * own results are appended to them. SQL updates then blank some fields, and result tables that
 * were closed at the start are closed again.
 */
#include "report/thermal_order.h"

#include <QDate>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// The number returned is the record's NumerRec: the order is later located by it, and the scope
// numbers are bound to :z in the updates.
int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

// These fields go to the workplace tables of all three domains, so a column added here must exist
// in each of them. Results of one domain belong in the list the caller appends.
Values workplace(const char* workplaceName, bool jednorodne)
{
    // The texts hold Polish letters, a true minus sign and a pair of braces, characters that can't
    // go into RTF text as they are.
    return {{"DataBadan", QDate(2024, 9, 2)},
            {"DataObliczen", QDate(2024, 9, 3)},
            {"MiejscePomiarow", QStringLiteral("Zakład przetwórstwa")},
            {"Stanowisko", QString::fromUtf8(workplaceName)},
            {"OpisPomieszczenia", QStringLiteral("Hala {A}")},
            {"OpisOdziezy", QStringLiteral("Kombinezon ocieplany")},
            {"CzasTrwaniaDniaRob", 480},
            {"WarunkiBadan", QStringLiteral("Pochmurno, −2 °C")},
            {"SrodowiskoJednorodne", jednorodne}};
}

// An activity with its readings lists; a null list was not measured at that height.
Values activity(const char* description, const char* time, const QVariant& naGlowie)
{
    // Readings are text lists with a decimal comma and a semicolon between readings, as in
    // "1,2;1,4". TaB is a null string here, while TaG is the caller's, so one activity can lack it
    // and the next have it.
    return {{"OpisCzynnosci", QString::fromUtf8(description)},
            {"CzasEksp", QString::fromUtf8(time)},
            {"TaG", naGlowie},
            {"TaB", QString()},
            {"TaK", QStringLiteral("1,2;1,4")},
            {"TgG", QStringLiteral("2,0")},
            {"TgB", QStringLiteral("2,1")},
            {"TgK", QStringLiteral("2,2")}};
}

}  // namespace

ThermalOrder addThermalOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    ThermalOrder t;
    // The decimals decide the texts the tests expect: with one, Tg 2.14 reads 2,1; with the two of
    // MU, PMV 0.537 reads 0,54.
    for (const auto& [code, decimals] : {std::pair{"MZ", 1}, {"MG", 1}, {"MU", 2}})
        dm.Database1.execute(
            QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = :m WHERE NumerRec = :k"),
            {{QStringLiteral("m"), decimals}, {QStringLiteral("k"), f.methodByDomain.value(QLatin1String(code))}});
    // The order's values carry no client number, so the client has to be current before the order
    // is added.
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    t.orderNo = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                   {"NumerEwidencyjnyZlecania", QStringLiteral("7/2024")},
                                   {"DataPrzyjecia", QDate(2024, 9, 1)}});
    QList<kit::db::Table*> rows;
    for (const char* n : {"TMikZiWyniki", "TMikGoWyniki", "TMikUmWyniki"})
        rows << &dm.DatasetNamed(QLatin1String(n));
    // Notes which activity tables were open on entry, because only the others are closed at the
    // end.
    QList<kit::db::Table*> opened;
    for (kit::db::Table* w : rows)
        if (w->isOpen())
            opened << w;

    t.zakresMZ = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("MZ"))}});
    kit::db::Table& zimne = dm.DatasetNamed(QStringLiteral("TMikZiZlecenie"));
    add(zimne, workplace("Magazynier chłodni", true) + Values{{"PMV", 0.5}, {"Icl", 1.234}, {"Te", 90.5}});
    // Most results have more digits than the report prints, so that rounding shows: RH 80.26 reads
    // 80,3 and IREQm2J 0.3637 reads 0,364.
    add(*rows[0], activity("Kompletacja w komorze", "300", QVariant()) +
                         Values{{"RHG", QStringLiteral("80")}, {"VaG", QStringLiteral("0,3")}, {"Tg", 2.14},
                                {"Ta", 1.96},  {"RH", 80.26},     {"Va", 0.31},    {"To", 2.05},
                                {"Tr", 2.3},   {"Var", 0.45},     {"Metabolizm", 130.5},
                                {"IREQm", 2.345}, {"UIREQm", 0.21}, {"IREQm2J", 0.3637}, {"UIREQm2J", 0.0326},
                                {"IREQn", 2.81},  {"Iclm", 2.5},    {"Icln", 3.0},       {"Twc", -4.26},
                                {"UTwc", 0.52},   {"Tdop", QStringLiteral("Ekspozycja ciągła")}});
    // Most results are left out on purpose; the tests expect --- in their places.
    add(*rows[0], activity("Wydawanie towaru", "120", QStringLiteral("3,5")) +
                         Values{{"IREQm", 1.9}, {"Tdop", QStringLiteral("95")}});
    // This workplace gets no activity, which is the case of a table without rows.
    add(zimne, workplace("Pakowacz", false) + Values{{"PMV", -1.0}, {"Icl", 0.8}, {"Te", 60}});

    t.zakresMG = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("MG"))}});
    kit::db::Table& gorace = dm.DatasetNamed(QStringLiteral("TMikGoZlecenie"));
    add(gorace, workplace("Hutnik", true) +
                    Values{{"WBGT", 27.84}, {"UWGBT", 0.71}, {"WBGTodniesienia", 28}, {"Te", 60},
                           {"PMV", 2.5},    {"Metabolizm", 165.6}, {"Icl", 0.6},  {"Zaaklimatyzowana", true},
                           {"RuchPowOdczuwalny", QVariant()},     {"Znaslonecznieniem", false}});
    add(*rows[1], activity("Spust surówki", "45", QStringLiteral("35,1")) +
                         Values{{"TnwG", QStringLiteral("24,1")}, {"WBGTG", QVariant()}, {"WBGTB", 27.84},
                                {"WBGTK", QVariant()},            {"Tg", 41.26},         {"Ta", 33.4},
                                {"Tnw", 24.16},                   {"WBGT", 27.84},       {"UWBGT", 0.66}});
    add(gorace, workplace("Suwnicowy", false) +
                    Values{{"WBGT", 25.0}, {"UWGBT", 0.5}, {"WBGTodniesienia", 25.5}, {"Te", 480},
                           {"Metabolizm", 117}, {"Icl", 0.5}, {"Zaaklimatyzowana", false},
                           {"RuchPowOdczuwalny", true}, {"Znaslonecznieniem", true}});
    // With one decimal 24.96, 25.0 and 25.04 all read 25,0.
    add(*rows[1], activity("Prowadzenie suwnicy", "480", QStringLiteral("30,0")) +
                         Values{{"WBGTG", 24.96}, {"WBGTB", 25.0}, {"WBGTK", 25.04}, {"WBGT", 25.0}, {"UWBGT", 0.5}});

    t.zakresMU = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("MU"))}});
    kit::db::Table& umiarkowane = dm.DatasetNamed(QStringLiteral("TMikUmZlecenie"));
    add(umiarkowane, workplace("Księgowa", true) +
                         Values{{"PMV", 0.412}, {"UPMV", 0.2}, {"PPD", 8.56}, {"UPPD", 3.04}, {"Te", 480},
                                {"Metabolizm", 70}, {"Icl", 0.5}, {"To", 22.35}, {"Var", 0.12}});
    add(*rows[2], activity("Praca przy komputerze", "400", QStringLiteral("22,4")) +
                         Values{{"Tg", 22.5}, {"Ta", 22.3}, {"RH", 45}, {"Va", 0.1}, {"PMV", 0.537}, {"UPMV", 0.214},
                                {"PPD", 11.08}, {"UPPD", 4.16}, {"Var", 0.12}, {"To", 22.4}, {"Tr", 22.6},
                                {"PDa", QVariant()}, {"PDr", 4.5}, {"DR", 7.126}});
    // PMV is the sole result given, so PPD and the uncertainties of this row have nothing to
    // print.
    add(*rows[2], activity("Archiwizacja", "80", QStringLiteral("21,9")) + Values{{"PMV", 0.2}});
    add(umiarkowane, workplace("Sekretarka", false) + Values{{"Icl", 1}, {"Metabolizm", 70}});
    add(*rows[2], activity("Obsługa interesantów", "480", QStringLiteral("23,0")) + Values{{"PMV", -0.3}});

    // What the data entry may leave that an added record would have filled: an empty readings list,
    // a reading and a flag not given, a rate not entered.
    const std::pair<const char*, int> poprawki[] = {
        {"UPDATE MIKZIWYNIKI SET TaB = '' WHERE NrMZZlec IN (SELECT NumerRec FROM MIKZIZLEC WHERE NrZleceniaZakr = :z)",
         t.zakresMZ},
        {"UPDATE MIKZIWYNIKI SET Metabolizm = NULL WHERE OpisCzynnosci = 'Wydawanie towaru' AND NrMZZlec IN "
         "(SELECT NumerRec FROM MIKZIZLEC WHERE NrZleceniaZakr = :z)",
         t.zakresMZ},
        {"UPDATE MIKGOWYNIKI SET TnwB = NULL WHERE NrMGZlec IN (SELECT NumerRec FROM MIKGOZLEC WHERE NrZleceniaZakr = :z)",
         t.zakresMG},
        {"UPDATE MIKGOZLEC SET RuchPowOdczuwalny = NULL WHERE Stanowisko = 'Hutnik' AND NrZleceniaZakr = :z", t.zakresMG},
    };
    // Run after the adds, since an added record would have these fields filled. The scope number
    // in each condition keeps the updates to this order's records.
    for (const auto& [sql, scope] : poprawki)
        dm.Database1.execute(QLatin1String(sql), {{QStringLiteral("z"), scope}});
    for (kit::db::Table* w : rows)
        if (!opened.contains(w))
            w->close();
    // The updates went past these table objects, so an open one has to read its rows again.
    for (kit::db::Table* w : {&zimne, &gorace, &umiarkowane})
        if (w->isOpen())
            w->refresh();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), t.orderNo);
    return t;
}

}  // namespace testsupport
