#pragma once

#include <QFont>
#include <QImage>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

// The frame's font and what a frame measures and draws of its few words. A frame draws the
// same labels in the same font every 10 ms, and laying out a text costs more than drawing its
// glyphs, so each text's layout, width, extent and coverage are kept; a program that drew ever
// new texts would drop them all now and then. Kept until the application object ends.
namespace frame_text {

// "Verdana" at the drawing library's default of 8 points, which is 11 pixels at 96 dots per
// inch. Where Verdana is missing, the font system picks its substitute.
const QFont& Font();
// Advance width in pixels.
int Width(std::string_view text);
// Every pixel the text may colour when its top-left corner is at (0, 0).
QRect Extent(std::string_view text);
// How much of each pixel the text's glyphs cover, 0 to 255 (Format_Alpha8), set by the painter
// for a screen of `ratio` pixels to a pixel of the frame, at the screen's resolution: in an
// image of `size` of its pixels, with the text's top-left corner at `corner` there; and in each
// of its rows the columns from the first the glyphs cover at all to past the last, which are
// few of the box's. The same for the same arguments, so that a label blended in part by part
// is the label blended in whole.
struct Coverage {
    QImage alpha;
    std::vector<std::pair<int, int>> inked; // one for each row; an empty range where none
};
std::shared_ptr<const Coverage> CoverageOf(
    std::string_view text, qreal ratio, QPointF corner, QSize size);

} // namespace frame_text
