#include "waveform/data/axis_texts.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "services/core/binding/zksignal_exports.h"
#include "services/core/general/numeric.h"
#include "services/core/locale/locale_values.h"
#include "services/core/strings/time_text.h"
#include "services/core/strings/value_text.h"
#include "services/core/texts/lang.h"
#include "waveform/data/point_values.h"
#include "waveform/data/scale_limits.h"
#include "waveform/data/scale_steps.h"
#include "waveform/data/value_prefix.h"
#include "waveform/data/waveform_defaults.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_store.h"
#include "waveform/data/waveform_text_ids.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk {
namespace {

constexpr double kLongTimeSpan = 60;
constexpr double kSecondsPerDay = 86400;
// Decimals shown never go below 10^-24 nor above 10^24, whatever a file says.
constexpr int16_t kTextExponentLimit = 24;

int16_t textExp(int32_t e) {
  return static_cast<int16_t>(std::clamp<int32_t>(e, -kTextExponentLimit, kTextExponentLimit));
}

// The smallest e' >= e with e' = e + 3k that is at least `floor`.
int16_t raiseTo(int16_t e, int16_t floor) {
  if (e >= floor) return e;
  return static_cast<int16_t>(e + 3 * ((floor - e + 2) / 3));
}

// The label form of a text form: number and unit joined by a blank.
template <typename TextForm>
QString label(TextForm&& text) {
  QString unit;
  const QString number = text(unit);
  return unit.isEmpty() ? number : number + QLatin1Char(' ') + unit;
}

const WvRecord* recordOf(int16_t t) { return WavTraceShownRecord(t); }

// The last digit of a value of at most kDivisionDigits significant digits:
// 50 is 10^1, 0.25 is 10^-2.
constexpr int kDivisionDigits = 6;
int16_t lastDigitOf(double v) {
  if (!(v > 0) || !std::isfinite(v)) return 0;
  auto e = static_cast<int16_t>(std::floor(std::log10(v)) - (kDivisionDigits - 1));
  double m = std::nearbyint(scaleByPowerOfTen(v, -e));
  while (m != 0 && std::fmod(m, 10) == 0 && e < kTextExponentLimit) {
    m /= 10;
    ++e;
  }
  return e;
}

// The last digit of a Y centre at the record's digits `lead`: 100 is 10^2,
// 123.4567 10^-4; none (the limit) for a centre that rounds to 0 there.
int16_t centreDigit(double centre, int16_t lead) {
  double m = std::nearbyint(std::fabs(scaleByPowerOfTen(centre, -lead)));
  if (!std::isfinite(m) || m == 0) return kTextExponentLimit;
  // Past the integers a double holds exactly, its own digits.
  constexpr double kExactIntegers = 9007199254740992.0;  // 2^53
  if (m >= kExactIntegers) return lastDigitOf(std::fabs(centre));
  int16_t e = lead;
  while (std::fmod(m, 10) == 0 && e < kTextExponentLimit) {
    m /= 10;
    ++e;
  }
  return e;
}

// A trend's step is that of its finest reading, or coarser where its
// readings lie far apart, and says nothing of what a label needs: its
// labels carry the digits of their division (250 and 300 at 50 V/Div), at
// the prefix of its values. So do those of any record that keeps its
// points' written values, which show each with its own digits.
bool labelsByDivision(const WvRecord& rec) { return WavRecordHoldsReadings(rec) || WavPointValuesHeld(rec); }

// The last digit a Y value of the trace shows.
int16_t yLead(int16_t t) {
  const WvRecord* rec = recordOf(t);
  return rec ? textExp(rec->yLeadExp) : 0;
}

// The last digit a Y axis label of the trace shows.
int16_t yLabelLead(int16_t t) { return WavScaleYDivisionDigit(t).value_or(yLead(t)); }

QString yUnitOf(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr ? WvText(tr->yUnitLocal) : QString();
}

QString xUnitOf(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr ? WvText(tr->xUnitLocal) : QString();
}

int16_t windowOf(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr ? tr->windowNo : 0;
}

void setSwitch(int16_t w, int16_t WvWindow::*field, bool WaveformDefaults::*def, bool on, bool redraw) {
  WvWindow* win = WavWindow(w);
  if (win == nullptr || (win->*field != 0) == on) return;
  win->*field = on ? kWvTrue : kWvFalse;
  waveformDefaults().*def = on;
  WavAnnounce(w, DocumentChange::kView);
  if (redraw) WindowRedraw(w, false);
}

}  // namespace

