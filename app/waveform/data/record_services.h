// The services of one waveform record: initialisation, curve arrays (made,
// freed, copied deeply), the deep copy of a whole record, extremes, full
// scale, the resolutions read from their texts, and the display scaling one
// record lends another. A record owns its curve arrays and its texts, so a
// copy never shares a handle or a string with its source.
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk {

// Ready for a new waveform in `slot` of trace `traceId`: the date now, scales
// and flags cleared, 10 × 8 divisions, the 1-2-5 steps, no points; texts keep
// what the slot held. The curve arrays must have been freed before.
void WavRegInit(WvRecord& rec, int16_t traceId, int32_t slot, int16_t source);
// Frees the curves and the texts: the slot as a fresh start finds it.
void WavRegRelease(WvRecord& rec);

// Level array (and index array unless `withoutIndex`) of `count` elements;
// -1 and the curve freed when memory runs out.
int16_t WavRegAllocCurve(WvCurve& curve, int32_t count, bool withoutIndex);
// Both arrays freed; count 0, not hidden, all valid.
void WavRegFreeCurve(WvCurve& curve);
void WavRegFreeCurves(WvRecord& rec);
// Deep copy of a curve: 0 done; -1 (the target freed) when an array could not
// be made or copied.
int16_t WavRegCopyCurve(const WvCurve& from, WvCurve& to);
// Deep copy of a record into another slot: the target keeps its slot and
// trace, takes every other field and its own copies of texts and arrays. 0
// done; non-zero when a curve could not be copied, and then the target has
// no curves.
int16_t WavRegCopy(const WvRecord& from, WvRecord& to);

// fullScale from the span of the ordinary levels: 2^k - 1, at least 255.
void WavRegSetFullScale(WvRecord& rec);
// The resolution and its exponents from a number text; a text of 0 or no
// number counts as "1E0".
void WavRegSetXResolution(const QString& text, WvRecord& rec);
void WavRegSetYResolution(const QString& text, WvRecord& rec);
// `to` takes the display scaling of `from` and keeps its own points and
// levels per division.
void WavRegCopyScaling(const WvRecord& from, WvRecord& to);
// Points per division for a default X scale.
int32_t WavRegDefaultPointsPerDiv(const WvRecord& rec);

}  // namespace zk
