/*
 * Fills the test database with one order whose vibration results are fixed numbers, so that tests
 * can compare report text digit by digit. Records go in from the top down: the client is located,
 * then the order, a scope line, a workplace and that workplace's tasks are added. The added rows
 * carry no parent number, so each belongs to the record that is current above it, and the order of
 * the calls is what builds the tree. Local lambdas supply the repeated field lists, and the caller
 * gets the record numbers back for later updates.
 */
#include "report/vibration_order.h"

#include <QDate>
#include <array>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

// The Values parameter lets a call pass either a braced list or a sum of lists. The result is the
// new record's number; it is dropped for task rows, which no test looks up by number.
int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

// Fields shared by the workplaces of both domains; only Stanowisko differs. The working day of 480
// reaches the report even for a workplace that has no results.
Values workplace(const char* workplaceName)
{
    return {{"DataBadan", QDate(2024, 8, 5)},
            {"DataObliczen", QDate(2024, 8, 6)},
            {"MiejscePomiarow", QStringLiteral("Magazyn wyrobów gotowych")},
            {"Stanowisko", QString::fromUtf8(workplaceName)},
            {"OpisPomieszczenia", QStringLiteral("Hala z posadzką betonową")},
            {"Narzedzia", QStringLiteral("Wózek widłowy")},
            {"CzasTrwaniaDniaRob", 480},
            {"LiczebnoscSkladGrupy", QStringLiteral("2 osoby")}};
}

}  // namespace

