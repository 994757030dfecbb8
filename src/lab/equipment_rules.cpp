/*
 * Computes when a piece of equipment is next due for a control and converts its flags to and from
 * text. ComputeNextControlDate() first tests that a required interval is present, taking the
 * message for the exception from ControlDescription(), and then leaves the month arithmetic to
 * DodajMiesiace(). The text functions differ in how they treat null, so they are not
 * interchangeable.
 */
#include "lab/equipment_rules.h"

#include "kit/error.h"

QDate DodajMiesiace(const QDate& date, int months)
{
    int yearNo = date.year();
    int monthNo = date.month();
    int dayOfMonth = date.day();
    // The 29th, 30th and 31st are missing from some months, so they move to the first of the
    // following month: 30 November 2023 plus 2 months gives t = 14, q = 1 and 1 February 2024.
    if (dayOfMonth > 28) {
        ++months;
        dayOfMonth = 1;
    }
    const int t = monthNo + months;
    // Whole division and remainder; floored, so that a negative interval still gives a date.
    const int q = (t - 1 >= 0) ? (t - 1) / 12 : -((12 - t) / 12);
    // For January and -1 months t is 0, so q is -1 and the month comes out as 12 of the previous
    // year.
    yearNo += q;
    monthNo = (t - 1) - q * 12 + 1;
    return QDate(yearNo, monthNo, dayOfMonth);
}

const ControlKindEntry& ControlDescription(ControlKind kind)
{
    static const ControlKindEntry calibration{
        "QWzorcowania", "WZORCOWANIA", "DataWzorcow", "DataNextW", "Wzorcowanie", "CzasookresWzorcowan",
        QStringLiteral("Dla wyposażenia podlegającego wzorcowaniu należy określić częstość wzorcowania. Wprowadzone "
                       "dane nie zostaną zapisane. Cofnij zmiany i określ częstość wzorcowania, a następnie "
                       "wprowadź datę wzorcowania.")};
    static const ControlKindEntry check{
        "QSprawdzeniaO", "SPROKRESOWE", "DataSprOkr", "DataNextSprOkr", "SprawdzenieOkr", "CzasookresSprawdzenOkr",
        QStringLiteral("Dla wyposażenia podlegającego sprawdzeniu okresowemu należy określić częstość sprawdzenia. "
                       "Wprowadzone dane nie zostaną zapisane. Cofnij zmiany i określ częstość sprawdzenia "
                       "okresowego, a następnie wprowadź datę sprawdzenia.")};
    static const ControlKindEntry maintenance{
        "QKonserwacje", "KONSERWACJA", "DataKonserwacji", "DataNextK", "Konserwacja", "CzasookresKonserwacji",
        QStringLiteral("Dla wyposażenia podlegającego konserwacji należy określić częstość konserwacji. Wprowadzone "
                       "dane nie zostaną zapisane. Cofnij zmiany i określ częstość konserwacji, a następnie "
                       "wprowadź datę konserwacji.")};
    switch (kind) {
    case ControlKind::Wzorcowanie:
        return calibration;
    case ControlKind::PeriodicCheck:
        return check;
    case ControlKind::Konserwacja:
        break;
    }
    return maintenance;
}

std::optional<QDate> ComputeNextControlDate(ControlKind kind, const QVariant& flag, const QVariant& period,
                                            const QDate& date)
{
    // This test comes before the date is looked at, so a missing interval throws even when the
    // date is invalid.
    if (!flag.isNull() && flag.toBool() && period.isNull())
        throw kit::Error(ControlDescription(kind).MissingPeriodMessage);
    // An interval that is present is used even if the flag is false or null.
    if (date.isValid() && !period.isNull())
        return DodajMiesiace(date, period.toInt());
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

bool FlagFromYesNoText(const QString& text)
{
    return text == QLatin1String("Tak");
}

// "sprawny" in lower case, as StateAfterMeasurementText() writes it, gives false.
bool StateFromText(const QString& text)
{
    return text == QLatin1String("Sprawny");
}

QString StateAfterMeasurementText(const QVariant& state)
{
    return !state.isNull() && state.toBool() ? QStringLiteral("sprawny") : QStringLiteral("nie sprawny");
}