bool WavScaleIsLongTime(const WvRecord& rec) {
  if (WvText(rec.xUnit) != u"s") return false;
  return static_cast<double>(rec.points) * rec.xPerPoint >= kLongTimeSpan || rec.xStepExp >= 0;
}

double WavRecordFirstPointDay(const WvRecord& rec) {
  const double x0 = rec.xStart;
  const double seconds = WavRecordHoldsReadings(rec) ? -x0 : rec.xPerDiv / 25 * rec.points + x0;
  return std::isfinite(seconds) ? rec.date - seconds / kSecondsPerDay : rec.date;
}

double WavRecordClockAt(const WvRecord& rec, double x) {
  const double first = WavRecordFirstPointDay(rec);
  const double clock = std::round((first - std::floor(first)) * kSecondsPerDay) + (x - rec.xStart);
  const double inDay = std::fmod(clock, kSecondsPerDay);
  return inDay < 0 ? inDay + kSecondsPerDay : inDay;
}

bool WavWindowIsLongTime(int16_t w) {
  bool any = false;
  bool all = true;
  WavForEachTrace(w, [&](int16_t t, WvTrace&) {
    any = true;
    const WvRecord* rec = recordOf(t);
    if (rec == nullptr || !WavScaleIsLongTime(*rec)) all = false;
  });
  return any && all;
}

namespace {

// The largest magnitude of the trace's Y axis, from its centre to its
// farther edge.
double axisMagnitude(const WvTrace& tr) {
  const double half = std::fabs(tr.yPerDiv) * WavWindowDivisions(tr.windowNo, false) / 2;
  return std::fabs(tr.yCentre) + half;
}

// The prefix the labels read at: that of the largest value, except where
// the values lie decades apart (value_prefix) and the axis shows values
// far below it, which read as a value of the axis's size reads among the
// trace's values (50.00 Hz on an axis of 49.96 to 50.04 Hz beside a
// reading of 5.001 MHz; never 0.00005000 MHz).
int16_t labelPrefix(const WvRecord& rec, const WvTrace& tr, double largest) {
  const int16_t own = GeneralEngExponent(largest);
  const double axis = axisMagnitude(tr);
  if (!(axis > 0) || !std::isfinite(axis)) return own;
  const std::optional<int16_t> p = WavPrefixOfValue(rec, axis);
  return p ? std::min(own, *p) : own;
}

// The largest magnitude of the trace's values, else its Y per division.
double valuesMagnitude(const WvRecord& rec, const WvTrace& tr) {
  double v = tr.yPerDiv;
  if (libzksignal::WvLvlValid(rec.maxValidLevel) != 0) {
    v = std::max(std::fabs(libzksignal::WvLvlYval(rec.maxValidLevel, &rec)),
                 std::fabs(libzksignal::WvLvlYval(rec.minValidLevel, &rec)));
    if (v == 0) v = tr.yPerDiv;
  }
  return v;
}

}  // namespace

int16_t WavScaleYLabelExp(int16_t t) {
  const WvRecord* rec = recordOf(t);
  const WvTrace* tr = WavTrace(t);
  if (rec == nullptr || tr == nullptr) return 0;
  const double v = valuesMagnitude(*rec, *tr);
  // Labels of a trend stand at the prefix of its values, each with the
  // digits of its division.
  const int16_t prefix = labelPrefix(*rec, *tr, v);
  if (labelsByDivision(*rec)) return prefix;
  return raiseTo(prefix, textExp(rec->yLeadExp));
}

std::optional<int16_t> WavScaleYDivisionDigit(int16_t t) {
  const WvRecord* rec = recordOf(t);
  const WvTrace* tr = WavTrace(t);
  if (rec == nullptr || tr == nullptr || !labelsByDivision(*rec)) return std::nullopt;
  return textExp(
      std::min(lastDigitOf(std::fabs(tr->yPerDiv)), centreDigit(tr->yCentre, textExp(rec->yLeadExp))));
}

int16_t WavScaleXLabelExp(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return 0;
  return raiseTo(GeneralEngExponent(tr->xPerDiv), textExp(WavWindowXLeadExp(tr->windowNo)));
}

QString WavScaleFormatYValue(double value, int16_t engExponent, int16_t t, QString& unit) {
  return StringsFormatValue(value, yLead(t), engExponent, yUnitOf(t), unit);
}

QString WavScaleYValueText(double value, int16_t t, QString& unit) {
  return WavScaleFormatYValue(value, WavScaleYLabelExp(t), t, unit);
}

