/*
 * Lays out and paints the box that shows the X and Y values of two cursors and their differences.
 * FftLayoutCursorBox measures the columns and stores them in the view, so it has to run before
 * anything is drawn. FftDrawCursorBox then paints the frame and labels, and FftCursorReadout fills
 * in the values that FftCursorTexts makes, which lets a moved cursor be updated without painting
 * the whole box again.
 */
#include "spectrum/views/cursor_box.h"

#include <algorithm>
#include <cmath>

#include "services/core/locale/locale_values.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/texts/lang.h"
#include "spectrum/axes/spectrum_axis_labels.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/calc/paint_lengths.h"
#include "spectrum/calc/spectrum_reads.h"
#include "spectrum/views/cursor_figure.h"
#include "spectrum/views/right_column.h"
#include "waveform/waveform_access.h"
#include "windows/drawing/picture_ops.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

constexpr TextId kCaption = 16850;
constexpr TextId kEquals = 16831;
// In the order of Row and not of the ids: 16856 belongs to the third row, kDx.
constexpr TextId kRowLabels[kCursorRows] = {16852, 16853, 16856, 16854, 16855, 16857};
// The numbers matter: FftCursorReadout reckons the rows from the cursor number, and rows from kY1
// on are placed as a second group.
enum Row : int16_t { kX1 = 0, kX2 = 1, kDx = 2, kY1 = 3, kY2 = 4, kDy = 5 };
// Cursor values show one decimal of percent and dB.
constexpr int16_t kCursorLastDigit = -1;

uint32_t rgb(int32_t c) { return static_cast<uint32_t>(c) & 0xFFFFFF; }

// Bars count from 1, so a cursor at 0 or -1 stands on none.
bool onAvailableBar(const SpCursor& c, int32_t bars) { return c.bar >= 1 && c.bar <= bars; }

// Passes 0 for both bounds, where FftBarValue passes those of the axis.
double yOfBar(const SpSettings& settings, const SpData& data, int32_t bar, double reference) {
  return FftScaleToYUnits(settings, data, FftBarMagnitude(settings, data, bar), 0, 0, reference);
}

}  // namespace

QString FftCursorRowLabel(int16_t row) {
  return row >= 0 && row < kCursorRows ? LangText(kRowLabels[row]) : QString();
}

int32_t FftCursorBoxRowY(PictureBox& target, const SpView& view, int16_t row) {
  return FftTextRowY(target, view, row, row >= kY1 ? 1 : 0);
}

// Measures with the font the target already has, so the block font must be in use before the call.
// The columns are the label, the sign, the value and the unit.
void FftLayoutCursorBox(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  int32_t* cols = view.cursorBoxCols;
  cols[0] = FftScaleXPixels(view, 4);
  // Moves the data block right to line up with the cursor box, never left. With 12 against 8, all
  // its columns and the width grow by 4; a second call at the same scale finds a shift of 0.
  if (const int32_t shift = cols[0] - view.dataBlockCols[0]; shift > 0) {
    for (int32_t& c : view.dataBlockCols) c += shift;
    view.columnWidth += shift;
  }
  const int32_t blank = PbTextWidth(target, QStringLiteral(" "));
  int32_t label = 0;
  for (int16_t r = 0; r < kCursorRows; ++r)
    label = std::max(label, PbTextWidth(target, FftCursorRowLabel(r)));
  cols[1] = cols[0] + label + blank;
  QString xUnit, yUnit;
  const QString minus = QStringLiteral("-");
  // The last bar and the top of the axis stand in for the widest values, with a minus because a
  // difference can be negative. These calls also fill in the two units measured below.
  const QString samples[2] = {
      minus + FftScaleXValueText(FftScaleBarCount(settings, data), settings, data, xUnit),
      minus + FftScaleYValueText(FftScaleYTop(settings, data), settings, data, yUnit, kCursorLastDigit)};
  const QString sep(localeValues().decimalSep);
  int32_t integer = 0, fraction = 0;
  for (const QString& s : samples) {
    integer = std::max(integer, PbTextWidth(target, StringsBeforeDecimal(s, sep)));
    fraction = std::max(fraction, PbTextWidth(target, StringsAfterDecimal(s, sep)));
  }
  // Integer and fraction widths are kept apart, as the widest of each can come from different
  // samples. With the sign at 60 and widths of 8 and 30, cols[2] is 98; a fraction of 12 and a
  // blank of 4 put the unit at 114.
  cols[2] = cols[1] + PbTextWidth(target, LangText(kEquals)) + integer;
  cols[3] = cols[2] + fraction + blank;
  const int32_t unit = std::max(PbTextWidth(target, xUnit), PbTextWidth(target, yUnit));
  const int32_t width = std::max(cols[3] + unit + FftScaleXPixels(view, 4),
                                 PbTextWidth(target, LangText(kCaption)) + 2 * blank);
  // The width is shared with the data block, so it can only grow here.
  view.columnWidth = std::max(view.columnWidth, width);
}

