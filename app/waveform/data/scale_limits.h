// The scale limits of a window and the view geometry of its traces. The X
// axis is shared: the window's X per division lies between the smallest its
// records allow (one point per division) and the one that shows all points;
// its X at left stays inside the X its records span. Each trace's Y per
// division lies between its record's smallest and largest, and all traces
// share how far (in divisions) their Y view may scroll.
#pragma once

#include <cstdint>

#include "zksignal.h"

namespace zk {

// The smallest X resolution and X coarse exponent over the traces that show
// a record (0 without one).
int16_t WavWindowXStepExp(int16_t w);
int16_t WavWindowXLeadExp(int16_t w);
// 0 for a window without records.
double WavWindowSmallestXPerDiv(int16_t w);
// The larger of v and the window's smallest, at the window's X grain.
double WavWindowRoundXPerDiv(int16_t w, double v);
// The largest X per division that may be set: all points shown.
double WavWindowAllPointsXPerDiv(int16_t w);
// The largest X at left of one trace.
double WavScaleMaxXLeft(int16_t t);
struct ScaleRange {
  double low = 0;
  double high = 0;
};
ScaleRange WavWindowXLeftRange(int16_t w);
// How far every trace's Y view may move up and down, in divisions.
ScaleRange WavWindowYRoom(int16_t w);
// The Y at centre a trace may take.
ScaleRange WavTraceYCentreRange(int16_t t);

// View geometry of a trace.
double WavScaleYBottom(int16_t t);
double WavScaleYTop(int16_t t);
double WavScaleRightX(int16_t t);
int32_t WavScaleFirstShownPoint(int16_t t);
int32_t WavScaleLastShownPoint(int16_t t);
int32_t WavScaleShownPointCount(int16_t t);
// Every trace that shows a record shows all its points.
bool WavWindowShowsAllPoints(int16_t w);
// The trace's view: the window's X at left and X per division, the trace's
// Y; at default when it equals what the record was acquired with.
bool WavScaleXAtDefault(int16_t w);
bool WavScaleYAtDefault(int16_t t);

}  // namespace zk
