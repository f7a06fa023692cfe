// The program's document arrays as the table library receives them, built
// in code, with the captions the program fills in; everything allocated is
// freed with the object.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "zktable.h"
#include "zktest/curves.h"

namespace zktabletest {

inline void setText(void** slot, const std::string& text) { zkStdToBstr(slot, text); }
inline std::string textOf(const void* slot) { return zkBstrToStd(slot); }

// A fresh record as the program initialises one before an import: X unit
// "s", Y unit "V", both prefixes not set.
inline WvRecord importRecord() {
  WvRecord r;
  std::memset(&r, 0, sizeof r);
  setText(&r.xUnit, "s");
  setText(&r.yUnit, "V");
  r.xStepExp = r.yStepExp = 0x7FFF;
  return r;
}

inline void freeRecordTexts(WvRecord& r) {
  WvSmpsFree(&r);
  for (void** t : {&r.name, &r.yUnit, &r.yResText, &r.xUnit, &r.xResText})
    SysStrFree(std::exchange(*t, nullptr));
}

inline void freeTraceTexts(WvTrace& t) {
  for (void** s : {&t.title, &t.yTitle, &t.yUnitLocal, &t.xTitle, &t.xUnitLocal})
    SysStrFree(std::exchange(*s, nullptr));
}

inline void freeWindowTexts(WindowSlot& w) {
  SysStrFree(std::exchange(w.titleTemplate, nullptr));
  for (void*& line : w.description.lines) SysStrFree(std::exchange(line, nullptr));
}

// Gives curve `c` of the record these levels (and point numbers, when any).
inline void setCurve(WvRecord& r, int c, const std::vector<int32_t>& levels,
                     const std::vector<int32_t>& points = {}) {
  zk::test::setCurve(r.curves[c], levels, points);
}

inline std::vector<int32_t> levelsOf(const WvCurve& c) { return zk::test::readArray(c.levelArray, c.count); }

inline std::vector<int32_t> pointsOf(const WvCurve& c) {
  return c.indexArray != 0 ? zk::test::readArray(c.indexArray, c.count) : std::vector<int32_t>();
}

inline void setDoubles(ElemsHandle* h, const std::vector<double>& values) {
  ASSERT_EQ(GenElemsAllocDbl(h, static_cast<int32_t>(values.size()), 0), ZK_OK);
  std::memcpy(GenElemsLock(h), values.data(), values.size() * 8);
  GenElemsUnlock(h);
}

// The captions as the program fills them (padded to 13 characters).
class Captions {
 public:
  Captions() {
    const char* rows[CSV_LABEL_COUNT] = {"Title",   "ID",      "Type",         "Date",         "Time",
                                         "X Scale", "X At 0%", "X Resolution", "X Size",       "X Unit",
                                         "X Label", "Y Scale", "Y At 50%",     "Y Resolution", "Y Size",
                                         "Y Unit",  "Y Label", "Description"};
    for (int i = 0; i < CSV_LABEL_COUNT; ++i) {
      std::string caption = rows[i];
      caption.resize(13, ' ');
      setText(&labels.text[i], caption);
    }
    setText(&types.threeCurves, "MinAvgMax");
    setText(&types.twoCurves, "Envelope");
    setText(&types.oneCurve, "Waveform");
    setText(&types.spectrum, "Spectrum");
  }
  ~Captions() {
    for (void*& t : labels.text) SysStrFree(t);
    for (void* t : {types.threeCurves, types.twoCurves, types.oneCurve, types.spectrum}) SysStrFree(t);
  }
  Captions(const Captions&) = delete;
  Captions& operator=(const Captions&) = delete;

