// The exports of zksignal that the program calls, bound on first call.
#pragma once

#include "services/core/binding/libraries.h"
#include "zksignal.h"

#define ZKSIGNAL_BIND(fn) ZK_BIND_EXPORT(::zk::binding::zksignalFile, fn)

namespace libzksignal {
inline ::zk::binding::BoundExport<void (*)()> VbLoad{::zk::binding::zksignalFile, "VbLoad"};
// Waveform replies of the instrument link
ZKSIGNAL_BIND(WvExtractRegData)
ZKSIGNAL_BIND(WvSmpsFree)
// Waveform documents: curve counts, extremes, conversions, drawing, upload
ZKSIGNAL_BIND(WvCurves)
ZKSIGNAL_BIND(WvCurvesToDisp)
ZKSIGNAL_BIND(WvLvlMinMax)
ZKSIGNAL_BIND(WvCvLvlMinMax)
ZKSIGNAL_BIND(WvCvsAverage)
ZKSIGNAL_BIND(WvLvlValid)
ZKSIGNAL_BIND(WvLvlYval)
ZKSIGNAL_BIND(WvYvalLvl)
ZKSIGNAL_BIND(WvPntXval)
ZKSIGNAL_BIND(WvXvalPnt)
ZKSIGNAL_BIND(WvXvalSmp)
ZKSIGNAL_BIND(WvXvalLvl)
ZKSIGNAL_BIND(WvSmpXcoor)
ZKSIGNAL_BIND(WvSmpYcoor)
ZKSIGNAL_BIND(WvXvalXcoor)
ZKSIGNAL_BIND(WvXcoorXval)
ZKSIGNAL_BIND(WvLvlYcoor)
ZKSIGNAL_BIND(WvYcoorYval)
ZKSIGNAL_BIND(WvDistance)
ZKSIGNAL_BIND(WvCvsDraw)
ZKSIGNAL_BIND(WvCreateWv)
// Trend levels of the meter readings: shifted and divided as a trace adapts
ZKSIGNAL_BIND(WvLvlsAdd)
ZKSIGNAL_BIND(WvLvlsDiv)
}  // namespace libzksignal