QString WavScaleYAxisLabelText(double value, int16_t t, QString& unit) {
  return StringsFormatValue(value, yLabelLead(t), WavScaleYLabelExp(t), yUnitOf(t), unit);
}

QString WavScaleYValueLabel(double value, int16_t t) {
  return label([&](QString& unit) { return WavScaleYValueText(value, t, unit); });
}

QString WavScaleYScaleText(double value, int16_t t, bool perDiv, QString& unit) {
  // A division finer than the record's lead digit (a trend whose step
  // moved since its scale was set) still shows its own digits, never 0.
  const int16_t digits = std::min(yLead(t), lastDigitOf(std::fabs(value)));
  const QString number =
      WavTrimZeros(StringsFormatValue(value, digits, GeneralEngExponent(value), yUnitOf(t), unit));
  if (perDiv) unit += LangText(waveform_text::kYPerDiv);
  return number;
}

QString WavScaleYScaleLabel(double value, int16_t t, bool perDiv) {
  return label([&](QString& unit) { return WavScaleYScaleText(value, t, perDiv, unit); });
}

QString WavScaleXValueText(double value, int16_t t, QString& unit) {
  const int16_t w = windowOf(t);
  const int16_t lead = textExp(WavWindowXLeadExp(w));
  const WvRecord* rec = recordOf(t);
  if (rec != nullptr && WavScaleIsLongTime(*rec)) return StatFormatDuration(value, false, lead, unit);
  return StringsFormatValue(value, lead, WavScaleXLabelExp(t), xUnitOf(t), unit);
}

QString WavScaleXValueLabel(double value, int16_t t) {
  return label([&](QString& unit) { return WavScaleXValueText(value, t, unit); });
}

QString WavScaleXScaleText(double value, int16_t t, bool perDiv, QString& unit) {
  const int16_t w = windowOf(t);
  const int16_t lead = textExp(WavWindowXLeadExp(w));
  const QString number = WavTrimZeros(
      WavWindowIsLongTime(w) ? StatFormatDuration(value, true, lead, unit)
                             : StringsFormatValue(value, lead, GeneralEngExponent(value), xUnitOf(t), unit));
  if (perDiv) unit += LangText(waveform_text::kXPerDiv);
  return number;
}

QString WavScaleXScaleLabel(double value, int16_t t, bool perDiv) {
  return label([&](QString& unit) { return WavScaleXScaleText(value, t, perDiv, unit); });
}

namespace {

// The prefix a value of the trace is shown at (value_prefix): that of its
// Y labels where its values fit one range, else its own among its
// neighbours; a zero, written down to 10^lastDigit, at the unit's.
int16_t prefixOf(const WvRecord& rec, int16_t t, double value, int16_t lastDigit) {
  const std::optional<int16_t> p = WavPrefixOfValue(rec, value);
  if (!p) return WavScaleYLabelExp(t);
  return value == 0 ? WavPrefixOfZero(lastDigit) : *p;
}

// The written value of curve `curve` at X `x`, where the record keeps one
// for the point there and its level is ordinary.
std::optional<WavDecimal> writtenAt(const WvRecord& rec, int32_t level, int16_t curve, double x) {
  if (curve != 0 || rec.points <= 0 || !WvLevelIsOrdinary(level)) return std::nullopt;
  return WavPointValue(rec, libzksignal::WvXvalPnt(x, &rec));
}

QString writtenText(const WvRecord& rec, const WavDecimal& d, int16_t t, QString& unit) {
  return WavDecimalText(d, prefixOf(rec, t, WavDecimalValue(d), d.exponent), yUnitOf(t), unit);
}

}  // namespace

bool WavScaleYOnePrefix(int16_t t) {
  const WvRecord* rec = recordOf(t);
  if (rec == nullptr) return true;
  if (!WavValuesReadAtOnePrefix(*rec)) return false;
  // A level reads at no prefix finer than its step, a written value at the
  // labels' (WavScaleLevelText, writtenText): the two part where the
  // labels' prefix lies below the step.
  const int16_t labels = WavScaleYLabelExp(t);
  return !WavPointValuesHeld(*rec) || raiseTo(labels, textExp(rec->yLeadExp)) == labels;
}

