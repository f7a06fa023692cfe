/*
 * Builds, sizes, places and paints the framed table of readings that a waveform window shows for
 * up to four traces. One function makes the ten rows of a trace, and it serves twice: layout mode
 * feeds it the widest values so that the columns hold still, and painting feeds it the present
 * ones. Layout stores column offsets in each trace and the needed width in the window, placing
 * sets the block's top and bottom, and drawing only reads these, so it has to come last. Text is
 * measured in the box's selected font, so the block font must be selected before layout or
 * placing; drawing and the width fit select it themselves.
 */
#include "waveform/views/data_block.h"

#include <algorithm>
#include <cmath>

#include "services/core/locale/locale_values.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/lang.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/waveform_hooks.h"
#include "waveform/data/waveform_store.h"
#include "waveform/views/axis_labels.h"
#include "waveform/views/paint_geometry.h"
#include "waveform/views/window_fonts.h"
#include "windows/drawing/picture_ops.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr TextId kCaption = 16902;
constexpr TextId kPrefix = 16903;
constexpr TextId kMaximumLabel = 16914;
constexpr TextId kOpenBracket = 11950;
constexpr TextId kCloseBracket = 11951;
// Labels 16904 to 16915, one of them (16908, "/Div") not a row.
constexpr TextId kLabelIds[kDataBlockRows] = {16904, 16905, 16906, 16907, 16909,
                                              16910, 16912, 16913, 16914, 16915};

// Rounds halves to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int32_t rnd(double x) { return static_cast<int32_t>(std::nearbyint(x)); }
uint32_t rgb(int32_t c) { return static_cast<uint32_t>(c) & 0xFFFFFF; }

// Gives the number of a range that is likely to print widest: the larger magnitude, with a minus
// sign whenever the range reaches below zero. A range of -2 to 50 gives -50, a value outside the
// range that leaves room for both the digits and the sign.
double widestOf(const ScaleRange& r) {
  const double m = std::max(std::fabs(r.low), std::fabs(r.high));
  return r.low < 0 ? -m : m;
}

// Row 7 in clock form, rows 9 and 10 with a special level: left-aligned
// after the prefix.
void moveToText(DataBlockTexts& d, int row) {
  // The text already holds the prefix, so the value is appended and not assigned. Clearing value
  // and unit keeps this row from widening the decimal-aligned columns.
  d.text[row] += d.value[row];
  d.value[row].clear();
  d.unit[row].clear();
}

// Compares with the texts of the current language, so it recognises a special level only in the
// form in which it is displayed.
bool isSpecialText(const QString& v) {
  return v == LangText(16924) || v == LangText(16925) || v == LangText(16926);
}

// The widest of the parts before (and from) the decimal separator.
struct Widths {
  int32_t label = 0, integer = 0, fraction = 0, unit = 0, text = 0;
};

// Without labels the label width stays 0, which the layout later takes as a sign that no blank is
// needed after it.
Widths measure(PictureBox& box, const DataBlockTexts& d, const DataBlockColumn& labels, bool withLabels) {
  Widths m;
  const QString sep(localeValues().decimalSep);
  for (int r = 0; r < kDataBlockRows; ++r) {
    if (withLabels) m.label = std::max(m.label, PbTextWidth(box, labels[r]));
    m.integer = std::max(m.integer, PbTextWidth(box, StringsBeforeDecimal(d.value[r], sep)));
    m.fraction = std::max(m.fraction, PbTextWidth(box, StringsAfterDecimal(d.value[r], sep)));
    m.unit = std::max(m.unit, PbTextWidth(box, d.unit[r]));
    m.text = std::max(m.text, PbTextWidth(box, d.text[r]));
  }
  return m;
}

// Trace numbers in window order; unused places stay 0, which callers read as "no trace here".
// Traces after the fourth are dropped.
std::array<int16_t, 4> tracesByPlace(int16_t w) {
  std::array<int16_t, 4> ids{};
  int place = 0;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    if (place < 4) ids[static_cast<size_t>(place++)] = t;
  });
  return ids;
}

}  // namespace

bool WavDataBlockShown(int16_t w) {
  return WavIsWaveformWindow(w) && (WindowDataBlockShown(w) || WavWindowShowsReadings(w));
}

