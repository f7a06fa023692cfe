// The one road by which a window's scales change: zoom and scroll, the scale
// dialog, loading and revalidation all set X per division, X at left, Y per
// division and Y at centre here. Each setter keeps the value inside the
// limits of scale_limits.h (a value out of range even at the coarse exponent
// is refused) and answers:
//   kScaleChanged   something changed (redrawn when asked),
//   kScaleUnchanged the value already held,
//   kScaleRefused   the value lies outside the limits; nothing changed.
// X is shared by all traces of a window; Y belongs to one trace.
#pragma once

#include <cstdint>

namespace zk {

inline constexpr int16_t kScaleChanged = 0;
inline constexpr int16_t kScaleUnchanged = 1;
inline constexpr int16_t kScaleRefused = 2;

int16_t WavScaleSetXPerDiv(double value, int16_t t, bool redraw);
// The value is written back as set (snapped, clamped).
int16_t WavScaleSetXLeft(double& value, int16_t t, bool redraw);
int16_t WavScaleSetYPerDiv(double value, int16_t t, bool redraw);
// With allTraces every trace of the window moves by the same divisions.
int16_t WavScaleSetYCentre(double value, int16_t t, bool redraw, bool allTraces);
// The window shows every point of its records.
int16_t WavScaleAllPoints(int16_t w, bool redraw);
// Back to the scales the record was acquired with.
int16_t WavScaleXDefault(int16_t t, bool redraw);
int16_t WavScaleYDefault(int16_t t, bool redraw);

// View > All Y scales: labels of all traces, or of the active one only.
bool WavScaleAllYScales(int16_t w);
void WavScaleSetAllYScales(int16_t w, bool on);
void WavScaleToggleAllYScales(int16_t w);
void WavScaleCmdAllYScales();

}  // namespace zk