QString WavScaleLevelText(int32_t level, int16_t t, QString& unit) {
  unit.clear();
  const WvRecord* rec = recordOf(t);
  if (rec == nullptr || rec->points <= 0) return QString();
  if (level == WV_LEVEL_NOT_MEASURED) return LangText(waveform_text::kNotMeasured);
  if (level == WV_LEVEL_UNDERLOAD) return LangText(waveform_text::kUnderload);
  if (level == WV_LEVEL_OVERLOAD) return LangText(waveform_text::kOverload);
  // A level shows the digits of its record, whatever the labels show.
  const int16_t digits = textExp(rec->yLeadExp);
  const double value = libzksignal::WvLvlYval(level, rec);
  return StringsFormatValue(value, digits, raiseTo(prefixOf(*rec, t, value, digits), digits), yUnitOf(t),
                            unit);
}

QString WavScalePointText(int32_t level, int16_t curve, double x, int16_t t, QString& unit) {
  const WvRecord* rec = recordOf(t);
  if (rec != nullptr) {
    if (const std::optional<WavDecimal> d = writtenAt(*rec, level, curve, x))
      return writtenText(*rec, *d, t, unit);
  }
  return WavScaleLevelText(level, t, unit);
}

QString WavScaleDifferenceText(const WvCursor& from, const WvCursor& to, int16_t curve, int16_t t,
                               QString& unit) {
  unit.clear();
  const WvRecord* rec = recordOf(t);
  if (rec == nullptr) return QString();
  if (curve < 0 || curve > 2) return QString();
  const int32_t l1 = from.level[curve];
  const int32_t l2 = to.level[curve];
  const std::optional<WavDecimal> a = writtenAt(*rec, l1, curve, from.x);
  const std::optional<WavDecimal> b = writtenAt(*rec, l2, curve, to.x);
  if (a && b) {
    // No digit finer than the coarser value's.
    const int16_t e = std::max(a->exponent, b->exponent);
    const WavDecimal d{WavDecimalAt(*b, e).mantissa - WavDecimalAt(*a, e).mantissa, e};
    const double larger = std::max(std::fabs(WavDecimalValue(*a)), std::fabs(WavDecimalValue(*b)));
    return WavDecimalText(d, prefixOf(*rec, t, larger, e), yUnitOf(t), unit);
  }
  const double v1 = libzksignal::WvLvlYval(l1, rec);
  const double v2 = libzksignal::WvLvlYval(l2, rec);
  const int16_t digits = yLead(t);
  const int16_t eng = raiseTo(prefixOf(*rec, t, std::max(std::fabs(v1), std::fabs(v2)), digits), digits);
  return StringsFormatValue(v2 - v1, digits, eng, yUnitOf(t), unit);
}

QString WavScaleExtremeText(bool largest, int16_t t, QString& unit) {
  const WvRecord* rec = recordOf(t);
  if (rec == nullptr) return QString();
  const int32_t level = largest ? rec->maxLevel : rec->minLevel;
  const int32_t point = largest ? WavPointOfLargestValue(*rec) : WavPointOfSmallestValue(*rec);
  if (rec->points > 0 && WvLevelIsOrdinary(level)) {
    if (const std::optional<WavDecimal> d = WavPointValue(*rec, point)) return writtenText(*rec, *d, t, unit);
  }
  return WavScaleLevelText(level, t, unit);
}

std::vector<std::pair<QString, QString>> WavScaleYSampleTexts(int16_t t) {
  std::vector<std::pair<QString, QString>> out;
  const WvRecord* rec = recordOf(t);
  const WvTrace* tr = WavTrace(t);
  if (rec == nullptr || tr == nullptr) return out;
  const auto sample = [&](double largest, int16_t digits, int16_t eng) {
    QString unit;
    const QString number = StringsFormatValue(-2 * largest, digits, eng, yUnitOf(t), unit);
    out.emplace_back(number, unit);
  };
  const std::vector<WavPrefixSample> samples = WavPrefixSamples(*rec);
  for (const WavPrefixSample& s : samples) sample(s.largest, s.finest, s.prefix);
  if (samples.empty()) {
    const int16_t digits =
        std::min(yLead(t), textExp(WavPointValuesFinestDigit(*rec).value_or(kTextExponentLimit)));
    sample(valuesMagnitude(*rec, *tr), digits, WavScaleYLabelExp(t));
  }
  return out;
}

QString WavTrimZeros(const QString& number) {
  const QChar sep = localeValues().decimalSep;
  if (!number.contains(sep)) return number;
  QString s = number;
  while (s.endsWith(QLatin1Char('0'))) s.chop(1);
  if (s.endsWith(sep)) s.chop(1);
  return s;
}