// Without a trace or a shown record every string stays empty, even the prefix. Rows are counted
// from 0 here, and each fills either text (left-aligned) or value and unit (aligned on the
// separator). Only places 1 and 3 get the prefix, because the labels stand directly to their left.
DataBlockTexts WavDataBlockTexts(int16_t t, bool layout, int16_t place, bool startTime) {
  DataBlockTexts d;
  const WvTrace* tr = WavTrace(t);
  const WvRecord* rec = WavTraceShownRecord(t);
  if (tr == nullptr || rec == nullptr) return d;
  const QString prefix = place % 2 == 1 ? LangText(kPrefix) : QString();
  for (QString& s : d.text) s = prefix;
  d.text[0] += WvText(rec->name);
  // Date and time of one moment: a record that ends on the day after its
  // first point shows that point's day beside its time.
  const double moment = startTime ? WavRecordFirstPointDay(*rec) : rec->date;
  d.text[1] += settings::IniFormatShortDate(moment);
  d.text[2] += InstrFormatLongTime(moment);
  d.value[3] = WavScaleYScaleText(tr->yPerDiv, t, true, d.unit[3]);
  // The centre with the digits of its division, as the labels show it.
  d.value[4] = WavScaleYAxisLabelText(layout ? widestOf(WavTraceYCentreRange(t)) : tr->yCentre, t, d.unit[4]);
  d.value[5] = WavScaleXScaleText(tr->xPerDiv, t, true, d.unit[5]);
  // In layout mode the left edge is taken from the range the window allows, so scrolling does not
  // change the column widths.
  d.value[6] =
      WavScaleXValueText(layout ? widestOf(WavWindowXLeftRange(tr->windowNo)) : tr->xLeft, t, d.unit[6]);
  d.text[7] += QString::number(WavScaleShownPointCount(t)) + QLatin1Char(' ') + LangText(kOpenBracket) +
               QString::number(rec->points) + LangText(kCloseBracket);
  d.value[8] = WavScaleExtremeText(true, t, d.unit[8]);
  d.value[9] = WavScaleExtremeText(false, t, d.unit[9]);
  double seconds = 0;
  // A clock time has no decimal separator to align on, so it moves to the text column. Only the
  // success of the parse matters; the seconds are not used.
  if (StatParseHms(d.value[6], seconds)) moveToText(d, 6);
  for (int row : {8, 9}) {
    if (isSpecialText(d.value[row])) moveToText(d, row);
  }
  return d;
}

DataBlockColumn WavDataBlockLabels(int16_t w) {
  DataBlockColumn labels;
  if (!WavDataBlockShown(w)) return labels;
  for (int r = 0; r < kDataBlockRows; ++r) labels[r] = LangText(kLabelIds[r]);
  return labels;
}

// Adds small gaps that split the rows into the groups 1 to 3, 4 and 5, 6 to 8, and 9 and 10. With
// a line height of 12, a half line of 6 and a gap of 2 pixels, row 6 lies at 12 * 5 + 6 + 2 * 2 =
// 70.
int32_t WavDataBlockRowY(PictureBox& box, int16_t w, int32_t n) {
  const int32_t gap = n <= 3 ? 0 : n <= 5 ? 1 : n <= 8 ? 2 : 3;
  return rnd(WavLineHeight(box) * (n - 1) + WavHalfLine(box) + gap * WavScaleYPixels(w, 2));
}

void WavFitDataBlockWidth(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr || WavWindowIsEmpty(w)) return;
  const int16_t active = win->activeTrace;
  const WvTrace* act = WavTrace(active);
  const bool vertical = act != nullptr && act->vertYLabel != 0;
  const int16_t traces = WavWindowTraceCount(w);
  const WvRecord* activeRec = WavTraceShownRecord(active);
  // Each pass estimates the graph width left over at the present font size and shrinks the font by
  // one step if it is too small. The font is selected again at the top because all the widths
  // below depend on it.
  for (;;) {
    WavFontSelect(box, *win, WvFontRole::kBlock);
    const int32_t width = win->outputRect.right - win->outputRect.left;
    double g = width - 2 * WavScaleXPixels(w, 3) - 3 * WavScaleXPixels(w, 5) - WavScaleXPixels(w, 16);
    WavForEachTrace(w, [&](int16_t t, WvTrace& tr) {
      if (!WavTraceShowsYScale(w, t)) return;
      QString unit;
      // The highest value the scale could label: the upper limit of the centre plus half the
      // divisions. A limit of 10 with 8 divisions of 5 gives 30.
      const double top = WavTraceYCentreRange(t).high + WavWindowDivisions(w, false) * tr.yPerDiv / 2;
      const QString estimate = (vertical ? QStringLiteral(" ") : WavScaleYTitle(t) + QLatin1Char(' ')) +
                               WavScaleYValueText(top, t, unit);
      g -= PbNumberWidth(box, estimate);
    });
    g -= PbTextWidth(box, LangText(kMaximumLabel) + QLatin1Char(' ') + LangText(kPrefix));
    // Traces 3 and 4 go below the first two, so at most two columns of time text take up width.
    if (activeRec != nullptr)
      g -= (PbTextWidth(box, InstrFormatLongTime(activeRec->date)) + 2 * WavScaleXPixels(w, 4)) *
           std::min<int16_t>(traces, 2);
    // Ends when the graph keeps its share or the font cannot shrink further. For a width of 900
    // the limit is 297: 250 left over asks for a smaller font, 300 is enough.
    if (!(0.33 * width > g) || !WavFontShrink(box, *win, WvFontRole::kBlock)) return;
  }
}

