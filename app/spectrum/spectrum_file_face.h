// Spectrum windows in curve files and curve sections: each window one
// curve with its copy of the source waveform, its view and its settings,
// computed again when read; the source trace found again through the
// container's register ids. The kind registered by the spectrum's install
// carries it.
#pragma once

#include <cstdint>
#include <vector>

#include "spectrum/kind/spectrum_kind.h"

namespace zk::spectrum {

class SpectrumFileFace : public CurveFileFace {
 public:
  int16_t curveCount(int16_t n) override;
  int32_t curveWork(int16_t n) override;
  void curveColours(int16_t n, std::vector<int32_t>& colours) override;
  int16_t curveWrite(int16_t n, ZkFile& file, CurveWriteCall& call) override;
  bool readsCurveKind(int16_t kind) override;
  int16_t curveLoad(ZkFile& file, CurveLoadCall& call, int16_t& status) override;
  int16_t curveSourceTrace(int16_t n) override;
  void curveSourceSet(int16_t n, int16_t traceId) override;
};

// The spectrum kind with its windows in the document files.
using SpectrumFilingKind = FilingKind<SpectrumKind, SpectrumFileFace>;

}  // namespace zk::spectrum
