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

QIcon printIcon()
{
    // Qt's styles draw no printer; Qt's own print preview carries one, used where the icon theme
    // has none.
    static const QIcon icon = [] {
        QIcon i = QIcon::fromTheme(QStringLiteral("document-print"));
        if (i.isNull()) {
            const QString images = QStringLiteral(":/qt-project.org/dialogs/qprintpreviewdialog/images/");
            i.addFile(images + QStringLiteral("printer-24.png"), QSize(24, 24));
            i.addFile(images + QStringLiteral("printer-32.png"), QSize(32, 32));
        }
        return i;
    }();
    return icon;
}

}  // namespace kit::forms
