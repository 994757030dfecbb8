#include "kit/print/fonts.h"

#include <QFont>
#include <mutex>

namespace kit::print {

const std::vector<std::pair<QString, QString>>& fontStandIns()
{
    static const std::vector<std::pair<QString, QString>> standIns{
        {QStringLiteral("Calibri"), QStringLiteral("Carlito")},
        {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")},
    };
    return standIns;
}

void useFontStandIns()
{
    // A substitute is taken only when the named font is missing, so a machine that has the
    // named fonts keeps them.
    static std::once_flag once;
    std::call_once(once, [] {
        for (const auto& [named, standIn] : fontStandIns())
            QFont::insertSubstitution(named, standIn);
    });
}

}  // namespace kit::print
