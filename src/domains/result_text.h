// Results of the dust and chemical domains that may lie below the limit of quantification:
// the substitution rule of `POLE1D`, the text forms the result fields store ("0,52",
// "poniżej 0,05") and the notice shown after an evaluation that substituted the limit.
#pragma once

#include <QString>
#include <optional>

namespace domains {

// The substitution mode of `POLE1D`: empty (or blank) is 1, otherwise the whole number it
// holds; a text that is no whole number is the method-block error naming `POLE1D`.
int loqSubstitutionMode(const std::optional<QString>& pole1d);

// Mode 2 takes half of the limit for a value below it; every other mode the limit itself.
bool halvesLoq(int mode);
double substitutedLoq(double loq, int mode);

// The stored form of a result: fixed, `WynikMiejsc` decimals, precision 10.
QString resultText(double value, int decimals);
// "poniżej " followed by the stored form.
QString belowLoqText(double value, int decimals);

// How the notice names the half of the limit: "połowę wartości dolnej granicy oznaczalności."
// (personal sampling, direct reading, fibres) or "połowę granicy oznaczalności." (stationary).
enum class HalfWording { LowerLimitValue, Limit };

// "Dla wyników pomiaru poniżej granicy oznaczalności = " + `limits` + "przyjęto w
// obliczeniach " + the mode's ending; `limits` is the text that names the limit(s), such as
// "0,05mg , ".
QString belowLoqNotice(const QString& limits, int mode, HalfWording wording);
// The usual case: the limit in general form, then `unit` and " , " ("0,05mg , ").
QString belowLoqNotice(double loq, const QString& unit, int mode, HalfWording wording);

}  // namespace domains
