#include "report/fragment_fill.h"

#include "core/rtf_export.h"
#include "kit/text/numbers.h"

namespace report {

QString FillLines(const QString& linia, const PlaceholderValues& wartosci)
{
    // Most lines of a fragment hold no placeholder: they are shared, not copied.
    if (!linia.contains(QLatin1Char('<')))
        return linia;
    QString wynik;
    wynik.reserve(linia.size());
    qsizetype p = 0;
    while (p < linia.size()) {
        const qsizetype lt = linia.indexOf(QLatin1Char('<'), p);
        if (lt < 0)
            break;
        const qsizetype gt = linia.indexOf(QLatin1Char('>'), lt + 1);
        if (gt < 0)
            break;
        // The nearest "<" before the ">" opens the name: "a<b<LP>" still finds <LP>.
        const qsizetype start = linia.lastIndexOf(QLatin1Char('<'), gt);
        const auto it = wartosci.constFind(linia.mid(start + 1, gt - start - 1));
        if (it == wartosci.cend()) {
            wynik += QStringView(linia).mid(p, gt + 1 - p);
            p = gt + 1;
            continue;
        }
        wynik += QStringView(linia).mid(p, start - p);
        wynik += *it;
        p = gt + 1;
    }
    wynik += QStringView(linia).mid(p);
    return wynik;
}

void AppendFilled(const QStringList& fragment, const PlaceholderValues& wartosci, QStringList& wyjscie)
{
    for (const QString& l : fragment)
        AppendCut(FillLines(l, wartosci), wyjscie);
}

QString KeepSignsWithNumbers(const QString& value)
{
    if (!value.contains(QLatin1Char('-')))
        return value;
    QString out;
    out.reserve(value.size() + 4);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const bool sign = c == QLatin1Char('-') && i > 0 && i + 1 < value.size() && value[i + 1].isDigit() &&
                          (value[i - 1] == QLatin1Char(' ') || value[i - 1] == QLatin1Char(';'));
        if (sign)
            out += QLatin1String("\\_");
        else
            out += c;
    }
    return out;
}

QString FixedText(const QVariant& wartosc, int miejsca)
{
    return kit::text::formatFixedPrecision(wartosc.toDouble(), std::clamp(miejsca, 0, 18), 10);
}

QString GeneralText(const QVariant& wartosc) { return kit::text::formatGeneral(wartosc.toDouble()); }

QString UncertaintyText(const QVariant& wartosc, int miejsca, int tryb)
{
    const QString u = FixedText(wartosc, miejsca);
    return tryb == 3 ? QStringLiteral("(+") + u + QLatin1Char(')') : QStringLiteral("±") + u;
}

}  // namespace report
