/*
 * Carries the activity rows and the workplace record of a moderate environment into Oblicz and
 * brings the results back to the same two tables. computeAndPost reads both inputs and computes
 * before it writes, so an exception from either step leaves the tables as they were. The two name
 * lists at the top fix the field order that reading and posting rely on.
 */
#include "domains/thermal/moderate/moderate_posting.h"

#include "domains/calculation_frame.h"
#include "kit/db/dataset.h"

namespace thermal::moderate {

namespace {

const QStringList kLists{"CzasEksp", "TaG", "TaB", "TaK", "TgG", "TgB", "TgK",
                         "RHG",      "RHB", "RHK", "VaG", "VaB", "VaK"};
const QStringList kRowResults{"Ta", "Tg", "RH", "Va", "Var", "To", "Tr", "PMV", "UPMV", "PPD", "UPPD", "PDa", "PDr", "DR"};

// A result not greater than 0 is cleared.
QVariant stored(const std::optional<double>& value)
{
    // Presence alone is tested: an empty optional becomes a null variant, while a 0.0 in it is
    // passed on as a number.
    return value ? QVariant(*value) : QVariant();
}

}  // namespace

std::vector<Row> readRows(kit::db::Dataset& rows)
{
    std::vector<Row> out;
    for (const QVariantList& v : domains::rowValues(rows, kLists)) {
        Row r;
        r.CzasEksp = v[0].toDouble();
        // Position ties these pointers to kLists: v[0] is the time, so pointer 3, TgG, takes v[4].
        // A change in one order must be made in the other.
        QString* lists[] = {&r.TaG, &r.TaB, &r.TaK, &r.TgG, &r.TgB, &r.TgK, &r.RHG, &r.RHB, &r.RHK, &r.VaG, &r.VaB, &r.VaK};
        for (int i = 0; i < 12; ++i)
            *lists[i] = v[i + 1].toString();
        out.push_back(std::move(r));
    }
    return out;
}

Workplace readWorkplace(kit::db::Dataset& w)
{
    Workplace out;
    // A null flag, like a null external work below, leaves the default of Workplace in place.
    const kit::db::Field& homogeneous = w.fieldByName(QStringLiteral("SrodowiskoJednorodne"));
    if (!homogeneous.isNull())
        out.SrodowiskoJednorodne = homogeneous.asBoolean();
    out.Metabolizm = w.fieldByName(QStringLiteral("Metabolizm")).asFloat();
    out.Icl = w.fieldByName(QStringLiteral("Icl")).asFloat();
    const kit::db::Field& work = w.fieldByName(QStringLiteral("PracaZewnetrzna"));
    if (!work.isNull())
        out.PracaZewnetrzna = work.asFloat();
    return out;
}

std::optional<QString> computeAndPost(kit::db::Table& rows, kit::db::Table& workplace,
                                      const domains::MethodBlock& method)
{
    const Result r = Oblicz(readWorkplace(workplace), readRows(rows), method);
    domains::showNotices(r.modelNotices);
    std::vector<QVariantList> values;
    values.reserve(r.rows.size());
    // Each list follows kRowResults position by position, fourteen values for fourteen names.
    for (const RowResult& x : r.rows)
        values.push_back({x.Ta, x.Tg, x.RH, x.Va, x.Var, x.To, x.Tr, x.PMV, x.UPMV, x.PPD, x.UPPD, stored(x.PDa),
                          stored(x.PDr), stored(x.DR)});
    domains::postComputed(rows, kRowResults, values);
    domains::postValues(workplace, {{QStringLiteral("Var"), r.Var},
                                    {QStringLiteral("To"), r.To},
                                    {QStringLiteral("PMV"), r.PMV},
                                    {QStringLiteral("UPMV"), r.UPMV},
                                    {QStringLiteral("PPD"), r.PPD},
                                    {QStringLiteral("UPPD"), r.UPPD},
                                    {QStringLiteral("Te"), r.Te}});
    return r.notice;
}

}  // namespace thermal::moderate
