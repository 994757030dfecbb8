/*
 * Turns QVariant inputs into a mass change, concentrations and a state word; liczba reads a null
 * number as 0.
 */
#include "app/data_module_rules.h"

namespace {
double liczba(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}
}  // namespace

double ZmianaMasySaczka(const QVariant& mo, const QVariant& mk)
{
    return liczba(mo) - liczba(mk);
}

double StezeniePylu(const QVariant& przeplyw, const QVariant& mo, const QVariant& mk, const QVariant& czas)
{
    const double q = liczba(przeplyw), m0 = liczba(mo), m1 = liczba(mk), t = liczba(czas);
    // A zero flow or time would otherwise divide by zero.
    if (przeplyw.isNull() || q == 0 || m0 == 0 || m1 == 0 || t == 0)
        return 0;
    // With 2 dm3/min, 100 min and a gain of 1 mg this gives 1000 * 1 / 200 = 5.
    return 1000 * (m1 - m0) / (q * t);
}

double StezenieChemii(const QVariant& przeplyw, const QVariant& mo, const QVariant& czas)
{
    const double q = liczba(przeplyw), t = liczba(czas);
    if (przeplyw.isNull() || q == 0 || t == 0)
        return 0;
    return 1000 * liczba(mo) / (q * t);
}

QString TekstStanuPoPomiarze(const QVariant& stan)
{
    return !stan.isNull() && stan.toBool() ? QStringLiteral("sprawny") : QStringLiteral("nie sprawny");
}
