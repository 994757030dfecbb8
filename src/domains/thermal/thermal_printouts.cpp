/*
 * Builds the description lines and the activity table for the thermal protocols. readingsRows
 * fixes six columns and the first line of an activity; the quantity lines come from readingsLine,
 * which lets captionedLine put the caption in front. Lines and cells name the fields they show and
 * hold no values, so the texts here do not depend on the workplace.
 */
#include "domains/thermal/thermal_printouts.h"

#include "domains/printouts/protocol.h"

namespace thermal {

using namespace domains::printouts;

QList<Line> protocolDescription()
{
    QList<Line> lines = standardDescription();
    lines.removeLast();  // the conditions, printed last under their own caption
    // The captions hold Polish letters and go through UTF-8, while the field names are plain
    // ASCII. The name is given twice: for the cell that shows the field and for the line itself.
    auto line = [](const char* caption, const char* f) {
        const QString name = QString::fromLatin1(f);
        return Line{{text(QString::fromUtf8(caption)), field(name)}, name};
    };
    lines << line("Odzież:", "OpisOdziezy") << line("Zewnętrzne warunki metrologiczne:", "WarunkiBadan");
    return lines;
}

Table readingsRows()
{
    Table t;
    // Every line has to fill these six columns: the upper heading does so with 1 + 1 + 3 + 1.
    t.columns = {62, 20, 23, 23, 23, 29};
    t.points = 9;
    t.heading = {
        {{text(QStringLiteral("BADANE CZYNNOŚCI ZAWODOWE")).centred(), text(QStringLiteral("Czas trwania")).centred(),
          text(QStringLiteral("WYNIKI POMIARÓW NA WYSOKOŚCI")).centred().spanning(3),
          text(QStringLiteral("ŚREDNIA")).centred()}},
        {{joined(QStringLiteral("(opis operacji, miejsca badań)")).centred(),
          joined(QStringLiteral("ekspozycji [min]")).centred(), text(QStringLiteral("Głowa")).centred(),
          text(QStringLiteral("Brzuch")).centred(), text(QStringLiteral("Kostki nóg ")).centred(), joined()}},
    };
    // An empty cell over the three heights and the mean, so that the activity's first line also
    // reaches the sixth column.
    Cell rest;
    rest.span = 4;
    t.lines = {{{field(QStringLiteral("OpisCzynnosci")), field(QStringLiteral("CzasEksp")).centred(), rest}}};
    return t;
}

Line captionedLine(const QString& caption, QList<Cell> cells)
{
    // The caption takes two of the six columns, which leaves room for cells spanning four in all.
    cells.prepend(text(caption).spanning(2));
    return Line{cells};
}

Line readingsLine(const QString& caption, const QString& quantity)
{
    QList<Cell> cells;
    // The fields are named by suffix: "Tg" shows TgG, TgB and TgK, then the mean from Tg itself.
    for (const char* height : {"G", "B", "K"})
        cells << field(quantity + QLatin1String(height)).centred();
    cells << field(quantity).centred().strong();
    return captionedLine(caption, cells);
}

QList<Line> climateReadingsLines()
{
    return {
        readingsLine(QStringLiteral("Temperatura poczernionej kuli tg   ^{o}C"), QStringLiteral("Tg")),
        readingsLine(QStringLiteral("Temperatura powietrza ta   ^{o}C "), QStringLiteral("Ta")),
        readingsLine(QStringLiteral("Wilgotność względna powietrza RH   %"), QStringLiteral("RH")),
        readingsLine(QStringLiteral("Prędkość przepływu powietrza va   m/s"), QStringLiteral("Va")),
    };
}

}  // namespace thermal
