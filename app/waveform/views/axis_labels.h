// The axis texts of a waveform window as drawn: the Y label columns beside
// the graph (laid out before drawing, one column per shown trace), their
// labels and titles, the X title under the graph and the X-at-left value
// under its left end; and the measures the layout fits fonts with.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

class PictureBox;

// The trace's Y labels are drawn: all traces with all Y scales, else only
// the active one.
bool WavTraceShowsYScale(int16_t w, int16_t t);
// Widest Y label of a trace (scale font), its Y title's extent across the
// column and along it (text font), and the tallest title of the window.
int32_t WavWidestYLabel(PictureBox& box, int16_t t);
int32_t WavYTitleExtent(PictureBox& box, int16_t t, bool along);
int32_t WavTallestYTitle(PictureBox& box, int16_t w);
// The X value label of the window's widest X at left.
QString WavWidestXText(int16_t w);
// The Y label columns from the output's left edge; the window keeps where
// the band ends (its labelArea's right).
void WavLayoutYLabels(PictureBox& box, int16_t w);
// Labels of one trace around Y at centre `centre` (a scroll preview passes
// the value it scrolls to), and the labels and titles of every shown trace.
void WavDrawYLabels(PictureBox& box, int16_t w, int16_t t, double centre);
void WavDrawYScales(PictureBox& box, int16_t w);
// The X title of the active trace, and the X-at-left value (`left`, or the
// value being scrolled to).
void WavDrawXTitle(PictureBox& box, int16_t w);
void WavDrawXLeft(PictureBox& box, int16_t w, double left);
// Row of the X texts under the graph.
int32_t WavXTextRow(int16_t w);

}  // namespace zk
