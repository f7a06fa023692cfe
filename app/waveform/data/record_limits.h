// The scale limits that one record sets by itself: the smallest X and Y per
// division (one point or one level per division, at the grain of the
// record's resolution), the largest Y per division (the whole level range on
// the screen) and the X per division at which all points show.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {

// 10^(X resolution exponent): the grain of X values.
double WavRecXGrain(const WvRecord& rec);
// 10^(Y resolution exponent), twice that with an odd Y division count.
double WavRecYGrain(const WvRecord& rec);
// 10^(Y resolution exponent): the grain of Y values.
double WavRecYValueGrain(const WvRecord& rec);

double WavRecSmallestXPerDiv(const WvRecord& rec);
double WavRecSmallestYPerDiv(const WvRecord& rec);
// The larger of v and the smallest Y per division, at the Y grain
// (WavScaleRoundYPerDiv).
double WavScaleRoundYPerDiv(const WvRecord& rec, double v);
double WavRecLargestYPerDiv(const WvRecord& rec);
// The X per division that shows every point of the record.
double WavRecAllPointsXPerDiv(const WvRecord& rec);
// The record's Y divisions as the drawing uses them (at least 1).
int16_t WavRecYDivs(const WvRecord& rec);
int16_t WavRecXDivs(const WvRecord& rec);

}  // namespace zk