// Any n other than 2 means the first cursor. Y stays empty when that cursor is off the bars, and
// both differences stay empty unless both cursors are on one; X is made in any case.
CursorReadout FftCursorTexts(const SpView& view, const SpSettings& settings, const SpData& data, int16_t n) {
  CursorReadout r;
  const SpCursor& c = view.cursor[n == 2 ? 1 : 0];
  const SpCursor& c1 = view.cursor[0];
  const SpCursor& c2 = view.cursor[1];
  const int32_t bars = FftScaleBarCount(settings, data);
  const double reference = FftMaxMagnitude(settings, data, 1, bars);
  r.x = FftScaleXValueText(c.bar, settings, data, r.xUnit);
  if (onAvailableBar(c, bars))
    r.y = FftScaleYValueText(yOfBar(settings, data, c.bar, reference), settings, data, r.yUnit,
                             kCursorLastDigit);
  if (onAvailableBar(c1, bars) && onAvailableBar(c2, bars)) {
    // Second minus first, with its sign: cursors at bars 10 and 3 give -7.
    r.dx = FftScaleXValueText(c2.bar - c1.bar, settings, data, r.dxUnit);
    // Both values are converted before subtracting, so on a dB axis -20 and -6 differ by 14 dB.
    const double dy = yOfBar(settings, data, c2.bar, reference) - yOfBar(settings, data, c1.bar, reference);
    r.dy = FftScaleYValueText(dy, settings, data, r.dyUnit, kCursorLastDigit);
  }
  return r;
}

void FftDrawCursorBox(PictureBox& target, SpView& view, bool draw) {
  const GraphRect& b = view.cursorBoxRect;
  // Erasing comes before the test for shown cursors, so that the box can still be cleared once
  // they are switched off.
  if (!draw) {
    PbFillRect(target, {b.left, b.top, b.right, b.bottom}, rgb(view.colBg));
    return;
  }
  if (!WindowCursorsShown(view.window)) return;
  WavFontUse(target, view.blockFont);
  const uint32_t text = rgb(view.colText);
  PbFrameBox(target, {b.left, b.top, b.right, b.bottom}, rgb(view.colBg), text, text, LangText(kCaption));
  for (int16_t r = 0; r < kCursorRows; ++r) {
    const int32_t y = b.top + FftCursorBoxRowY(target, view, r);
    PbTextOutColor(target, b.left + view.cursorBoxCols[0], y, FftCursorRowLabel(r), text);
    PbTextOutColor(target, b.left + view.cursorBoxCols[1], y, QStringLiteral(":"), text);
  }
}

void FftCursorBoxCell(PictureBox& target, const SpView& view, const QString& value, const QString& unit,
                      const GraphRect& box, int16_t row) {
  const int32_t y = box.top + FftCursorBoxRowY(target, view, row);
  // Clearing starts behind the sign and ends short of the right edge, so the label and the frame
  // stay.
  const int32_t left = PbTextWidth(target, LangText(kEquals)) + view.cursorBoxCols[1] + box.left;
  // A line's height, so that an empty value still clears what stood there.
  PbFillRect(target, {left, y, box.right - 1, y + WavLineHeight(target) - 1}, rgb(view.colBg));
  target.setForeColour(rgb(view.colText));
  PbTextOutRight(target, box.left + view.cursorBoxCols[2], y, value);
  PbTextOut(target, box.left + view.cursorBoxCols[3], y, unit);
}

// n must be 1 or 2: n - 1 gives the X row and n + 2 the Y row, so cursor 2 writes rows 1 and 4.
// The differences depend on both cursors and are written whichever one moved.
void FftCursorReadout(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data,
                      int16_t n) {
  if (!WindowCursorsShown(view.window)) return;
  WavFontUse(target, view.blockFont);
  const CursorReadout r = FftCursorTexts(view, settings, data, n);
  const GraphRect& b = view.cursorBoxRect;
  FftCursorBoxCell(target, view, r.x, r.xUnit, b, static_cast<int16_t>(n - 1));
  FftCursorBoxCell(target, view, r.dx, r.dxUnit, b, kDx);
  FftCursorBoxCell(target, view, r.y, r.yUnit, b, static_cast<int16_t>(n + 2));
  FftCursorBoxCell(target, view, r.dy, r.dyUnit, b, kDy);
}

}  // namespace zk::spectrum
