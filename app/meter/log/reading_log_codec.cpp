/*
 * Converts levels, values and dates to the forms the reading log stores, and value texts back to
 * numbers. The functions keep no state, and non-finite numbers become 0 on the way in and out.
 */
#include "meter/log/reading_log_codec.h"

#include <QDate>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "meter/data/value_numbers.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

// More decimals than any level exponent asks for would only write noise.
constexpr int kMostDecimals = 30;

}  // namespace

// Complementing instead of negating gives both signs the same limits and cannot overflow: 127 and
// -128 both have the magnitude 127 and take one byte, while 128 takes two.
int16_t ZkrLevelWidth(int32_t level) {
  // The magnitude as the sign-and-complement form stores it.
  const uint32_t m = level >= 0 ? static_cast<uint32_t>(level) : ~static_cast<uint32_t>(level);
  if (m < 0x80) return 1;
  if (m <= 0x7FFF) return 2;
  if (m <= 0x7FFFFF) return 3;
  return 4;
}

QByteArray ZkrValueText(double value, int16_t exponent) {
  if (!std::isfinite(value)) value = 0;
  const int decimals =
      exponent >= 0 || exponent == kExponentUnset ? 0 : std::min<int>(-exponent, kMostDecimals);
  // Room for the longest case: a sign, 309 digits, the point and 30 decimals. to_chars writes no
  // closing zero, so the length comes from result.ptr.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  if (result.ec != std::errc()) return QByteArrayLiteral("0");
  return QByteArray(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

double ZkrValueOf(const QByteArray& text) {
  const double v = MetNumberOf(QString::fromLatin1(text));
  return std::isfinite(v) ? v : 0.0;
}

ZkrDateTexts ZkrDateTextsOf(double dayNumber) {
  if (!std::isfinite(dayNumber)) dayNumber = 0;
  // Days since 1899-12-30, held inside the years the date texts can write.
  dayNumber = std::clamp(dayNumber, 0.0, 2958465.0);
  const double whole = std::floor(dayNumber);
  int32_t seconds = static_cast<int32_t>(std::lround((dayNumber - whole) * 86400.0));
  int64_t days = static_cast<int64_t>(whole);
  // Rounding can reach a full day: a fraction of 0.999999 is 86399.9 seconds and rounds to 86400,
  // which becomes 00:00:00 of the next day.
  if (seconds >= 86400) {
    seconds -= 86400;
    ++days;
  }
  const QDate date = QDate(1899, 12, 30).addDays(days);
  char d[16];
  char t[16];
  std::snprintf(d, sizeof d, "%04d/%02d/%02d", date.year(), date.month(), date.day());
  std::snprintf(t, sizeof t, "%02d:%02d:%02d", seconds / 3600, seconds / 60 % 60, seconds % 60);
  return {QByteArray(d), QByteArray(t)};
}

}  // namespace zk
