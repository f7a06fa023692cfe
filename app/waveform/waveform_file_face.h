// Waveform windows in curve files and curve sections: each trace one curve,
// written with its titles as shown, and a window made again from the curves
// of one window. The kind registered by the waveform's install carries it.
#pragma once

#include <cstdint>
#include <vector>

#include "waveform/document/waveform_kind.h"

namespace zk {

class WaveformFileFace : public CurveFileFace {
 public:
  int16_t curveCount(int16_t n) override;
  int32_t curveWork(int16_t n) override;
  void curveColours(int16_t n, std::vector<int32_t>& colours) override;
  int16_t curveWrite(int16_t n, ZkFile& file, CurveWriteCall& call) override;
  bool readsCurveKind(int16_t kind) override;
  int16_t curveLoad(ZkFile& file, CurveLoadCall& call, int16_t& status) override;
};

// The waveform kind with its windows in the document files.
using WaveformFilingKind = FilingKind<WaveformKind, WaveformFileFace>;

}  // namespace zk
