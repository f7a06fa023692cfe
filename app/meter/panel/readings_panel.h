// The readings panel of a trend window: below the data block, one line per
// logged reading, its short label, "= ", the latest value aligned on its
// decimal point and the prefixed unit. Placed by the waveform window's
// layout and drawn with it; after each update only the values are redrawn.
// The panel shows while the window logs (its live mark is set).
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "meter/data/reading_table.h"

namespace zk {

class PictureBox;

// The largest number of digits after the point among the readings' display
// values.
int16_t MetMaxFractionDigits(const SlotList& list);
// "-0000" with "." and that many zeros when digits are above 0: the widest
// value the panel makes room for.
QString MetValueTemplate(int16_t fractionDigits);
// The readings the window logs, in slot order.
SlotList MetPanelReadings(int16_t w);
// y of text line n (from 1) below the panel's top.
int32_t MetTextLineTop(PictureBox& box, int32_t n);
// Widens the data block's columns and width so the panel fits; the number of
// lines.
int16_t MetPanelColumns(PictureBox& box, int16_t w);
// Adds delta to the right column's width and to the columns of the window's
// traces from column `from` (0 to 3) on.
void MetShiftColumns(int16_t w, int32_t delta, int16_t from);
// The panel's rectangle from the layout's vertical cursor (moved below it).
void MetPlacePanel(PictureBox& box, int16_t w, int32_t& cursor, bool atStart);
// Widens entries 0 and 2 of both arrays to the template's parts before and
// from its point, so the data block's values align with the panel's.
void MetAlignValueColumns(PictureBox& box, std::array<int32_t, 4>& integerWidths,
                          std::array<int32_t, 4>& fractionWidths);
// What a reading's line shows after its label and "= ": the value with the
// user's decimal separator and the prefixed unit, or "Not Measured" alone
// for a reading without a value.
struct PanelValue {
  QString value;
  QString unit;
};
PanelValue MetPanelValue(const ReadingRecord& r);
// The panel in full (headings) or only its values.
void MetDrawTracePanel(PictureBox& box, int16_t w, bool headings);

}  // namespace zk