// The window's blockWidth only grows here, so the value it has on entry acts as a minimum.
void WavLayoutDataBlock(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  const std::array<int16_t, 4> ids = tracesByPlace(w);
  const DataBlockColumn labels = WavDataBlockLabels(w);
  std::array<Widths, 4> widths{};
  for (size_t p = 0; p < 4; ++p) {
    if (ids[p] == 0) continue;
    widths[p] =
        measure(box, WavDataBlockTexts(ids[p], true, static_cast<int16_t>(p + 1), false), labels, p == 0);
  }
  // Places 1 and 3 stand above each other, as do 2 and 4, so each pair takes the larger of its
  // widths and the columns line up across both bands. An empty place has widths of 0 and changes
  // nothing.
  for (size_t p = 0; p < 2; ++p) {
    Widths& a = widths[p];
    Widths& b = widths[p + 2];
    for (int32_t Widths::*f :
         {&Widths::label, &Widths::integer, &Widths::fraction, &Widths::unit, &Widths::text})
      a.*f = b.*f = std::max(a.*f, b.*f);
  }
  if (win->readingsWindow == -1) {
    std::array<int32_t, 4> integer{}, fraction{};
    for (size_t p = 0; p < 4; ++p) {
      integer[p] = widths[p].integer;
      fraction[p] = widths[p].fraction;
    }
    // The hook may change the integer and fraction widths of all four places, so they are copied
    // out for the call and back afterwards.
    waveformHooks().alignValueColumns(box, integer, fraction);
    for (size_t p = 0; p < 4; ++p) {
      widths[p].integer = integer[p];
      widths[p].fraction = fraction[p];
    }
  }
  const int32_t blank = PbTextWidth(box, QStringLiteral(" "));
  const int32_t prefix = PbTextWidth(box, LangText(kPrefix));
  const int32_t margin = WavScaleXPixels(w, 4);
  int32_t previousRight = 0;
  for (size_t p = 0; p < 4; ++p) {
    WvTrace* tr = WavTrace(ids[p]);
    if (tr == nullptr) continue;
    const bool odd = p % 2 == 0;
    const Widths& m = widths[p];
    const int32_t base = odd ? 0 : previousRight;
    // Offsets from the block's left edge for label, text, decimal separator and unit. With margin
    // 4, label 60, blank 3, integer 20, prefix 5, fraction 12, unit 15 and text 50 they are 4, 67,
    // 92 and 107, and the column ends at 4 + max(122, 117) = 126. Place 2 then starts at 130.
    tr->blockColumn[0] = margin + base;
    tr->blockColumn[1] = tr->blockColumn[0] + m.label + (m.label != 0 ? blank : 0);
    tr->blockColumn[2] = tr->blockColumn[1] + m.integer + (odd ? prefix : 0);
    tr->blockColumn[3] = tr->blockColumn[2] + m.fraction + blank;
    previousRight = margin + std::max(tr->blockColumn[3] + m.unit, tr->blockColumn[1] + m.text);
    win->blockWidth = std::max(win->blockWidth, previousRight);
  }
  win->blockWidth = std::max(win->blockWidth, PbTextWidth(box, LangText(kCaption)) + 2 * blank);
  if (ids[0] == 0) {
    // Labels and the prefix alone.
    int32_t widest = 0;
    for (const QString& l : labels) widest = std::max(widest, PbTextWidth(box, l));
    win->blockWidth = std::max(win->blockWidth, 2 * margin + widest + blank + prefix);
  }
}

