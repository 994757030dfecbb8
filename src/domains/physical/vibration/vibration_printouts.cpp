/*
 * Lays out the two-column result block of a card, one line per requested exposure in the order
 * given.
 */
#include "domains/physical/vibration/vibration_printouts.h"

namespace vibration {

using namespace domains::printouts;

Table cardResults(std::initializer_list<CardResultRow> rows)
{
    Table t;
    t.columns = {65, 40};
    t.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(), text(QStringLiteral("Narażenie")).centred()}}};
    // Each line is tied to its value field through the third member; the closing bracket in the
    // unit text ends the uncertainty.
    for (const CardResultRow& r : rows)
        t.lines << Line{{text(QString::fromUtf8(r.label)),
                         measured(QString::fromLatin1(r.value), QString::fromLatin1(r.uncertainty),
                                  QStringLiteral(") m/s²"))
                             .centred()},
                        QString::fromLatin1(r.value),
                        true};
    return t;
}

}  // namespace vibration
