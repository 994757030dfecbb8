/*
 * Adds a further order with noise measurements to a fixture that already holds the sample
 * laboratory. Records go in from the top down, client, order, scope line, workplace, task, because
 * a new record goes under whatever is current above it; the position of the datasets is thus
 * shared state between the steps. The HW line is completed before the HS line is added, which
 * leaves the HS line current at the end.
 */
#include "support/fixture_noise.h"

#include "core/data_module.h"
#include "domains/domain_descriptor.h"
#include "domains/physical/noise/noise_domain.h"

#include <QDate>
#include <cmath>

namespace testsupport {

namespace {

using Values = QList<std::pair<QString, QVariant>>;

int add(kit::db::Dataset& d, const Values& values) { return addRecord(d, values); }

// Neither list names a scope line, so the records go under the one current at the call; call it
// straight after adding that line.
void staffAndEquipment(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    add(dm.TPersonelZlec, {{"ImieNazwisko", QStringLiteral("Józef Łęcki")}});
    add(dm.TPersonelZlec, {{"ImieNazwisko", QStringLiteral("Anna Źródłowska")}});
    add(dm.TWyposZlec, {{"NrWyposazenia", f.equipmentNo}, {"StanPrPom", true}, {"StanPoPom", true}});
    add(dm.TWyposZlec, {{"NrWyposazenia", f.secondEquipmentNo}, {"StanPrPom", true}});
}

// Each K value is a ratio that is 1 when the level equals the number subtracted from it. LEX8h
// divides by 10 and the other two by 20: a lex of 83.2 gives 10^-0.18, about 0.66, while 108 and
// 128, both 7 below, give 10^-0.35, about 0.45.
Values results(double lex, double lmax, double lpeak, double laeq, double te)
{
    return {{"LEX8h", lex},     {"ULEX8h", 1.234},  {"KLEX8h", std::pow(10.0, (lex - 85) / 10)},
            {"LMaks", lmax},    {"ULMaks", 1.5},    {"KLMaks", std::pow(10.0, (lmax - 115) / 20)},
            {"LCPIK", lpeak},   {"ULCPIK", 2.0},    {"KLCPIK", std::pow(10.0, (lpeak - 135) / 20)},
            {"LAEQTe", laeq},   {"ULAEQTe", 1.3},   {"Te", te}};
}

}  // namespace

void selectScopeLine(DataModule& dm, int orderNo, int scope)
{
    // The order comes first, since moving to it changes which scope lines the detail dataset
    // holds.
    dm.TZlecenie.locate(QStringLiteral("NumerRec"), orderNo);
    dm.TZakresZlecenia.locate(QStringLiteral("NumerRec"), scope);
}

// Needs a fixture built with its laboratory: without it the client and equipment keys are 0 and
// methodByDomain is empty, so value() gives method 0.
NoiseWorkplaces addNoiseWorkplaces(DataModuleFixture& f)
{
    DataModule& dm = f.dm();
    NoiseWorkplaces n;
    dm.TKlient.locate(QStringLiteral("NumerRec"), f.clientNo);
    n.orderNo = add(dm.TZlecenie, {{"SposobZgloszenia", QStringLiteral("telefon")},
                                   {"NumerEwidencyjnyZlecania", QStringLiteral("4/2024")},
                                   {"DataPrzyjecia", QDate(2024, 6, 3)}});
    n.zakresHW = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("HW"))}});
    staffAndEquipment(f);
    n.stanowiskoHW = add(dm.DatasetNamed(QStringLiteral("THalWikZlecenie")),
                         Values{{"DataBadan", QDate(2024, 6, 10)}, {"DataObliczen", QDate(2024, 6, 12)},
                                {"MiejscePomiarow", QStringLiteral("Hala B")},
                                {"Stanowisko", QStringLiteral("Ślusarz tygodniowy")},
                                {"CzasTrwaniaDniaRob", 40}}
                             + results(83.2, 108.0, 128.0, 83.2, 2400));

    n.zakresHS = add(dm.TZakresZlecenia, {{"NrMetody", f.methodByDomain.value(QStringLiteral("HS"))}});
    staffAndEquipment(f);
    kit::db::Table& workplaces = dm.DatasetNamed(QStringLiteral("THalasZlecenie"));
    kit::db::Table& tasks = dm.DatasetNamed(QStringLiteral("THalasWyniki"));
    // Noted before the table is opened, so that it is closed at the end only if it was closed on
    // entry.
    const bool zadaniaOtwarte = tasks.isOpen();
    if (!zadaniaOtwarte)
        tasks.open();
    const struct {
        const char* workplace;
        const char* procesy;
        const char* system;
        double lex, lmax, lpeak;
        int zadan;
    } descriptions[] = {
        {"Tokarz – stanowisko Ł1", "Toczenie wałków", "jednozmianowy", 87.38, 110.2, 130.4, 2},
        {"Frezer Źdźbło", nullptr, nullptr, 84.04, 104.0, 125.0, 1},
        {"Magazynier", "Wydawanie części", "dwuzmianowy", 79.5, 99.0, 119.0, 0},
    };
    for (const auto& o : descriptions) {
        Values v{{"DataBadan", QDate(2024, 6, 5)},
                 {"DataObliczen", QDate(2024, 6, 7)},
                 {"MiejscePomiarow", QStringLiteral("Hala A, wydział obróbki")},
                 {"Stanowisko", QString::fromUtf8(o.workplace)},
                 {"OpisPomieszczenia", QStringLiteral("Hala produkcyjna z suwnicą")},
                 {"Narzedzia", QStringLiteral("Tokarka TUR-50")},
                 {"OchronyOsobiste", QStringLiteral("Nauszniki")},
                 {"OchronyZbiorowe", QStringLiteral("Ekrany akustyczne")},
                 {"CzasTrwaniaDniaRob", 480},
                 {"LiczebnoscSkladGrupy", QStringLiteral("3 osoby")},
                 {"WarunkiBadan", QStringLiteral("Temperatura 21 °C")}};
        // A null text leaves the field out of the record rather than setting it to an empty
        // string.
        if (o.procesy)
            v.append({"ProcesyPracy", QString::fromUtf8(o.procesy)});
        if (o.system)
            v.append({"SystemPracy", QString::fromUtf8(o.system)});
        // LAEQTe is set 0.12 above LEX8h, so 87.38 goes with 87.50. The posted workplace stays
        // current, and the tasks below attach to it.
        n.stanowiskaHS.append(add(workplaces, v + results(o.lex, o.lmax, o.lpeak, o.lex + 0.12, 465)));
        for (int z = 0; z < o.zadan; ++z)
            add(tasks, {{"OpisCzynnosci", QStringLiteral("Obróbka zgrubna %1").arg(z + 1)},
                        {"CzasEksp", QStringLiteral("240;225")},
                        {"LAEQi", QStringLiteral("88,1;87,9")},
                        {"LAMaks", QStringLiteral("110,2")},
                        {"LCPIK", QStringLiteral("130,4")},
                        {"LAEQj", 88.0},
                        {"LEX8j", 84.9},
                        {"LMax", 110.2},
                        {"LPik", 130.4}});
    }
    if (!zadaniaOtwarte)
        tasks.close();
    workplaces.first();
    return n;
}

// The masks follow the current scope line, so select it before calling this.
void setNoiseFormats()
{
    domains::setResultMasks(noise::hs());
    domains::setResultMasks(noise::hw());
}

}  // namespace testsupport
