// The one routine that paints a prepared page, for the preview and the printer alike.
#pragma once

#include "kit/print/page.h"

class QPainter;

namespace kit::print {

// Paints `page` with its top left corner at the painter's origin, `pixelsPerUnit` device pixels
// to a tenth of a millimetre.
void paintPage(QPainter& painter, const Page& page, double pixelsPerUnit);

}  // namespace kit::print
