// The exports of zkspectrum that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zkspectrum.h"

#define ZKSPECTRUM_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zkspectrumFile, fn)

namespace libzkspectrum {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zkspectrumFile, "VbLoad"};
// The spectrum calculation's kernels
ZKSPECTRUM_BIND(FftCalc)
ZKSPECTRUM_BIND(FftCalcMag)
ZKSPECTRUM_BIND(FftCalcKfactor)
ZKSPECTRUM_BIND(FftCalcMaxRMS)
ZKSPECTRUM_BIND(FftCalcRMS)
ZKSPECTRUM_BIND(FftResample)
ZKSPECTRUM_BIND(FftCalcFundFreq)
}  // namespace libzkspectrum
