/*
 * Calculates derived values of filters and samples in handlers that run just before a row is
 * saved, so the result is stored in the same save. The pure formulas come first;
 * `InstallSampleRules` binds them to datasets and takes the flow from the workplace row current at
 * that moment.
 */
#include "domains/airborne/sample_rules.h"

#include "core/data_module.h"
#include "core/domain_datasets.h"

using kit::db::Dataset;
using kit::db::Table;

namespace {
double toNumber(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}
}  // namespace

// The sign is start minus end: 10.0 mg before and 10.2 mg after give -0.2.
double FilterMassChange(const QVariant& mo, const QVariant& mk)
{
    return toNumber(mo) - toNumber(mk);
}

// The factor 1000 converts dm3 to m3. A gain of 0.96 mg at 2 dm3/min over 480 min gives 1000 *
// 0.96 / 960 = 1 mg/m3. A filter lighter afterwards gives a negative value.
double DustConcentration(const QVariant& flow, const QVariant& mo, const QVariant& mk, const QVariant& time)
{
    const double q = toNumber(flow), m0 = toNumber(mo), m1 = toNumber(mk), t = toNumber(time);
    if (flow.isNull() || q == 0 || m0 == 0 || m1 == 0 || t == 0)
        return 0;
    return 1000 * (m1 - m0) / (q * t);
}

double ChemicalConcentration(const QVariant& flow, const QVariant& mo, const QVariant& time)
{
    const double q = toNumber(flow), t = toNumber(time);
    if (flow.isNull() || q == 0 || t == 0)
        return 0;
    return 1000 * toNumber(mo) / (q * t);
}

namespace {

QVariant fieldValue(Dataset& d, const char* field)
{
    return d.fieldByName(QString::fromLatin1(field)).value();
}

// The flow is read from the current workplace row; a closed or empty workplace gives no flow.
QVariant flow(Dataset& workplace, const char* field)
{
    // The empty variant makes both concentration functions return 0.
    if (!workplace.isOpen() || workplace.isEmpty())
        return {};
    return fieldValue(workplace, field);
}

}  // namespace

void domains::InstallSampleRules(DataModule& dm)
{
    for (const char* filterDataset : {"TPylDiSKon", "TPylWlSKon"})
        dm.DatasetNamed(QString::fromLatin1(filterDataset)).beforePost.add([](Dataset& d) {
            // `DM` is recalculated at every save, unlike `X` below.
            d.setValue("DM", FilterMassChange(fieldValue(d, "Mo"), fieldValue(d, "Mk")));
        });
    Table& pylSt = dm.DatasetNamed(dataset::TPylStZlecenie);
    const std::pair<const char*, const char*> dusts[] = {{"TPylStCMas", "PrzeplywC"}, {"TPylStRMas", "PrzeplywR"}};
    // The handler outlives the loop, so it copies the field name pointer and refers to the
    // workplace dataset, which must live as long as the handler.
    for (const auto& [sample, field] : dusts)
        dm.DatasetNamed(QString::fromLatin1(sample)).beforePost.add([&pylSt, field = field](Dataset& d) {
            if (!d.fieldByName("X").isNull())
                return;
            d.setValue("X", DustConcentration(flow(pylSt, field), fieldValue(d, "Mo"), fieldValue(d, "Mk"),
                                              fieldValue(d, "CzasPob")));
        });
    Table& chemSt = dm.DatasetNamed(dataset::TChemStZlecenie);
    const std::pair<const char*, const char*> chemical[] = {{"TChStMas", "PrzeplywC"}, {"TChStChMas", "PrzeplywCh"}};
    for (const auto& [sample, field] : chemical)
        dm.DatasetNamed(QString::fromLatin1(sample)).beforePost.add([&chemSt, field = field](Dataset& d) {
            // A concentration already present is kept; only an empty one is calculated.
            if (!d.fieldByName("X").isNull())
                return;
            d.setValue("X", ChemicalConcentration(flow(chemSt, field), fieldValue(d, "Mo"), fieldValue(d, "CzasPob")));
        });
}
