/*
 * Turns the text readings of the day and night tables into a level per row and an equivalent level
 * with its uncertainty per period. SprawdzDane and Oblicz share one check; Oblicz also has it hand
 * over the converted readings, so the text is parsed once. Each period then goes through evaluate,
 * which computes the rows first and the period values from them, and through verifyFinite, which
 * stops a result that overflowed. Any refusal is thrown as a CalcError, so a caller gets both
 * periods or nothing; a period without rows is no error and keeps its values empty.
 */
#include "domains/physical/emission/emission_calc.h"

#include "kit/text/numbers.h"

#include <cmath>
#include <utility>

namespace emission {
namespace {

using domains::CalcError;

// Names and message openings for one period. The head ends in an open phrase, so a column number
// is appended to it directly.
struct PeriodText {
    QString table;
    QString head;   // "Błąd danych, tabela "…": kolumna "
    QString spread; // "Pora dnia - Wykonano za małą liczbę pomiarów w wierszu "
};

PeriodText text(Period p)
{
    if (p == Period::Day)
        return {QStringLiteral("HALSRDWYNIKI"),
                QStringLiteral("Błąd danych, tabela \"Pora dnia (8 najniekorzystniejszych godzin między 6:00 do 22:00 "
                               "T=480min)\": kolumna "),
                QStringLiteral("Pora dnia - Wykonano za małą liczbę pomiarów w wierszu ")};
    return {QStringLiteral("HALSRNWYNIKI"),
            QStringLiteral("Błąd danych, tabela \"Pora nocy (1 najniekorzystniejsza godzina między 22:00 do 6:00 "
                           "T=60min)\": kolumna "),
            QStringLiteral("Pora nocy - Wykonano za małą liczbę pomiarów w wierszu ")};
}

const QString kTail = QStringLiteral(" ! Popraw dane.");

struct RowReadings {
    std::vector<double> times, levels, background;
};

// The spread a row's levels may have for their number; none from 7 levels on.
std::optional<double> spreadLimit(std::size_t n)
{
    // Zero readings land here too, but checkTable asks for a warning only when the row has levels.
    if (n <= 3)
        return 2.0;
    if (n == 4)
        return 4.0;
    if (n == 5)
        return 6.0;
    if (n == 6)
        return 7.0;
    return std::nullopt;
}

// Checks one table; false when a reading does not convert.
bool checkTable(domains::ReadingsCheck& c, Period p, const std::vector<Row>& rows, std::vector<RowReadings>* out)
{
    const PeriodText t = text(p);
    c.setTable(t.table, t.head, kTail);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows are numbered from 1 in messages, while the vectors count from 0.
        const int row = static_cast<int>(i) + 1;
        const auto times = c.cell(row, 2, QStringLiteral("CzasTp"), rows[i].CzasTp);
        const auto background = c.cell(row, 4, QStringLiteral("LATlo"), rows[i].LATlo);
        const auto levels = c.cell(row, 3, QStringLiteral("LAK"), rows[i].LAK, true);
        // The readings are dereferenced below, so a failed conversion has to leave the loop first.
        if (c.failed())
            return false;
        const double range = domains::readingsRange(*levels);
        const auto limit = spreadLimit(levels->size());
        // A spread equal to the limit passes. Three levels of 45.2, 46.0 and 48.5 have a range of
        // 3.3 against a limit of 2.0 and give a warning; a warning does not stop the calculation.
        if (!levels->empty() && limit && range > *limit)
            c.warn(t.spread + QString::number(row) + QStringLiteral(". Rozstęp R= ") + kit::text::formatFixed(range, 1)
                   + QStringLiteral("dB. Popraw dane!"));
        // Kept in row order, one entry per table row, so that an index in evaluate still gives the
        // right row number in a message.
        if (out)
            out->push_back({*times, *levels, *background});
    }
    return true;
}

domains::DataCheck check(const std::vector<Row>& day, const std::vector<Row>& night, std::vector<RowReadings>* dayOut,
                         std::vector<RowReadings>* nightOut)
{
    // The texts are left empty because checkTable sets them for its table before reading a cell.
    domains::ReadingsCheck c(QString(), QString(), QString(), domains::ReadingChars::DigitsSlash);
    // The night table is not looked at once the day table has failed, so the user gets the first
    // failure in table order.
    if (checkTable(c, Period::Day, day, dayOut))
        checkTable(c, Period::Night, night, nightOut);
    return c.result();
}

double energy(double level)
{
    return std::pow(10.0, 0.1 * level);
}

// Readings so large that the arithmetic overflows give no result to post.
const PeriodResult& verifyFinite(const PeriodResult& r, Period p)
{
    // Runs after evaluate. An empty optional counts as 0 here, so a period without rows passes.
    // The reference returned is the argument itself, which Oblicz copies within the same
    // statement, while the temporary still lives.
    const QString table = text(p).table;
    for (std::size_t i = 0; i < r.rows.size(); ++i) {
        const RowResult& v = r.rows[i];
        for (const auto& [value, field] : {std::pair{v.LAsr, "LAsr"}, {v.LAek, "LAek"}, {v.LAsrTlo, "LAsrTlo"}})
            domains::requireFinite(value, table, static_cast<int>(i) + 1, QString::fromLatin1(field));
    }
    // The suffix builds the field name of the point: LAeqD, ULAeqD, LAeqDT and TD for the day, the
    // same with N for the night.
    const char* suffix = p == Period::Day ? "D" : "N";
    for (const auto& [value, field] : {std::pair{r.LAeq, "LAeq"}, {r.U, "ULAeq"}})
        domains::requireFinite(value.value_or(0), QStringLiteral("HALSRPPOM"), 0,
                               QString::fromLatin1(field) + QLatin1String(suffix));
    domains::requireFinite(r.LAeqT.value_or(0), QStringLiteral("HALSRPPOM"), 0,
                           QStringLiteral("LAeq") + QLatin1String(suffix) + QLatin1Char('T'));
    domains::requireFinite(r.T.value_or(0), QStringLiteral("HALSRPPOM"), 0, QStringLiteral("T") + QLatin1String(suffix));
    return r;
}

PeriodResult evaluate(Period p, const std::vector<RowReadings>& rows, const domains::MethodBlock& method, double k)
{
    PeriodResult r;
    if (rows.empty())
        return r;
    const PeriodText t = text(p);
    const double t0 = referenceTime(p);
    // Builds the error for one cell without throwing it; the callers throw. The column number must
    // be 2, 3 or 4, because anything other than 2 and 3 is reported as LATlo.
    const auto refuse = [&](int column, std::size_t i, const QString& why) {
        const int row = static_cast<int>(i) + 1;
        const QString field = column == 2 ? QStringLiteral("CzasTp")
                              : column == 3 ? QStringLiteral("LAK")
                                            : QStringLiteral("LATlo");
        return CalcError(t.head + QString::number(column) + QStringLiteral(", wiersz ") + QString::number(row)
                             + QStringLiteral(" ! ") + why + QStringLiteral(" Popraw dane."),
                         t.table, row, field);
    };

    const std::size_t n = rows.size();
    std::vector<double> tp(n), uTp(n), uL(n), uB(n);
    double total = 0.0;
    double sumEk = 0.0;
    double sumSr = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const RowReadings& row = rows[i];
        RowResult v;
        tp[i] = domains::mean(row.times);
        uTp[i] = domains::meanStdError(row.times);
        v.LAsr = domains::energyMeanLevel(row.levels);
        uL[i] = domains::meanStdError(row.levels);
        v.LAsrTlo = domains::energyMeanLevel(row.background);
        // The standard errors are kept per row for the uncertainty loop, which can run only when
        // the equivalent level is known.
        uB[i] = domains::meanStdError(row.background);
        // A row without background readings loses 10^0 = 1 of its energy: the rule as given.
        const double rest = energy(v.LAsr) - energy(v.LAsrTlo);
        // Tested before the difference, so that a row without levels gets its own message and not
        // the one about the background.
        if (row.levels.empty())
            throw refuse(3, i, QStringLiteral("Brak zmierzonego poziomu dźwięku - nie można obliczyć poziomu emisji LAek."));
        // Written as a negation so that a NaN is refused as well; the logarithm below needs a
        // positive number.
        if (!(rest > 0.0)) {
            if (row.background.empty())
                throw refuse(3, i, QStringLiteral("Średni poziom dźwięku nie przekracza 0 dB - nie można obliczyć "
                                                  "poziomu emisji LAek."));
            throw refuse(4, i, QStringLiteral("Średni poziom tła nie jest niższy od średniego poziomu dźwięku - nie "
                                              "można obliczyć poziomu emisji LAek."));
        }
        // With levels at 50 dB and a background at 40 dB the rest is 100000 - 10000 = 90000, which
        // gives 49.54 dB.
        v.LAek = 10.0 * std::log10(rest);
        r.rows.push_back(v);
        // Both sums are weighted by the row's mean time: one with the corrected level, one with
        // the uncorrected.
        total += tp[i];
        sumEk += tp[i] * energy(v.LAek);
        sumSr += tp[i] * energy(v.LAsr);
    }
    // Single rows may have a time of 0 up to this point; the sum may not, since it is a divisor
    // and goes into a logarithm.
    if (!(total > 0.0))
        throw CalcError(t.head + QStringLiteral("2 ! Łączny czas pracy źródeł hałasu jest równy 0 - nie można obliczyć "
                                                "poziomu równoważnego. Popraw dane."),
                        t.table, 0, QStringLiteral("CzasTp"));
    // The first term is the mean level over the working time, the second spreads it over the
    // reference time. One day row of 50 dB for 240 min gives 50 + 10 log10(240/480) = 46.99 dB.
    const double laeq = 10.0 * std::log10(sumEk / total) + 10.0 * std::log10(total / t0);
    r.LAeq = laeq;
    r.LAeqT = 10.0 * std::log10(sumSr / total) + 10.0 * std::log10(total / t0);
    r.T = total;

