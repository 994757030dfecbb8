/*
 * Builds one order in the test database, from the order down through scope lines and workplaces to
 * activities, and hands back the row numbers. The value lists name no parent row, so the order of
 * the calls decides where a row belongs: a child is added while its parent is the current record.
 * Two helpers supply the fields that workplaces share, joined with + to what is particular to one.
 */
#include "report/energy_order.h"

#include <QDate>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

// The name passes through fromUtf8 because callers give narrow literals such as "Ślusarz", whose
// Polish letters a Latin-1 conversion would garble.
Values workplace(const char* workplaceName)
{
    return {{"DataBadan", QDate(2024, 10, 7)},
            {"DataObliczen", QDate(2024, 10, 8)},
            {"MiejscePomiarow", QStringLiteral("Warsztat mechaniczny")},
            {"Stanowisko", QString::fromUtf8(workplaceName)},
            {"OpisPomieszczenia", QStringLiteral("Hala warsztatowa")},
            {"Narzedzia", QStringLiteral("Imadło, szlifierka")},
            {"CzasTrwaniaDniaRob", 480},
            {"LiczebnoscSkladGrupy", QStringLiteral("3 osoby")}};
}

// The shift results of a workplace, net and gross, each with its uncertainty.
Values results(double netto)
{
    // Stored decimals differ from the single one the report prints, so rounding and padding both
    // show: 5234.56 reads 5234,6 and 480 reads 480,0. CzasPracy 427.5 is the sum of the activities
    // of "Ślusarz", 120 + 7.5 + 300.
    return {{"MNWm", netto},  {"UMNWm", 9.5},   {"MBWm", 141.8}, {"UMBWm", 10.2}, {"MNJ", 5234.56},
            {"UMNJ", 480},    {"MNCal", 1250.4}, {"UMNCal", 115}, {"MBJ", 7321},    {"UMBJ", 600},
            {"MBCal", 1748.9}, {"UMBCal", 143.3}, {"Klasa", QStringLiteral("średnio ciężka")}, {"CzasPracy", 427.5}};
}

}  // namespace

EnergyOrder addEnergyOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    EnergyOrder o;
    for (const char* code : {"WL", "WW"})
        dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 1 WHERE NumerRec = :k"),
                             {{QStringLiteral("k"), f.methodByDomain.value(QLatin1String(code))}});
    // The order's values hold no client number, so the client has to be current before the order
    // is added.
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    o.orderNo = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                   {"NumerEwidencyjnyZlecania", QStringLiteral("8/2024")},
                                   {"DataPrzyjecia", QDate(2024, 10, 1)}});
    kit::db::Table& tabelaryczne = dm.DatasetNamed(QStringLiteral("TWydMTWyniki"));
    kit::db::Table& wentylacyjne = dm.DatasetNamed(QStringLiteral("TWydWPWyniki"));
    // Remembers which activity tables were open on entry, so the last loop closes only the others.
    QList<kit::db::Table*> opened;
    for (kit::db::Table* t : {&tabelaryczne, &wentylacyjne})
        if (t->isOpen())
            opened << t;

    o.zakresWL = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("WL"))}});
    o.slusarz = add(dm.DatasetNamed(QStringLiteral("TWydMTZlecenie")),
                    workplace("Ślusarz") + Values{{"Plec", true}, {"Wiek", 40}, {"Masa", 80}, {"Wzrost", 180}} +
                        results(97.26));
    // MWm is the sum of the two parts: 15 + 85.04 = 100.04 here, 20 + 70 = 90 for "Szlifowanie".
    add(tabelaryczne, {{"OpisCzynnosci", QStringLiteral("Piłowanie")},
                       {"CzasEksp", 120},
                       {"PozycjaCialaOpis", QStringLiteral("stojąca")},
                       {"PozycjaCialaM", 15},
                       {"GrupaMiesniOpis", QStringLiteral("praca obu rąk, ciężka")},
                       {"GrupaMiesniM", 85.04},
                       {"MWm", 100.04}});
    // Leaves out both parts but keeps a total, the case in which the report prints -- for the
    // parts and 10,0 for the rate.
    add(tabelaryczne, {{"OpisCzynnosci", QStringLiteral("Przerwa")},
                       {"CzasEksp", 7.5},
                       {"PozycjaCialaOpis", QStringLiteral("siedząca")},
                       {"MWm", 10}});
    add(tabelaryczne, {{"OpisCzynnosci", QStringLiteral("Szlifowanie")},
                       {"CzasEksp", 300},
                       {"PozycjaCialaOpis", QStringLiteral("stojąca pochylona")},
                       {"PozycjaCialaM", 20},
                       {"GrupaMiesniOpis", QStringLiteral("praca ramion")},
                       {"GrupaMiesniM", 70},
                       {"MWm", 90}});
    // Comes after the three activities, which would otherwise land under this workplace.
    o.sprzataczka = add(dm.DatasetNamed(QStringLiteral("TWydMTZlecenie")), workplace("Sprzątaczka"));

    o.zakresWW = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("WW"))}});
    o.magazynier =
        add(dm.DatasetNamed(QStringLiteral("TWydWPZlecenie")), workplace("Magazynier") + Values{{"Wiek", 30}} + results(97));
    // MWm is the mean of the rates in Metab: (95 + 99.5) / 2 = 97.25.
    add(wentylacyjne, {{"OpisCzynnosci", QStringLiteral("Przenoszenie skrzyń")},
                       {"CzasEksp", 427.5},
                       {"Metab", QStringLiteral("95;99,5")},
                       {"MWm", 97.25}});
    for (kit::db::Table* t : {&tabelaryczne, &wentylacyjne})
        if (!opened.contains(t))
            t->close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), o.orderNo);
    return o;
}

}  // namespace testsupport