VibrationOrder addVibrationOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    VibrationOrder v;
    // Two decimals decide the expected texts: 0.472 reads 0,47 and 0.2 reads 0,20.
    for (const char* code : {"DO", "DM"})
        dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 2 WHERE NumerRec = :k"),
                             {{QStringLiteral("k"), f.methodByDomain.value(QLatin1String(code))}});
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    v.orderNo = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                   {"NumerEwidencyjnyZlecania", QStringLiteral("6/2024")},
                                   {"DataPrzyjecia", QDate(2024, 8, 1)}});

    v.zakresDO = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("DO"))}});
    kit::db::Table& general = dm.DatasetNamed(QStringLiteral("TDrgOgZlecenie"));
    kit::db::Table& zadaniaOgolne = dm.DatasetNamed(QStringLiteral("TDrgOgWyniki"));
    kit::db::Table& zadaniaMiejscowe = dm.DatasetNamed(QStringLiteral("TDrgMiWyniki"));
    QList<kit::db::Table*> opened;
    // Remembers which task tables the caller already had open, so that the end of the function
    // closes only the others.
    for (kit::db::Table* t : {&zadaniaOgolne, &zadaniaMiejscowe})
        if (t->isOpen())
            opened << t;
    // A task's axis means and its contributions to the axis exposures.
    const auto zadanieOgolne = [&](const char* description, const char* time, const std::array<double, 6>& a) {
        add(zadaniaOgolne, {{"OpisCzynnosci", QString::fromUtf8(description)},
                            {"Loklaizacja", QStringLiteral("Siedzisko")},
                            {"CzasEksp", QString::fromUtf8(time)},
                            {"Ax", QStringLiteral("0,41;0,43")},
                            {"Ay", QStringLiteral("0,35")},
                            {"Az", QStringLiteral("0,62;0,6")},
                            {"AxSr", a[0]},
                            {"AySr", a[1]},
                            {"AzSr", a[2]},
                            {"UdzAx", a[3]},
                            {"UdzAy", a[4]},
                            {"UdzAz", a[5]}});
    };
    // Only the A(8) value, its multiple and the 30-minute value vary. A null aMax leaves UamAX and
    // KAMax filled on purpose: the report has to mark all three as missing from AMax alone.
    const auto wynikiOgolne = [](double a8, double ka8, const QVariant& aMax) {
        return Values{{"Te", 420},    {"AX8h", 0.472}, {"UAX8h", 0.061}, {"KAX8h", 0.59}, {"AY8h", 0.39},
                      {"UAY8h", 0.05}, {"KAY8h", 0.49}, {"AZ8h", a8},      {"UAZ8h", 0.08}, {"KAZ8h", ka8},
                      {"A8h", a8},     {"UA8h", 0.08},  {"KA8h", ka8},     {"AMax", aMax},  {"UamAX", 0.1},
                      {"KAMax", 0.35}};
    };
    v.kierowca = add(general, workplace("Kierowca wózka") + wynikiOgolne(0.614, 0.77, 0.8765));
    // Tasks must follow their workplace at once, before the next workplace is added, or they would
    // land under the wrong one.
    zadanieOgolne("Jazda po placu", "300", {0.42, 0.35, 0.61, 0.34, 0.28, 0.43});
    zadanieOgolne("Załadunek naczep", "120", {0.51, 0.44, 0.73, 0.25, 0.22, 0.36});
    v.operatorPrasy = add(general, workplace("Operator prasy") + wynikiOgolne(0.35, 0.44, QVariant()));
    zadanieOgolne("Praca przy prasie", "420", {0.2, 0.18, 0.35, 0.2, 0.18, 0.35});
    // Neither results nor tasks: the report still has to give this workplace a table of its own.
    v.magazynier = add(general, workplace("Magazynier"));

    // The DM scope line comes after the last DO workplace, because from here on new workplaces
    // belong to this line.
    v.zakresDM = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("DM"))}});
    kit::db::Table& miejscowe = dm.DatasetNamed(QStringLiteral("TDrgMiZlecenie"));
    // One hand of a task: its readings, axis means, total value and contribution to A(8).
    const auto reka = [](const char* r, double av, double udzial) {
        const QString s = QLatin1String(r);
        return Values{{"Ax" + s, QStringLiteral("2,1;2,3")}, {"Ay" + s, QStringLiteral("1,8")},
                      {"Az" + s, QStringLiteral("3,4")},     {"AxSr" + s, 2.2},
                      {"AySr" + s, 1.8},                     {"AzSr" + s, 3.4},
                      {"Av" + s, av},                        {"UdzAv" + s, udzial}};
    };
    const auto wynikiReki = [](const char* r, double a8, double ka8) {
        const QString s = QLatin1String(r);
        return Values{{"Te" + s, 240},    {"A8h" + s, a8},    {"UA8h" + s, 0.45}, {"KA8h" + s, ka8},
                      {"A30m" + s, 6.25}, {"UA30m" + s, 0.7}, {"KA30m" + s, 0.56}};
    };
    // 3.105 lies on the edge between two roundings and has to read 3,11 in the report.
    v.szlifierz = add(miejscowe, workplace("Szlifierz") + wynikiReki("Rp", 3.105, 1.11) + wynikiReki("Rl", 2.4, 0.86));
    // The list needs its type spelled out here, since a bare braced list cannot be the left side
    // of +.
    add(zadaniaMiejscowe, Values{{"OpisCzynnosci", QStringLiteral("Szlifowanie spoin")},
                                 {"LoklaizacjaRp", QStringLiteral("Ręka prawa, uchwyt")},
                                 {"LokalizacjaRl", QStringLiteral("Ręka lewa, korpus")},
                                 {"CzasEksp", QStringLiteral("180")}} +
                              reka("Rp", 4.38, 2.63) + reka("Rl", 3.2, 1.92));
    add(zadaniaMiejscowe, Values{{"OpisCzynnosci", QStringLiteral("Gratowanie")},
                                 {"LoklaizacjaRp", QStringLiteral("Ręka prawa")},
                                 {"LokalizacjaRl", QStringLiteral("Ręka lewa")},
                                 {"CzasEksp", QStringLiteral("60")}} +
                              reka("Rp", 2.5, 0.72) + reka("Rl", 2.1, 0.61));
    v.wiertacz = add(miejscowe, workplace("Wiertacz") + wynikiReki("Rp", 1.5, 0.54));
    // No field ending in Rl is set, for the task or for its workplace, which is how a hand that
    // was not measured looks in the data.
    add(zadaniaMiejscowe, Values{{"OpisCzynnosci", QStringLiteral("Wiercenie otworów")},
                                 {"LoklaizacjaRp", QStringLiteral("Ręka prawa")},
                                 {"CzasEksp", QStringLiteral("240")}} +
                              reka("Rp", 2.0, 1.5));
    for (kit::db::Table* t : {&zadaniaOgolne, &zadaniaMiejscowe})
        if (!opened.contains(t))
            t->close();
    // Puts the order back as the current record, which the report then starts from.
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), v.orderNo);
    return v;
}

}  // namespace testsupport
