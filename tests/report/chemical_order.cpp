#include "report/chemical_order.h"

#include <QDate>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

int method(DataModule& dm, const QString& agent)
{
    return add(dm.TMetody, {{"Dziedzina", QStringLiteral("CD")},
                            {"Cecha", agent},
                            {"CechaKrotko", agent},
                            {"MetodaPobProbekPow", QStringLiteral("Sorpcja na węglu")},
                            {"Opis", QStringLiteral("Oznaczanie ") + agent},
                            {"WynikMiejsc", 2},
                            {"OblNiepRozsz", 2}});
}

}  // namespace

ChemicalOrder addChemicalOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    ChemicalOrder c;
    const int aceton = method(dm, QStringLiteral("Aceton"));
    const int toluen = method(dm, QStringLiteral("Toluen"));
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.klient);
    c.zlecenie = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                    {"NumerEwidencyjnyZlecania", QStringLiteral("5/2024")},
                                    {"DataPrzyjecia", QDate(2024, 7, 1)}});
    kit::db::Table& chemia = dm.DatasetNamed(QStringLiteral("TChemDiZlecenie"));
    const auto workplace = [&](const char* stanowisko, const char* miejsce) {
        return add(chemia, {{"Stanowisko", QString::fromUtf8(stanowisko)},
                            {"MiejscePomiarow", QString::fromUtf8(miejsce)},
                            {"DataBadan", QDate(2024, 7, 2)}});
    };
    c.benzen = add(dm.TZakresZlecenia, {{"NrMetody", f.metody.value(QStringLiteral("CD"))}});
    c.tokarzBenzen = workplace("Tokarz", "Hala A");
    c.slusarzBenzen = workplace("Ślusarz", "Hala B");
    c.aceton = add(dm.TZakresZlecenia, {{"NrMetody", aceton}});
    c.tokarzAceton = workplace("Tokarz", "Hala A");
    c.slusarzAceton = workplace("Ślusarz", "Hala A");
    c.toluen = add(dm.TZakresZlecenia, {{"NrMetody", toluen}});

    c.zimny = add(dm.TZakresZlecenia, {{"NrMetody", f.metody.value(QStringLiteral("MZ"))}});
    kit::db::Table& zimne = dm.DatasetNamed(QStringLiteral("TMikZiZlecenie"));
    kit::db::Table& czynnosci = dm.DatasetNamed(QStringLiteral("TMikZiWyniki"));
    const bool otwarte = czynnosci.isOpen();
    const struct {
        const char* stanowisko;
        const char* miejsce;
        QList<const char*> czynnosci;
    } opisy[] = {{"Magazynier chłodni", "Komora 1", {"Załadunek", "Rozładunek"}},
                 {"Kierowca", "Rampa", {"Kontrola"}}};
    for (const auto& o : opisy) {
        add(zimne, {{"Stanowisko", QString::fromUtf8(o.stanowisko)}, {"MiejscePomiarow", QString::fromUtf8(o.miejsce)}});
        for (const char* opis : o.czynnosci)
            add(czynnosci, {{"OpisCzynnosci", QString::fromUtf8(opis)}, {"Tdop", QStringLiteral("Ekspozycja ciągła")}});
    }
    if (!otwarte)
        czynnosci.close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), c.zlecenie);
    return c;
}

