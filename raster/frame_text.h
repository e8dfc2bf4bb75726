#pragma once

#include <QFont>
#include <QRect>
#include <QStaticText>
#include <string_view>

// The frame's font and what a frame measures and draws of its few words. A frame draws the
// same labels in the same font every 10 ms, and laying out a text costs more than drawing its
// glyphs, so each text's layout, width and extent are kept; a program that drew ever new texts
// would drop them all now and then. Kept until the application object ends.
namespace frame_text {

// "Verdana" at the drawing library's default of 8 points, which is 11 pixels at 96 dots per
// inch. Where Verdana is missing, the font system picks its substitute.
const QFont& Font();
// The text laid out for a painter that scales the frame by `ratio` to a screen's own pixels,
// where it is set at the screen's resolution.
const QStaticText& Layout(std::string_view text, qreal ratio);
// Advance width in pixels.
int Width(std::string_view text);
// Every pixel the text may colour when its top-left corner is at (0, 0).
QRect Extent(std::string_view text);

} // namespace frame_text
