/*
 * Turns the settings record of the equipment label into a layout in millimetres and holds the
 * small rules its editor needs. One static list ties each content code to its Polish text, and two
 * lookups search it in opposite directions. The arrow functions compute the next value of a number
 * and return null when nothing is to be written. ComputeLabelGeometry reads the record through a
 * callback, so it depends on no table, and returns the cells row by row, left to right.
 */
#include "lab/label_format.h"

#include <cmath>

const QList<LabelCode>& AllLabelCodes()
{
    static const QList<LabelCode> codes = {
        {QStringLiteral("Numer ewidencyjny"), QStringLiteral("NrEwidencyjny")},
        {QStringLiteral("Etykieta"), QStringLiteral("Etykieta")},
        {QStringLiteral("Miejsce użytkowania"), QStringLiteral("MiejsceUzytkowania")},
        {QStringLiteral("Wzorzec / Przyrząd pomiarowy"), QStringLiteral("Wzorzec")},
        {QStringLiteral("Data ostatniego wzorcowania"), QStringLiteral("DataWzorcow")},
        {QStringLiteral("Data następnego wzorcowania"), QStringLiteral("DataNextW")},
        {QStringLiteral("Data ostatniej konserwacji"), QStringLiteral("DataKonserwacji")},
        {QStringLiteral("Data następnej konserwacji"), QStringLiteral("DataNextK")},
        {QStringLiteral("Status kolor (sprawny, nie sprawny)"), QStringLiteral("Sprawny")},
        {QStringLiteral("Tekst - Wzorcowanie"), QStringLiteral("Wzorcow")},
        {QStringLiteral("Tekst - Konserwacja"), QStringLiteral("Kons")},
        {QStringLiteral("Nic"), QStringLiteral("Nic")},
    };
    return codes;
}

QString LabelCodeText(const QString& code)
{
    for (const auto& k : AllLabelCodes())
        if (k.Code == code)
            return k.Tekst;
    return {};
}

QString LabelTextCode(const QString& text)
{
    for (const auto& k : AllLabelCodes())
        if (k.Tekst == text)
            return k.Code;
    return {};
}

QVariant SizeArrow(const QVariant& value, bool up)
{
    // Null counts as 0, so on an empty size the up arrow gives 0.1 and the down arrow gives null.
    const double v = value.isNull() ? 0 : value.toDouble();
    if (up)
        return v < 18.0 ? QVariant(v + 0.1) : QVariant();
    return v > 1.1 ? QVariant(v - 0.1) : QVariant();
}

// A count or a whole width steps by 1 within its limits.
static QVariant integerStep(int v, bool up, int least, int most)
{
    // The current value is not clamped first: with limits 1 and 3, a 0 goes up to 1, a 3 has no
    // step up, and a 7 can only go down, to 6.
    if (up)
        return v < most ? QVariant(v + 1) : QVariant();
    return v > least ? QVariant(v - 1) : QVariant();
}

QVariant NumberArrow(const QVariant& value, bool up)
{
    return integerStep(value.isNull() ? 0 : value.toInt(), up, 1, 3);
}

QVariant WidthArrow(const QVariant& value, bool up)
{
    // Read as a whole number first, a half going to the even one.
    return integerStep(value.isNull() ? 0 : int(std::nearbyint(value.toDouble())), up, 1, 100);
}

LabelGeometry ComputeLabelGeometry(const std::function<QVariant(const QString&)>& field)
{
    auto count = [&](const QString& name) { return field(name).toDouble(); };
    auto isTrue = [&](const QString& name) {
        const QVariant v = field(name);
        return !v.isNull() && v.toBool();
    };
    LabelGeometry u;
    // The record holds centimetres and the layout millimetres: 5.5 becomes 55.
    u.HeightMm = count(QStringLiteral("EtWysokosc")) * 10;
    u.Szerokosc = count(QStringLiteral("EtSzerokosc")) * 10;
    u.Border = isTrue(QStringLiteral("EtObramowanie"));
    const QVariant rowCount = field(QStringLiteral("EtWierszy"));
    const int n = rowCount.isNull() ? 0 : rowCount.toInt();
    // Returning here also keeps a zero count out of the division below; the caller still gets the
    // size and the border flag.
    if (n < 1 || n > 3)
        return u;
    const double h = u.HeightMm / n;
    // Rows 1 and 2, and columns 1 and 2, overlap by 0.1 mm; the third row and column are taken
    // back by the same 0.1 mm only, so they meet the second edge to edge.
    const double tops[] = {0, h - 0.1, 2 * h - 0.1};
    for (int row = 1; row <= n; ++row) {
        const QString w = QStringLiteral("EtW%1").arg(row);
        const QVariant columnCount = field(w + QStringLiteral("Kolumn"));
        const int k = columnCount.isNull() ? 0 : columnCount.toInt();
        // A skipped row stays blank but keeps its share of the height, because h and the tops
        // depend on the row count alone.
        if (k < 1 || k > 3)
            continue;
        double widths[3] = {};
        for (int column = 1; column <= k; ++column) {
            const QString c = w + QStringLiteral("K%1").arg(column);
            LabelCell cell;
            cell.Wiersz = row;
            cell.Kolumna = column;
            // The stored width is a percentage of the label: 40 on a 90 mm label gives 36 mm.
            const double width = count(c + QStringLiteral("Szerokosc")) * u.Szerokosc / 100;
            widths[column - 1] = width;
            // The columns must be taken in ascending order, as each start is built from the widths
            // before it: widths of 36 and 27 put column 2 at 35.9 and column 3 at 62.9.
            const double left = column == 1 ? 0 : column == 2 ? widths[0] - 0.1 : widths[0] + widths[1] - 0.1;
            const double topRow = tops[row - 1];
            cell.FrameRect = QRectF(left, topRow, width, h);
            cell.Code = field(c + QStringLiteral("Wartosc")).toString();
            cell.DataColumn = cell.Code.isEmpty() ? QStringLiteral("Etykieta") : cell.Code;
            // The text box is inset by 0.8 mm at the left, top and right and by 0.45 mm at the
            // bottom (1.25 - 0.8). An empty code passes this test and shows the Etykieta column.
            if (cell.Code != QLatin1String("Nic") && cell.Code != QLatin1String("Sprawny"))
                cell.Pole = QRectF(left + 0.8, topRow + 0.8, width - 1.6, h - 1.25);
            cell.Czcionka = field(c + QStringLiteral("Czcionka")).toString();
            if (cell.Czcionka.isEmpty())
                cell.Czcionka = QStringLiteral("Calibri");
            const QVariant size = field(c + QStringLiteral("Rozmiar"));
            cell.Rozmiar = size.isNull() ? 10 : size.toInt();
            cell.Pogrubiona = isTrue(c + QStringLiteral("Bold"));
            cell.Czarna = isTrue(c + QStringLiteral("CzarnaSzara"));
            u.Cells.append(cell);
        }
    }
    return u;
}