QString WavFillTemplate(const QString& templ, const QString& text) {
  QString out = templ;
  return out.replace(QStringLiteral("%s"), text);
}

QString WavScaleDefaultXTitle(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  return tr ? WavScaleXScaleLabel(tr->xPerDiv, t, true) : QString();
}

QString WavScaleDefaultYTitle(int16_t t) {
  const double top = WavScaleYTop(t);
  const double bottom = WavScaleYBottom(t);
  QString unit;
  WavScaleYValueText(std::fabs(top) >= std::fabs(bottom) ? top : bottom, t, unit);
  return unit;
}

QString WavScaleXTitle(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return QString();
  const QString def = WavScaleDefaultXTitle(t);
  return tr->xTitleMode == 0 ? def : WavFillTemplate(WvText(tr->xTitle), def);
}

QString WavScaleYTitle(int16_t t) {
  const WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return QString();
  const QString def = WavScaleDefaultYTitle(t);
  return tr->yTitleMode == 0 ? def : WavFillTemplate(WvText(tr->yTitle), def);
}

void WavScaleSetXTitle(const QString& templ, int16_t t, bool redraw) {
  const int16_t w = windowOf(t);
  bool changed = false;
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
    if (templ.isEmpty()) {
      if (tr.xTitleMode != 0) changed = true;
      tr.xTitleMode = 0;
    } else if (tr.xTitleMode != 2 || WvText(tr.xTitle) != templ) {
      WvTextSet(tr.xTitle, templ);
      tr.xTitleMode = 2;
      changed = true;
    }
  });
  if (changed) WavAnnounce(w, DocumentChange::kTitle);
  if (changed && redraw) WindowRedraw(w, true);
}

void WavScaleSetYTitle(const QString& templ, int16_t t, bool redraw) {
  WvTrace* tr = WavTrace(t);
  if (tr == nullptr || !WavTraceInUse(t)) return;
  bool changed = false;
  if (templ.isEmpty()) {
    changed = tr->yTitleMode != 0;
    tr->yTitleMode = 0;
  } else if (tr->yTitleMode != 2 || WvText(tr->yTitle) != templ) {
    WvTextSet(tr->yTitle, templ);
    tr->yTitleMode = 2;
    changed = true;
  }
  if (changed) WavAnnounce(tr->windowNo, DocumentChange::kTitle);
  if (changed && redraw) WindowRedraw(tr->windowNo, true);
}

void WavPrepareTitles(int16_t w) {
  WavForEachTrace(w, [](int16_t t, WvTrace& tr) {
    const QString x = WavScaleDefaultXTitle(t);
    if (tr.xTitleMode == 0) {
      WvTextSet(tr.xTitle, x);
    } else if (WvText(tr.xTitle) == x) {
      tr.xTitleMode = 0;
    }
    const QString y = WavScaleDefaultYTitle(t);
    if (tr.yTitleMode == 0) {
      WvTextSet(tr.yTitle, y);
    } else if (WvText(tr.yTitle) == y) {
      tr.yTitleMode = 0;
    }
  });
}

bool WavScaleGetVertYLabel(int16_t w) {
  const WvTrace* tr = WavTrace(WavWindowActiveTrace(w));
  return tr != nullptr && tr->vertYLabel != 0;
}

void WavScaleSetVertYLabel(bool on, int16_t w, bool redraw) {
  bool changed = false;
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) {
    if ((tr.vertYLabel != 0) == on) return;
    tr.vertYLabel = on ? kWvTrue : kWvFalse;
    changed = true;
  });
  if (!changed) return;
  waveformDefaults().vertYLabel = on;
  WavAnnounce(w, DocumentChange::kView);
  if (redraw) WindowRedraw(w, true);
}

void WavScaleSetXGrid(bool on, int16_t w, bool redraw) {
  setSwitch(w, &WvWindow::showXGrid, &WaveformDefaults::showXGrid, on, redraw);
}
void WavScaleSetYGrid(bool on, int16_t w, bool redraw) {
  setSwitch(w, &WvWindow::showYGrid, &WaveformDefaults::showYGrid, on, redraw);
}
void WavScaleSetXTics(bool on, int16_t w, bool redraw) {
  setSwitch(w, &WvWindow::showXTics, &WaveformDefaults::showXTics, on, redraw);
}
void WavScaleSetYTics(bool on, int16_t w, bool redraw) {
  setSwitch(w, &WvWindow::showYTics, &WaveformDefaults::showYTics, on, redraw);
}

}  // namespace zk
