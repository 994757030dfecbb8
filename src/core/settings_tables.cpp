/*
 * Declares the columns of USTAWIENIA with the kit's field builders, giving the text column its
 * length, for whoever creates or checks the database structure from such definitions.
 */
#include "core/settings_tables.h"

namespace core {

using namespace kit::db;

// Returns a list although there is one table, so that a further table needs only another entry in
// the returned value. The definitions are built anew at each call.
QList<TableDef> tables()
{
    // One row, delivered with the database; no key of its own (the layer keeps a hidden one).
    TableDef ustawienia{
        QStringLiteral("USTAWIENIA"),
        {
            logical(QStringLiteral("FirstOpen")),
            logical(QStringLiteral("Archiwizuj")),
            integer(QStringLiteral("ArchiwizujCo")),
            date(QStringLiteral("ArchiwizujData")),
            text(QStringLiteral("ArchiwizujKatalog"), 255),
            logical(QStringLiteral("KontrolujWPB")),
            integer(QStringLiteral("KontrolujWPBCo")),
            date(QStringLiteral("KontrolujWPBData")),
            integer(QStringLiteral("KontrolujWPBNaOkres")),
            logical(QStringLiteral("KartaProcesy")),
            logical(QStringLiteral("KartaNarzedzia")),
            logical(QStringLiteral("KartaOsobiste")),
            logical(QStringLiteral("KartaZbiorowe")),
            logical(QStringLiteral("KartaSystem")),
            logical(QStringLiteral("KartaLiczebnosc")),
        },
        {},
    };
    return {ustawienia};
}

}  // namespace core
