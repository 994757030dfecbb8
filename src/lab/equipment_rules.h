// The metrological control rules of the equipment: month arithmetic of the next due dates,
// the rule applied before a history record is saved, and the texts of the flag fields.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

// The date moved forward by whole months; a day after the 28th gives the first day of the
// month after the target month.
QDate DodajMiesiace(const QDate& date, int months);

enum class ControlKind { Wzorcowanie, PeriodicCheck, Konserwacja };

struct ControlKindEntry {
    QString BuildQuery;       // history query of DataModule4
    QString Tabela;
    QString DateField;
    QString NextField;
    QString EquipmentFlag;
    QString EquipmentPeriod;
    QString MissingPeriodMessage;
};
const ControlKindEntry& ControlDescription(ControlKind kind);

// Next date of a history record being saved: nullopt keeps the record's next date as it is.
// Throws kit::Error with the kind's message when the item is subject to the control but its
// interval is empty. `period` is the item's interval (null when empty).
std::optional<QDate> ComputeNextControlDate(ControlKind kind, const QVariant& flag, const QVariant& period,
                                            const QDate& date);

// Flag texts: "Tak"/"Nie" (empty shows "Nie"); equipment state "Sprawny"/"Nie sprawny" (empty
// shows empty). An entered text sets true only when it is exactly "Tak" or "Sprawny".
QString YesNoFlagText(const QVariant& v);
QString StateText(const QVariant& v);
bool FlagFromYesNoText(const QString& text);
bool StateFromText(const QString& text);
// The state after measuring as the test report words it: "sprawny" for true, "nie sprawny"
// otherwise, an empty value included.
QString StateAfterMeasurementText(const QVariant& state);
