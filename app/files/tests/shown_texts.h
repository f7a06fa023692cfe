// What a waveform or spectrum window shows the user as text, line by line:
// the caption, the data block, the axis labels and titles and the cursor
// readouts, each text formed by the same functions the views draw with,
// for comparing a window with the one a file gives back. A line starts
// with where it stands, so that a failing comparison says what differs.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "services/core/binding/zksignal_exports.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/views/cursor_box.h"
#include "spectrum/views/data_block.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/waveform_store.h"
#include "waveform/views/axis_labels.h"
#include "waveform/views/cursor_box.h"
#include "waveform/views/data_block.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/table/window_table.h"

namespace zk::testing {

using ShownTexts = std::vector<std::string>;

namespace shown_detail {

inline std::string line(const char* where, const QString& text) {
  return std::string(where) + ": " + text.toStdString();
}

inline QString joined(const QString& value, const QString& unit) {
  return unit.isEmpty() ? value : value + u' ' + unit;
}

// The labels beside the graph, top to bottom, as the view steps them from
// the centre.
inline std::vector<QString> yLabelsOf(int16_t w, int16_t t) {
  const WvTrace& tr = *WavTrace(t);
  const int16_t n = WavWindowDivisions(w, false);
  std::vector<QString> rows(static_cast<std::size_t>(n) + 1);
  const auto at = [&](int32_t row, double value) {
    QString unit;
    rows[static_cast<std::size_t>(row)] = WavScaleYAxisLabelText(value, t, unit);
  };
  if (n % 2 == 0) {
    for (int32_t row = 0; row <= n; ++row) at(row, tr.yCentre + (n / 2 - row) * tr.yPerDiv);
  } else {
    for (int32_t row = 0; row <= n; ++row) at(row, tr.yCentre + ((n - 1) / 2 - row + 0.5) * tr.yPerDiv);
  }
  return rows;
}

// A cursor's X as the cursor box shows it, with its unit.
inline QString cursorX(int16_t t, const WvRecord& rec, double x) {
  QString unit;
  const QString text = WavCursorXText(t, rec, x, unit);
  return joined(text, unit);
}

inline void waveformCursors(int16_t w, ShownTexts& out) {
  if (!WavCursorBoxShown(w)) return;
  const WvWindow& win = *WavWindow(w);
  const int16_t t = win.activeTrace;
  const WvRecord* rec = WavTraceShownRecord(t);
  if (rec == nullptr) return;
  int16_t first = 0;
  int16_t last = -1;
  libzksignal::WvCurvesToDisp(rec, win.singleCurve, &first, &last);
  const WvCursor& c1 = win.cursors[0];
  const WvCursor& c2 = win.cursors[1];
  for (const WvCursor* c : {&c1, &c2}) {
    out.push_back(line("cursor X", cursorX(t, *rec, c->x)));
    for (int16_t i = first; i <= last && i >= 0 && i < 3; ++i) {
      QString unit;
      const QString level = WavScalePointText(c->level[i], i, c->x, t, unit);
      out.push_back(line("cursor Y", joined(level, unit)));
    }
  }
  if (c1.x == kCursorUnset || c2.x == kCursorUnset) return;
  QString unit;
  out.push_back(line("cursor dX", joined(WavScaleXValueText(c2.x - c1.x, t, unit), unit)));
  for (int16_t i = first; i <= last && i >= 0 && i < 3; ++i) {
    if (libzksignal::WvLvlValid(c1.level[i]) == 0 || libzksignal::WvLvlValid(c2.level[i]) == 0) continue;
    out.push_back(line("cursor dY", joined(WavScaleDifferenceText(c1, c2, i, t, unit), unit)));
  }
}

// Trace t's rows of the data block in place `place` (1 to 4: the odd
// places carry the block's prefix), its Y labels and title when drawn,
// and the X texts under the graph when it is the active trace.
inline void traceShown(int16_t w, int16_t t, int16_t place, ShownTexts& out) {
  const DataBlockColumn labels = WavDataBlockLabels(w);
  const DataBlockTexts d = WavDataBlockTexts(t, false, place, true);
  for (int r = 0; r < kDataBlockRows; ++r)
    out.push_back(line("data block", labels[r] + u'|' + d.text[r] + u'|' + joined(d.value[r], d.unit[r])));
  if (WavTraceShowsYScale(w, t)) {
    for (const QString& label : yLabelsOf(w, t)) out.push_back(line("Y label", label));
    out.push_back(line("Y title", WavScaleYTitle(t)));
  }
  if (t == WavWindow(w)->activeTrace) {
    out.push_back(line("X title", WavScaleXTitle(t)));
    out.push_back(line("X at left", WavScaleXValueLabel(WavTrace(t)->xLeft, t)));
  }
}

inline ShownTexts waveformShown(int16_t w) {
  ShownTexts out;
  out.push_back(line("caption", WindowCaptionGet(w)));
  int16_t place = 0;
  WavForEachTrace(w, [&](int16_t t, const WvTrace&) { traceShown(w, t, ++place, out); });
  waveformCursors(w, out);
  return out;
}

inline ShownTexts spectrumShown(int16_t n) {
  using namespace spectrum;
  const SpSettings& s = *SpSettingsOf(n);
  const SpData& d = *SpDataOf(n);
  const SpView& v = *SpViewOf(n);
  ShownTexts out;
  out.push_back(line("caption", WindowCaptionGet(n)));
  const spectrum::DataBlockTexts block = FftDataBlockTexts(s, d);
  for (int r = 0; r < spectrum::kDataBlockRows; ++r)
    out.push_back(line("data block", block.label[r] + u'|' + block.second[r] + u'|' +
                                         joined(block.value[r], block.unit[r])));
  if (d.status == SP_STATUS_VALID) {
    const double low = FftScaleYLowerBound(s, d);
    const double top = FftScaleYTop(s, d);
    for (int32_t i = 0; i <= kSpYDivisions; ++i) {
      QString unit;
      const double value = low + double(kSpYDivisions - i) / kSpYDivisions * (top - low);
      out.push_back(line("Y label", FftScaleYValueText(value, s, d, unit, 0)));
    }
    for (const int32_t bar : {FftScaleFirstShownBar(s, d), FftScaleLastShownBar(s, d)}) {
      QString unit;
      out.push_back(line("X label", joined(FftScaleXValueText(bar, s, d, unit), unit)));
    }
  }
  out.push_back(line("Y title", FftScaleYAxisTitle(s, d)));
  out.push_back(line("X title", FftXAxisTitle(s, d)));
  for (const int16_t c : {int16_t{1}, int16_t{2}}) {
    const CursorReadout r = FftCursorTexts(v, s, d, c);
    out.push_back(line("cursor X", joined(r.x, r.xUnit)));
    out.push_back(line("cursor Y", joined(r.y, r.yUnit)));
    if (c == 2) {
      out.push_back(line("cursor dX", joined(r.dx, r.dxUnit)));
      out.push_back(line("cursor dY", joined(r.dy, r.dyUnit)));
    }
  }
  return out;
}

}  // namespace shown_detail

// The texts of one window of the waveform (trend included) or spectrum
// kind; nothing for another kind.
inline ShownTexts shownTextsOf(int16_t n) {
  switch (WindowKindOf(n)) {
    case kKindWaveform:
      return shown_detail::waveformShown(n);
    case kKindSpectrum:
      return shown_detail::spectrumShown(n);
    default:
      return {};
  }
}

// What a table keeps of trace t as its window shows it: the data block's
// rows from the name to the size (the extremes a table gives back as
// values, its level steps being its own), the Y title and the X at left.
// A table keeps no division count and writes the micro sign as "u", so
// neither the Y labels nor a default X title are kept as shown.
inline ShownTexts traceShownAlone(int16_t t) {
  ShownTexts out;
  const DataBlockTexts d = WavDataBlockTexts(t, false, 1, true);
  for (int r = 0; r < 8; ++r)
    out.push_back(
        shown_detail::line("data block", d.text[r] + u'|' + shown_detail::joined(d.value[r], d.unit[r])));
  out.push_back(shown_detail::line("Y title", WavScaleYTitle(t)));
  out.push_back(shown_detail::line("X at left", WavScaleXValueLabel(WavTrace(t)->xLeft, t)));
  return out;
}

}  // namespace zk::testing
