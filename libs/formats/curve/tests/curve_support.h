// Records for the curve file tests: builders of windows, traces and records
// with texts and arrays, deep comparison of what a curve file keeps, and
// snapshots that prove a failed read left the caller's records alone.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "zkbase.h"
#include "zksignal.h"
#include "zktest/curves.h"
#include "zktrace.h"

namespace curvetest {

// The length is passed along, so the text is not measured by a terminating zero. Whoever stores
// the result has to free it, as the freeing helpers below do.
inline void* text(const std::string& s) {
  return CtoBstrLen(s.data(), nullptr, static_cast<int32_t>(s.size()), 0);
}
inline std::string str(const void* s) { return zkBstrToStd(s); }

inline ElemsHandle array(const std::vector<int32_t>& values) {
  ElemsHandle h = 0;
  zk::test::fillArray(&h, values);
  return h;
}

// The first `count` elements of an array; none for no array.
inline std::vector<int32_t> values(ElemsHandle h, int32_t count) {
  // Returning early for a missing array lets callers compare absent and present arrays alike.
  if (h == 0 || count <= 0) return {};
  // Elements take four bytes each. The expectation records a failure for an array that is too
  // small, but does not stop the read that follows.
  EXPECT_GE(MemSize(h), static_cast<uint32_t>(count) * 4);
  return zk::test::readArray(h, count);
}

// ramp(4, 10, 5) gives 10, 15, 20, 25. The length must not be negative, since it is converted to
// an unsigned size.
inline std::vector<int32_t> ramp(int32_t n, int32_t from, int32_t step) {
  std::vector<int32_t> v(static_cast<std::size_t>(n));
  for (int32_t i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = from + i * step;
  return v;
}

constexpr int32_t kTableSize = 400;  // four traces' blocks of 100

// --- freeing ---------------------------------------------------------------

inline void freeRecord(WvRecord& r) {
  // Frees the arrays, then the texts. Setting each pointer to null keeps a later comparison or
  // second call from using a freed text. The record must have been zeroed or filled before, or
  // stray pointers would be freed.
  WvSmpsFree(&r);
  for (void** t : {&r.name, &r.yUnit, &r.yResText, &r.xUnit, &r.xResText}) {
    SysStrFree(*t);
    *t = nullptr;
  }
}
inline void freeTexts(WindowSlot& w) {
  SysStrFree(w.titleTemplate);
  w.titleTemplate = nullptr;
  // A reference to the pointer, so that the null lands in the record and not in a copy.
  for (void*& line : w.description.lines) {
    SysStrFree(line);
    line = nullptr;
  }
}
inline void freeTexts(WvTrace& t) {
  for (void** s : {&t.title, &t.yTitle, &t.yUnitLocal, &t.xTitle, &t.xUnitLocal}) {
    SysStrFree(*s);
    *s = nullptr;
  }
}
inline void freeTexts(WvWindow& w) {
  for (WvFont& f : w.fonts) {
    SysStrFree(f.name);
    f.name = nullptr;
  }
}
inline void freeTexts(SpSettings& s) {
  for (void** t : {&s.title, &s.yTitleTemplate, &s.yUnit, &s.xTitleTemplate, &s.freqUnit}) {
    SysStrFree(*t);
    *t = nullptr;
  }
}
inline void freeTexts(SpView& v) {
  for (WvFont* f : {&v.titleFont, &v.blockFont, &v.yLabelFont, &v.xLabelFont}) {
    SysStrFree(f->name);
    f->name = nullptr;
  }
}

// --- builders --------------------------------------------------------------

struct Curve {
  Curve(std::vector<int32_t> l, std::vector<int32_t> i = {}, int16_t h = 0)
      : levels(std::move(l)), index(std::move(i)), hidden(h) {}
  std::vector<int32_t> levels;
  std::vector<int32_t> index;  // empty: equidistant
  int16_t hidden;
};

// Gives the fields varied values, so that one lost or swapped on the way through a file shows up
// in a comparison.
inline void fillRecord(WvRecord& r, int16_t slot, int16_t traceId, const std::vector<Curve>& curves,
                       const std::string& name) {
  // Clears without freeing: a record that still holds texts or arrays would leak them, so free it
  // first.
  std::memset(&r, 0, sizeof r);
  r.slot = slot;
  r.traceId = traceId;
  r.sourceKind = 5;
  r.name = text(name);
  r.sourceNo = CUR_SOURCE_FROM_FILE;
  r.date = CDTTD(19, 11, 2001, 13, 37, 35);
  r.displayClass = 8;
  r.yUnit = text("V");
  r.fullScale = 255;
  // The scalings are sums of powers of two, so they survive the conversion to view ends and back
  // exactly. Centre 2.0 with 0.5 per division becomes 0 and 4, then 2.0 and 0.5 again, and plain
  // equality can be used.
  r.yOffset = -1.5;
  r.yResText = text("125E-3");
  r.yPerLevel = 0.125;
  r.yStepExp = -3;
  r.yPerDiv = 0.5;
  r.yCentre = 2.0;
  r.yDivs = 8;
  r.yStepKind = 1;
  r.xUnit = text("s");
  r.points = 0;
  r.xStart = -0.25;
  r.xPerPoint = 0.0625;
  r.xStepExp = -2;
  r.xPerDiv = 0.25;
  r.xLeft = -1.5;
  r.xDivs = 10;
  r.xStepKind = 3;
  for (std::size_t c = 0; c < curves.size(); ++c) {
    zk::test::setCurve(r.curves[c], curves[c].levels, curves[c].index);
    r.curves[c].hidden = curves[c].hidden;
  }
}

// A spectrum window's records with every stored field set.
struct SpectrumWindow {
  WindowSlot slot{};
  SpView view{};
  SpSettings settings{};
  SpData data{};

  SpectrumWindow() = default;
  SpectrumWindow(const SpectrumWindow&) = delete;
  SpectrumWindow& operator=(const SpectrumWindow&) = delete;
  ~SpectrumWindow() {
    freeTexts(slot);
    freeTexts(view);
    freeTexts(settings);
    freeRecord(data.record);
  }
};

// --- what a curve file keeps --------------------------------------------

inline void expectSameCurves(const WvRecord& expected, const WvRecord& actual, int stored) {
  for (int c = 0; c < 3; ++c) {
    SCOPED_TRACE("curve " + std::to_string(c));
    const WvCurve& e = expected.curves[c];
    const WvCurve& a = actual.curves[c];
    if (c >= stored) {
      EXPECT_EQ(a.levelArray, 0u);
      EXPECT_EQ(a.count, 0);
      continue;
    }
    EXPECT_EQ(a.count, e.count);
    // The hidden mark is not stored, so it must read back as 0 whatever the builder set.
    EXPECT_EQ(a.hidden, 0);
    EXPECT_EQ(values(a.levelArray, a.count), values(e.levelArray, e.count));
    // Only curve 0 can bring back an index array, since the file keeps one for the X axis; the
    // others must have none.
    EXPECT_EQ(a.indexArray != 0, c == 0 && e.indexArray != 0);
    if (c == 0) {
      EXPECT_EQ(values(a.indexArray, a.count), values(e.indexArray, e.count));
    }
  }
}

// The record fields both curve kinds store. The Y scaling lives in the Y
// dimensions: a record without curves has none.
inline void expectSameStoredRecord(const WvRecord& e, const WvRecord& a, int stored) {
  EXPECT_EQ(str(a.name), str(e.name));
  EXPECT_EQ(a.sourceKind, e.sourceKind);
  EXPECT_EQ(a.date, e.date);
  if (stored > 0) {
    EXPECT_EQ(str(a.yUnit), str(e.yUnit));
    EXPECT_EQ(a.fullScale, e.fullScale);
    EXPECT_EQ(a.yOffset, e.yOffset);
    EXPECT_EQ(a.yPerLevel, e.yPerLevel);
    EXPECT_EQ(a.yStepExp, e.yStepExp);
    EXPECT_EQ(a.yDivs, e.yDivs);
    EXPECT_EQ(a.yStepKind, e.yStepKind);
  }
  EXPECT_EQ(str(a.xUnit), str(e.xUnit));
  EXPECT_EQ(a.xStart, e.xStart);
  EXPECT_EQ(a.xPerPoint, e.xPerPoint);
  EXPECT_EQ(a.xStepExp, e.xStepExp);
  EXPECT_EQ(a.xDivs, e.xDivs);
  EXPECT_EQ(a.xStepKind, e.xStepKind);
  expectSameCurves(e, a, stored);
}

// Every field of a waveform record that the file keeps, as the waveform
// reader gives it back.
inline void expectSameWaveformRecord(const WvRecord& e, const WvRecord& a, int stored) {
  expectSameStoredRecord(e, a, stored);
  EXPECT_EQ(a.slot, e.slot);
  EXPECT_EQ(a.traceId, e.traceId);
  EXPECT_EQ(a.sourceNo, CUR_SOURCE_FROM_FILE);
  // Only these three bits have a flag in the file, so others in the expected class are masked out.
  EXPECT_EQ(a.displayClass, e.displayClass & (4 | 8 | 16));
  EXPECT_EQ(a.blockModeFlag, 0);
  EXPECT_EQ(a.points, 0);
  // The Y view is stored in the Y dimensions, so it can be compared only if there is a curve. The
  // X view is stored even without one.
  if (stored > 0) {
    EXPECT_EQ(a.yPerDiv, e.yPerDiv);
    EXPECT_EQ(a.yCentre, e.yCentre);
  }
  EXPECT_EQ(a.xPerDiv, e.xPerDiv);
  EXPECT_EQ(a.xLeft, e.xLeft);
}

// Lines past the expected count are not looked at. The switches are compared as on or off, so
// different nonzero values count as equal.
inline void expectSameDescription(const WindowSlot& e, const WindowSlot& a) {
  EXPECT_EQ(a.description.lineCount, e.description.lineCount);
  for (int i = 0; i < e.description.lineCount; ++i) {
    EXPECT_EQ(str(a.description.lines[i]), str(e.description.lines[i])) << "line " << i;
  }
  EXPECT_EQ(a.description.shown != 0, e.description.shown != 0);
  EXPECT_EQ(a.dataBlockShown != 0, e.dataBlockShown != 0);
  EXPECT_EQ(a.cursorsShown != 0, e.cursorsShown != 0);
  EXPECT_EQ(str(a.titleTemplate), str(e.titleTemplate));
}

// --- snapshots -------------------------------------------------------------

// The bytes of a record and the contents of every text and array it holds:
// equal snapshots mean nothing was replaced, freed or changed.
class Snapshot {
 public:
  template <class R>
  void add(const R& record, std::vector<const void*> texts,
           std::vector<std::pair<ElemsHandle, int32_t>> arrays = {}) {
    const auto* p = reinterpret_cast<const unsigned char*>(&record);
    // The bytes show a replaced pointer or changed field; the texts and arrays copied below show a
    // change made in place, which leaves the pointer alone.
    bytes_.insert(bytes_.end(), p, p + sizeof record);
    for (const void* t : texts) strings_.push_back(str(t));
    for (auto [h, n] : arrays) arrays_.push_back(values(h, n));
  }
  bool operator==(const Snapshot& o) const {
    return bytes_ == o.bytes_ && strings_ == o.strings_ && arrays_ == o.arrays_;
  }

 private:
  std::vector<unsigned char> bytes_;
  std::vector<std::string> strings_;
  std::vector<std::vector<int32_t>> arrays_;
};

// Takes all curves of the record, used or not. A missing array adds an empty list, so one that
// appears later with elements is noticed.
inline void addRecord(Snapshot& s, const WvRecord& r) {
  std::vector<std::pair<ElemsHandle, int32_t>> arrays;
  for (const WvCurve& c : r.curves) {
    arrays.emplace_back(c.levelArray, c.count);
    arrays.emplace_back(c.indexArray, c.count);
  }
  s.add(r, {r.name, r.yUnit, r.xUnit, r.yResText, r.xResText}, arrays);
}
// Takes each description line, including those past the line count, so a stray change there is
// noticed too.
inline void addSlot(Snapshot& s, const WindowSlot& w) {
  std::vector<const void*> texts{w.titleTemplate};
  for (const void* line : w.description.lines) texts.push_back(line);
  s.add(w, texts);
}
inline void addTrace(Snapshot& s, const WvTrace& t) {
  s.add(t, {t.title, t.yTitle, t.xTitle, t.yUnitLocal, t.xUnitLocal});
}

}  // namespace curvetest
