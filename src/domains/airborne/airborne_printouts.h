// What the protocols and cards of the airborne domains share: the assessment blocks of a
// protocol (a label, a value and its unit, twice a line, under a heading with the limit value),
// and the result and interpretation tables of a card.
#pragma once

#include "domains/printouts/printout_lines.h"

#include <QString>

namespace airborne {

inline const QString kMgM3 = QStringLiteral("mg/m³");

// A protocol's block of assessment lines, across the page.
domains::printouts::Table assessmentBlock(QList<domains::printouts::Line> lines);
// "OCENA NARAŻENIA ZAWODOWEGO - ..." followed by the limit value and its unit, in bold.
domains::printouts::Line assessmentHeading(const QString& title, domains::printouts::Cell limit,
                                           const QString& unit = kMgM3);
// A label with its value and unit, and a second such triple to its right when `label2` is given.
domains::printouts::Line pairs(const QString& label, domains::printouts::Cell value, const QString& unit,
                               const QString& label2 = {}, domains::printouts::Cell value2 = {},
                               const QString& unit2 = {});
// An exposure index with its uncertainty and unit, and its multiple of the limit to its right.
domains::printouts::Line exposureIndex(const QString& label, const QString& value, const QString& uncertainty,
                                       const QString& multipleLabel, const QString& multiple,
                                       const QString& unit = kMgM3);

// A card's "WYNIK POMIARU": "Wskaźnik oceny" and "Narażenie" (a value over two columns, or a
// value and its unit).
domains::printouts::Table cardResult(QList<domains::printouts::Line> lines);
// A result line of a card: its words print only when `value` is filled.
domains::printouts::Line cardExposure(const QString& label, const QString& value, const QString& uncertainty,
                                      const QString& unit = kMgM3);
// A card's "INTERPRETACJA WYNIKU": "Wskaźnik oceny", "Norma [mg/m³]" and "Krotność normy".
domains::printouts::Table cardInterpretation(QList<domains::printouts::Line> lines);
// A row of a card's interpretation: the label, the limit field of the workplace and the multiple;
// without its limit the row prints its rules only.
domains::printouts::Line cardLimit(const QString& label, const QString& limit, const QString& multiple);
// A line of words alone across a card table ("- ocena NDS").
domains::printouts::Line cardGroup(const QString& words, int columns);

}  // namespace airborne
