// How a window that shows grids opens: as large as its grids need, within its screen, and
// resizable and maximisable by the user.
#pragma once

class QWidget;

namespace kit::forms {

// The rows every grid shows at least when its window opens.
inline constexpr int kShownRows = 5;

// The window opens, when first shown, as wide as every column of its grids and the rest of its
// layout need and tall enough for each grid to show `rows` rows, never smaller than the size it
// was given nor than its caption needs, never larger than its screen's available area; it gets a
// maximise button. Called while the window is being built, before it is shown.
void fitToGrids(QWidget& window, int rows = kShownRows);

// The width a window needs for its caption to read whole in a title bar: the caption in a bold
// face, with room for the icon and the buttons beside it.
int widthForCaption(const QWidget& window);

}  // namespace kit::forms
