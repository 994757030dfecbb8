#include "kit/forms/standard_icon.h"

#include <QHash>
#include <QPair>
#include <QString>

namespace kit::forms {

QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap pixmap)
{
    // By the style's name: a style made again later gives the same icons.
    static QHash<QPair<QString, int>, QIcon> made;
    const QPair<QString, int> key(style->name(), int(pixmap));
    auto it = made.constFind(key);
    if (it == made.constEnd())
        it = made.insert(key, style->standardIcon(pixmap));
    return *it;
}

}  // namespace kit::forms
