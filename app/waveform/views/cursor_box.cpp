/*
 * Lays out and fills the box that lists both cursors' X and Y readings and their differences.
 * WavPlaceCursorBox has WavLayoutCursorBox work out the column offsets in cursorBoxCols from
 * sample texts, then fixes the box's top and bottom. WavDrawCursorBox paints the frame and row
 * labels, and WavCursorReadout writes one cursor's values; both read the stored offsets, which
 * count from the box's left edge. Layout therefore comes before drawing, with the same block font
 * selected.
 */
#include "waveform/views/cursor_box.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "services/core/binding/zksignal_exports.h"
#include "services/core/general/numeric.h"
#include "services/core/locale/locale_values.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/texts/lang.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/waveform_store.h"
#include "waveform/views/paint_geometry.h"
#include "waveform/views/window_fonts.h"
#include "windows/drawing/picture_ops.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr TextId kCaption = 16916;
constexpr TextId kSeparator = 16917;
// Indexed by row, and the ids are not in sequence: rows 0 to 2 are the X of cursor 1, of cursor 2
// and their difference, rows 3 to 5 the same for Y.
constexpr TextId kRowLabels[kCursorRows] = {16918, 16919, 16922, 16920, 16921, 16923};
// Only the widths of these texts are used here: the widest sets the room kept for a curve that may
// show a text instead of a number.
constexpr TextId kSpecials[3] = {16924, 16925, 16926};
// Columns of cursorBoxCols.
enum Col { kLabel = 0, kSep = 1, kDecimal0 = 2, kLeft0 = 5, kXUnit = 8, kYUnit = 9 };

uint32_t rgb(int32_t c) { return static_cast<uint32_t>(c) & 0xFFFFFF; }

// The defaults form an empty range, so loops from first to last do nothing when there is no shown
// record.
struct Curves {
  int16_t first = 0;
  int16_t last = -1;
};

Curves displayed(const WvWindow& win) {
  Curves d;
  if (const WvRecord* rec = WavTraceShownRecord(win.activeTrace))
    libzksignal::WvCurvesToDisp(rec, win.singleCurve, &d.first, &d.last);
  return d;
}

// Whether each Y value of the box stands with its own unit: the trace's
// values read at more than one prefix, and more than one curve is shown.
bool unitPerValue(const WvWindow& win, const Curves& d) {
  return d.last > d.first && !WavScaleYOnePrefix(win.activeTrace);
}

// Where the unit of a value in `column` of a Y row stands, -1 for none:
// behind the last column's value, or behind each value where each has its
// own.
int32_t yUnitX(const WvWindow& win, const Curves& d, int16_t column) {
  const int32_t* cols = win.cursorBoxCols;
  // The box has room for three curves, so the last column is capped at curve index 2.
  const int16_t last = static_cast<int16_t>(std::min<int16_t>(d.last, 2) - d.first);
  if (column == last) return cols[kYUnit];
  if (!unitPerValue(win, d)) return -1;
  // The unit stands as far behind this column's decimal position as in the last column: decimals
  // at 60 and 180 with the last unit at 200 put the first unit at 80.
  return cols[kDecimal0 + column] + (cols[kYUnit] - cols[kDecimal0 + last]);
}