DirectReadingOrder addDirectReadingOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    DirectReadingOrder o;
    const int benzen = f.metody.value(QStringLiteral("GT"));
    dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 3, KrotnoscMiejsc = 2, NDS = 0.5, "
                                        "NDSCH = NULL WHERE NumerRec = :k"),
                         {{QStringLiteral("k"), benzen}});
    const int toluen = add(dm.TMetody, {{"Dziedzina", QStringLiteral("GT")},
                                        {"Cecha", QStringLiteral("Toluen")},
                                        {"CechaKrotko", QStringLiteral("Toluen")},
                                        {"MetodaPobProbekPow", QStringLiteral("Pomiar bezpośredni")},
                                        {"Opis", QStringLiteral("Oznaczanie toluenu")},
                                        {"NDS", 100},
                                        {"NDSCH", 200},
                                        {"WynikMiejsc", 1},
                                        {"KrotnoscMiejsc", 2},
                                        {"OblNiepRozsz", 2}});
    dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET GranicaOznaczalnosci = NULL WHERE NumerRec = :k"),
                         {{QStringLiteral("k"), toluen}});
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.klient);
    o.zlecenie = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                    {"NumerEwidencyjnyZlecania", QStringLiteral("7/2024")},
                                    {"DataPrzyjecia", QDate(2024, 9, 1)}});
    kit::db::Table& stanowiska = dm.DatasetNamed(QStringLiteral("TChemToZlecenie"));
    kit::db::Table& wiersze = dm.DatasetNamed(QStringLiteral("TChemToWyniki"));
    kit::db::Table& krotkie = dm.DatasetNamed(QStringLiteral("TChemToChWyniki"));
    QList<kit::db::Table*> otwarte;
    for (kit::db::Table* t : {&wiersze, &krotkie})
        if (t->isOpen())
            otwarte << t;
    const auto stanowisko = [&](const char* nazwa, const Values& wyniki) {
        add(stanowiska, Values{{"Stanowisko", QString::fromUtf8(nazwa)},
                               {"MiejscePomiarow", QStringLiteral("Lakiernia")},
                               {"DataBadan", QDate(2024, 9, 2)},
                               {"CzasTrwaniaDniaRob", 480}} +
                            wyniki);
    };
    const auto wiersz = [&](const char* opis, double czas, const QVariant& xg) {
        add(wiersze, {{"OpisCzynnosci", QString::fromUtf8(opis)},
                      {"CzasNarazenia", czas},
                      {"Stezenie", QStringLiteral("0,1;0,2")},
                      {"Xg", xg},
                      {"GG", 0.12345},
                      {"DG", 0.1}});
    };

    o.benzen = add(dm.TZakresZlecenia, {{"NrMetody", benzen}});
    stanowisko("Lakiernik", {{"Xg", QStringLiteral("0,412")}, {"UXg", 0.05}, {"KXg", 0.824}, {"GG", 0.12345},
                             {"DG", 0.1}, {"TeX", 420.5}, {"X1Ch", QStringLiteral("1,200")}, {"UX1Ch", 0.1},
                             {"KX1Ch", 0.6}});
    wiersz("Malowanie", 300, 0.4567);
    wiersz("Mieszanie farb", 60, QVariant());
    wiersz("Mycie pistoletu", 60.5, 0.2);
    add(krotkie, {{"OpisCzynnosci", QStringLiteral("Napełnianie zbiornika")},
                  {"CzasNarazenia", 15},
                  {"Stezenie", QStringLiteral("1,5")},
                  {"Xg", 1.2},
                  {"UXg", 0.1}});
    add(krotkie, {{"OpisCzynnosci", QStringLiteral("Czyszczenie dyszy")},
                  {"CzasNarazenia", 15},
                  {"Stezenie", QStringLiteral("0,9")},
                  {"Xg", 0.8}});
    stanowisko("Pomocnik", {{"Xg", QStringLiteral("poniżej 0,010")}, {"TeX", 480}});
    o.toluen = add(dm.TZakresZlecenia, {{"NrMetody", toluen}});
    stanowisko("Lakiernik", {{"Xg", QStringLiteral("12,5")}, {"UXg", 1.5}, {"KXg", 0.125}, {"TeX", 120}});
    wiersz("Malowanie natryskowe", 120, 12.5);
    for (kit::db::Table* t : {&wiersze, &krotkie})
        if (!otwarte.contains(t))
            t->close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), o.zlecenie);
    return o;
}

