/*
 * Fills a fixture database with three fixed dust orders, one for each of the domains PS, PD and
 * PW, whose values the report tests repeat in their expected text. A builder first makes the order
 * and its scope line, then adds a workplace followed by its own rows. No parent key is passed, so
 * a row belongs to the workplace or activity added last and the order of the calls is part of the
 * data. At the end the detail tables are closed unless they were open on entry, and the new order
 * is made current again.
 */
#include "report/dust_order.h"

#include <QDate>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

// Columns shared by the workplaces of the three orders; callers append the results. Names go
// through fromUtf8 because a Latin-1 conversion would break the letters of Ślusarz.
Values workplace(const char* workplaceName)
{
    return {{"DataBadan", QDate(2024, 9, 2)},
            {"DataObliczen", QDate(2024, 9, 4)},
            {"MiejscePomiarow", QStringLiteral("Hala obróbki drewna")},
            {"Stanowisko", QString::fromUtf8(workplaceName)},
            {"CzasTrwaniaDniaRob", 480},
            {"PylRodzaj", QStringLiteral("Pyły drewna twardego")},
            {"NDSC", 2.0},
            {"NDSR", 0.5}};
}

// One fraction's workplace results ("C" inhalable, "R" respirable).
Values fraction(const char* s, const char* xg, double u, double k, double gg, double dg, double te)
{
    // The letter is glued to the column names, so "C" fills XgC, UXgC and so on. The index is
    // text, which lets it hold poniżej 0,50. The multiples passed in are the index over the
    // workplace's limit, 1,25 / 2.0 = 0.625 and 0,42 / 0.5 = 0.84; keep them in step when either
    // changes.
    const QString f = QLatin1String(s);
    return {{"Xg" + f, QString::fromUtf8(xg)}, {"UXg" + f, u}, {"KXg" + f, k},
            {"GG" + f, gg},                    {"DG" + f, dg}, {"Te" + f, te}};
}

// The order of the first client with one scope line of the domain, its method with two result
// and three multiple decimals.
int orderNo(DataModuleFixture& f, const char* code, const char* number)
{
    DataModule& dm = f.dm();
    const QVariant method = f.methodByDomain.value(QLatin1String(code));
    dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 2, KrotnoscMiejsc = 3 WHERE NumerRec = :k"),
                         {{QStringLiteral("k"), method}});
    // The order names no client, so it takes the one that is current here; the scope line below
    // likewise goes to the order just added.
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    const int z = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                     {"NumerEwidencyjnyZlecania", QLatin1String(number)},
                                     {"DataPrzyjecia", QDate(2024, 9, 1)}});
    add(dm.TZakresZlecenia, {{"NrMetody", method}});
    return z;
}

}  // namespace

