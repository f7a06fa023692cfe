// Which writes of a curve's levels a cache of what they show must see: a
// number per curve, moved on by every write or clear of the levels it
// already holds (a curve written anew in place, filled by a reader or a
// decode, shifted, divided, cut back, freed, copied over) and, for a
// record's first curve, of the written values of its points. Levels
// appended past the curve's count move it not: a cache that folded the
// levels before them folds in the new ones alone, as a trend grows. The
// numbers come from one count for all curves, so a curve freed and another
// made at its place never takes a number seen before.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {

uint64_t WavLevelsGeneration(const WvCurve& curve);
// The curve's levels (or its record's written values) changed where they
// stood.
void WavLevelsRewritten(const WvCurve& curve);
// Every curve of the record.
void WavLevelsRewritten(const WvRecord& rec);

}  // namespace zk
