#include "lab/equipment_rules.h"

#include "kit/error.h"

QDate DodajMiesiace(const QDate& data, int miesiace)
{
    int rok = data.year();
    int miesiac = data.month();
    int dzien = data.day();
    if (dzien > 28) {
        ++miesiace;
        dzien = 1;
    }
    const int t = miesiac + miesiace;
    // Whole division and remainder; floored, so that a negative interval still gives a date.
    const int q = (t - 1 >= 0) ? (t - 1) / 12 : -((12 - t) / 12);
    rok += q;
    miesiac = (t - 1) - q * 12 + 1;
    return QDate(rok, miesiac, dzien);
}

const ControlKindEntry& ControlDescription(ControlKind rodzaj)
{
    static const ControlKindEntry wzorcowanie{
        "QWzorcowania", "WZORCOWANIA", "DataWzorcow", "DataNextW", "Wzorcowanie", "CzasookresWzorcowan",
        QStringLiteral("Dla wyposażenia podlegającego wzorcowaniu należy określić częstość wzorcowania. Wprowadzone "
                       "dane nie zostaną zapisane. Cofnij zmiany i określ częstość wzorcowania, a następnie "
                       "wprowadź datę wzorcowania.")};
    static const ControlKindEntry sprawdzenie{
        "QSprawdzeniaO", "SPROKRESOWE", "DataSprOkr", "DataNextSprOkr", "SprawdzenieOkr", "CzasookresSprawdzenOkr",
        QStringLiteral("Dla wyposażenia podlegającego sprawdzeniu okresowemu należy określić częstość sprawdzenia. "
                       "Wprowadzone dane nie zostaną zapisane. Cofnij zmiany i określ częstość sprawdzenia "
                       "okresowego, a następnie wprowadź datę sprawdzenia.")};
    static const ControlKindEntry konserwacja{
        "QKonserwacje", "KONSERWACJA", "DataKonserwacji", "DataNextK", "Konserwacja", "CzasookresKonserwacji",
        QStringLiteral("Dla wyposażenia podlegającego konserwacji należy określić częstość konserwacji. Wprowadzone "
                       "dane nie zostaną zapisane. Cofnij zmiany i określ częstość konserwacji, a następnie "
                       "wprowadź datę konserwacji.")};
    switch (rodzaj) {
    case ControlKind::Wzorcowanie:
        return wzorcowanie;
    case ControlKind::PeriodicCheck:
        return sprawdzenie;
    case ControlKind::Konserwacja:
        break;
    }
    return konserwacja;
}

std::optional<QDate> ComputeNextControlDate(ControlKind rodzaj, const QVariant& flaga, const QVariant& okres,
                                          const QDate& data)
{
    if (!flaga.isNull() && flaga.toBool() && okres.isNull())
        throw kit::Error(ControlDescription(rodzaj).MissingPeriodMessage);
    if (data.isValid() && !okres.isNull())
        return DodajMiesiace(data, okres.toInt());
    return std::nullopt;
}

QString YesNoFlagText(const QVariant& v)
{
    return !v.isNull() && v.toBool() ? QStringLiteral("Tak") : QStringLiteral("Nie");
}

QString StateText(const QVariant& v)
{
    if (v.isNull())
        return {};
    return v.toBool() ? QStringLiteral("Sprawny") : QStringLiteral("Nie sprawny");
}

bool FlagFromYesNoText(const QString& tekst)
{
    return tekst == QLatin1String("Tak");
}

bool StateFromText(const QString& tekst)
{
    return tekst == QLatin1String("Sprawny");
}

QString StateAfterMeasurementText(const QVariant& stan)
{
    return !stan.isNull() && stan.toBool() ? QStringLiteral("sprawny") : QStringLiteral("nie sprawny");
}
