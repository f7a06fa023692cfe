// The drawing operations every document kind shares on its picture boxes:
// clearing and sizing a box, text at a point (plain, coloured, aligned on the
// decimal separator, vertical), text measures, filled and framed
// rectangles, the cursor marker of the graphs, and copying pictures. They
// keep no state of their own; what they draw with is the box's.
#pragma once

#include <QPainter>
#include <QString>
#include <cstdint>
#include <span>

#include "windows/drawing/picture_box.h"

namespace zk {

struct PbFont;

// The picture becomes empty: all of it in the back colour.
void PbClear(PictureBox& box);
// The box's client area becomes exactly w by h pixels (at least 0).
void PbSetSizePixels(PictureBox& box, int16_t w, int16_t h);
// 0, 0, client width - 1, client height - 1.
PbRect PbClientRect(const PictureBox& box);

// Text with its top-left corner at x, y in the box's font and text colour.
void PbTextOut(PictureBox& box, int32_t x, int32_t y, const QString& text);
// The text colour becomes `colour` (and stays), then PbTextOut.
void PbTextOutColor(PictureBox& box, int32_t x, int32_t y, const QString& text, uint32_t colour);
// Text aligned at x on the user's decimal separator; a clock time on its
// second time separator; any other text ends at x. Nothing for "".
void PbTextOutRight(PictureBox& box, int32_t x, int32_t y, const QString& text);

int32_t PbTextWidth(PictureBox& box, const QString& text);
int32_t PbTextHeight(PictureBox& box, const QString& text);
// Room for a number before it is drawn: its digits as wide as "0", plus the
// decimal separator and the minus sign at their own widths.
double PbNumberWidth(PictureBox& box, const QString& number);
int32_t PbTextHeightSum(PictureBox& box, std::span<const QString> texts);
int32_t PbTextWidthMax(PictureBox& box, std::span<const QString> texts);

// Fills the rectangle, right column and bottom row included.
void PbFillRect(PictureBox& box, const PbRect& rect, uint32_t colour);
// A filled box with a frame, its caption centred on the upper frame line.
// The box's text colour ends as the frame colour, or the caption colour
// when there is a caption.
void PbFrameBox(PictureBox& box, const PbRect& rect, uint32_t background, uint32_t frame,
                uint32_t captionColour, const QString& caption);
// A label in a filled box, centred between top and bottom and starting at
// column x; vertical labels read from bottom to top.
void PbValueBox(PictureBox& box, const PbRect& rect, const QString& text, int32_t x, uint32_t background,
                uint32_t textColour, const PbFont& font, bool vertical);

// The marker of cursor `number` (1 or 2; another number has no figure) at
// column x over the plot area: a dotted line down the plot (x inside it
// only) and a triangle of `size` rows above it, both left out with
// `skipLine` (the other cursor stands at the same x), and the cursor's
// number above the triangle. Drawn in the box's pen: in the inverting mode,
// drawing it twice leaves the picture as it was.
void PbCursorLine(PictureBox& box, const PbRect& plot, int32_t x, int32_t size, int16_t number,
                  bool skipLine);

// Copies part of a picture into a painter's device. Both rectangles are
// left, top, width, height; the source part is stretched to the target.
// Nothing when either is empty or there is no picture.
void PbDibCopy(QPainter& target, const PbRect& targetRect, const QImage& source, const PbRect& sourceRect);
// The source box's picture into the target box, at its own size or
// stretched to the target's.
void PbCopyPicture(PictureBox& source, PictureBox& target, bool stretch);

}  // namespace zk
