// The writers and readers of the two curve kinds; the exports wrap them.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk::curve {

struct SpectrumRecords {
  WindowSlot* window;
  SpView* view;
  SpSettings* settings;
  SpData* data;
};

struct WaveformRecords {
  WindowSlot* window;
  WvWindow* view;
  WvTrace* trace;
  WvRecord* table;
  int32_t tableSize;
};

struct WriterCall {
  int32_t position;
  int32_t curveTotal;
  int32_t windowPosition;
  int32_t windowCount;
  const int32_t* colours;
  int32_t colourCount;
  int16_t windowState;
  int32_t* progress;
};

int16_t writeSpectrum(ZkFile* file, const WriterCall& call, const WindowSlot& window, const SpView& view,
                      const SpSettings& settings, const SpData& data, int16_t sourceTrace);
int16_t readSpectrum(ZkFile* file, int32_t position, const SpectrumRecords& records, int32_t* progress,
                     int16_t* sourceTrace);

struct WaveformExtras {
  int16_t active;
  int16_t linkKey;
  int16_t registerId;
};

int16_t writeWaveform(ZkFile* file, const WriterCall& call, const WindowSlot& window, const WvWindow& view,
                      const WvTrace& trace, const WvRecord* table, int32_t tableSize,
                      const WaveformExtras& extras);
// `extras` is updated only on success, and only with what the file holds.
int16_t readWaveform(ZkFile* file, int32_t position, const WaveformRecords& records, int32_t firstSlot,
                     int32_t* progress, WaveformExtras& extras);

}  // namespace zk::curve
