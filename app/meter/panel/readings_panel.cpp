/*
 * Lays out and paints the block of current readings in a trend window that is being logged.
 * Placement widens the columns, reserves a box at the cursor and moves the cursor past it; drawing
 * then relies on that box and those columns, so placement has to come first. Both take their rows
 * from the same slot-ordered selection, and the columns live in the window's first trace. Number
 * widths come from a template built on the run's shared count of fraction digits, not from the
 * values, so the decimal points stay put while values change.
 */
#include "meter/panel/readings_panel.h"

#include <algorithm>

#include "link/commands/status/status_reply.h"
#include "meter/data/logging_state.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/texts/lang.h"
#include "waveform/views/paint_geometry.h"
#include "waveform/views/window_fonts.h"
#include "waveform/waveform_access.h"
#include "windows/drawing/picture_ops.h"

namespace zk {
namespace {

constexpr TextId kEquals = 16903;
constexpr TextId kNotMeasured = 16924;
constexpr TextId kHeading = 16952;
constexpr TextId kHeadingScope = 16953;
// Indexes into a trace's blockColumn; kUnit must stay the last, since the shifting loop ends on
// it.
enum Column { kLabel = 0, kEqualsColumn = 1, kPoint = 2, kUnit = 3 };

// Drops the top byte, so a negative colour such as -1 becomes 0xFFFFFF.
uint32_t rgb(int32_t c) { return static_cast<uint32_t>(c) & 0xFFFFFF; }

bool livePanel(const WvWindow* win) { return win != nullptr && win->readingsWindow == kWvTrue; }

// Points into the trace itself, so a shift of the columns shows through a pointer taken earlier.
// Null when the window has no first trace.
int32_t* columns(const WvWindow& win) {
  WvTrace* tr = WavTrace(win.firstTrace);
  return tr != nullptr ? tr->blockColumn : nullptr;
}

// Parts of the template before and after its point.
struct TemplateParts {
  QString integer;
  // Keeps its leading point: "-0000.00" splits into "-0000" and ".00", so the separator's width
  // counts here.
  QString fraction;
};
TemplateParts templateParts() {
  const QString t = MetValueTemplate(loggingState().maxFractionDigits);
  const qsizetype point = t.indexOf(QLatin1Char('.'));
  if (point < 0) return {t, QString()};
  return {t.left(point), t.mid(point)};
}

}  // namespace

// Counts the characters after the point, 2 for "12.50"; a value without a point, or an empty list,
// gives 0. A changed result makes the logging update redraw the window in full.
int16_t MetMaxFractionDigits(const SlotList& list) {
  int16_t most = 0;
  for (int16_t slot : list) {
    const QString& v = MetReading(slot).valueDisplay;
    const qsizetype point = v.indexOf(QLatin1Char('.'));
    // The cap of 99 keeps the narrowing cast in range.
    if (point >= 0)
      most = std::max(most, static_cast<int16_t>(std::min<qsizetype>(v.size() - point - 1, 99)));
  }
  return most;
}

// Only raises the widths at indexes 0 and 2, so wider entries stand and 1 and 3 are left alone.
void MetAlignValueColumns(PictureBox& box, std::array<int32_t, 4>& integerWidths,
                          std::array<int32_t, 4>& fractionWidths) {
  const TemplateParts parts = templateParts();
  const int32_t integer = PbTextWidth(box, parts.integer);
  const int32_t fraction = PbTextWidth(box, parts.fraction);
  for (size_t p : {size_t{0}, size_t{2}}) {
    integerWidths[p] = std::max(integerWidths[p], integer);
    fractionWidths[p] = std::max(fractionWidths[p], fraction);
  }
}

// Two digits give "-0000.00"; zero or fewer give no point at all.
QString MetValueTemplate(int16_t fractionDigits) {
  QString t = QStringLiteral("-0000");
  if (fractionDigits > 0) t += QLatin1Char('.') + QString(fractionDigits, QLatin1Char('0'));
  return t;
}

SlotList MetPanelReadings(int16_t w) {
  SlotList list;
  if (!MetIsLogWindowNumber(w)) return list;
  for (int16_t slot = 1; slot <= kReadingCount; ++slot) {
    const ReadingRecord& r = MetReading(slot);
    if (r.selected && r.valid && r.logWindow == w) list.push_back(slot);
  }
  return list;
}

// Lines count from 1: the first starts half a line down, the third two and a half.
int32_t MetTextLineTop(PictureBox& box, int32_t n) { return WavLineHeight(box) * (n - 1) + WavHalfLine(box); }

void MetShiftColumns(int16_t w, int32_t delta, int16_t from) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr || delta == 0) return;
  win->blockWidth += delta;
  int16_t place = 0;
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
    ++place;
    // The second and fourth traces stand to the right of the first and
    // third: all their columns move.
    const int16_t first = place % 2 == 1 ? from : int16_t{0};
    // With from = kPoint, an odd-placed trace moves its point and unit columns only, and an
    // even-placed one moves all four.
    for (int16_t c = first; c <= kUnit; ++c) tr.blockColumn[c] += delta;
  });
}