void cell(PictureBox& box, const WvWindow& win, const QString& value, const QString& unit, int16_t row,
          int16_t column, int32_t unitX, int16_t w) {
  const GraphRect& b = win.cursorBox;
  const int32_t top = b.top + WavCursorBoxRowY(box, w, row);
  const int32_t left = b.left + win.cursorBoxCols[kLeft0 + column];
  // Column 0 erases the rest of the row up to the frame, later columns included. Columns must
  // therefore be written in ascending order, and an empty value in column 0 blanks the row.
  if (column == 0) PbFillRect(box, {left, top, b.right - 1, top + WavLineHeight(box)}, rgb(win.colBg));
  const QChar sep = localeValues().decimalSep;
  const QChar time = localeValues().timeSep;
  box.setForeColour(rgb(win.colText));
  // Numbers are placed by the decimal column. A text without a unit goes there only if it has a
  // decimal separator and no time separator: with '.' and ':' that is "1.5" but not "12:30:15.5",
  // which starts at the left.
  if (!unit.isEmpty() || (value.contains(sep) && !value.contains(time))) {
    PbTextOutRight(box, b.left + win.cursorBoxCols[kDecimal0 + column], top, value);
    if (unitX >= 0) PbTextOutColor(box, b.left + unitX, top, unit, rgb(win.colText));
    return;
  }
  int32_t x = left;
  // In the X rows a text without a minus sign is indented by the width of one, so its digits line
  // up with those of negative values.
  if (row <= 2 && !value.startsWith(QLatin1Char('-'))) x += PbTextWidth(box, QStringLiteral("-"));
  PbTextOutColor(box, x, top, value, rgb(win.colText));
}

}  // namespace

bool WavCursorBoxShown(int16_t w) {
  return WavIsWaveformWindow(w) && WindowCursorsShown(w) && !WavWindowShowsReadings(w);
}

QString WavCursorXText(int16_t t, const WvRecord& rec, double x, QString& unit) {
  QString text = WavScaleXValueText(x, t, unit);
  if (!WavScaleIsLongTime(rec)) return text;
  // The clock time's unit is dropped; the caller gets only the unit of x itself.
  QString clockUnit;
  return text + QStringLiteral(" (") + WavScaleXValueText(WavRecordClockAt(rec, x), t, clockUnit) +
         QLatin1Char(')');
}

QString WavCursorRowLabel(int16_t row) {
  return row >= 0 && row < kCursorRows ? LangText(kRowLabels[row]) : QString();
}

int32_t WavCursorBoxRowY(PictureBox& box, int16_t w, int16_t row) {
  return static_cast<int32_t>(
      std::nearbyint(WavLineHeight(box) * row + WavHalfLine(box) + (row > 2 ? WavScaleYPixels(w, 2) : 0)));
}

