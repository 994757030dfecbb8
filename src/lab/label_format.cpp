#include "lab/label_format.h"

#include <cmath>

const QList<LabelCode>& AllLabelCodes()
{
    static const QList<LabelCode> kody = {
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
    return kody;
}

QString LabelCodeText(const QString& kod)
{
    for (const auto& k : AllLabelCodes())
        if (k.Code == kod)
            return k.Tekst;
    return {};
}

QString LabelTextCode(const QString& tekst)
{
    for (const auto& k : AllLabelCodes())
        if (k.Tekst == tekst)
            return k.Code;
    return {};
}

QVariant SizeArrow(const QVariant& wartosc, bool wGore)
{
    const double v = wartosc.isNull() ? 0 : wartosc.toDouble();
    if (wGore)
        return v < 18.0 ? QVariant(v + 0.1) : QVariant();
    return v > 1.1 ? QVariant(v - 0.1) : QVariant();
}

// A count or a whole width steps by 1 within its limits.
static QVariant krokCalkowity(int v, bool wGore, int najmniej, int najwiecej)
{
    if (wGore)
        return v < najwiecej ? QVariant(v + 1) : QVariant();
    return v > najmniej ? QVariant(v - 1) : QVariant();
}

QVariant NumberArrow(const QVariant& wartosc, bool wGore)
{
    return krokCalkowity(wartosc.isNull() ? 0 : wartosc.toInt(), wGore, 1, 3);
}

QVariant WidthArrow(const QVariant& wartosc, bool wGore)
{
    // Read as a whole number first, a half going to the even one.
    return krokCalkowity(wartosc.isNull() ? 0 : int(std::nearbyint(wartosc.toDouble())), wGore, 1, 100);
}

LabelGeometry ComputeLabelGeometry(const std::function<QVariant(const QString&)>& pole)
{
    auto liczba = [&](const QString& nazwa) { return pole(nazwa).toDouble(); };
    auto prawda = [&](const QString& nazwa) {
        const QVariant v = pole(nazwa);
        return !v.isNull() && v.toBool();
    };
    LabelGeometry u;
    u.HeightMm = liczba(QStringLiteral("EtWysokosc")) * 10;
    u.Szerokosc = liczba(QStringLiteral("EtSzerokosc")) * 10;
    u.Border = prawda(QStringLiteral("EtObramowanie"));
    const QVariant wierszy = pole(QStringLiteral("EtWierszy"));
    const int n = wierszy.isNull() ? 0 : wierszy.toInt();
    if (n < 1 || n > 3)
        return u;
    const double h = u.HeightMm / n;
    // Rows 1 and 2, and columns 1 and 2, overlap by 0.1 mm; the third row and column are taken
    // back by the same 0.1 mm only, so they meet the second edge to edge.
    const double gory[] = {0, h - 0.1, 2 * h - 0.1};
    for (int wiersz = 1; wiersz <= n; ++wiersz) {
        const QString w = QStringLiteral("EtW%1").arg(wiersz);
        const QVariant kolumn = pole(w + QStringLiteral("Kolumn"));
        const int k = kolumn.isNull() ? 0 : kolumn.toInt();
        if (k < 1 || k > 3)
            continue;
        double szerokosci[3] = {};
        for (int kolumna = 1; kolumna <= k; ++kolumna) {
            const QString c = w + QStringLiteral("K%1").arg(kolumna);
            LabelCell komorka;
            komorka.Wiersz = wiersz;
            komorka.Kolumna = kolumna;
            const double szer = liczba(c + QStringLiteral("Szerokosc")) * u.Szerokosc / 100;
            szerokosci[kolumna - 1] = szer;
            const double lewa = kolumna == 1 ? 0 : kolumna == 2 ? szerokosci[0] - 0.1 : szerokosci[0] + szerokosci[1] - 0.1;
            const double gora = gory[wiersz - 1];
            komorka.FrameRect = QRectF(lewa, gora, szer, h);
            komorka.Code = pole(c + QStringLiteral("Wartosc")).toString();
            komorka.DataColumn = komorka.Code.isEmpty() ? QStringLiteral("Etykieta") : komorka.Code;
            if (komorka.Code != QLatin1String("Nic") && komorka.Code != QLatin1String("Sprawny"))
                komorka.Pole = QRectF(lewa + 0.8, gora + 0.8, szer - 1.6, h - 1.25);
            komorka.Czcionka = pole(c + QStringLiteral("Czcionka")).toString();
            if (komorka.Czcionka.isEmpty())
                komorka.Czcionka = QStringLiteral("Calibri");
            const QVariant rozmiar = pole(c + QStringLiteral("Rozmiar"));
            komorka.Rozmiar = rozmiar.isNull() ? 10 : rozmiar.toInt();
            komorka.Pogrubiona = prawda(c + QStringLiteral("Bold"));
            komorka.Czarna = prawda(c + QStringLiteral("CzarnaSzara"));
            u.Cells.append(komorka);
        }
    }
    return u;
}
