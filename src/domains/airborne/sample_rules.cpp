#include "domains/airborne/sample_rules.h"

#include "core/data_module.h"
#include "core/domain_datasets.h"

using kit::db::Dataset;
using kit::db::Table;

namespace {
double liczba(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}
}  // namespace

double FilterMassChange(const QVariant& mo, const QVariant& mk)
{
    return liczba(mo) - liczba(mk);
}

double DustConcentration(const QVariant& przeplyw, const QVariant& mo, const QVariant& mk, const QVariant& czas)
{
    const double q = liczba(przeplyw), m0 = liczba(mo), m1 = liczba(mk), t = liczba(czas);
    if (przeplyw.isNull() || q == 0 || m0 == 0 || m1 == 0 || t == 0)
        return 0;
    return 1000 * (m1 - m0) / (q * t);
}

double ChemicalConcentration(const QVariant& przeplyw, const QVariant& mo, const QVariant& czas)
{
    const double q = liczba(przeplyw), t = liczba(czas);
    if (przeplyw.isNull() || q == 0 || t == 0)
        return 0;
    return 1000 * liczba(mo) / (q * t);
}

namespace {

QVariant wartosc(Dataset& d, const char* pole)
{
    return d.fieldByName(QString::fromLatin1(pole)).value();
}

// The flow is read from the current workplace row; a closed or empty workplace gives no flow.
QVariant przeplyw(Dataset& stanowisko, const char* pole)
{
    if (!stanowisko.isOpen() || stanowisko.isEmpty())
        return {};
    return wartosc(stanowisko, pole);
}

}  // namespace

void domains::InstallSampleRules(DataModule& dm)
{
    for (const char* saczek : {"TPylDiSKon", "TPylWlSKon"})
        dm.DatasetNamed(QString::fromLatin1(saczek)).beforePost.add([](Dataset& d) {
            d.setValue("DM", FilterMassChange(wartosc(d, "Mo"), wartosc(d, "Mk")));
        });
    Table& pylSt = dm.DatasetNamed(dataset::TPylStZlecenie);
    const std::pair<const char*, const char*> pyly[] = {{"TPylStCMas", "PrzeplywC"}, {"TPylStRMas", "PrzeplywR"}};
    for (const auto& [probka, pole] : pyly)
        dm.DatasetNamed(QString::fromLatin1(probka)).beforePost.add([&pylSt, pole = pole](Dataset& d) {
            if (!d.fieldByName("X").isNull())
                return;
            d.setValue("X", DustConcentration(przeplyw(pylSt, pole), wartosc(d, "Mo"), wartosc(d, "Mk"),
                                         wartosc(d, "CzasPob")));
        });
    Table& chemSt = dm.DatasetNamed(dataset::TChemStZlecenie);
    const std::pair<const char*, const char*> chemia[] = {{"TChStMas", "PrzeplywC"}, {"TChStChMas", "PrzeplywCh"}};
    for (const auto& [probka, pole] : chemia)
        dm.DatasetNamed(QString::fromLatin1(probka)).beforePost.add([&chemSt, pole = pole](Dataset& d) {
            if (!d.fieldByName("X").isNull())
                return;
            d.setValue("X", ChemicalConcentration(przeplyw(chemSt, pole), wartosc(d, "Mo"), wartosc(d, "CzasPob")));
        });
}