// Returns the number of rows, which sets the height of the box.
int16_t MetPanelColumns(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr || columns(*win) == nullptr) return 0;
  const SlotList readings = MetPanelReadings(w);
  QString widestLabel;
  QString widestUnit;
  int32_t labelWidth = 0;
  int32_t unitWidth = 0;
  for (int16_t slot : readings) {
    const ReadingRecord& r = MetReading(slot);
    labelWidth = std::max(labelWidth, PbTextWidth(box, r.shortLabel));
    unitWidth = std::max(unitWidth, PbTextWidth(box, r.prefixUnit));
  }
  const int32_t p4 = WavScaleXPixels(w, 4);
  const int32_t blank = PbTextWidth(box, QStringLiteral(" "));
  const int32_t equals = PbTextWidth(box, LangText(kEquals));
  const TemplateParts parts = templateParts();
  // A column at 40 that needs 52 moves by 12 together with those after it, keeping their gaps. The
  // calls must run from left to right, because each minimum is measured from the column just
  // settled. Columns never move back.
  auto atLeast = [&](int16_t column, int32_t least) {
    const int32_t* cols = columns(*win);
    if (cols[column] < least) MetShiftColumns(w, least - cols[column], column);
  };
  atLeast(kLabel, p4);
  atLeast(kEqualsColumn, columns(*win)[kLabel] + labelWidth + blank);
  atLeast(kPoint, columns(*win)[kEqualsColumn] + equals + PbTextWidth(box, parts.integer));
  atLeast(kUnit, columns(*win)[kPoint] + PbTextWidth(box, parts.fraction) + blank);
  const int32_t* cols = columns(*win);
  // The not-measured text starts behind the equals sign and runs across the value and unit
  // columns, so it may need more room than the widest unit does.
  const int32_t needed = std::max(cols[kUnit] + unitWidth + PbTextWidth(box, QStringLiteral("M")),
                                  cols[kEqualsColumn] + equals + PbTextWidth(box, LangText(kNotMeasured))) +
                         p4;
  win->blockWidth = std::max(win->blockWidth, needed);
  return static_cast<int16_t>(readings.size());
}

void MetPlacePanel(PictureBox& box, int16_t w, int32_t& cursor, bool atStart) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  // Emptied before the test, so a window that no longer logs keeps no old box.
  win->readingsBox.top = win->readingsBox.bottom = 0;
  if (!livePanel(win)) return;
  const int16_t lines = MetPanelColumns(box, w);
  if (!atStart) cursor += WavTextMargin(box, w);
  win->readingsBox.top = cursor;
  win->readingsBox.bottom = cursor + WavTextRowY(box, w, lines, 0);
  cursor = win->readingsBox.bottom;
}

// Without headings only the values are painted afresh; the frame, labels and equals signs must
// already stand from a call with headings.
void MetDrawTracePanel(PictureBox& box, int16_t w, bool headings) {
  WvWindow* win = WavWindow(w);
  if (!livePanel(win) || columns(*win) == nullptr) return;
  WavFontSelect(box, *win, WvFontRole::kBlock);
  const GraphRect& p = win->readingsBox;
  if (headings) {
    const TextId heading = meterState().currentMode == kModeScope ? kHeadingScope : kHeading;
    PbFrameBox(box, {p.left, p.top, p.right, p.bottom}, rgb(win->colBg), rgb(win->colText),
               rgb(WavWindowTitleColor(w)), LangText(heading));
  }
  const int32_t* cols = columns(*win);
  const QString equals = LangText(kEquals);
  const int32_t valueLeft = p.left + cols[kEqualsColumn] + PbTextWidth(box, equals) + 1;
  int32_t n = 0;
  for (int16_t slot : MetPanelReadings(w)) {
    const ReadingRecord& r = MetReading(slot);
    const int32_t y = p.top + MetTextLineTop(box, ++n);
    // Later rows lie lower still, so the first one past the box ends the drawing.
    if (y > p.bottom) break;
    if (headings) {
      PbTextOutColor(box, p.left + cols[kLabel], y, r.shortLabel, rgb(win->colText));
      PbTextOutColor(box, p.left + cols[kEqualsColumn], y, equals, rgb(win->colText));
    }
    // Wipes the previous value, since a shorter text would leave the ends of a longer one; the
    // label and equals sign to its left are spared.
    PbFillRect(box, {valueLeft, y, p.right - 1, y + WavLineHeight(box) - 1}, rgb(win->colBg));
    const PanelValue shown = MetPanelValue(r);
    if (r.valueText.isEmpty()) {
      PbTextOutColor(box, valueLeft, y, shown.value, rgb(win->colText));
      continue;
    }
    const qsizetype point = r.valueDisplay.indexOf(QLatin1Char('.'));
    const QString integer = point < 0 ? r.valueDisplay : r.valueDisplay.left(point);
    // The integer part ends at the point column: for "-12.5" the text starts the width of "-12" to
    // its left, so the points line up. A value without a point ends there whole.
    PbTextOutColor(box, p.left + cols[kPoint] - PbTextWidth(box, integer), y, shown.value, rgb(win->colText));
    PbTextOutColor(box, p.left + cols[kUnit], y, shown.unit, rgb(win->colText));
  }
}

// Swaps the point for the user's separator in a copy; the reading's own text keeps the '.' that
// the measuring code searches for.
PanelValue MetPanelValue(const ReadingRecord& r) {
  if (r.valueText.isEmpty()) return {LangText(kNotMeasured), QString()};
  QString value = r.valueDisplay;
  const qsizetype point = value.indexOf(QLatin1Char('.'));
  if (point >= 0) value[point] = settings::IniDecimalSep();
  return {value, r.prefixUnit};
}

}  // namespace zk
