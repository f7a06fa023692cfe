// Reading the sample windows back into fresh records, the way the program
// loads a curve file: a new window, a new trace per curve, the record table.
#pragma once

#include "sample_windows.h"

namespace curvetest {

struct ReadBack {
  WindowSlot slot{};
  WvWindow view{};
  WvTrace traces[kTraces]{};
  std::vector<WvRecord> table = std::vector<WvRecord>(kTableSize);
  int16_t active[kTraces] = {5, 5, 5};
  int16_t linkKey[kTraces] = {5, 5, 5};
  int16_t registerId[kTraces] = {5, 5, 5};
  SpectrumWindow spectrum;
  int16_t sourceTrace = 5;

  ReadBack() {
    for (int i = 0; i < kTraces; ++i) {
      traces[i].traceId = static_cast<int16_t>(i + 1);
      traces[i].windowNo = 1;
      traces[i].shownSlot = traces[i].firstSlot = -1;
      traces[i].zoomDepth = 1;
      traces[i].zoomStack[0] = {9, 9, 9, 9, 9};
    }
  }
  ReadBack(const ReadBack&) = delete;
  ReadBack& operator=(const ReadBack&) = delete;
  ~ReadBack() {
    freeTexts(slot);
    freeTexts(view);
    for (WvTrace& t : traces) freeTexts(t);
    for (WvRecord& r : table) freeRecord(r);
  }

  int16_t readTrace(ZkFile& file, int i, int32_t* progress) {
    return CurRdWv(&file, static_cast<int16_t>(i), &slot, &view, &traces[i], table.data(), kTableSize,
                   static_cast<int16_t>(i * 100), progress, &active[i], &linkKey[i], &registerId[i]);
  }
  int16_t readSpectrum(ZkFile& file, int32_t* progress) {
    return CurRdSp(&file, 3, &spectrum.slot, &spectrum.view, &spectrum.settings, &spectrum.data, progress,
                   &sourceTrace);
  }
  // Every curve of the sample file; the first failure.
  int16_t readAll(ZkFile& file, int32_t* progress) {
    for (int i = 0; i < kTraces; ++i) {
      if (const int16_t r = readTrace(file, i, progress)) return r;
    }
    return readSpectrum(file, progress);
  }
};

}  // namespace curvetest
