// The texts of prepared pages, for the tests of printouts.
#pragma once

#include "kit/print/band.h"

#include <QStringList>
#include <vector>

namespace testsupport {

// Every text of the pages in placing order, wrapped lines joined again; a column heading repeated
// over rows carried on to another page counts once, where its table begins.
inline QStringList pageTexts(const std::vector<kit::print::Page>& pages)
{
    QStringList out;
    for (const kit::print::Page& p : pages)
        for (const auto& item : p.items)
            if (item.kind == kit::print::PageItemKind::Text && !item.repeated)
                out.append(item.lines().join(QLatin1Char(' ')));
    return out;
}

// The texts of the items called `name`.
inline QStringList namedTexts(const std::vector<kit::print::Page>& pages, const QString& name)
{
    QStringList out;
    for (const kit::print::Page& p : pages)
        for (const auto& item : p.items)
            if (item.name == name)
                out.append(item.lines().join(QLatin1Char(' ')));
    return out;
}

}  // namespace testsupport