void WavLayoutCursorBox(PictureBox& box, int16_t w) {
  // The window must exist; WavPlaceCursorBox checks this before calling.
  WvWindow& win = *WavWindow(w);
  int32_t* cols = win.cursorBoxCols;
  std::fill(cols, cols + 10, 0);
  const int32_t blank = PbTextWidth(box, QStringLiteral(" "));
  int32_t widestLabel = 0;
  for (int16_t r = 0; r < kCursorRows; ++r)
    widestLabel = std::max(widestLabel, PbTextWidth(box, WavCursorRowLabel(r)));
  cols[kLabel] = WavScaleXPixels(w, 4);
  cols[kSep] = cols[kLabel] + widestLabel + blank;
  cols[kLeft0] = cols[kSep] + PbTextWidth(box, LangText(kSeparator));
  int32_t width = PbTextWidth(box, LangText(kCaption)) + 2 * blank;
  const int16_t t = win.activeTrace;
  const WvRecord* rec = WavTraceShownRecord(t);
  if (rec != nullptr) {
    int32_t special = 0;
    for (TextId id : kSpecials) special = std::max(special, PbTextWidth(box, LangText(id)));
    const bool longTime = WavScaleIsLongTime(*rec);
    const double xMagnitude = std::max(std::fabs(WavWindowMaxX(w)), std::fabs(WavWindowMinX(w)));
    QString xUnit;
    // The sample is negative and twice the largest magnitude, because the difference row can reach
    // that: cursors at -5 and 5 differ by 10. If all X are zero, -1 stands in so that the sign
    // still has room.
    const QString xSample = WavCursorXText(t, *rec, xMagnitude == 0 ? -1 : -2 * xMagnitude, xUnit);
    // Room for the values at each prefix they read at, each with its own
    // decimals where the record keeps them.
    const QString sep(localeValues().decimalSep);
    int32_t yInt = 0;
    int32_t yFrac = 0;
    QString yUnit;
    for (const auto& [number, unit] : WavScaleYSampleTexts(t)) {
      yInt = std::max(yInt, PbTextWidth(box, StringsBeforeDecimal(number, sep)));
      yFrac = std::max(yFrac, PbTextWidth(box, StringsAfterDecimal(number, sep)));
      if (PbTextWidth(box, unit) > PbTextWidth(box, yUnit)) yUnit = unit;
    }
    // Long-time texts are written from the left rather than by the decimal column, so they take no
    // part in it; their full width is added to the content below.
    const int32_t xInt = longTime ? 0 : PbTextWidth(box, StringsBeforeDecimal(xSample, sep));
    const int32_t xFrac = longTime ? 0 : PbTextWidth(box, StringsAfterDecimal(xSample, sep));
    // X and Y values share the first decimal column, so the wider integer part decides where it
    // stands.
    cols[kDecimal0] = cols[kLeft0] + std::max(xInt, yInt);
    cols[kXUnit] = cols[kDecimal0] + xFrac + blank;
    cols[kYUnit] = cols[kDecimal0] + yFrac + blank;
    const Curves d = displayed(win);
    // A cursor beyond the record's points reads "Not Measured" on every
    // curve, however valid its samples are.
    const int16_t e = WavWindowXStepExp(w);
    const bool beyondPoints =
        rec->points > 0 &&
        (GeneralLessTol(WavWindowMinX(w), libzksignal::WvPntXval(0, rec), e) ||
         GeneralGreaterTol(WavWindowMaxX(w), libzksignal::WvPntXval(rec->points - 1, rec), e));
    // A curve whose samples are all valid, with both ends of the X range on the record, needs no
    // room for a special text.
    const auto specialOf = [&](int16_t i) {
      return beyondPoints || rec->curves[i].allValid == 0 ? special : 0;
    };
    int32_t lastRight = cols[kLeft0];
    // Room behind each value for its own unit, where it has one.
    const int32_t ownUnit = unitPerValue(win, d) ? PbTextWidth(box, yUnit) : 0;
    // Each further column starts behind the previous value with its unit, or behind its special
    // text if that reaches farther. With blank 4, yInt 20, yFrac 10 and no own units, a first
    // column at 50 has its unit at 84; a special text 60 wide then moves the next column to 114
    // instead of 92. kYUnit moves along and ends up behind the last column.
    for (int16_t i = d.first + 1; i <= d.last && i < 3; ++i) {
      const int16_t column = static_cast<int16_t>(i - d.first);
      const int32_t previousSpecial = specialOf(static_cast<int16_t>(i - 1));
      cols[kLeft0 + column] =
          std::max(cols[kYUnit] + ownUnit + 2 * blank, cols[kLeft0 + column - 1] + previousSpecial + blank);
      cols[kDecimal0 + column] = cols[kLeft0 + column] + yInt;
      cols[kYUnit] = cols[kDecimal0 + column] + yFrac + blank;
      lastRight = cols[kLeft0 + column];
    }
    // With a single curve, X and Y units line up at the farther of the two positions.
    if (d.last <= d.first) cols[kXUnit] = cols[kYUnit] = std::max(cols[kXUnit], cols[kYUnit]);
    const int32_t lastSpecial = d.last >= 0 && d.last < 3 ? specialOf(d.last) : 0;
    int32_t content = std::max({cols[kXUnit] + PbTextWidth(box, xUnit),
                                cols[kYUnit] + PbTextWidth(box, yUnit), lastRight + lastSpecial});
    if (longTime) content = std::max(content, cols[kLeft0] + PbTextWidth(box, xSample));
    width = std::max(width, content + WavScaleXPixels(w, 4));
  }
  // The width is only ever raised here, so a larger one already set for the right column stays.
  win.blockWidth = std::max(win.blockWidth, width);
}

