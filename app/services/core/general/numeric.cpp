#include "services/core/general/numeric.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "services/core/binding/zkbase_exports.h"

namespace zk {
namespace {

int16_t toInt16(int64_t value) {
  return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

}  // namespace

bool GeneralNearlyEqual(double x, double y, int16_t p) {
  const double step = std::pow(10.0, p);
  return std::fabs(libzkbase::GenMultiple(x, step) - libzkbase::GenMultiple(y, step)) < step * 0.5;
}

bool GeneralGreaterEqualTol(double x, double y, int16_t p) { return x > y || GeneralNearlyEqual(x, y, p); }
bool GeneralGreaterTol(double x, double y, int16_t p) { return x > y && !GeneralNearlyEqual(x, y, p); }
bool GeneralLessEqualTol(double x, double y, int16_t p) { return x < y || GeneralNearlyEqual(x, y, p); }
bool GeneralLessTol(double x, double y, int16_t p) { return x < y && !GeneralNearlyEqual(x, y, p); }

bool GeneralInRangeTol(double x, double low, double high, int16_t p) {
  return GeneralGreaterEqualTol(x, low, p) && GeneralLessEqualTol(x, high, p);
}

int16_t GeneralMaxInt(int16_t a, int16_t b) { return std::max(a, b); }
int16_t GeneralMinInt(int16_t a, int16_t b) { return std::min(a, b); }
int32_t GeneralMaxLong(int32_t a, int32_t b) { return std::max(a, b); }
int32_t GeneralMinLong(int32_t a, int32_t b) { return std::min(a, b); }
float GeneralMaxSingle(float a, float b) { return std::max(a, b); }
float GeneralMinSingle(float a, float b) { return std::min(a, b); }
double GeneralMaxDouble(double a, double b) { return std::max(a, b); }
double GeneralMinDouble(double a, double b) { return std::min(a, b); }

int16_t GeneralClampInt(int16_t x, int16_t low, int16_t high) { return std::min(std::max(x, low), high); }
double GeneralClampDouble(double x, double low, double high) { return std::min(std::max(x, low), high); }
int32_t GeneralClampLong(int32_t x, int32_t low, int32_t high) { return std::max(std::min(x, high), low); }
bool GeneralInRangeLong(int32_t x, int32_t low, int32_t high) { return low <= x && x <= high; }

int16_t GeneralEngExponent(double x) {
  // An infinity would never drop below 1000; NaN never compares.
  if (!std::isfinite(x)) return 0;
  double v = std::fabs(x);
  int n = 0;
  while (v != 0 && v < 1) {
    v *= 1000;
    n -= 3;
    if (n < -18) return 0;
  }
  while (v >= 1000) {
    v /= 1000;
    n += 3;
  }
  return static_cast<int16_t>(n);
}

int32_t GeneralScaleLong(int32_t a, int32_t b, int32_t c) {
  // The product needs 64 bits; a divisor of 0 means "as large as it gets".
  const int64_t scaled = c == 0 ? int64_t{a} : int64_t{a} * b / c;
  return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(scaled, 1), a));
}

int32_t GeneralFitFactor(int32_t w, int32_t h, int32_t ws, int32_t hs) {
  int64_t factor = INT32_MAX;
  if (ws > 0) factor = std::min<int64_t>(factor, w / ws);
  if (hs > 0) factor = std::min<int64_t>(factor, h / hs);
  if (ws <= 0 && hs <= 0) factor = 1;
  return static_cast<int32_t>(std::max<int64_t>(1, factor));
}

int16_t GeneralPointSpan(int32_t first, int32_t last) { return toInt16(int64_t{last} - first + 1); }
int16_t GeneralRangeSpan(int32_t start, int32_t end) { return toInt16(int64_t{end} - start + 1); }

void GeneralReverseInts(std::span<int16_t> values, int32_t n) {
  if (n <= 0) return;
  const auto count = std::min<size_t>(static_cast<size_t>(n), values.size());
  std::reverse(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
}

void GeneralSwapInt(int16_t& a, int16_t& b) { std::swap(a, b); }

int16_t GeneralHexDigitValue(int32_t code) {
  if (code >= '0' && code <= '9') return static_cast<int16_t>(code - '0');
  if (code >= 'A' && code <= 'F') return static_cast<int16_t>(code - 'A' + 10);
  if (code >= 'a' && code <= 'f') return static_cast<int16_t>(code - 'a' + 10);
  return 0;
}

bool GeneralIsDigitChar(const QString& text) { return !text.isEmpty() && text[0] >= u'0' && text[0] <= u'9'; }

bool GeneralIsDigitKey(int32_t keyCode) {
  return (keyCode >= '0' && keyCode <= '9') || keyCode == 13 || keyCode == 8;
}

float GeneralInchToMm(float x) { return x * 25.4f; }
float GeneralMmToInch(float x) { return x / 25.4f; }

}  // namespace zk