  CsvLabels labels{};
  CsvTypeNames types{};
};

// The labels the program gives CsvRdWv for one curve; with `captions`, also
// the captions the other rows of the layout must hold, as the program gives
// them.
class ImportLabels {
 public:
  explicit ImportLabels(bool captions = false) {
    setText(&labels.text[CSV_ROW_TITLE], "No Title");
    setText(&labels.text[CSV_ROW_DATE], "2001-01-05");
    setText(&labels.text[CSV_ROW_TIME], "13:37:35");
    setText(&labels.text[CSV_ROW_DESCRIPTION], "Description  ");
    if (!captions) return;
    const std::pair<int, const char*> rows[] = {{CSV_ROW_ID, "ID"},
                                                {CSV_ROW_X_SCALE, "X Scale"},
                                                {CSV_ROW_X_AT_0, "X At 0%"},
                                                {CSV_ROW_X_RESOLUTION, "X Resolution"},
                                                {CSV_ROW_X_SIZE, "X Size"},
                                                {CSV_ROW_X_UNIT, "X Unit"},
                                                {CSV_ROW_X_LABEL, "X Label"},
                                                {CSV_ROW_Y_SCALE, "Y Scale"},
                                                {CSV_ROW_Y_AT_50, "Y At 50%"},
                                                {CSV_ROW_Y_RESOLUTION, "Y Resolution"},
                                                {CSV_ROW_Y_SIZE, "Y Size"},
                                                {CSV_ROW_Y_UNIT, "Y Unit"},
                                                {CSV_ROW_Y_LABEL, "Y Label"}};
    for (const auto& [row, caption] : rows) setText(&labels.text[row], caption);
  }
  ~ImportLabels() {
    for (void*& t : labels.text) SysStrFree(t);
  }
  ImportLabels(const ImportLabels&) = delete;
  ImportLabels& operator=(const ImportLabels&) = delete;

  CsvLabels labels{};
};

// Window table, waveform views, traces, records, spectrum records.
class Documents {
 public:
  Documents()
      : windows(88), wvWindows(15), traces(100), records(20), spSettings(15), spData(15), spLabels(88) {
    for (std::size_t i = 0; i < windows.size(); ++i) windows[i].number = static_cast<int16_t>(i + 1);
  }
  ~Documents() {
    for (WindowSlot& w : windows) freeWindowTexts(w);
    for (WvTrace& t : traces) freeTraceTexts(t);
    for (WvRecord& r : records) freeRecordTexts(r);
    for (SpSettings& s : spSettings) {
      for (void** t : {&s.title, &s.yTitleTemplate, &s.yUnit, &s.xTitleTemplate, &s.freqUnit}) SysStrFree(*t);
    }
    for (SpData& d : spData) {
      freeRecordTexts(d.record);
      for (ElemsHandle* h : {&d.re, &d.im, &d.mag}) GenElemsFree(h);
    }
    for (CsvSpectrumLabels& l : spLabels) {
      for (void* t : {l.xLabel, l.magnitudeLabel, l.phaseLabel, l.phaseUnit}) SysStrFree(t);
    }
  }
  Documents(const Documents&) = delete;
  Documents& operator=(const Documents&) = delete;

  // Window `number` as waveform window of kind index `kindIndex`, its
  // traces chained in the order given.
  WindowSlot& waveformWindow(int16_t number, int16_t kindIndex, const std::vector<int16_t>& traceIds) {
    WindowSlot& w = windows[number - 1];
    w.kind = WINDOW_KIND_WAVEFORM;
    w.kindIndex = kindIndex;
    WvWindow& view = wvWindows[kindIndex - 1];
    view.firstTrace = traceIds.empty() ? 0 : traceIds.front();
    for (std::size_t i = 0; i < traceIds.size(); ++i)
      traces[traceIds[i] - 1].nextTrace = i + 1 < traceIds.size() ? traceIds[i + 1] : 0;
    return w;
  }

  WindowSlot& spectrumWindow(int16_t number, int16_t kindIndex) {
    WindowSlot& w = windows[number - 1];
    w.kind = WINDOW_KIND_SPECTRUM;
    w.kindIndex = kindIndex;
    return w;
  }

