// The thermal comfort model of the moderate environment: PMV, PPD and the draught rating of
// ISO 7730 with the mean radiant temperature of a standard globe (ISO 7726), the
// sensitivities its uncertainty uses, and the local discomfort of three heights.
#pragma once

#include "domains/thermal/thermal_calc.h"

#include <QString>
#include <QStringList>

namespace thermal::moderate {

// The residuals of the clothing surface equation at a trial temperature x: A radiation
// coefficient, B convection coefficient (forced or natural), C constant term.
double RownanieTclWymuszona(double x, double ta, double a, double b, double c);
double RownanieTclNaturalna(double x, double ta, double a, double b, double c);

struct TclSolution {
    double tcl = 0.0;        // 0 when no root could be bracketed
    bool bracketed = true;
    int halvings = 0;
};
TclSolution WyznaczTclWymuszona(double ta, double a, double b, double c);
TclSolution WyznaczTclNaturalna(double ta, double a, double b, double c);

// Shown once for every root search that cannot bracket a root; the model goes on with 0.
QString tclNoticeText();

// The heat balance at a given relative air velocity and mean radiant temperature (what
// ISO 7730 takes as its inputs): steps 4 to 11, 13 and 14 of the model.
struct HeatBalance {
    double pa = 0.0;   // water vapour partial pressure, Pa
    double I = 0.0;    // clothing insulation, m²·K/W
    double fcl = 0.0;
    double tclf = 0.0;  // forced-convection solution
    double tcln = 0.0;  // natural-convection solution
    double tcl = 0.0;
    double hc = 0.0;
    double L = 0.0;
    double PMV = 0.0;
    double PPD = 0.0;
    double cM = 0.0;    // |∂PMV/∂M|
    double cP = 0.0;    // |∂PPD/∂PMV|
    QStringList notices;
};
// `airTemperature` names the field when the natural solution lies below ta and no
// convection coefficient exists.
HeatBalance heatBalance(double ta, double tr, double var, double rh, double m, double w, double icl,
                        const FieldSite& airTemperature);

// The climate of one condition and the workplace's body values.
struct Condition {
    double tg = 0.0;   // °C
    double ta = 0.0;   // °C
    double rh = 0.0;   // %
    double va = 0.0;   // m/s
    double M = 0.0;    // W/m²
    double W = 0.0;    // W/m²
    double Icl = 0.0;  // clo
};

// Where the values of a condition come from, for the errors that name them.
struct ConditionSite {
    QString table;
    int row = 0;
    QString tg = QStringLiteral("Tg");
    QString ta = QStringLiteral("Ta");
    QString va = QStringLiteral("Va");
    FieldSite at(const QString& column) const { return {table, row, column}; }
};

struct ComfortResult {
    double var = 0.0;
    double tr = 0.0;
    double to = 0.0;
    double DR = 0.0;  // %, 0 outside its range
    HeatBalance balance;
};
ComfortResult comfortModel(const Condition& c, const ConditionSite& site);

// Draught rating at turbulence intensity 40 %; 0 when va ≤ 0.05 or ta > 34.
double draughtRating(double ta, double va);

// Local discomfort: PDa from the globe temperatures of the three heights, PDr from the
// mean radiant temperatures of the three heights.
double PDa(const Heights<double>& tg);
double PDr(const Heights<double>& tr);

}  // namespace thermal::moderate
