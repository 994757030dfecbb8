// Values derived when a sample or a control filter of the airborne domains is saved, and the
// rules that derive them on the data module's datasets.
#pragma once

#include <QString>
#include <QVariant>

// Mass change of a control filter, Mo - Mk; an empty mass counts as 0.
double FilterMassChange(const QVariant& mo, const QVariant& mk);
// Dust concentration in mg/m3 from masses in mg, flow in dm3/min and time in min:
// 0 when the flow is empty or the flow, Mo, Mk or the time is 0.
double DustConcentration(const QVariant& flow, const QVariant& mo, const QVariant& mk, const QVariant& time);
// Chemical concentration in mg/m3: 0 when the flow is empty or the flow or the time is 0.
double ChemicalConcentration(const QVariant& flow, const QVariant& mo, const QVariant& time);

class DataModule;

namespace domains {
// Control filters get their mass change, dust and chemical samples their concentration when
// saved without one.
void InstallSampleRules(DataModule& dm);
}
