/*
 * Computes thermal comfort for one climate: PMV, PPD, the draught rating and the discomfort caused
 * by differences between heights. comfortModel derives the relative air velocity and the radiant
 * and operative temperatures, then passes them to heatBalance, which finds the clothing surface
 * temperature by bisection and builds the indices from it. The functions share no state, so the
 * same model serves single rows and weighted means. Undefined inputs end in a CalcError, while a
 * root search without a bracket only adds a notice.
 */
#include "domains/thermal/moderate/comfort_calc.h"

#include <algorithm>
#include <cmath>

namespace thermal::moderate {
namespace {

double pow4(double x)
{
    return x * x * x * x;
}

// Bisection on the residual from the ends 36.8 °C and ta, widened by 5 °C a side until they
// bracket a root; it stops when the residuals at the two ends differ by 0.02 or less and
// returns the end that started at 36.8.
template <typename Residual>
TclSolution findTcl(double ta, Residual residual)
{
    double a = 36.8;
    double b = ta;
    // A product of exactly 0 also ends the widening, because one end is then a root already.
    while (residual(a) * residual(b) > 0.0) {
        a += 5.0;
        b -= 5.0;
        // Twelve widenings are possible (36.8 + 60 = 96.8); the thirteenth reaches 101.8 and gives
        // up.
        if (a > 100.0)
            return {0.0, false, 0};
    }
    int halvings = 0;
    while (std::abs(residual(a) - residual(b)) > 0.02) {
        // The old ends are kept because the step below first tries the warmer half and may have to
        // go back. From 36.8 and 20 the middle is 28.4: the search tries 28.4 to 36.8 and, if the
        // residuals there have equal signs, takes 20 to 28.4 instead.
        const double a0 = a;
        const double b0 = b;
        const double mid = (a + b) / 2.0;
        // The interval cannot shrink any further (no such residual in practice).
        if (mid == a || mid == b)
            break;
        if (a > b)
            b = mid;
        else
            a = mid;
        ++halvings;
        if (residual(a) == 0.0)
            return {a, true, halvings};
        if (residual(b) == 0.0)
            return {b, true, halvings};
        if (residual(a) * residual(b) > 0.0) {
            if (a > b) {
                a = mid;
                b = b0;
            } else {
                b = mid;
                a = a0;
            }
        }
    }
    return {a, true, halvings};
}

}  // namespace

double RownanieTclWymuszona(double x, double ta, double a, double b, double c)
{
    return a * pow4((x + 273.0) / 100.0) + x + b * (x - ta) - c;
}

double RownanieTclNaturalna(double x, double ta, double a, double b, double c)
{
    // Natural convection grows with d to the power 1.25, written as d times its fourth root: d =
    // 16 gives 16 · 2 = 32. At or below air temperature the term is left out, since the root of a
    // negative number is not defined.
    const double d = x - ta;
    if (d > 1e-39)
        return a * pow4((x + 273.0) / 100.0) + x + b * d * std::sqrt(std::sqrt(d)) - c;
    return a * pow4((x + 273.0) / 100.0) + x - c;
}

TclSolution WyznaczTclWymuszona(double ta, double a, double b, double c)
{
    return findTcl(ta, [&](double x) { return RownanieTclWymuszona(x, ta, a, b, c); });
}

TclSolution WyznaczTclNaturalna(double ta, double a, double b, double c)
{
    return findTcl(ta, [&](double x) { return RownanieTclNaturalna(x, ta, a, b, c); });
}

QString tclNoticeText()
{
    return QStringLiteral("Problemy z obliczeniem temperatury powierzchni odzieży.");
}

HeatBalance heatBalance(double ta, double tr, double var, double rh, double m, double w, double icl,
                        const FieldSite& airTemperature)
{
    HeatBalance r;
    if (ta + 237.3 == 0.0)
        throw domains::CalcError(
            QStringLiteral("Nie można wyznaczyć ciśnienia pary wodnej dla tej temperatury powietrza."),
            airTemperature.table, airTemperature.row, airTemperature.column);
    // Saturation pressure in kPa (Tetens) times RH/100, in Pa.
    r.pa = 10.0 * rh * 0.611 * std::exp(17.27 * ta / (ta + 237.3));
    r.I = 0.155 * icl;
    // The two lines meet near I = 0.078. 0.5 clo gives I = 0.0775 and a factor of about 1.10; 1
    // clo gives I = 0.155 and about 1.15.
    r.fcl = r.I <= 0.078 ? 1.0 + 1.29 * r.I : 1.05 + 0.645 * r.I;

    // Absolute temperatures are divided by 100 before the fourth power, which moves a factor of
    // 10^8 into the coefficient: 3.96 here stands for 3.96·10^-8.
    const double a = 3.96 * r.I * r.fcl;
    const double forced = 12.1 * std::sqrt(var);
    const double bf = forced * r.I * r.fcl;
    const double bn = 2.38 * r.I * r.fcl;
    const double c = 35.7 - 0.028 * (m - w) + a * pow4((tr + 273.0) / 100.0);

    const TclSolution f = WyznaczTclWymuszona(ta, a, bf, c);
    const TclSolution n = WyznaczTclNaturalna(ta, a, bn, c);
    for (const TclSolution* s : {&f, &n})
        if (!s->bracketed)
            r.notices.append(tclNoticeText());
    r.tclf = f.tcl;
    r.tcln = n.tcl;

    // This test has to come first: the next branch takes a fourth root of tclf - ta, which would
    // be NaN for a negative difference.
    if (r.tclf < ta) {
        r.tcl = r.tclf;
        r.hc = forced;
    } else if (2.38 * std::pow(r.tclf - ta, 0.25) >= forced) {
        if (r.tcln < ta)
            throw domains::CalcError(
                QStringLiteral("Nie można wyznaczyć współczynnika przejmowania ciepła przez konwekcję: "
                               "temperatura powierzchni odzieży jest niższa od temperatury powietrza."),
                airTemperature.table, airTemperature.row, airTemperature.column);
        // The forced solution only decides which kind of convection prevails; the coefficient is
        // then computed again from the natural solution, so that tcl and hc belong together.
        r.tcl = r.tcln;
        r.hc = 2.38 * std::pow(r.tcln - ta, 0.25);
    } else {
        r.tcl = r.tclf;
        r.hc = forced;
    }

    const double mw = m - w;
    // From the heat produced the sum takes away, in order, skin diffusion, sweating, moist and dry
    // breathing, radiation and convection.
    r.L = mw - 0.00305 * (5733.0 - 6.99 * mw - r.pa) - 0.42 * (mw - 58.15) - 1.7e-5 * m * (5867.0 - r.pa)
        - 0.0014 * m * (34.0 - ta) - 3.96 * r.fcl * (pow4((r.tcl + 273.0) / 100.0) - pow4((tr + 273.0) / 100.0))
        - r.fcl * r.hc * (r.tcl - ta);
    const double e = std::exp(-0.036 * m);
    r.PMV = (0.303 * e + 0.028) * r.L;
    const double p2 = r.PMV * r.PMV;
    // At PMV = 0 this is 1, so PPD never falls below 5.
    const double satisfied = std::exp(-(0.03353 * p2 * p2 + 0.2179 * p2));
    r.PPD = 100.0 - 95.0 * satisfied;
    // 0.010908 = 0.036 · 0.303; 0.601 is the constant part of ∂L/∂M.
    r.cM = std::abs(-0.010908 * e * r.L
                    + (0.303 * e + 0.028) * (0.601 - 1.7e-5 * (5867.0 - r.pa) - 0.0014 * (34.0 - ta)));
    // This is the derivative of PPD: 0.13412 = 4 · 0.03353 and 0.4358 = 2 · 0.2179. It is 0 at PMV
    // = 0.
    r.cP = 95.0 * satisfied * std::abs(0.13412 * p2 * r.PMV + 0.4358 * r.PMV);
    return r;
}

double draughtRating(double ta, double va)
{
    // The limit also keeps the logarithm below defined. For 20 °C and 0.2 m/s the rating is 14 ·
    // 0.15^0.62 · 6.1, about 26 %.
    if (va <= 0.05 || ta > 34.0)
        return 0.0;
    const double dr = (34.0 - ta) * std::exp(0.62 * std::log(va - 0.05)) * (0.37 * va * 40.0 + 3.14);
    return std::min(dr, 100.0);
}

ComfortResult comfortModel(const Condition& c, const ConditionSite& site)
{
    ComfortResult r;
    r.var = relativeAirVelocity(c.va, c.M);
    r.tr = meanRadiantTemperature(c.tg, c.ta, c.va, site.at(site.tg));
    r.to = operativeTemperature(r.tr, c.ta, c.va, site.at(site.va));
    // The balance takes the relative velocity, which includes the effect of M; the radiant and
    // operative temperatures and the draught rating take the measured one.
    r.balance = heatBalance(c.ta, r.tr, r.var, c.rh, c.M, c.W, c.Icl, site.at(site.ta));
    r.DR = draughtRating(c.ta, c.va);
    return r;
}

namespace {

double spread(const Heights<double>& h)
{
    // The braces select the overload of minmax that returns values, so lo and hi do not refer to
    // temporaries.
    const auto [lo, hi] = std::minmax({h.g, h.b, h.k});
    return hi - lo;
}

}  // namespace

double PDa(const Heights<double>& tg)
{
    const double d = spread(tg);
    return std::min(100.0 / (1.0 + std::exp(5.76 - 0.856 * d)), 100.0);
}

double PDr(const Heights<double>& tr)
{
    const double d = spread(tr);
    // The second formula replaces the first below 15, so the order matters. A difference of 10
    // gives about 0.7, 20 gives about 60, and from 23 upwards the result stays 0.
    double pd = 0.0;
    if (d < 23.0)
        pd = 100.0 / (1.0 + std::exp(2.84 - 0.174 * d)) - 5.5;
    if (d < 15.0)
        pd = 100.0 / (1.0 + std::exp(9.93 - 0.5 * d));
    return pd;
}

}  // namespace thermal::moderate
