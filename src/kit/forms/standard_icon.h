// The style's standard icons, made once a style: a style reads and decodes every size of an
// icon from its image files each time one is asked for, which costs a window of many buttons
// more than laying it out.
#pragma once

#include <QIcon>
#include <QStyle>

namespace kit::forms {

QIcon standardIcon(const QStyle* style, QStyle::StandardPixmap pixmap);
// The printer of the icon theme, else the one of Qt's own print preview.
QIcon printIcon();

}  // namespace kit::forms