// A hidden block gets a height of zero at the cursor, which does not move. Otherwise a gap goes
// above the block unless it is the first item. Only top and bottom are set here, while drawing
// also needs left and right.
void WavPlaceDataBlock(PictureBox& box, int16_t w, int32_t& cursor, bool atStart) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr) return;
  if (!WavDataBlockShown(w)) {
    win->blockBox.top = win->blockBox.bottom = cursor;
    return;
  }
  WavLayoutDataBlock(box, w);
  if (!atStart) cursor += WavScaleYPixels(w, 7);
  int32_t height = WavTextRowY(box, w, 10, 3);
  // Three or more traces need a second band, which overlaps the first by a small scaled amount:
  // 130 becomes 258 if that amount is 2.
  if (WavWindowTraceCount(w) >= 3) height = 2 * height - WavScaleYPixels(w, 2);
  win->blockBox.top = cursor;
  win->blockBox.bottom = cursor + height;
  cursor = win->blockBox.bottom;
}

void WavDrawDataBlock(PictureBox& box, int16_t w) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr || !WavDataBlockShown(w)) return;
  WavFontSelect(box, *win, WvFontRole::kBlock);
  const GraphRect& b = win->blockBox;
  const uint32_t text = rgb(win->colText);
  PbFrameBox(box, {b.left, b.top, b.right, b.bottom}, rgb(win->colBg), text, rgb(WavWindowTitleColor(w)),
             LangText(kCaption));
  const DataBlockColumn labels = WavDataBlockLabels(w);
  const int32_t h = WavLineHeight(box);
  const int32_t band = WavTextRowY(box, w, 10, 3);
  const std::array<int16_t, 4> ids = tracesByPlace(w);
  // With no traces the labels and the prefix are still drawn, spaced as the layout reserved for
  // them.
  if (ids[0] == 0) {
    int32_t widest = 0;
    for (const QString& l : labels) widest = std::max(widest, PbTextWidth(box, l));
    const int32_t x = b.left + WavScaleXPixels(w, 4);
    for (int r = 0; r < kDataBlockRows; ++r) {
      const int32_t y = b.top + WavDataBlockRowY(box, w, r + 1);
      PbTextOutColor(box, x, y, labels[r], text);
      PbTextOutColor(box, x + widest + PbTextWidth(box, QStringLiteral(" ")), y, LangText(kPrefix), text);
    }
    return;
  }
  const bool several = WavWindowTraceCount(w) > 1;
  for (size_t p = 0; p < 4; ++p) {
    const WvTrace* tr = WavTrace(ids[p]);
    if (tr == nullptr) continue;
    const bool odd = p % 2 == 0;
    const int32_t x0 = b.left + tr->blockColumn[0];
    // The row offset already includes half a line, so it is taken off here; the first row of the
    // second band then starts just below the dividing line.
    const int32_t top = p < 2 ? b.top : b.top + band + WavScaleYPixels(w, 2) - WavHalfLine(box);
    PictureDc dc(box);
    if (p == 2) {
      dc->setPen(text, 1);
      dc->moveTo(x0, b.top + band);
      dc->lineTo(b.right - (x0 - b.left), b.top + band);
    }
    if (odd) {
      for (int r = 0; r < kDataBlockRows; ++r)
        PbTextOutColor(box, x0, top + WavDataBlockRowY(box, w, r + 1), labels[r], text);
    } else {
      // One margin left of the column is where the left neighbour ends. The line starts at the
      // first row of the upper band even for place 4, so there it runs through both bands.
      const int32_t x = x0 - WavScaleXPixels(w, 4);
      dc->setPen(text, 1);
      dc->moveTo(x, b.top + WavDataBlockRowY(box, w, 1));
      dc->lineTo(x, top + WavDataBlockRowY(box, w, 10) + h);
    }
    const DataBlockTexts d = WavDataBlockTexts(ids[p], false, static_cast<int16_t>(p + 1), true);
    for (int r = 0; r < kDataBlockRows; ++r) {
      const int32_t y = top + WavDataBlockRowY(box, w, r + 1);
      const uint32_t colour = r == 0 && several ? rgb(tr->colour) : text;
      PbTextOutColor(box, b.left + tr->blockColumn[1], y, d.text[r], colour);
      // The name was drawn together with its prefix in the trace's colour, so the prefix is drawn
      // over again in the text colour.
      if (r == 0 && odd && several)
        PbTextOutColor(box, b.left + tr->blockColumn[1], y, LangText(kPrefix), text);
      // PbTextOutRight takes no colour argument, so the box's fore colour has to be set before it.
      box.setForeColour(text);
      PbTextOutRight(box, b.left + tr->blockColumn[2], y, d.value[r]);
      PbTextOutColor(box, b.left + tr->blockColumn[3], y, d.unit[r], text);
    }
  }
}

}  // namespace zk
