/*
 * Settles which number stands for a result below the limit of quantification and words the texts
 * that report it. The mode read from POLE1D goes into both the substitution and the notice, and
 * both ask halvesLoq(), so the number and its explanation follow the same test.
 */
#include "domains/result_text.h"

#include "domains/calc_error.h"
#include "domains/uncertainty_calc.h"
#include "kit/text/numbers.h"

#include <climits>
#include <cmath>

namespace domains {

int loqSubstitutionMode(const std::optional<QString>& pole1d)
{
    if (!pole1d || pole1d->trimmed().isEmpty())
        return 1;
    const auto mode = kit::text::parseInteger(*pole1d);
    // The range is tested before the cast, which would otherwise change a number too large for
    // int.
    if (!mode || *mode < INT_MIN || *mode > INT_MAX)
        throw CalcError(methodReadErrorText(), QStringLiteral("METODYBADLAB"), 0, QStringLiteral("POLE1D"));
    return static_cast<int>(*mode);
}

bool halvesLoq(int mode)
{
    return mode == 2;
}

double substitutedLoq(double loq, int mode)
{
    // With a limit of 0,05 mode 2 gives 0,025, while modes 1 and 3 both give 0,05.
    return halvesLoq(mode) ? loq / 2.0 : loq;
}

QString resultText(double value, int decimals)
{
    return kit::text::formatFixedPrecision(value, decimals, 10);
}

QString belowLoqText(double value, int decimals)
{
    return QStringLiteral("poniżej ") + resultText(value, decimals);
}

QString belowLoqNotice(const QString& limits, int mode, HalfWording wording)
{
    QString ending;
    // The wording matters only when the limit is halved; otherwise it is ignored.
    if (!halvesLoq(mode))
        ending = QStringLiteral("wskaźnika ekspozycji granicę oznaczalności.");
    else if (wording == HalfWording::LowerLimitValue)
        ending = QStringLiteral("połowę wartości dolnej granicy oznaczalności.");
    else
        ending = QStringLiteral("połowę granicy oznaczalności.");
    return QStringLiteral("Dla wyników pomiaru poniżej granicy oznaczalności = ") + limits
           + QStringLiteral("przyjęto w obliczeniach ") + ending;
}

QString belowLoqNotice(double loq, const QString& unit, int mode, HalfWording wording)
{
    return belowLoqNotice(kit::text::formatGeneral(loq) + unit + QStringLiteral(" , "), mode, wording);
}

}  // namespace domains