int addSamplingOrder(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    for (const char* kod : {"CS", "CD"})
        dm.Database1.execute(QStringLiteral("UPDATE METODYBADLAB SET WynikMiejsc = 2, NDS = 1, NDSCH = 3 WHERE "
                                            "NumerRec = :k"),
                             {{QStringLiteral("k"), f.metody.value(QLatin1String(kod))}});
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.klient);
    const int zlecenie = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                            {"NumerEwidencyjnyZlecania", QStringLiteral("8/2024")},
                                            {"DataPrzyjecia", QDate(2024, 10, 1)}});
    QList<kit::db::Table*> otwarte;
    QList<kit::db::Table*> szczegoly;
    for (const char* nazwa : {"TChemStWyniki", "TChemStChWyniki", "TChStMas", "TChStChMas", "TChemDiWyniki",
                              "TChemDiChWyniki"}) {
        szczegoly << &dm.DatasetNamed(QLatin1String(nazwa));
        if (szczegoly.last()->isOpen())
            otwarte << szczegoly.last();
    }
    const auto zbior = [&](const char* nazwa) -> kit::db::Table& { return dm.DatasetNamed(QLatin1String(nazwa)); };
    const auto stanowisko = [&](const char* tabela, const char* nazwa, const Values& wyniki) {
        add(zbior(tabela), Values{{"Stanowisko", QString::fromUtf8(nazwa)},
                                  {"MiejscePomiarow", QStringLiteral("Hala C")},
                                  {"DataBadan", QDate(2024, 10, 2)}} +
                               wyniki);
    };
    const auto probka = [&](const char* tabela, const char* nr, double x) {
        add(zbior(tabela), {{"NrProbki", QLatin1String(nr)}, {"CzasPob", 30}, {"Mo", 0.0125}, {"X", x}});
    };

    add(dm.TZakresZlecenia, {{"NrMetody", f.metody.value(QStringLiteral("CS"))}});
    stanowisko("TChemStZlecenie", "Operator",
               {{"Xg", QStringLiteral("0,45")}, {"UXg", 0.06}, {"GG", 0.5}, {"DG", 0.4}, {"TeX", 400}});
    const auto czynnosc = [&](const char* opis, double xg) {
        add(zbior("TChemStWyniki"),
            {{"OpisCzynnosci", QString::fromUtf8(opis)}, {"CzasNarazenia", 120}, {"Xg", xg}, {"GG", 0.6}, {"DG", 0.3}});
    };
    czynnosc("Spawanie", 0.456);
    probka("TChStMas", "S1", 0.41);
    probka("TChStMas", "S2", 0.5);
    probka("TChStMas", "S3", 0.47);
    czynnosc("Cięcie", 0.3);
    probka("TChStMas", "C1", 0.3);
    czynnosc("Szlifowanie", 0.2);
    add(zbior("TChemStChWyniki"),
        {{"OpisCzynnosci", QStringLiteral("Czyszczenie")}, {"CzasNarazenia", 15}, {"Xg", 2.5}, {"UXg", 0.3}});
    probka("TChStChMas", "K1", 2.5);
    stanowisko("TChemStZlecenie", "Magazynier", {});

    add(dm.TZakresZlecenia, {{"NrMetody", f.metody.value(QStringLiteral("CD"))}});
    stanowisko("TChemDiZlecenie", "Tokarz",
               {{"Cw", QStringLiteral("0,61")}, {"UCw", 0.07}, {"KCw", 0.61}, {"TeC", 450}, {"CwChP", QStringLiteral("2,10")},
                {"UCwChP", 0.2}, {"KCwChP", 0.7}});
    const auto osobista = [&](const char* tabela, const char* opis, const char* nr, const char* masa,
                              const char* stezenie, double x) {
        add(zbior(tabela), {{"OpisCzynnosci", opis ? QVariant(QString::fromUtf8(opis)) : QVariant()},
                            {"NrProbki", QLatin1String(nr)},
                            {"CzasPobierania", 60},
                            {QLatin1String(masa), 0.02},
                            {QLatin1String(stezenie), x}});
    };
    osobista("TChemDiWyniki", "Toczenie", "A1", "MoC", "XC", 0.6);
    osobista("TChemDiWyniki", nullptr, "A2", "MoC", "XC", 0.62);
    osobista("TChemDiWyniki", "Frezowanie", "B1", "MoC", "XC", 0.5);
    osobista("TChemDiWyniki", "Wiercenie", "C1", "MoC", "XC", 0.7);
    osobista("TChemDiChWyniki", "Toczenie", "K1", "MoCh", "XCh", 2.1);
    stanowisko("TChemDiZlecenie", "Ślusarz", {{"Cw", QStringLiteral("poniżej 0,05")}, {"TeC", 480}});
    osobista("TChemDiWyniki", "Piłowanie", "D1", "MoC", "XC", 0.04);
    osobista("TChemDiWyniki", nullptr, "D2", "MoC", "XC", 0.03);
    for (kit::db::Table* t : szczegoly)
        if (!otwarte.contains(t))
            t->close();
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), zlecenie);
    return zlecenie;
}

}  // namespace testsupport