DustOrder addDustOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    DustOrder o;
    o.orderNo = orderNo(f, "PS", "7/2024");
    kit::db::Table& workplaces = dm.DatasetNamed(QStringLiteral("TPylStZlecenie"));
    kit::db::Table& activities = dm.DatasetNamed(QStringLiteral("TPylStWyniki"));
    kit::db::Table& probkiC = dm.DatasetNamed(QStringLiteral("TPylStCMas"));
    kit::db::Table& probkiR = dm.DatasetNamed(QStringLiteral("TPylStRMas"));
    // Noted before the first add, so that the end of the function closes just the tables that were
    // shut on entry.
    QList<kit::db::Table*> opened;
    for (kit::db::Table* t : {&activities, &probkiC, &probkiR})
        if (t->isOpen())
            opened << t;
    // The inhalable time is set even for an activity without an inhalable result, so 240 appears
    // there beside missing marks. The respirable time has to be passed in.
    const auto activity = [&](const char* description, const Values& results) {
        add(activities, Values{{"OpisCzynnosci", QString::fromUtf8(description)}, {"CzasNarazeniaC", 240}} + results);
    };
    // X is stored as given, not computed here. It fits the masses as (Mk - Mo) / 0.24, rounded:
    // for S1C1 12.42 - 12.105 = 0.315, which gives 1.3125.
    const auto sample = [](kit::db::Table& t, const char* num, double mo, double mk, double x) {
        add(t, {{"NrProbki", QLatin1String(num)}, {"Mo", mo}, {"Mk", mk}, {"CzasPob", 120}, {"X", x}});
    };

    o.szlifierz = add(workplaces, workplace("Szlifierz") + fraction("C", "1,25", 0.21, 0.625, 1.9, 0.8, 400) +
                                      fraction("R", "0,42", 0.07, 0.84, 0.6, 0.3, 400) +
                                      Values{{"KrzemC", QStringLiteral("2,1 %")}});
    activity("Szlifowanie blatów", {{"XgC", 1.314}, {"GGC", 1.9}, {"DGC", 0.8}, {"CzasNarazeniaR", 240},
                                    {"XgR", 0.42}, {"GGR", 0.6}, {"DGR", 0.3}});
    sample(probkiC, "S1C1", 12.105, 12.42, 1.3125);
    sample(probkiC, "S1C2", 12.2, 12.53, 1.375);
    sample(probkiR, "S1R1", 11.9, 12.0, 0.417);
    activity("Pakowanie", {{"XgC", 0.9}});
    sample(probkiC, "S2C1", 12.0, 12.216, 0.9);

    o.stolarz = add(workplaces, workplace("Stolarz") + fraction("C", "poniżej 0,50", 0.1, 0.25, 0.7, 0.2, 300));
    activity("Cięcie płyt", {{"XgC", 0.5}});
    sample(probkiC, "T1C1", 12.0, 12.1, 0.42);
    sample(probkiC, "T1C2", 12.0, 12.14, 0.58);

    // TeC stands without an inhalable index; the longer of the two times, 240 over 200, is what
    // the report must show.
    o.operatorKruszarki = add(workplaces, workplace("Operator kruszarki") + Values{{"TeC", 200}} +
                                              fraction("R", "0,30", 0.05, 0.6, 0.4, 0.2, 240));
    activity("Obsługa kruszarki", {{"CzasNarazeniaR", 240}, {"XgR", 0.3}});
    sample(probkiR, "O1R1", 11.8, 11.872, 0.3);

    o.magazynier = add(workplaces, workplace("Magazynier") + fraction("C", "0,20", 0.03, 0.1, 0.3, 0.1, 480) +
                                       fraction("R", "0,05", 0.01, 0.1, 0.08, 0.02, 480));
    for (kit::db::Table* t : {&activities, &probkiC, &probkiR})
        if (!opened.contains(t))
            t->close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), o.orderNo);
    return o;
}