void WavPlaceCursorBox(PictureBox& box, int16_t w, int32_t& cursor, bool atStart) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  if (!WavCursorBoxShown(w)) {
    // A hidden box gets no height and leaves `cursor` where it was, so it takes no space in the
    // column.
    win->cursorBox.top = win->cursorBox.bottom = 0;
    return;
  }
  WavLayoutCursorBox(box, w);
  if (!atStart) cursor += WavTextMargin(box, w);
  win->cursorBox.top = cursor;
  win->cursorBox.bottom = cursor + WavTextRowY(box, w, 6, 1);
  cursor = win->cursorBox.bottom;
}

void WavDrawCursorBox(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr || !WavCursorBoxShown(w)) return;
  WavFontSelect(box, *win, WvFontRole::kBlock);
  const GraphRect& b = win->cursorBox;
  PbFrameBox(box, {b.left, b.top, b.right, b.bottom}, rgb(win->colBg), rgb(win->colText),
             rgb(WavWindowTitleColor(w)), LangText(kCaption));
  for (int16_t r = 0; r < kCursorRows; ++r) {
    const int32_t y = b.top + WavCursorBoxRowY(box, w, r);
    PbTextOutColor(box, b.left + win->cursorBoxCols[kLabel], y, WavCursorRowLabel(r), rgb(win->colText));
    PbTextOutColor(box, b.left + win->cursorBoxCols[kSep], y, LangText(kSeparator), rgb(win->colText));
  }
}

void WavCursorReadout(PictureBox& box, int16_t w, int16_t n, bool last) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr || !WavCursorBoxShown(w)) return;
  const int16_t t = win->activeTrace;
  const WvRecord* rec = WavTraceShownRecord(t);
  if (rec == nullptr) return;
  WavFontSelect(box, *win, WvFontRole::kBlock);
  // Cursor 1 is the first entry; any other number means the second.
  const WvCursor& c = win->cursors[n == 1 ? 0 : 1];
  const WvCursor& c1 = win->cursors[0];
  const WvCursor& c2 = win->cursors[1];
  QString unit;
  const QString x = WavCursorXText(t, *rec, c.x, unit);
  const int32_t xUnitX = win->cursorBoxCols[kXUnit];
  cell(box, *win, x, unit, static_cast<int16_t>(n - 1), 0, xUnitX, w);
  const bool bothSet = c1.x != kCursorUnset && c2.x != kCursorUnset;
  QString dUnit;
  // Without `last`, or while a cursor is unset, the text stays empty and writing it clears the old
  // difference.
  const QString dx = last && bothSet ? WavScaleXValueText(c2.x - c1.x, t, dUnit) : QString();
  cell(box, *win, dx, last && bothSet ? dUnit : QString(), 2, 0, xUnitX, w);
  const Curves d = displayed(*win);
  for (int16_t i = d.first; i <= d.last && i >= 0 && i < 3; ++i) {
    const int16_t column = static_cast<int16_t>(i - d.first);
    const int32_t unitX = yUnitX(*win, d, column);
    QString levelUnit;
    const QString level = WavScalePointText(c.level[i], i, c.x, t, levelUnit);
    // Levels go to row 3 for cursor 1 and row 4 for cursor 2.
    cell(box, *win, level, levelUnit, static_cast<int16_t>(n + 2), column, unitX, w);
    QString dy;
    QString dyUnit;
    // A difference needs a valid level at both cursors; otherwise its cell is left empty.
    if (last && libzksignal::WvLvlValid(c1.level[i]) != 0 && libzksignal::WvLvlValid(c2.level[i]) != 0)
      dy = WavScaleDifferenceText(c1, c2, i, t, dyUnit);
    cell(box, *win, dy, dyUnit, 5, column, unitX, w);
  }
}

}  // namespace zk
