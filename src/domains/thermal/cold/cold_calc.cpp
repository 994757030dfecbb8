/*
 * Evaluates the activity rows of a cold workplace in two passes: the first reads the climate lists
 * of all rows, the second computes row by row. Within a row the heights are reduced to one
 * climate, from which come the wind chill, the exposure limit and, by solving a heat balance
 * twice, the two required insulations; the uncertainties follow last. One IreqSolver serves the
 * whole run and remembers its ends, so the order of rows and of solves is part of the result. A
 * failure throws a CalcError naming table, row and column, and no partial result is returned.
 */
#include "domains/thermal/cold/cold_calc.h"

#include "domains/thermal/thermal_calc.h"
#include "kit/text/numbers.h"

#include <algorithm>
#include <cmath>

namespace thermal::cold {
namespace {

// Table names used to say where an error lies, for the activity rows and the workplace record.
const QString kRows = QStringLiteral("MIKZIWYNIKI");
const QString kWorkplace = QStringLiteral("MIKZIZLEC");

// One height of a row: the air temperature and air speed keep their spread for the
// uncertainty, the globe temperature and humidity only their mean.
struct HeightValues {
    double tg = 0.0;
    ListStats ta;
    double rh = 0.0;
    ListStats va;
};

HeightValues heightValues(const ClimateLists& r, Height h, int row)
{
    // The quantity name selects both the column of this height and the rule its readings must
    // meet, so a bad reading is reported at its own cell.
    const auto stats = [&](const Heights<QString>& lists, const char* quantity) {
        return listStats(lists.at(h), {kRows, row, heightField(quantity, h)}, readingRule(quantity));
    };
    return {stats(r.Tg(), "Tg").mean, stats(r.Ta(), "Ta"), stats(r.RH(), "RH").mean, stats(r.Va(), "Va")};
}

// Guards the formula's division by t + 235 and reports the cell to blame. The skin temperatures
// below skip this guard: the limited metabolic rate keeps them between about 23 and 34 °C.
double sat(double t, const FieldSite& site)
{
    if (t + 235.0 == 0.0)
        throw domains::CalcError(
            QStringLiteral("Nie można wyznaczyć ciśnienia pary wodnej dla tej temperatury powietrza."), site.table,
            site.row, site.column);
    return saturatedVapourPressure(t);
}

}  // namespace

// At t = 0 the exponent is 18.6686 − 17.1497 = 1.5189, which gives about 0.61 kPa. The caller must
// keep t away from −235.
double saturatedVapourPressure(double t)
{
    return 0.1333 * std::exp(18.6686 - 4030.183 / (t + 235.0));
}

double windChill(double ta, double va)
{
    // In still air the speed terms vanish: ta = −10 gives 6.905. With va = 5 the speed is 27 km/h,
    // its power about 1.694, and the result about −19.1.
    if (va == 0.0)
        return 13.12 + 0.6215 * ta;
    const double v16 = std::pow(1.5 * va * 3.6, 0.16);
    return 13.12 + 0.6215 * ta - 11.37 * v16 + 0.3965 * ta * v16;
}

// The limits are strict, so −24 already gets a time: 50 · (−24) + 1730 = 530. Both lines give 30
// at −34, so the time does not jump there. At −59 exactly, exposure is prohibited. NaN fails each
// comparison and also ends as prohibited.
QString permittedExposure(double twc)
{
    if (twc > -24.0)
        return QStringLiteral("Ekspozycja ciągła");
    if (twc > -34.0)
        return kit::text::formatFixed(50.0 * twc + 1730.0, 1);
    if (twc > -59.0)
        return kit::text::formatFixed(0.8 * twc + 57.2, 1);
    return QStringLiteral("Ekspozycja zabroniona");
}

Result Oblicz(const Workplace& workplace, const std::vector<Row>& rows, const domains::MethodBlock& method)
{
    requireRows(rows.size(), kRows);
    const bool homogeneous = workplace.SrodowiskoJednorodne == true;
    // Without a coverage factor k is 0, and the expanded uncertainties come out as 0.
    const double k = domains::coverageFactor(method.OblNiepRozsz).value_or(0.0);

    // First pass: the readings of every list the workplace calls for, nothing written.
    const double total = totalTime(rows, kRows);
    const auto heights = mapRows(rows, [&](const Row& r, int row) {
        return readHeights<HeightValues>(homogeneous, [&](Height h) { return heightValues(r, h, row); });
    });

    Result result;
    IreqSolver solve;  // its remembered ends go on from row to row
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Heights<HeightValues>& h = heights[i];
        const double M = rows[i].Metabolizm;
        const int row = static_cast<int>(i) + 1;
        // Tested on the entered value, because the limiting below would quietly turn a zero into
        // 58.
        domains::requireMeasured(M, domains::Measured::Positive, kRows, row, QStringLiteral("Metabolizm"));
        // With one height the error points to that height's column, such as "TgB". A weighted mean
        // belongs to no single height, so the plain name is used.
        const auto site = [&](const char* quantity) {
            return FieldSite{kRows, row, QLatin1String(quantity) + QLatin1String(homogeneous ? "B" : "")};
        };

        double tg, ta, rh, va;
        if (homogeneous) {
            tg = h.b.tg;
            ta = h.b.ta.mean;
            rh = h.b.rh;
            va = h.b.va.mean;
        } else {
            tg = weightedHeights({h.g.tg, h.b.tg, h.k.tg});
            ta = weightedHeights({h.g.ta.mean, h.b.ta.mean, h.k.ta.mean});
            rh = weightedHeights({h.g.rh, h.b.rh, h.k.rh});
            va = weightedHeights({h.g.va.mean, h.b.va.mean, h.k.va.mean});
        }

        RowResult out;
        out.Ta = ta;
        out.Tg = tg;
        out.RH = rh;
        out.Va = va;
        // These results use the measured speed and metabolic rate; the limited values further down
        // serve the IREQ model and the clothing formula.
        out.Var = relativeAirVelocity(va, M);
        out.Tr = meanRadiantTemperature(tg, ta, va, site("Tg"));
        out.To = operativeTemperature(out.Tr, ta, va, site("Va"));
        const double tr = out.Tr;
        out.Twc = windChill(ta, va);
        out.Tdop = permittedExposure(out.Twc);

        // The inputs of the IREQ model, limited to its range.
        const double mc = std::clamp(M, 58.0, 290.0);
        // Runs from 0 at mc = 58. At mc = 290 the product would be 1.2064, so the cap takes hold
        // just below the upper end.
        const double w = std::min(0.0052 * (mc - 58.0), 1.2);
        const double v = std::clamp(va, 0.4, 18.0);
        const double tex = 29.0 + 0.2 * ta;
        // The limits on v and w keep this positive: at v = 18 and w = 1.2 it is still about
        // 0.00025. The balance divides by it, so widening those limits can bring it to zero or
        // below.
        const double ia = 0.092 * std::exp(-0.15 * v - 0.22 * w) - 0.0045;
        const double pa = rh / 100.0 * sat(ta, site("Ta"));
        const double pex = sat(tex, site("Ta"));
        const double hres = 0.0173 * mc * (pex - pa) + 0.0014 * mc * (tex - ta);

        const auto balanceFor = [&](double tsk, double wet) {
            const double psks = saturatedVapourPressure(tsk);
            // Captures by copy, because `tsk`, `wet` and `psks` end when balanceFor returns.
            // `site` may be a reference, as it lives through the whole row.
            return [=, &site](double x) {
                const double fcl = 1.0 + 1.197 * x;
                const double ret = (ia + x) * 0.06 / 0.38;
                const double e = wet * (psks - pa) / ret;
                const double tcl = tsk - x * (mc - e - hres);
                // Equal temperatures would make the quotient for hr 0/0.
                if (tcl == tr)
                    throw domains::CalcError(
                        QStringLiteral("Nie można wyznaczyć współczynnika wymiany ciepła przez promieniowanie: "
                                       "temperatura powierzchni odzieży jest równa średniej temperaturze "
                                       "promieniowania."),
                        kRows, row, site("Tg").column);
                const double hr = 4.234923e-8 * (std::pow(tcl + 273.0, 4) - std::pow(tr + 273.0, 4)) / (tcl - tr);
                const double hc = 1.0 / ia - hr;
                const double radiation = fcl * hr * (tcl - tr);
                const double convection = fcl * hc * (tcl - ta);
                return IreqSolver::Point{mc - hres - e - radiation - convection, fcl};
            };
        };

        // The minimal case must be solved before the neutral one, since the solver carries its
        // remembered ends from this call into the next.
        const auto minimal = solve(balanceFor(33.34 - 0.0354 * mc, 0.06));
        if (!minimal)
            throw domains::CalcError(homogeneous ? QStringLiteral("AAAProblemy z obliczeniem IREQmin")
                                                 : QStringLiteral("Problemy z obliczeniem IREQmin"),
                                     kRows, row, QStringLiteral("IREQm"));
        const auto neutral = solve(balanceFor(35.7 - 0.0285 * mc, 0.001 * mc));
        if (!neutral)
            throw domains::CalcError(QStringLiteral("Problemy z obliczeniem IREQnat"), kRows, row,
                                     QStringLiteral("IREQn"));
        // From m²·K/W to clo: 0.31 / 0.155 = 2.0.
        out.IREQm = minimal->insulation / 0.155;
        out.IREQn = neutral->insulation / 0.155;

        // Basic clothing insulation of each variant, with the air permeability of the clothing.
        const double p = workplace.PrzenikalnoscPary;
        const FieldSite permeability{kWorkplace, 0, QStringLiteral("PrzenikalnoscPary")};
        // The logarithm below needs p above zero. Row 0 marks a field of the workplace record, not
        // of an activity row.
        if (p <= 0.0)
            throw domains::CalcError(QStringLiteral("Przenikalność pary wodnej musi być większa od 0."),
                                     permeability.table, permeability.row, permeability.column);
        const double lnp = std::log(p);
        const double denominator = 0.54 * std::exp(0.075 * lnp - 0.15 * v - 0.22 * w) - 0.06 * lnp + 0.5;
        if (denominator == 0.0)
            throw domains::CalcError(QStringLiteral("Nie można wyznaczyć izolacyjności odzieży dla tej "
                                                    "przenikalności pary wodnej."),
                                     permeability.table, permeability.row, permeability.column);
        // Takes IREQ in clo, works in m²·K/W and returns clo. `fcl` must come from the same solve
        // as `ireq`.
        const auto basic = [&](double ireq, double fcl) {
            return ((0.155 * ireq + ia / fcl) / denominator - 0.085 / fcl) / 0.155;
        };
        out.Iclm = basic(out.IREQm, minimal->fcl);
        out.Icln = basic(out.IREQn, neutral->fcl);

        // Standard uncertainties of the air temperature and the air speed.
        double uta, uva;
        const auto uTa = [&](const HeightValues& at) {
            return std::sqrt(probeVariance(method.NiepewnoscBwProc, method.NiepewnoscBwJedn, at.ta));
        };
        const auto uVa = [&](const HeightValues& at) {
            return std::sqrt(probeVariance(method.NiepewnoscAwProc, method.NiepewnoscAwJedn, at.va));
        };
        if (homogeneous) {
            uta = uTa(h.b);
            uva = uVa(h.b);
        } else {
            // The heights keep the order g, b, k used for the means above, so each uncertainty
            // meets its own weight.
            uta = weightedHeightsUncertainty({uTa(h.g), uTa(h.b), uTa(h.k)});
            uva = weightedHeightsUncertainty({uVa(h.g), uVa(h.b), uVa(h.k)});
        }

        double utwc;
        if (method.NiepWlasnaLab) {
            // Taken on |twc|: a wind chill below zero must not shrink the uncertainty.
            utwc = domains::ownModelUncertainty(1.0, method, std::abs(out.Twc));
        } else if (va == 0.0) {
            // Still air has its own case because the general one divides by a power of the speed.
            // Only the temperature contributes here.
            utwc = 0.6215 * uta;
        } else {
            // The same conversion as in windChill, whose partial derivatives by ta and va follow.
            // The sign of the second does not matter, as it is squared.
            const double vkmh = 1.5 * va * 3.6;
            // 0.06344 = 0.16 · 0.3965, 1.8192 = 0.16 · 11.37.
            const double byTa = (0.6215 + 0.3965 * std::pow(vkmh, 0.16)) * uta;
            const double byVa = (0.06344 * ta - 1.8192) * 1.5 * 3.6 * uva / std::pow(vkmh, 0.84);
            utwc = std::sqrt(byTa * byTa + byVa * byVa);
        }
        // A percentage of IREQm plus a fixed part in clo: 10 % and 0.1 at 2.0 clo give 0.3.
        const double uireq = method.NiepewnoscRozszeLAMAX / 100.0 * out.IREQm + method.NiepewnoscRozszeLCPIK;

        out.UIREQm = k * uireq;
        out.IREQm2J = 0.155 * out.IREQm;
        out.UIREQm2J = 0.155 * k * uireq;
        out.UTwc = k * utwc;
        result.rows.push_back(out);
    }
    // The total exposure time of all rows, taken in the first pass.
    result.Te = total;
    return result;
}

}  // namespace thermal::cold
