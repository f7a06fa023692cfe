// A waveform window's scales as text: Y and X values and scales per
// division with their SI prefixes and decimals, the level texts of the data
// block, long-time records shown in clock form and time units, and the axis
// titles with the templates the user may type ("%s" stands for the default
// title). The text forms give the number and hand the prefix and unit out;
// the label forms join them with a blank.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "zksignal.h"

namespace zk {

// A record whose X unit is "s" and that spans a minute or more, or whose X
// resolution is a whole second or coarser.
bool WavScaleIsLongTime(const WvRecord& rec);
// A window with traces that are all long-time.
bool WavWindowIsLongTime(int16_t w);
// The day number of a record's first point. An instrument's record is dated
// when it ends, so its first point lies the record's length (its X scale
// over 25 points a division, times its points, plus its first X) before; a
// trend record is dated when its logging began, its first point its first X
// after. A table gives every record back dated as an instrument's.
double WavRecordFirstPointDay(const WvRecord& rec);
// The time of day at X `x` of a record, in seconds after midnight: the time
// of its first point, to the whole second the data block shows it, plus the
// X from that point.
double WavRecordClockAt(const WvRecord& rec, double x);

// The engineering exponents the labels of a trace use.
int16_t WavScaleYLabelExp(int16_t t);
int16_t WavScaleXLabelExp(int16_t t);
// The last digit the Y labels and the Y At 50% of a trace show where they
// carry the digits of their division and centre (a trend's, a record's
// that keeps its points' values); none where they carry its step's.
std::optional<int16_t> WavScaleYDivisionDigit(int16_t t);

QString WavScaleFormatYValue(double value, int16_t engExponent, int16_t t, QString& unit);
QString WavScaleYValueText(double value, int16_t t, QString& unit);
QString WavScaleYValueLabel(double value, int16_t t);
// A Y axis label, and the data block's Y At 50%: a trend's, or a record's
// that keeps its points' values, with the digits its division and centre
// need (250 and 300 at 50 V/Div); any other as WavScaleYValueText.
QString WavScaleYAxisLabelText(double value, int16_t t, QString& unit);
QString WavScaleYScaleText(double value, int16_t t, bool perDiv, QString& unit);
QString WavScaleYScaleLabel(double value, int16_t t, bool perDiv);
QString WavScaleXValueText(double value, int16_t t, QString& unit);
QString WavScaleXValueLabel(double value, int16_t t);
QString WavScaleXScaleText(double value, int16_t t, bool perDiv, QString& unit);
QString WavScaleXScaleLabel(double value, int16_t t, bool perDiv);
// A value of a trace stands at the prefix value_prefix gives it: that of
// the Y labels where the trace's values fit one range, else that of the
// values near it.
// Whether every value of the trace stands at one prefix, its Y labels'. A
// line that shows several of its values (the cursor box's Y 1, Y 2 and d Y
// over the curves of a trace) prints the unit once only then; else each
// value there stands with its own prefix and unit (14.142 mV beside
// 229.810 V, never 14.142 beside 229.810 V).
bool WavScaleYOnePrefix(int16_t t);
// The data block's text of a level, with the digits of the record's step;
// the fixed texts of the special levels.
QString WavScaleLevelText(int32_t level, int16_t t, QString& unit);
// The text of the level of curve `curve` at X `x`, as a cursor there reads
// it: the point's written value with its own digits where the record keeps
// it (point_values), else the level's text.
QString WavScalePointText(int32_t level, int16_t curve, double x, int16_t t, QString& unit);
// The cursor box's dY of curve `curve`: the second cursor's value less the
// first's, with the digits of the coarser of the two, at the prefix of the
// larger.
QString WavScaleDifferenceText(const WvCursor& from, const WvCursor& to, int16_t curve, int16_t t,
                               QString& unit);
// The data block's Maximum (largest) or Minimum: the written value of the
// point that holds it where the record keeps its points' values, else the
// text of the record's extreme level; the fixed texts of the special levels.
QString WavScaleExtremeText(bool largest, int16_t t, QString& unit);
// A Y text (number, prefix and unit) for each prefix the trace's values
// read at, as wide as any value or difference there: what the cursor box
// makes room for.
std::vector<std::pair<QString, QString>> WavScaleYSampleTexts(int16_t t);
// "10.00" → "10", "2.50" → "2.5": only after the user's decimal separator.
QString WavTrimZeros(const QString& number);

// Every "%s" of the template replaced by the text, literally.
QString WavFillTemplate(const QString& templ, const QString& text);
QString WavScaleDefaultXTitle(int16_t t);
QString WavScaleDefaultYTitle(int16_t t);
// The axis titles as shown.
QString WavScaleXTitle(int16_t t);
QString WavScaleYTitle(int16_t t);
// An empty template returns to the default title; the X title belongs to
// every trace of the window.
void WavScaleSetXTitle(const QString& templ, int16_t t, bool redraw);
void WavScaleSetYTitle(const QString& templ, int16_t t, bool redraw);
// Default titles follow the scales; a user title equal to the default
// becomes the default again. Run before every paint.
void WavPrepareTitles(int16_t w);
bool WavScaleGetVertYLabel(int16_t w);
void WavScaleSetVertYLabel(bool on, int16_t w, bool redraw);

// Grid lines and tick marks; each setting also becomes the default.
void WavScaleSetXGrid(bool on, int16_t w, bool redraw);
void WavScaleSetYGrid(bool on, int16_t w, bool redraw);
void WavScaleSetXTics(bool on, int16_t w, bool redraw);
void WavScaleSetYTics(bool on, int16_t w, bool redraw);

}  // namespace zk
