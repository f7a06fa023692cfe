/*
 * Keeps and builds the axis titles of a spectrum, plus a few value texts. Each axis has a template
 * and a mode in the settings: the setters change them, announce the change and redraw on request,
 * FftPrepareTitles brings them in line with the current defaults before a paint, and the title
 * functions then fill in the default for "%s". The defaults depend on the scale and the data, so
 * they are computed at each use.
 */
#include "spectrum/axes/spectrum_axis_titles.h"

#include "services/core/locale/locale_values.h"
#include "services/core/strings/number_text.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/lang.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/calc/frequency_format.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_store.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk::spectrum {
namespace {

constexpr TextId kFrequencies = 16820;
constexpr TextId kHarmonicNumber = 16821;
constexpr TextId kComponentNumber = 16822;
constexpr TextId kOpenBracket = 11950;
constexpr TextId kCloseBracket = 11951;
constexpr TextId kPercentUnit = 16844;
constexpr int16_t kModeDefault = 0;
constexpr int16_t kModeUser = 2;

QString filled(const void* templ, const QString& defaultTitle) {
  // The default title is put in literally: a "%s" it holds stays as it is.
  return WvText(templ).replace(QStringLiteral("%s"), defaultTitle);
}

// The mode is settled first, because the default mode then overwrites the template. A user title
// "dB" that equals the default returns to the default mode and from then on follows a change of
// unit. The raw template is compared, so "(%s)" remains a user title even though it shows the
// default.
void prepare(void*& templ, int16_t& mode, const QString& defaultTitle) {
  if (mode != kModeDefault && WvText(templ) == defaultTitle) mode = kModeDefault;
  if (mode == kModeDefault) WvTextSet(templ, defaultTitle);
}

// True when the template or the mode changed.
bool setTitle(const QString& text, void*& templ, int16_t& mode) {
  // The old template stays in place here; the next prepare() in default mode replaces it.
  if (text.isEmpty()) {
    if (mode == kModeDefault) return false;
    mode = kModeDefault;
    return true;
  }
  // Entering the text already stored changes nothing, so a default title confirmed unchanged stays
  // in default mode.
  if (text == WvText(templ)) return false;
  WvTextSet(templ, text);
  mode = kModeUser;
  return true;
}

// The change is announced even without a redraw. The redraw includes the layout, since a title's
// size affects the room left for the plot.
void titleChanged(int16_t w, bool redraw) {
  SpAnnounce(w, DocumentChange::kTitle);
  if (redraw) WindowRedraw(w, true);
}

}  // namespace

// The unit comes from the same frequency format that the X labels use, so title and numbers agree.
QString FftScaleDefaultXTitle(const SpSettings& s, const SpData& d) {
  if (s.xScale == SP_X_SCALE_FREQUENCY)
    return LangText(kFrequencies) + LangText(kOpenBracket) + FftFrequencyUnit(FftFrequencyFormat(d)) +
           LangText(kCloseBracket);
  return LangText(s.barType == 1 ? kHarmonicNumber : kComponentNumber);
}

QString FftScaleYAxisTitle(const SpSettings& s, const SpData& d) {
  return filled(s.yTitleTemplate, FftScaleDefaultYTitle(s, d));
}

QString FftXAxisTitle(const SpSettings& s, const SpData& d) {
  return filled(s.xTitleTemplate, FftScaleDefaultXTitle(s, d));
}

void FftPrepareTitles(SpSettings& s, const SpData& d) {
  prepare(s.xTitleTemplate, s.xTitleMode, FftScaleDefaultXTitle(s, d));
  prepare(s.yTitleTemplate, s.yTitleMode, FftScaleDefaultYTitle(s, d));
}

void FftTitlesToTemplates(SpSettings& s, const SpData& d) {
  WvTextSet(s.xTitleTemplate, StatUnitToPlaceholder(WvText(s.xTitleTemplate), FftScaleDefaultXTitle(s, d)));
  WvTextSet(s.yTitleTemplate, StatUnitToPlaceholder(WvText(s.yTitleTemplate), FftScaleDefaultYTitle(s, d)));
}

void FftScaleSetXTitle(const QString& text, int16_t w, bool redraw) {
  SpSettings* s = SpSettingsOf(w);
  if (s != nullptr && setTitle(text, s->xTitleTemplate, s->xTitleMode)) titleChanged(w, redraw);
}

void FftScaleSetYTitle(const QString& text, SpSettings& s, bool redraw) {
  if (setTitle(text, s.yTitleTemplate, s.yTitleMode)) titleChanged(s.window, redraw);
}

bool FftScaleGetVertYLabel(int16_t w) {
  const SpSettings* s = SpSettingsOf(w);
  return s != nullptr && s->vertYLabel != 0;
}

void FftScaleSetVertYLabel(bool vertical, int16_t w, bool redraw) {
  SpSettings* s = SpSettingsOf(w);
  const int16_t value = vertical ? -1 : 0;
  // An unchanged value stops here, so the default for new windows is written only on a real
  // change.
  if (s == nullptr || s->vertYLabel == value) return;
  s->vertYLabel = value;
  spectrumDefaults().settings.vertYLabel = value;
  titleChanged(w, redraw);
}

QString FftScaleXValueText(int32_t bar, const SpSettings& s, const SpData& d, QString& unit) {
  if (s.xScale == SP_X_SCALE_FREQUENCY)
    return FftScaleFrequencyText(FftScaleBarFrequency(s, d, bar), d, unit, true);
  // Cleared so that a unit left in the caller's string from an earlier call does not stay beside a
  // bar number.
  unit.clear();
  return FftLongText(bar);
}

QString FftScalePercentText(double v, const SpData& d, QString& unit) {
  unit.clear();
  if (d.status != SP_STATUS_VALID) return {};
  unit = LangText(kPercentUnit);
  return formatFixed(v, 2, localeValues().decimalSep);
}

}  // namespace zk::spectrum
