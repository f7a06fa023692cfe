/*
 * Builds the block's texts in FftDataBlockTexts and uses them twice: FftLayoutDataBlock measures
 * them and keeps the column offsets in the view, and FftDrawDataBlock prints them at those
 * offsets. The layout must therefore have run in the same block font before anything is drawn, and
 * the box rectangle must already be in its final place. Rows without a value keep their label and
 * equals sign.
 */
#include "spectrum/views/data_block.h"

#include <algorithm>
#include <cmath>

#include "services/core/binding/zksignal_exports.h"
#include "services/core/locale/locale_values.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/strings/number_text.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/lang.h"
#include "spectrum/axes/spectrum_axis_labels.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/calc/paint_lengths.h"
#include "spectrum/calc/spectrum_reads.h"
#include "spectrum/views/right_column.h"
#include "waveform/waveform_access.h"
#include "windows/drawing/picture_ops.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

constexpr TextId kCaption = 16830;
constexpr TextId kEquals = 16831;
constexpr TextId kPercent = 16844;
// Listed in row order, not by number. Labels are filled by index and values by the Row names
// below, so a row added or moved here must change in both lists and in kDataBlockRows.
constexpr TextId kLabels[kDataBlockRows] = {16833, 16834, 16835, 16836, 16837, 16841,
                                            16832, 16838, 16839, 16840, 16842};
enum Row { kName, kDate, kTime, kFund, kRms, kPeak, kDc, kThdR, kThdF, kKFactor, kCrest };
// An RMS at or below this is no signal: no crest factor.
constexpr double kNoSignal = 5e-19;
constexpr int kFactorDecimals = 2;

// Keeps the low 24 bits and drops the top byte.
uint32_t rgb(int32_t c) { return static_cast<uint32_t>(c) & 0xFFFFFF; }

QString twoDecimals(double v) { return formatFixed(v, kFactorDecimals, localeValues().decimalSep); }

}  // namespace

DataBlockTexts FftDataBlockTexts(const SpSettings& settings, const SpData& data) {
  DataBlockTexts t;
  const QString equals = LangText(kEquals);
  for (int r = 0; r < kDataBlockRows; ++r) {
    t.label[r] = LangText(kLabels[r]);
    t.second[r] = equals;
  }
  const WvRecord& rec = data.record;
  t.second[kName] += WvText(rec.name);
  t.second[kDate] += settings::IniFormatShortDate(rec.date);
  t.second[kTime] += InstrFormatLongTime(rec.date);
  // Without a valid spectrum only the waveform's name, date and time are filled in; units stay
  // empty, and so do all values except the blanks of the K-factor row.
  if (data.status != SP_STATUS_VALID) {
    t.value[kKFactor] = QStringLiteral("   ");
    return t;
  }
  t.value[kFund] = FftScaleFrequencyText(data.fundamental, data, t.unit[kFund], true);
  t.value[kRms] = FftScaleAmplitudeText(data.rms, settings, data, t.unit[kRms]);
  // Comes from the waveform record's highest valid level, not from the spectrum's bars, and serves
  // again for the crest factor below.
  const double peak = libzksignal::WvLvlYval(rec.maxValidLevel, &rec);
  t.value[kPeak] = FftScaleAmplitudeText(peak, settings, data, t.unit[kPeak]);
  t.value[kDc] = FftScaleAmplitudeText(SpRmsN(data, 0), settings, data, t.unit[kDc]);
  t.value[kThdR] = FftScalePercentText(data.thdR, data, t.unit[kThdR]);
  t.value[kThdF] = FftScalePercentText(data.thdF, data, t.unit[kThdF]);
  // Set after both calls above, so the percent text replaces whatever they put into the unit
  // cells.
  t.unit[kThdR] = t.unit[kThdF] = LangText(kPercent);
  t.value[kKFactor] = twoDecimals(data.kFactor);
  // A peak of 325 with an RMS of 230 reads 1.41. At or below the limit the cell stays empty, which
  // also avoids dividing by zero.
  if (data.rms > kNoSignal) t.value[kCrest] = twoDecimals(peak / data.rms);
  return t;
}

int32_t FftDataBlockRowY(PictureBox& target, const SpView& view, int32_t n) {
  // Splits the rows into 1 to 3, 4 to 7 and 8 to 11. The last group's two gaps must agree with
  // kDataBlockGaps in right_column.cpp, from which the box's height is made.
  const int32_t gaps = n <= 3 ? 0 : n <= 7 ? 1 : 2;
  return FftTextRowY(target, view, n - 1, gaps);
}

void FftLayoutDataBlock(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  const DataBlockTexts t = FftDataBlockTexts(settings, data);
  const QString sep(localeValues().decimalSep);
  int32_t label = 0, second = 0, integer = 0, fraction = 0, unit = 0;
  for (int r = 0; r < kDataBlockRows; ++r) {
    label = std::max(label, PbTextWidth(target, t.label[r]));
    second = std::max(second, PbTextWidth(target, t.second[r]));
    // The parts before and after the separator are measured apart because the widest of each may
    // come from different rows: 12.5 sets the integer width and 3.755 the fraction width.
    integer = std::max(integer, PbTextWidth(target, StringsBeforeDecimal(t.value[r], sep)));
    fraction = std::max(fraction, PbTextWidth(target, StringsAfterDecimal(t.value[r], sep)));
    unit = std::max(unit, PbTextWidth(target, t.unit[r]));
  }
  const int32_t blank = PbTextWidth(target, QStringLiteral(" "));
  int32_t* cols = view.dataBlockCols;
  cols[0] = FftScaleXPixels(view, 4);
  cols[1] = cols[0] + label + blank;
  // The integer parts end here, so this offset is the common position of the decimal separators.
  cols[2] = PbTextWidth(target, LangText(kEquals)) + cols[1] + integer;
  cols[3] = cols[2] + fraction + blank;
  // Name, date and time run on from the second column across the value columns, which those rows
  // leave empty, so the width is the larger of the two row shapes.
  const int32_t width = std::max({cols[1] + second, cols[3] + unit}) + FftScaleXPixels(view, 4);
  // Only ever raises the width, since the cursor-value box shares it; FftPlaceDataBlock sets it to
  // zero before each pass.
  view.columnWidth = std::max({view.columnWidth, width, PbTextWidth(target, LangText(kCaption)) + 2 * blank});
}

void FftDrawDataBlock(PictureBox& target, SpView& view, const SpSettings& settings, const SpData& data) {
  if (!WindowDataBlockShown(view.window)) return;
  const DataBlockTexts t = FftDataBlockTexts(settings, data);
  // The stored offsets were measured in this font, and FftDataBlockRowY takes its line height from
  // the target's current font.
  WavFontUse(target, view.blockFont);
  const GraphRect& b = view.dataBlockRect;
  const uint32_t text = rgb(view.colText);
  PbFrameBox(target, {b.left, b.top, b.right, b.bottom}, rgb(view.colBg), text, text, LangText(kCaption));
  target.setForeColour(text);
  for (int r = 0; r < kDataBlockRows; ++r) {
    const int32_t y = b.top + FftDataBlockRowY(target, view, r + 1);
    PbTextOut(target, b.left + view.dataBlockCols[0], y, t.label[r]);
    PbTextOut(target, b.left + view.dataBlockCols[1], y, t.second[r]);
    PbTextOutRight(target, b.left + view.dataBlockCols[2], y, t.value[r]);
    PbTextOut(target, b.left + view.dataBlockCols[3], y, t.unit[r]);
  }
}

}  // namespace zk::spectrum
