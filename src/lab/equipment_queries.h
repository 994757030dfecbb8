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

struct TZapytanieSql {
    QString Sql;
    kit::db::Params Parametry;
};

// The "Pokazuj tylko:" groups, in the order of their buttons ("Wszystko" first).
enum class RodzajWyposazenia { Wszystko, Wzorce, Przyrzady };
enum class StanWyposazenia { Wszystko, Sprawne, NieSprawne };
enum class KontrolaSpisu { Wszystko, Wzorcowanie, SprawdzenieOkresowe, Konserwacja };
enum class KontrolaHarmonogramu { Wszystko, Wzorcowanie, Konserwacja };
// "Sortuj według:" in the order of its buttons; the schedule has the two dates too.
enum class Porzadek { Nazwa, NrEwidencyjny, Etykieta, DataW, DataK };

struct TFiltrSpisu {
    RodzajWyposazenia Rodzaj = RodzajWyposazenia::Wszystko;
    StanWyposazenia Stan = StanWyposazenia::Wszystko;
    KontrolaSpisu Kontrola = KontrolaSpisu::Wszystko;
    Porzadek Sortuj = Porzadek::NrEwidencyjny;
};

struct TFiltrHarmonogramu {
    RodzajWyposazenia Rodzaj = RodzajWyposazenia::Wszystko;
    StanWyposazenia Stan = StanWyposazenia::Wszystko;
    KontrolaHarmonogramu Kontrola = KontrolaHarmonogramu::Wszystko;
    Porzadek Sortuj = Porzadek::NrEwidencyjny;
    std::optional<QDate> Granica;  // "Najbliższy termin": next dates on or before it
};

TZapytanieSql ZapytanieSpisuWyposazenia(const kit::db::Database& db, const TFiltrSpisu& filtr);
TZapytanieSql ZapytanieHarmonogramu(const kit::db::Database& db, const TFiltrHarmonogramu& filtr);
// The working equipment whose next calibration or maintenance falls on or before the horizon,
// by its next calibration, then its next maintenance.
TZapytanieSql ZapytanieHarmonogramuStartowego(const kit::db::Database& db, const QDate& horyzont);
// The calibrations, maintenance and periodic checks of the item `:NumerRec`, by date.
QString ZapytanieRejestruKontroli();

// Runs a query of these texts: closed, given the text and its parameters, opened.
void UstawZapytanie(kit::db::Query& q, const TZapytanieSql& zapytanie);

// A date as a query returns it: a date, or ISO text where the engine has no type for a computed
// column (SQLite's MAX over a date); invalid when empty.
QDate DataZWartosci(const QVariant& v);
// The display texts of the equipment queries: a flag shown as "X" or empty; a date column as
// dd.MM.yyyy; a state as "sprawny" / "nie sprawny".
void PokazFlageJakoX(kit::db::Field& f);
void PokazDate(kit::db::Field& f);
void PokazStanMalymi(kit::db::Field& f);

// The control register of the item with that key opened in `q`, with its display texts.
void OtworzRejestrKontroli(kit::db::Query& q, const QVariant& numerRec);
