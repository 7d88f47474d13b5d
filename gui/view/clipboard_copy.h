// "Copy to clipboard" (32942, the view's map): the current plot as an SVG
// picture ("image/svg+xml") and as a PNG image, both of the view's client
// size, drawn with toClipboard 1.
#pragma once

#include <QByteArray>
#include <QImage>

namespace telvo {

// The two pictures of the current plot; false (and nothing to put on the
// clipboard) when the view has no area or either picture cannot be made.
bool DrawClipboardPictures(QByteArray& svg, QImage& image);

void OnCopyToClipboard();

}  // namespace telvo