  // A spectrum of one period whose lines lie 50 apart, with the labels of
  // list entry `entry`; `points` is the bar count + 1, as the program sets it.
  SpData& spectrum(int16_t kindIndex, std::size_t entry, const std::vector<double>& re,
                   const std::vector<double>& im, int32_t points, double day) {
    setText(&spSettings[kindIndex - 1].title, "Mains");
    SpData& d = spData[kindIndex - 1];
    d.periods = 1;
    d.fundamental = 50;
    d.binSpacing = 50;
    setDoubles(&d.re, re);
    setDoubles(&d.im, im);
    d.record.date = day;
    d.record.points = points;
    d.record.yPerLevel = 0.01;
    d.record.fullScale = 255;
    setText(&d.record.xUnit, "Hz");
    setText(&d.record.yUnit, "V");
    CsvSpectrumLabels& l = spLabels[entry];
    setText(&l.xLabel, "Frequency");
    setText(&l.magnitudeLabel, "RMS");
    setText(&l.phaseLabel, "Phase");
    setText(&l.phaseUnit, "Degrees");
    return d;
  }

  void describe(int16_t number, const std::vector<std::string>& lines) {
    WindowDescription& d = windows[number - 1].description;
    d.lineCount = static_cast<int16_t>(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) setText(&d.lines[i], lines[i]);
  }

  // Writes the listed windows into a new table at `path`.
  int16_t write(const std::string& path, const std::vector<int16_t>& list, const Captions& captions,
                const char* separator, const char* decimal, int32_t* progress = nullptr) {
    uint32_t stream = 0;
    EXPECT_EQ(CsvFileCreate(&stream, path.c_str()), CSV_OK);
    int32_t unused = 0;
    const int16_t code = CsvSvCurves(stream, list.data(), static_cast<int16_t>(list.size()), windows.data(),
                                     88, spSettings.data(), 15, spData.data(), 15, wvWindows.data(), 15,
                                     traces.data(), 100, records.data(), static_cast<int32_t>(records.size()),
                                     progress != nullptr ? progress : &unused, separator, decimal,
                                     &captions.labels, spLabels.data(), &captions.types);
    // A table not written whole does not take the old file's place.
    EXPECT_EQ(CsvFileClose(&stream, ""), code == CSV_OK ? CSV_OK : CSV_ERR_WRITE);
    return code;
  }

  std::vector<WindowSlot> windows;
  std::vector<WvWindow> wvWindows;
  std::vector<WvTrace> traces;
  std::vector<WvRecord> records;
  std::vector<SpSettings> spSettings;
  std::vector<SpData> spData;
  std::vector<CsvSpectrumLabels> spLabels;  // by list entry
};

}  // namespace zktabletest

namespace zktabletest {

// One CsvRdWv into fresh records, as the program calls it; everything it
// filled is freed with the object.
class CurveRead {
 public:
  CurveRead(uint32_t stream, int16_t group, const char* separator, bool captions = false)
      : labels(captions), column(group) {
    record = importRecord();
    std::memset(&trace, 0, sizeof trace);
    std::memset(&window, 0, sizeof window);
    code = CsvRdWv(stream, &labels.labels, &column, &window, &trace, &record, &progress, separator);
  }
  ~CurveRead() {
    freeRecordTexts(record);
    freeTraceTexts(trace);
    freeWindowTexts(window);
  }
  CurveRead(const CurveRead&) = delete;
  CurveRead& operator=(const CurveRead&) = delete;

  std::vector<int32_t> levels(int c) const { return levelsOf(record.curves[c]); }
  // Nothing of the outputs changed: what a failed read must leave.
  bool untouched() const {
    return record.name == nullptr && record.points == 0 && record.xPerPoint == 0.0 &&
           record.curves[0].levelArray == 0 && trace.xTitle == nullptr && trace.xLeft == 0.0 &&
           window.description.lineCount == 0 && labels.labels.text[CSV_ROW_TYPE] == nullptr;
  }

  ImportLabels labels;
  int16_t column;
  WvRecord record;
  WvTrace trace;
  WindowSlot window;
  int32_t progress = 0;
  int16_t code = 0;
};

}  // namespace zktabletest
