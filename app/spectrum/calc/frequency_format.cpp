/*
 * Chooses one prefix and number of decimals per window and formats frequencies with them. The bin
 * spacing sets the prefix first, and a fundamental too long for that prefix raises it. The number
 * and unit functions must be given the same format, since each covers only its part of the
 * exponent.
 */
#include "spectrum/calc/frequency_format.h"

#include "services/core/locale/locale_values.h"
#include "services/core/strings/number_text.h"
#include "services/core/strings/value_text.h"
#include "services/core/texts/lang.h"
#include "spectrum/calc/spectrum_reads.h"

namespace zk::spectrum {
namespace {

constexpr TextId kHertz = 16422;
// Just under the decimal steps, so that a value a rounding error below a
// step still counts as reaching it.
constexpr double kBelow10k = 9999.9999999999;
constexpr double kBelow10 = 9.9999999999999;
constexpr double kBelow10m = 0.0099999999999999;
constexpr double kBelow10u = 9.9999999999999e-6;
constexpr double kBelow10n = 9.9999999999999e-9;
constexpr double kBelow100 = 99.999999999999;
// From here on a value without decimals would round to 1000, so the next prefix is taken.
constexpr double kRoundsTo1000 = 999.5;

// c is a hundredth of the bin spacing: 1200 Hz gives 12 and so kilo, 5 Hz gives 0.05 and no
// prefix.
int16_t spacingExponent(double c) {
  if (c > kBelow10k) return 6;
  if (c > kBelow10) return 3;
  if (c > kBelow10m) return 0;
  if (c > kBelow10u) return -3;
  if (c > kBelow10n) return -6;
  return -9;
}

}  // namespace

FrequencyFormat FftFrequencyFormat(const SpData& data) {
  double s = data.binSpacing;
  double f = data.fundamental;
  // Results of a failed calculation are not used; half the sample rate stands for both values.
  if (data.status != SP_STATUS_VALID) s = f = FftNyquist(data);
  FrequencyFormat format;
  format.exponent = spacingExponent(s / 100);
  double v = scaleByPowerOfTen(f, -format.exponent);
  if (v >= kRoundsTo1000) {
    // Spacing 5 and fundamental 20000 start at exponent 0; one pass gives v = 20 and exponent 3.
    // The decimals then become 1 + 1, which prints "20.00". The exponent limit ends the loop for
    // an infinite v.
    while (v >= kRoundsTo1000 && format.exponent < kLargestFrequencyExponent) {
      v /= 1000;
      format.exponent = static_cast<int16_t>(format.exponent + 3);
    }
    format.decimals = 1;
  } else {
    v = scaleByPowerOfTen(s, -format.exponent);
  }
  // v is now the scaled fundamental if the prefix was raised, otherwise the scaled spacing.
  // Smaller values get more decimals, and at most one of the two tests applies.
  if (v > kBelow10 && v <= kBelow100) format.decimals = static_cast<int16_t>(format.decimals + 1);
  if (v <= kBelow10) format.decimals = static_cast<int16_t>(format.decimals + 2);
  return format;
}

QString FftFrequencyNumber(const FrequencyFormat& format, double f) {
  return formatFixed(scaleByPowerOfTen(f, -format.exponent), format.decimals, localeValues().decimalSep);
}

QString FftFrequencyUnit(const FrequencyFormat& format) {
  return StringsPrefixText(format.exponent) + LangText(kHertz);
}

QString FftLongText(int32_t n) { return QString::number(n); }

}  // namespace zk::spectrum
