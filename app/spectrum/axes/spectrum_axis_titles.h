// The axis titles of a spectrum window: the defaults (frequencies with their
// unit or the component numbers; the Y unit), the user's templates in which
// "%s" stands for the default, the vertical Y title, and the texts of a
// bar's X value and of percentages for the data block and the cursors.
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

QString FftScaleDefaultXTitle(const SpSettings& s, const SpData& d);
// The templates with every "%s" replaced by the default title.
QString FftScaleYAxisTitle(const SpSettings& s, const SpData& d);
QString FftXAxisTitle(const SpSettings& s, const SpData& d);
// Before a paint: a default-mode template becomes the default title, and a
// user template equal to the default title returns to the default mode.
void FftPrepareTitles(SpSettings& s, const SpData& d);
// A title read back as it was shown becomes a template again: the default
// title in parentheses turns into "(%s)", so that it follows the units.
void FftTitlesToTemplates(SpSettings& s, const SpData& d);

// Empty text: default mode, template kept; a new text: user mode. Redraws
// with layout when asked and something changed. No default is stored.
void FftScaleSetXTitle(const QString& text, int16_t w, bool redraw);
void FftScaleSetYTitle(const QString& text, SpSettings& s, bool redraw);
bool FftScaleGetVertYLabel(int16_t w);
// Stored as -1/0 and as the default of new windows.
void FftScaleSetVertYLabel(bool vertical, int16_t w, bool redraw);

// By frequency: the bar's frequency text (blank after a failed
// calculation); by number: the bar number without a unit.
QString FftScaleXValueText(int32_t bar, const SpSettings& s, const SpData& d, QString& unit);
// "##0.00" and "%"; both empty after a failed calculation.
QString FftScalePercentText(double v, const SpData& d, QString& unit);

}  // namespace zk::spectrum
