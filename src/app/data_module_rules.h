// Values the data module derives when a sample or a control filter of the airborne domains is
// saved, and the word shown for the equipment state after measuring in the test report.
#pragma once

#include <QString>
#include <QVariant>

// Mass change of a control filter, Mo - Mk; an empty mass counts as 0.
double ZmianaMasySaczka(const QVariant& mo, const QVariant& mk);
// Dust concentration in mg/m3 from masses in mg, flow in dm3/min and time in min:
// 0 when the flow is empty or the flow, Mo, Mk or the time is 0.
double StezeniePylu(const QVariant& przeplyw, const QVariant& mo, const QVariant& mk, const QVariant& czas);
// Chemical concentration in mg/m3: 0 when the flow is empty or the flow or the time is 0.
double StezenieChemii(const QVariant& przeplyw, const QVariant& mo, const QVariant& czas);
// "sprawny" for true, "nie sprawny" otherwise, an empty value included.
QString TekstStanuPoPomiarze(const QVariant& stan);
