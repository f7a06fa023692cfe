/*
 * Decides from the model, source number and flags which read comes next; the functions keep no
 * state, and the caller does the reading.
 */
#include "waveform/commands/read_followers.h"

#include "link/identity/identity.h"

namespace zk {
namespace {

constexpr int16_t kInputA = 0;
constexpr int16_t kInputB = 1;
constexpr int16_t kAdditionalTraceBit = 4;
constexpr int16_t kReferenceTraceBit = 8;

}  // namespace

bool WavModelNamesTraceSources(InstrumentModel model) { return IsP5xOrR3x(model); }

// Bit 4 is tested first, so it wins when both are set: input B (1) with flags 12 gives 5, with
// flags 8 alone 7.
int16_t WavFlaggedFollower(InstrumentModel model, int16_t source, int16_t flags) {
  if (!InstrIsNewGeneration(model) || (source != kInputA && source != kInputB)) return -1;
  if ((flags & kAdditionalTraceBit) != 0) return static_cast<int16_t>(source + 4);
  if ((flags & kReferenceTraceBit) != 0) return static_cast<int16_t>(source + 6);
  return -1;
}

bool WavAsksForExtraTrace(InstrumentModel model, int16_t source, int16_t flags) {
  return WavModelNamesTraceSources(model) && source == kInputA &&
         (flags & (kAdditionalTraceBit | kReferenceTraceBit)) == 0;
}

}  // namespace zk
