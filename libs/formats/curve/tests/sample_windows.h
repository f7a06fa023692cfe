// The windows the curve file tests save: a waveform window of three traces
// (records of one, two and three curves, an index table, special levels, a
// derived average, an empty record, long titles, cursors, zoom entries,
// description lines) and a spectrum window, with the colour list the
// program would build for them.
#pragma once

#include <string>
#include <vector>

#include "curve_support.h"

namespace curvetest {

// Builds the windows the tests save and writes them to a curve file. The make functions expect an
// empty window and fill it with texts and records that it then owns, trace i using the table slots
// from i * 100 on. saveWindows derives the common colour list from both windows, creates the file,
// writes the three traces and then the spectrum, and closes it. The values are chosen to differ
// between neighbouring fields, so that a mix-up shows when they are read back.
constexpr int kTraces = 3;

// Owns its texts and record arrays and frees them in the destructor. Copying is deleted because
// two copies would free the same memory.
struct WaveformWindow {
  WindowSlot slot{};
  WvWindow view{};
  WvTrace traces[kTraces]{};
  std::vector<WvRecord> table = std::vector<WvRecord>(kTableSize);

  WaveformWindow() = default;
  WaveformWindow(const WaveformWindow&) = delete;
  WaveformWindow& operator=(const WaveformWindow&) = delete;
  ~WaveformWindow() {
    freeTexts(slot);
    freeTexts(view);
    for (WvTrace& t : traces) freeTexts(t);
    for (WvRecord& r : table) freeRecord(r);
  }
};

// Allocates the title and lines as texts of the slot, which freeTexts later releases. The slot
// should hold no texts yet, as they would be overwritten unfreed, and the lines must fit into
// description.lines.
inline void describe(WindowSlot& s, const std::string& title, const std::vector<std::string>& lines) {
  s.titleTemplate = text(title);
  s.description.shown = -1;
  s.description.lineCount = static_cast<int16_t>(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) s.description.lines[i] = text(lines[i]);
  s.dataBlockShown = -1;
  s.cursorsShown = -1;
}

// Levels of three curves that agree on their special levels, so that the
// reader's merge leaves them as they are.
inline std::vector<int32_t> levels(int32_t n, int32_t base) {
  std::vector<int32_t> v = ramp(n, base, 3);
  // The special levels sit at indexes 3 to 5 whatever the base, so six points are the least that
  // can hold them; shorter arrays stay plain ramps.
  if (n > 5) {
    v[3] = WV_LEVEL_OVERLOAD;
    v[4] = WV_LEVEL_NOT_MEASURED;
    v[5] = WV_LEVEL_UNDERLOAD;
  }
  return v;
}

inline void makeWaveformWindow(WaveformWindow& w, int32_t points = 16) {
  w.slot.number = 1;
  w.slot.kind = WINDOW_KIND_WAVEFORM;
  w.slot.kindIndex = 1;
  describe(w.slot, "Scope %s",
           {"First line", "", "The third line is the longest of the three and says a little more"});
  w.slot.geometry = {12, 34, 640, 480, 600, 320, 580, 300};

  WvWindow& v = w.view;
  v.windowNo = 1;
  // Agrees with saveWindows, which passes the active flag -1 for trace 2 only.
  v.activeTrace = 2;
  v.firstTrace = 1;
  v.colBg = 0xFFFFFF;
  v.colText = 0x000000;
  v.colGrid = 0x808080;
  v.fonts[0] = {text("Arial"), 8.0f};
  v.showXGrid = -1;
  v.showYGrid = 0;
  v.showXTics = -1;
  v.showYTics = 0;
  v.allYScales = -1;
  v.singleCurve = 0;
  v.cursors[0].x = 0.5;
  v.cursors[0].colour = 0x0000FF;
  v.cursors[0].level[0] = 42;
  v.cursors[1].x = -1e20;
  v.cursors[1].colour = 0x00FF00;
  v.cursors[1].level[0] = -7;

  // The lengths lie around twelve characters: 7, exactly 12, and far more, so both short and long
  // titles are stored.
  const char* titles[kTraces] = {"Input A", "Exactly12chr", "A title that runs well past twelve characters"};
  const char* yTitles[kTraces] = {"Voltage (%s)", "U", "A Y axis title of more than twelve"};
  // The first two traces have opposite modes, Y 2 with X 0 and then Y 0 with X 2, so that swapping
  // the axes would be noticed.
  const int16_t yModes[kTraces] = {2, 0, 1};
  const int16_t xModes[kTraces] = {0, 2, 1};
  const int32_t colours[kTraces] = {0xFF0000, 0x00FF00, 0x0000C0};
  const double yPerDiv[kTraces] = {0.5, 1.0, 0.25};
  const double yCentre[kTraces] = {2.0, -1.0, 0.0};
  // The run lengths must match the records filled below: slots 0 to 2, slot 100, and slots 200 and
  // 201.
  const int16_t runs[kTraces] = {3, 1, 2};
  // Offsets within each run, not slots: trace 3 shows 200 + 1 = 201, the record without any curve.
  const int16_t shown[kTraces] = {1, 0, 1};
  for (int i = 0; i < kTraces; ++i) {
    WvTrace& t = w.traces[i];
    t.windowNo = 1;
    t.traceId = static_cast<int16_t>(i + 1);
    // Links go by trace id, which counts from 1: trace 1 leads to 2, 2 to 3, and 3 ends the chain
    // with 0.
    t.nextTrace = static_cast<int16_t>(i + 1 < kTraces ? i + 2 : 0);
    t.firstSlot = static_cast<int16_t>(i * 100);
    t.runCount = runs[i];
    t.shownSlot = static_cast<int16_t>(i * 100 + shown[i]);
    t.title = text(titles[i]);
    t.yTitle = text(yTitles[i]);
    t.xTitle = text("Time (%s)");
    t.yTitleMode = yModes[i];
    t.xTitleMode = xModes[i];
    t.vertYLabel = static_cast<int16_t>(i == 1 ? 0 : -1);
    t.yPerDiv = yPerDiv[i];
    t.yCentre = yCentre[i];
    t.xPerDiv = 0.25;
    t.xLeft = -1.5;
    t.allPoints = -1;
    t.colour = colours[i];
    // Zoom entries are given although they are not expected in the file: after reading, the trace
    // must still have the depth of 1 it was prepared with.
    t.zoomDepth = 2;
    t.zoomStack[0] = {-2.0, 0.5, 1.0, 0.25, 0};
    t.zoomStack[1] = {-1.0, 0.125, 1.5, 0.125, -1};
  }

  std::vector<WvRecord>& r = w.table;
  fillRecord(r[0], 0, 1, {{levels(points, 0), ramp(points, 0, 2)}}, "one indexed curve");
  fillRecord(r[1], 1, 1, {{levels(points, 10)}, {levels(points, -10)}}, "two curves");
  fillRecord(r[2], 2, 1, {{levels(points, 1)}, {levels(points, 2)}, {levels(points, 3)}}, "three curves");
  r[2].displayClass = 16;
  // An envelope with its derived average: only the two bounds are stored.
  fillRecord(r[100], 100, 2, {{levels(points, -5)}, {levels(points, 5)}, {levels(points, 0), {}, 1}},
             "envelope");
  r[100].sourceKind = 260;
  fillRecord(r[200], 200, 3, {{levels(points, 100)}}, "");
  // The comma expression frees the unit the record already has before the new text takes its
  // place, so the old one is not leaked.
  r[200].yUnit = (SysStrFree(r[200].yUnit), text("dgC"));
  // A record with no curves still counts in its trace's run.
  fillRecord(r[201], 201, 3, {}, "nothing fetched");
}

// Bars of a spectrum whose source record has two curves.
inline void makeSpectrumWindow(SpectrumWindow& s, int32_t points = 32) {
  s.slot.number = 2;
  s.slot.kind = WINDOW_KIND_SPECTRUM;
  s.slot.kindIndex = 1;
  describe(s.slot, "Spectrum %s", {"Harmonics of input A"});
  s.slot.cursorsShown = 0;
  s.slot.geometry = {100, 50, 400, 300, 380, 200, 0, 0};

  s.view.colBg = 0x101010;
  s.view.colText = 0xFFFFFF;
  s.view.colGrid = 0x808080;
  s.view.showXGrid = -1;
  s.view.showYGrid = 0;
  // The first cursor has bar -1 and the second a real bar, 5, so both cases are written.
  s.view.cursor[0] = {0, 0, -1, 0, 0, 0x00FFFF};
  s.view.cursor[1] = {0, 0, 5, 120, 40, 0xFF00FF};

  SpSettings& t = s.settings;
  t.title = text("Spectrum of the input A signal");
  t.sourceTrace = 1;
  t.yTitleTemplate = text("Amplitude (%s)");
  t.yTitleMode = 2;
  t.vertYLabel = -1;
  t.yScale = SP_Y_SCALE_DB;
  // The four maxima all differ, so a value read into the wrong one is caught.
  t.yMaxAmpl = 10;
  t.yMaxRms = 7.5;
  t.yMaxDb = -3;
  t.yMaxPerc = 50;
  t.xTitleTemplate = text("Frequency (%s)");
  t.xTitleMode = 0;
  t.xScale = SP_X_SCALE_FREQUENCY;
  t.firstBar = 2;
  t.lastBar = 40;
  t.firstFreq = 100;
  t.lastFreq = 2500;
  t.userFundamental = 50;
  t.barType = 1;
  t.barColour = 0x00C000;

  fillRecord(s.data.record, 7, 1, {{levels(points, 20)}, {levels(points, -20)}}, "source copy");
}

// The program's colour list: per window its background, grid and text
// colours, then trace or bar colours, each colour once.
inline std::vector<int32_t> colourList(const WaveformWindow& w, const SpectrumWindow& s) {
  // Order counts, as a colour keeps the place where it first appears. For the sample windows ten
  // colours are offered and eight remain: the spectrum's grid 0x808080 and text 0xFFFFFF are
  // already there from the waveform window.
  std::vector<int32_t> list;
  auto add = [&](int32_t c) {
    for (int32_t k : list)
      if (k == c) return;
    list.push_back(c);
  };
  add(w.view.colBg);
  add(w.view.colGrid);
  add(w.view.colText);
  for (const WvTrace& t : w.traces) add(t.colour);
  add(s.view.colBg);
  add(s.view.colGrid);
  add(s.view.colText);
  add(s.settings.barColour);
  return list;
}

// Writes the waveform window as curves 0 to 2 (trace 2 active) and the
// spectrum as curve 3 through `file` (path empty: the current section).
inline int64_t fileEnd(ZkFile& file) {
  // Origin 2 means the end of the file, and the position stays there after the call.
  ZkSeek(&file, 0, 2);
  return ZkTell(&file);
}

inline int16_t saveWindows(ZkFile& file, const char* path, const WaveformWindow& w, const SpectrumWindow& s,
                           int32_t* progress, std::vector<int64_t>* curveEnds = nullptr) {
  const std::vector<int32_t> colours = colourList(w, s);
  const auto n = static_cast<int32_t>(colours.size());
  // If the file cannot be created, nothing has been written and the function returns without
  // closing.
  if (const int16_t r = CurFileCreate(&file, path)) return r;
  int16_t result = 0;
  for (int i = 0; i < kTraces && result == 0; ++i) {
    const WvTrace& t = w.traces[i];
    // The active flag, the key 77 and the register id vary by trace or differ from the readers'
    // starting values, so that the round trip can check them.
    result =
        CurWrWv(&file, static_cast<int16_t>(i), 4, 0, 2, &w.slot, &w.view, &t, w.table.data(), kTableSize,
                colours.data(), n, 0, progress, static_cast<int16_t>(t.traceId == 2 ? -1 : 0), 77,
                static_cast<int16_t>(t.traceId == 1 ? 1 : 0));
    // An end is recorded after each attempted write, so after a failure the last entry belongs to
    // the curve that failed.
    if (curveEnds) curveEnds->push_back(fileEnd(file));
  }
  if (result == 0) {
    result = CurWrSp(&file, 3, 4, 1, 2, &s.slot, &s.view, &s.settings, &s.data, colours.data(), n, 1,
                     progress, s.settings.sourceTrace);
    if (curveEnds) curveEnds->push_back(fileEnd(file));
  }
  // The file is closed even when a write failed. The write's error is then returned in preference
  // to the result of closing.
  const int16_t closed = CurFileClose(&file, path);
  return result != 0 ? result : closed;
}

}  // namespace curvetest
