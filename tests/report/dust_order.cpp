#include "report/dust_order.h"

#include <QDate>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

Values workplace(const char* stanowisko)
{
    return {{"DataBadan", QDate(2024, 9, 2)},
            {"DataObliczen", QDate(2024, 9, 4)},
            {"MiejscePomiarow", QStringLiteral("Hala obróbki drewna")},
            {"Stanowisko", QString::fromUtf8(stanowisko)},
            {"CzasTrwaniaDniaRob", 480},
            {"PylRodzaj", QStringLiteral("Pyły drewna twardego")},
            {"NDSC", 2.0},
            {"NDSR", 0.5}};
}

// One fraction's workplace results ("C" inhalable, "R" respirable).
Values fraction(const char* s, const char* xg, double u, double k, double gg, double dg, double te)
{
    const QString f = QLatin1String(s);
    return {{"Xg" + f, QString::fromUtf8(xg)}, {"UXg" + f, u}, {"KXg" + f, k},
            {"GG" + f, gg},                    {"DG" + f, dg}, {"Te" + f, te}};
}

}  // namespace

DustOrder addDustOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    DustOrder o;
    dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 2, KrotnoscMiejsc = 3 WHERE NumerRec = :k"),
                         {{QStringLiteral("k"), f.metody.value(QStringLiteral("PS"))}});
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.klient);
    o.zlecenie = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                    {"NumerEwidencyjnyZlecania", QStringLiteral("7/2024")},
                                    {"DataPrzyjecia", QDate(2024, 9, 1)}});
    o.zakresPS = add(dm.TZakresZlecenia, {{"NrMetody", f.metody.value(QStringLiteral("PS"))}});
    kit::db::Table& stanowiska = dm.Zbior(QStringLiteral("TPylStZlecenie"));
    kit::db::Table& czynnosci = dm.Zbior(QStringLiteral("TPylStWyniki"));
    kit::db::Table& probkiC = dm.Zbior(QStringLiteral("TPylStCMas"));
    kit::db::Table& probkiR = dm.Zbior(QStringLiteral("TPylStRMas"));
    QList<kit::db::Table*> otwarte;
    for (kit::db::Table* t : {&czynnosci, &probkiC, &probkiR})
        if (t->isOpen())
            otwarte << t;
    const auto czynnosc = [&](const char* opis, const Values& wyniki) {
        add(czynnosci, Values{{"OpisCzynnosci", QString::fromUtf8(opis)}, {"CzasNarazeniaC", 240}} + wyniki);
    };
    const auto probka = [](kit::db::Table& t, const char* nr, double mo, double mk, double x) {
        add(t, {{"NrProbki", QLatin1String(nr)}, {"Mo", mo}, {"Mk", mk}, {"CzasPob", 120}, {"X", x}});
    };

    o.szlifierz = add(stanowiska, workplace("Szlifierz") + fraction("C", "1,25", 0.21, 0.625, 1.9, 0.8, 400) +
                                      fraction("R", "0,42", 0.07, 0.84, 0.6, 0.3, 400) +
                                      Values{{"KrzemC", QStringLiteral("2,1 %")}});
    czynnosc("Szlifowanie blatów", {{"XgC", 1.314}, {"GGC", 1.9}, {"DGC", 0.8}, {"CzasNarazeniaR", 240},
                                    {"XgR", 0.42}, {"GGR", 0.6}, {"DGR", 0.3}});
    probka(probkiC, "S1C1", 12.105, 12.42, 1.3125);
    probka(probkiC, "S1C2", 12.2, 12.53, 1.375);
    probka(probkiR, "S1R1", 11.9, 12.0, 0.417);
    czynnosc("Pakowanie", {{"XgC", 0.9}});
    probka(probkiC, "S2C1", 12.0, 12.216, 0.9);

    o.stolarz = add(stanowiska, workplace("Stolarz") + fraction("C", "poniżej 0,50", 0.1, 0.25, 0.7, 0.2, 300));
    czynnosc("Cięcie płyt", {{"XgC", 0.5}});
    probka(probkiC, "T1C1", 12.0, 12.1, 0.42);
    probka(probkiC, "T1C2", 12.0, 12.14, 0.58);

    o.operatorKruszarki = add(stanowiska, workplace("Operator kruszarki") + Values{{"TeC", 200}} +
                                              fraction("R", "0,30", 0.05, 0.6, 0.4, 0.2, 240));
    czynnosc("Obsługa kruszarki", {{"CzasNarazeniaR", 240}, {"XgR", 0.3}});
    probka(probkiR, "O1R1", 11.8, 11.872, 0.3);

    o.magazynier = add(stanowiska, workplace("Magazynier") + fraction("C", "0,20", 0.03, 0.1, 0.3, 0.1, 480) +
                                       fraction("R", "0,05", 0.01, 0.1, 0.08, 0.02, 480));
    for (kit::db::Table* t : {&czynnosci, &probkiC, &probkiR})
        if (!otwarte.contains(t))
            t->close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), o.zlecenie);
    return o;
}

}  // namespace testsupport
