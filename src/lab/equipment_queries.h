// The query texts over the equipment: the equipment list and the metrological control schedule
// built from the choices of their filter panels, the schedule of the start-of-work check and the
// control register of one item. Every value (flag, limit date, item) is a bound parameter.
#pragma once

#include "kit/db/database.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

namespace kit::db {
class Field;
class Query;
}  // namespace kit::db

struct SqlQuery {
    QString Sql;
    kit::db::Params Parameters;
};

// The "Pokazuj tylko:" groups, in the order of their buttons ("Wszystko" first).
enum class EquipmentKind { Wszystko, Wzorce, Instruments };
enum class EquipmentState { Wszystko, Sprawne, OutOfOrder };
enum class ListControl { Wszystko, Wzorcowanie, PeriodicCheck, Konserwacja };
enum class ScheduleControl { Wszystko, Wzorcowanie, Konserwacja };
// "Sortuj według:" in the order of its buttons; the schedule has the two dates too.
enum class EquipmentOrder { Nazwa, NrEwidencyjny, Etykieta, DataW, DataK };

struct ListFilter {
    EquipmentKind Rodzaj = EquipmentKind::Wszystko;
    EquipmentState Stan = EquipmentState::Wszystko;
    ListControl Kontrola = ListControl::Wszystko;
    EquipmentOrder Sortuj = EquipmentOrder::NrEwidencyjny;
};

struct ScheduleFilter {
    EquipmentKind Rodzaj = EquipmentKind::Wszystko;
    EquipmentState Stan = EquipmentState::Wszystko;
    ScheduleControl Kontrola = ScheduleControl::Wszystko;
    EquipmentOrder Sortuj = EquipmentOrder::NrEwidencyjny;
    std::optional<QDate> Granica;  // "Najbliższy termin": next dates on or before it
};

SqlQuery EquipmentListQuery(const kit::db::Database& db, const ListFilter& filter);
SqlQuery ScheduleQuery(const kit::db::Database& db, const ScheduleFilter& filter);
// The working equipment whose next calibration or maintenance falls on or before the horizon,
// by its next calibration, then its next maintenance.
SqlQuery StartScheduleQuery(const kit::db::Database& db, const QDate& horizon);
// The calibrations, maintenance and periodic checks of the item `:NumerRec`, by date.
QString ControlRegisterQuery();

// Runs a query of these texts: closed, given the text and its parameters, opened.
void SetQuery(kit::db::Query& q, const SqlQuery& query);

// A date as a query returns it: a date, or ISO text where the engine has no type for a computed
// column (SQLite's MAX over a date); invalid when empty.
QDate DateFromValue(const QVariant& v);
// The display texts of the equipment queries: a flag shown as "X" or empty; a date column as
// dd.MM.yyyy; a state as "sprawny" / "nie sprawny".
void ShowFlagAsX(kit::db::Field& f);
void ShowDate(kit::db::Field& f);
void ShowStateLowercase(kit::db::Field& f);

// The control register of the item with that key opened in `q`, with its display texts.
void OpenControlRegister(kit::db::Query& q, const QVariant& numerRec);
