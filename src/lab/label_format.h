// The equipment label's format: the content codes of its cells, the arrow steps of the format
// settings, and the layout of the label's cells computed from the settings record.
#pragma once

#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

struct LabelCode {
    QString Tekst;  // shown in the settings window
    QString Code;    // stored in the record
};
// The twelve codes in the order the settings window offers them.
const QList<LabelCode>& AllLabelCodes();
// The text of a stored code; empty for a value that is none of the codes.
QString LabelCodeText(const QString& code);
// The code of a text of the list; empty for any other text.
QString LabelTextCode(const QString& text);
inline const QStringList LabelFonts = {QStringLiteral("Arial"), QStringLiteral("Calibri"),
                                             QStringLiteral("Bookman Old Style"), QStringLiteral("MS Sans Serif"),
                                             QStringLiteral("Times New Roman"), QStringLiteral("Zurich BlkEx BT")};
inline const QStringList LabelSizes = {QStringLiteral("8"), QStringLiteral("10"), QStringLiteral("11"),
                                             QStringLiteral("12"), QStringLiteral("14")};

// The arrows of the settings: the new value, or null when the arrow changes nothing. An empty
// field counts as 0. The label's size steps by 0.1 cm between 1.1 and 18.0 (tested before the
// step, so a typed 17.95 goes up to 18.05); a count by 1 between 1 and 3; a cell width is first
// rounded to a whole number (a half to the even one) and steps by 1 between 1 and 100.
QVariant SizeArrow(const QVariant& value, bool up);
QVariant NumberArrow(const QVariant& value, bool up);
QVariant WidthArrow(const QVariant& value, bool up);

struct LabelCell {
    int Wiersz = 1;       // 1 to 3
    int Kolumna = 1;      // 1 to 3
    QRectF FrameRect;         // mm from the label's top left corner
    std::optional<QRectF> Pole;  // the text box; none for "Nic" and "Sprawny"
    QString Code;          // as stored
    QString DataColumn;  // the label query's column it shows ("Etykieta" for an empty code)
    QString Czcionka;     // "Calibri" when empty
    int Rozmiar = 10;     // 10 when empty
    bool Pogrubiona = false;
    bool Czarna = false;  // grey otherwise, also when empty
    bool Stan() const { return Code == QLatin1String("Sprawny"); }
};

struct LabelGeometry {
    double Szerokosc = 0;  // W, mm
    double HeightMm = 0;   // H, mm
    bool Border = false;
    QList<LabelCell> Cells;
};

// The layout of the settings record whose fields `field` reads by name ("EtW1K2Szerokosc").
// A record without a row count of 1 to 3 lays out no cells.
LabelGeometry ComputeLabelGeometry(const std::function<QVariant(const QString& field)>& field);