DustOrder addPersonalDustOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    DustOrder o;
    o.orderNo = orderNo(f, "PD", "8/2024");
    kit::db::Table& workplaces = dm.DatasetNamed(QStringLiteral("TPylDiZlecenie"));
    kit::db::Table& rows = dm.DatasetNamed(QStringLiteral("TPylDiWyniki"));
    const bool opened = rows.isOpen();
    // A result row: its description (nullptr: a further row) and the samples it holds.
    const auto row = [&](const char* description, const char* num, const QVariant& xc, const QVariant& xr) {
        // Sample numbers, times and masses are filled for both fractions whatever the results are,
        // so an empty XC or XR is the one sign that the row lacks that sample.
        Values v{{"NrProbkiC", QLatin1String(num) + QLatin1Char('C')}, {"CzasPobieraniaC", 200}, {"MoC", 12.1},
                 {"MkC", 12.45}, {"XC", xc}, {"NrProbkiR", QLatin1String(num) + QLatin1Char('R')},
                 {"CzasPobieraniaR", 210}, {"MoR", 11.9}, {"MkR", 12.0}, {"XR", xr}};
        if (description)
            v.append({QStringLiteral("OpisCzynnosci"), QString::fromUtf8(description)});
        add(rows, v);
    };
    const auto results = [](const char* cwc, const QVariant& cwr) {
        return Values{{"CwC", QString::fromUtf8(cwc)}, {"UCwC", 0.12}, {"KCwC", 0.425}, {"TeC", 420},
                      {"CwR", cwr},                    {"UCwR", 0.04}, {"KCwR", 0.6},   {"TeR", 450},
                      {"KrzC", QStringLiteral("1 %")}};
    };
    // The struct's names come from the stationary order: here szlifierz holds Tokarz, stolarz
    // Ślusarz and magazynier Pomocnik, while operatorKruszarki stays 0.
    o.szlifierz = add(workplaces, workplace("Tokarz") + results("0,85", QStringLiteral("0,30")));
    row("Toczenie wałków", "A1", 0.8, 0.3);
    row(nullptr, "A2", 0.9, QVariant());
    row("Mycie detali", "A3", QVariant(), 0.2);
    row(nullptr, "A4", 0.7, 0.25);
    // The respirable index is empty but its uncertainty and multiple are stored, so those two
    // cannot tell whether the workplace has the fraction.
    o.stolarz = add(workplaces, workplace("Ślusarz") + results("poniżej 0,10", QVariant()));
    row("Piłowanie", "B1", 0.5, QVariant());
    row("Wiercenie", "B2", QVariant(), QVariant());
    o.magazynier = add(workplaces, workplace("Pomocnik") + results("0,20", QStringLiteral("0,10")));
    if (!opened)
        rows.close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), o.orderNo);
    return o;
}

DustOrder addFibreOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    DustOrder o;
    o.orderNo = orderNo(f, "PW", "9/2024");
    kit::db::Table& workplaces = dm.DatasetNamed(QStringLiteral("TPylWlZlecenie"));
    kit::db::Table& dusts = dm.DatasetNamed(QStringLiteral("TPylWlCWyniki"));
    kit::db::Table& fibres = dm.DatasetNamed(QStringLiteral("TPylWlRWyniki"));
    QList<kit::db::Table*> opened;
    for (kit::db::Table* t : {&dusts, &fibres})
        if (t->isOpen())
            opened << t;
    const auto row = [&](kit::db::Table& t, const char* description, const char* num, const QVariant& x) {
        Values v{{"NrProbkiC", QLatin1String(num)}, {"CzasPobieraniaC", 180}, {"XC", x}};
        // Both tables share the column names for number, time and result, even the C ending. Dust
        // rows add masses and fibre rows the count LC, chosen by comparing the table's address.
        v += &t == &dusts ? Values{{"MoC", 12.2}, {"MkC", 12.5}} : Values{{"LC", 48}};
        if (description)
            v.append({QStringLiteral("OpisCzynnosci"), QString::fromUtf8(description)});
        add(t, v);
    };
    const auto results = [](const char* cwc, const char* cwr) {
        return Values{{"CwC", QString::fromUtf8(cwc)}, {"UCwC", 0.2}, {"KCwC", 0.3}, {"TeC", 360},
                      {"CwR", QString::fromUtf8(cwr)}, {"UCwR", 0.01}, {"KCwR", 0.5}, {"TeR", 300}};
    };
    o.szlifierz = add(workplaces, workplace("Izolator") + results("1,05", "0,05"));
    row(dusts, "Układanie wełny", "P1", 1.2);
    row(dusts, nullptr, "P2", 1.0);
    row(dusts, "Cięcie wełny", "P3", 0.8);
    row(fibres, "Układanie wełny", "W1", 0.05);
    o.magazynier = add(workplaces, workplace("Magazynier") + results("0,10", "0,01"));
    o.operatorKruszarki = add(workplaces, workplace("Pomocnik") + results("0,30", "poniżej 0,02"));
    row(fibres, "Sprzątanie", "W2", QVariant());
    row(fibres, nullptr, "W3", 0.02);
    for (kit::db::Table* t : {&dusts, &fibres})
        if (!opened.contains(t))
            t->close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), o.orderNo);
    return o;
}

}  // namespace testsupport
