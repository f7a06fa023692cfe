// Where a trace's values lie apart. A trace whose values all fit one range
// of its step (its largest within 100,000 steps of zero), as every
// waveform's the instruments send (16 bits at most), reads at one prefix.
// In a trace whose values lie farther apart, a trend through ranges, the
// values within a hundredfold of the next larger or smaller one form a
// group: they read at the prefix of the largest of them, and a group a
// hundredfold and more from the others at its own. The groups are found
// from the values alone (the written values of a record that keeps them,
// else its levels), so a trend reads alike live, restored and opened from
// any file. axis_texts applies them to every value shown.
#pragma once

#include <cstdint>
#include <vector>

#include "zksignal.h"

namespace zk {

// Whether values whose largest magnitude is `largest` and finest step
// `step` fit one range.
bool WavValuesFitOneRange(double largest, double step);

struct WavValueGroup {
  double lowest = 0;   // the smallest magnitude in the group
  double largest = 0;  // the largest
  int16_t finest = 0;  // the last digit of its finest value
};

// The groups of the record's values, from the smallest up; empty when they
// all read at one prefix (or the record holds no value).
std::vector<WavValueGroup> WavValueGroups(const WvRecord& rec);
// The group a value belongs to: that whose magnitudes hold it, else the one
// below it where the value lies within a hundredfold of its largest, else
// the one above; a zero the smallest. Null when there are none.
const WavValueGroup* WavGroupOf(const std::vector<WavValueGroup>& groups, double value);

}  // namespace zk
