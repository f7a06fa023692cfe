/*
 * Turns a spectrum's settings and data into the texts of the scale dialog's boxes, and typed texts
 * back into numbers. Units tie the two directions together: FmSpBoxText returns one beside its
 * value, and FmSpReadValue appends one to the typed text before parsing. For the two range boxes,
 * settings.xScale switches text, keys and refusal message alike between component numbers and
 * frequencies. Nothing is kept between calls, and settings and data are only read.
 */
#include "spectrum/dialogs/scale_entries.h"

#include <cmath>
#include <limits>

#include "services/core/locale/locale_values.h"
#include "services/core/strings/value_text.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/calc/frequency_format.h"
#include "spectrum/calc/spectrum_reads.h"

namespace zk::spectrum {
namespace {

constexpr int32_t kYMaxRefused = 13450;
constexpr int32_t kBarRefused = 13460;
constexpr int32_t kFrequencyRefused = 13470;
constexpr int32_t kFundamentalRefused = 13480;
// The Y maximum box shows whole numbers of percent and dB.
constexpr int16_t kYMaxLastDigit = 0;

bool byFrequency(const SpSettings& settings) { return settings.xScale == SP_X_SCALE_FREQUENCY; }

// The unit comes by reference, so a caller may pass the very string that the call producing the
// value fills: the two are joined only after both arguments are evaluated.
QString withUnit(const QString& value, const QString& unit) { return value + QLatin1Char(' ') + unit; }

}  // namespace

BoxText FmSpBoxText(ScaleBox box, const SpSettings& settings, const SpData& data) {
  BoxText t;
  const bool error = data.status != SP_STATUS_VALID;
  switch (box) {
    case ScaleBox::kYMax: {
      const QString value =
          FftScaleYValueText(FftScaleYTop(settings, data), settings, data, t.unit, kYMaxLastDigit);
      // Must follow the value text, which puts its own unit into t.unit; the axis title replaces
      // it. After a failed calculation the title still shows, but the value stays empty.
      t.unit = FftScaleDefaultYTitle(settings, data);
      if (!error) t.value = value;
      break;
    }
    case ScaleBox::kFirst:
    case ScaleBox::kLast: {
      const bool first = box == ScaleBox::kFirst;
      // Frequencies are shown even when the status is an error, whereas component numbers are then
      // left blank.
      if (byFrequency(settings)) {
        const double f =
            first ? FftScaleFirstFrequency(settings, data, false) : FftScaleLastFrequency(settings, data);
        t.value = FftScaleFrequencyText(f, data, t.unit, true);
      } else if (!error) {
        t.value = FftLongText(first ? FftScaleFirstBar(settings, data) : FftScaleLastBar(settings, data));
      }
      break;
    }
    case ScaleBox::kFundamental:
      t.value = FftScaleFrequencyText(FftScaleFundamental(settings, data), data, t.unit, true);
      break;
  }
  return t;
}

QString FmSpAllowedKeys(ScaleBox box, const SpSettings& settings) {
  const QString digits = QStringLiteral("0123456789");
  const bool range = box == ScaleBox::kFirst || box == ScaleBox::kLast;
  if (range && !byFrequency(settings)) return digits;
  const LocaleValues& l = localeValues();
  return QStringLiteral("+-") + digits + l.thousandSep + l.decimalSep;
}

bool FmSpReadValue(const QString& text, const QString& unit, double& value) {
  // The two are joined without a space: "2" with the unit "kHz" is parsed as "2kHz".
  return StringsParseValue(text + unit, value, QString(), false);
}

bool FmSpReadBar(const QString& text, int32_t& bar) {
  double value = 0;
  if (!FmSpReadValue(text, QString(), value)) return false;
  const double rounded = std::nearbyint(value);
  // The limits apply before the cast, because converting a double beyond the int32_t range is
  // undefined. In the default rounding mode 2.5 gives 2 and 3.5 gives 4, while 3000000000 becomes
  // 2147483647.
  constexpr double kLow = std::numeric_limits<int32_t>::min();
  constexpr double kHigh = std::numeric_limits<int32_t>::max();
  bar = static_cast<int32_t>(rounded < kLow ? kLow : rounded > kHigh ? kHigh : rounded);
  return true;
}

Refusal FmSpRefusal(ScaleBox box, const SpSettings& settings, const SpData& data) {
  Refusal r;
  QString unit;
  switch (box) {
    case ScaleBox::kYMax: {
      r.messageId = kYMaxRefused;
      const QString low =
          FftScaleYValueText(FftScaleYLowerBound(settings, data), settings, data, unit, kYMaxLastDigit);
      const QString high =
          FftScaleYValueText(FftScaleYUpperBound(settings), settings, data, unit, kYMaxLastDigit);
      r.range = {low, withUnit(high, unit)};
      break;
    }
    case ScaleBox::kFirst:
    case ScaleBox::kLast: {
      const bool first = box == ScaleBox::kFirst;
      if (!byFrequency(settings)) {
        r.messageId = kBarRefused;
        // Each box is bounded by the other: with components 3 to 40 shown, the first may be 0 to
        // 40 and the last 3 to kSpMaxBar.
        r.range =
            first ? QStringList{QStringLiteral("0"), FftLongText(FftScaleLastShownBar(settings, data))}
                  : QStringList{FftLongText(FftScaleFirstShownBar(settings, data)), FftLongText(kSpMaxBar)};
        break;
      }
      r.messageId = kFrequencyRefused;
      const double low = first ? 0 : FftScaleFirstFrequency(settings, data, false);
      const double high =
          first ? FftScaleLastFrequency(settings, data) : FftScaleHighestFrequency(settings, data);
      QString lowUnit;
      r.range = {FftScaleFrequencyText(low, data, lowUnit, true),
                 withUnit(FftScaleFrequencyText(high, data, unit, true), unit)};
      break;
    }
    case ScaleBox::kFundamental: {
      r.messageId = kFundamentalRefused;
      QString lowUnit;
      r.range = {FftScaleFrequencyText(0, data, lowUnit, false),
                 withUnit(FftScaleFrequencyText(FftNyquist(data), data, unit, false), unit)};
      break;
    }
  }
  return r;
}

}  // namespace zk::spectrum
