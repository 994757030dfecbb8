/*
 * Describes the tables of the order chain as plain data: each function returns a table's name,
 * fields and indexes, and tables() hands them out together. Orders point to clients and scope
 * lines to orders, while staff and equipment rows both hang from a scope line. SQL elsewhere, such
 * as the equipment work register, spells these names as text, so renaming one here breaks those
 * queries without a compile error.
 */
#include "orders/order_tables.h"

#include "core/table_builders.h"

namespace orders {

using namespace kit::db;
using namespace core::tabledef;

namespace {

// Only the short name and the address must be filled, each with its own message for the user. No
// unique index is declared, so two clients may share a short name.
TableDef client()
{
    return {
        QStringLiteral("KLIENT"),
        {
            key(),
            required(text(QStringLiteral("NazwaSkrocona"), 64),
                     QStringLiteral("Pole \"nazwa krótka \" nie może pozostać niewypełnione.")),
            text(QStringLiteral("NazwaPelna"), 255),
            required(text(QStringLiteral("Adres"), 255), QStringLiteral("Pole \"adres\" nie może pozostać niewypełnione.")),
            text(QStringLiteral("NIP"), 16),
            text(QStringLiteral("Telefon1T"), 16),
            text(QStringLiteral("Telefon2T"), 16),
            text(QStringLiteral("OsobaKontaktowa"), 32),
            text(QStringLiteral("Telefon3T"), 16),
            text(QStringLiteral("Email"), 64),
        },
        {},
    };
}

// The way of reporting, the order number and the date of receipt must be filled; the deadline and
// the report's number and date may stay empty until known. The order number has no unique index
// here, so this definition doesn't rule out duplicates.
TableDef order()
{
    return {
        QStringLiteral("ZLECENIE"),
        {
            key(),
            link(QStringLiteral("NrKlienta")),
            required(text(QStringLiteral("SposobZgloszenia"), 16),
                     QStringLiteral("Pole \"Sposób zgłoszenia\" nie może pozostać niewypełnione.")),
            text(QStringLiteral("ZglaszajacyNazwisko"), 32),
            text(QStringLiteral("ZglaszajocyTelefon"), 16),
            required(text(QStringLiteral("NumerEwidencyjnyZlecania"), 16),
                     QStringLiteral("Pole \"Nr zlecenia\" nie może pozostać niewypełnione.")),
            notNull(shownDate(QStringLiteral("DataPrzyjecia"), true), QStringLiteral("Data")),
            shownDate(QStringLiteral("TerminRealizacji"), true),
            text(QStringLiteral("NumerSprawozdania"), 32),
            shownDate(QStringLiteral("DataSprawozdanie"), true),
            text(QStringLiteral("Uwagi"), 255),
        },
        {index(QStringLiteral("NrKlienta"), {QStringLiteral("NrKlienta")})},
    };
}

// The method is required, so a line appended without one can't be saved. With order 7 and method 3
// stored, a second 7 and 3 is refused, while 8 and 3 or 7 and 4 are accepted.
TableDef zakresZlecenia()
{
    return {
        QStringLiteral("ZAKRESZLECENIA"),
        {
            key(),
            link(QStringLiteral("NrZlecenia")),
            required(integer(QStringLiteral("NrMetody"))),
        },
        {index(QStringLiteral("Zlecenie"), {QStringLiteral("NrZlecenia")}),
         // A method stands at most once in an order's scope, whichever window writes the line.
         uniqueIndex(QStringLiteral("ZlecenieMetoda"), {QStringLiteral("NrZlecenia"), QStringLiteral("NrMetody")})},
    };
}

// Holds the person's name as text, not a number pointing to another table, so a name changed
// elsewhere doesn't alter it. The index isn't unique: a scope line can have several people.
TableDef personelZlec()
{
    return {
        QStringLiteral("PERSONELZLEC"),
        {
            key(),
            link(QStringLiteral("NrZlecZakr")),
            required(text(QStringLiteral("ImieNazwisko"), 32)),
        },
        {index(QStringLiteral("ZlecenieZakres"), {QStringLiteral("NrZlecZakr")})},
    };
}

// Both states may stay null, which means something other than false: CheckConclusion shows an
// unset state as empty text and false as "nie sprawny". Making them required would lose that
// difference.
TableDef wypZlec()
{
    return {
        QStringLiteral("WYPZLEC"),
        {
            key(),
            link(QStringLiteral("NrZlecZakr")),
            required(integer(QStringLiteral("NrWyposazenia"))),
            text(QStringLiteral("WynikSprPrPom"), 64),
            logical(QStringLiteral("StanPrPom")),
            text(QStringLiteral("WynikSprPoPom"), 64),
            logical(QStringLiteral("StanPoPom")),
        },
        {index(QStringLiteral("ZlecenieZakres"), {QStringLiteral("NrZlecZakr")})},
    };
}

// A list of bare texts without a key, so an order can't refer to an entry by number and stores the
// words themselves.
TableDef sposobZgloszenia()
{
    // Wider than the order's field on purpose: a longer text reaches the order cut to 16.
    return {QStringLiteral("O_SPOSOBZGLOSZENIA"), {text(QStringLiteral("SposobZgloszenia"), 64)}, {}};
}

}  // namespace

QList<TableDef> tables()
{
    // Parents come before their children: a table stands after the one its link field points to.
    return {client(), order(), zakresZlecenia(), personelZlec(), wypZlec(), sposobZgloszenia()};
}

}  // namespace orders
