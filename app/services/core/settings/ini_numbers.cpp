/*
 * Converts between numbers and their text in the settings file without regard to the process
 * locale. Reading has two steps: leadingNumber picks out the number and yields a double, then
 * toInt16, toInt32 or toSingle fits it to a narrower type. Writing goes through to_chars, which
 * uses the decimal point in every locale.
 */
#include "services/core/settings/ini_numbers.h"

#include <locale.h>
#include <stdlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zk::settings {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

template <typename T>
T roundClamped(double value) {
  const double r = std::nearbyint(value);  // the default rounding mode: halves to even
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(r)) return 0;
  if (r <= std::numeric_limits<T>::min()) return std::numeric_limits<T>::min();
  if (r >= std::numeric_limits<T>::max()) return std::numeric_limits<T>::max();
  return static_cast<T>(r);
}

// Works on the value's own type: the float 0.1 gives "0.1", whereas widened to double it would
// give a long tail of digits.
template <typename T>
std::string shortest(T value) {
  char buf[64];
  const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
  std::string text(buf, end);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

}  // namespace

// Scans the extent of the number by hand and gives strtod_l only that part, so forms strtod knows
// but the file does not, such as hexadecimal, never reach it: "0x1F" reads as 0. "-12.5E3x" counts
// three digits, takes the exponent, stops at x and gives -12500.
double leadingNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  const std::size_t start = i;
  std::size_t digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < text.size() && (text[j] == '-' || text[j] == '+')) ++j;
    // The exponent is accepted only once a digit follows, so "12E" and "12E+" both read as 12.
    if (j < text.size() && isDigit(text[j])) {
      while (j < text.size() && isDigit(text[j])) ++j;
      i = j;
    }
  }
  // strtod in the C locale gives infinity or zero where the value lies beyond
  // double; the process locale could otherwise change the decimal point.
  static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
  const std::string number(text.substr(start, i - start));
  const double value = strtod_l(number.c_str(), nullptr, cLocale);
  return negative ? -value : value;
}

int16_t toInt16(double value) { return roundClamped<int16_t>(value); }
int32_t toInt32(double value) { return roundClamped<int32_t>(value); }

float toSingle(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  // Clamped while still a double, since casting a value beyond float's range is undefined;
  // infinity becomes the largest float.
  return static_cast<float>(std::clamp(value, -kMax, kMax));
}

std::string numberText(double value) { return shortest(value); }
std::string numberText(float value) { return shortest(value); }
std::string numberText(int32_t value) { return shortest(value); }

}  // namespace zk::settings
