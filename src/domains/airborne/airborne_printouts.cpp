/*
 * Gives the airborne protocols and cards their building blocks: each function wraps labels and
 * field names into a `Line`, or finished lines into a `Table`. Nothing is read from the data here,
 * as the lines carry field names for the printing code to resolve. The column counts tie the
 * functions together: protocol lines fit the six columns of `assessmentBlock`, card lines the
 * three of `cardResult` or `cardInterpretation`. A caller therefore has to put a line into the
 * table it was made for.
 */
#include "domains/airborne/airborne_printouts.h"

namespace airborne {

using namespace domains::printouts;

Table assessmentBlock(QList<Line> lines)
{
    Table t;
    // The unit after a value takes "mg/m³" on one line.
    t.columns = {58, 24, 16, 54, 14, 14};
    t.lines = std::move(lines);
    t.ruled = false;
    return t;
}

Line assessmentHeading(const QString& title, Cell limit, const QString& unit)
{
    return {{text(title).strong().spanning(4), limit.strong(), text(unit).strong()}};
}

Line pairs(const QString& label, Cell value, const QString& unit, const QString& label2, Cell value2,
           const QString& unit2)
{
    // Without `label2` the line ends after three cells, and `value2` and `unit2` are dropped even
    // if given.
    Line l{{text(label), value, text(unit)}};
    if (!label2.isEmpty())
        l.cells << text(label2) << value2 << text(unit2);
    return l;
}

Line exposureIndex(const QString& label, const QString& value, const QString& uncertainty,
                   const QString& multipleLabel, const QString& multiple, const QString& unit)
{
    // The value spans the value and unit columns, because its unit is part of the same text, after
    // the bracket that closes the uncertainty.
    return {{text(label).strong(), measured(value, uncertainty, QStringLiteral(") ") + unit).strong().spanning(2),
             text(multipleLabel).strong(), field(multiple).strong()}};
}

Table cardResult(QList<Line> lines)
{
    Table t;
    // Three columns of 105 in total, the same as in `cardInterpretation`, so the two tables of a
    // card line up.
    t.columns = {56, 35, 14};
    t.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(), text(QStringLiteral("Narażenie")).centred().spanning(2)}}};
    t.lines = std::move(lines);
    return t;
}

Line cardExposure(const QString& label, const QString& value, const QString& uncertainty, const QString& unit)
{
    return {{text(label), measured(value, uncertainty, QStringLiteral(") ") + unit).centred().spanning(2)}, value, true};
}

Table cardInterpretation(QList<Line> lines)
{
    Table t;
    t.columns = {50, 30, 25};
    t.heading = {{{text(QStringLiteral("Wskaźnik oceny")).centred(), text(QStringLiteral("Norma [mg/m^{3}]")).centred(),
                   text(QStringLiteral("Krotność normy")).centred()}}};
    t.lines = std::move(lines);
    return t;
}

Line cardLimit(const QString& label, const QString& limit, const QString& multiple)
{
    return Line{{text(label), field(limit).centred(), field(multiple).centred()}, limit, true};
}

Line cardGroup(const QString& words, int columns)
{
    return {{text(words).strong().spanning(columns)}};
}

}  // namespace airborne