    if (method.NiepWlasnaLab) {
        // This branch returns before the per-row time check, so a row with a time of 0 is accepted
        // here as long as the total is positive.
        r.U = domains::ownModelUncertainty(k, method, laeq);
        return r;
    }
    double u2 = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const RowResult& v = r.rows[i];
        // The time coefficient divides by the row's working time.
        if (!(tp[i] > 0.0))
            throw refuse(2, i, QStringLiteral("Czas pracy źródeł tp jest równy 0."));
        // The row's share in the total energy; the shares add up to 1. For the single row of 50 dB
        // and 240 min it is 0.5 * 10^0.301 = 1.
        const double c = (tp[i] / t0) * std::pow(10.0, 0.1 * (v.LAek - laeq));
        const double ct = 4.34 * c / tp[i];
        // Weights of the level and the background in the corrected level. For 50 dB and 40 dB they
        // are 100000/90000 = 1.11 and 10000/90000 = 0.11, so both grow as the background nears the
        // level.
        const double a = std::pow(10.0, 0.1 * (v.LAsr - v.LAek));
        const double b = std::pow(10.0, 0.1 * (v.LAsrTlo - v.LAek));
        const double uEk2 = (a * uL[i]) * (a * uL[i]) + (b * uB[i]) * (b * uB[i]);
        u2 += c * c * uEk2 + (ct * uTp[i]) * (ct * uTp[i]);
    }
    // The percentage is taken of the equivalent level: 2 % of 50 dB adds 1 dB under the root.
    const double rel = method.NiepewnoscBwProc * laeq / 100.0;
    r.U = k * std::sqrt(u2 + method.NiepewnoscBwJedn * method.NiepewnoscBwJedn + rel * rel);
    return r;
}

}  // namespace

double referenceTime(Period period)
{
    return period == Period::Day ? 480.0 : 60.0;
}

domains::DataCheck SprawdzDane(const std::vector<Row>& day, const std::vector<Row>& night)
{
    return check(day, night, nullptr, nullptr);
}

Result Oblicz(const std::vector<Row>& day, const std::vector<Row>& night, const domains::MethodBlock& method)
{
    // One filled table is enough; the other period then comes back empty.
    if (day.empty() && night.empty())
        throw CalcError(QStringLiteral("Wprowadź wyniki z badań przed wykonaniem obliczeń."), text(Period::Day).table);
    const double k = domains::requireCoverageFactor(method.OblNiepRozsz);
    std::vector<RowReadings> dayReadings, nightReadings;
    // The readings are complete only when the check passed, so a failure has to stop here before
    // they are evaluated.
    if (const auto verdict = check(day, night, &dayReadings, &nightReadings); !verdict.passed())
        throw *verdict.error;
    Result r;
    r.day = verifyFinite(evaluate(Period::Day, dayReadings, method, k), Period::Day);
    r.night = verifyFinite(evaluate(Period::Night, nightReadings, method, k), Period::Night);
    return r;
}

}  // namespace emission
