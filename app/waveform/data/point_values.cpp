#include "waveform/data/point_values.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "services/core/binding/zksignal_exports.h"
#include "services/core/general/numeric.h"
#include "services/core/strings/number_text.h"
#include "services/core/strings/value_text.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/level_generation.h"

namespace zk {
namespace {

// The farthest last digit a decimal keeps; the prefixes end at 10^±18 and
// no instrument writes digits far past them.
constexpr int32_t kExponentReach = 100;
// Exponents read are held here while the digits are counted.
constexpr int32_t kExponentHeld = 9999;
constexpr int64_t kMantissaBound = 100'000'000'000'000;  // 10^kDecimalDigits
// The exponents a mantissa of kDecimalDigits can move by and stay within
// 64 bits.
constexpr int kExactShift = 4;

// One point's value in 8 bytes: the mantissa (below 10^14, within 48 bits)
// above the exponent's byte; INT64_MIN is none.
constexpr int64_t kNone = INT64_MIN;

int64_t packed(const WavDecimal& d) {
  return static_cast<int64_t>(static_cast<uint64_t>(d.mantissa) << 16 |
                              uint64_t{static_cast<uint8_t>(static_cast<int8_t>(d.exponent))} << 8);
}

WavDecimal unpacked(int64_t p) {
  WavDecimal d;
  d.mantissa = p >> 16;
  d.exponent = static_cast<int8_t>(static_cast<uint8_t>((p >> 8) & 0xFF));
  return d;
}

struct PointValues {
  std::vector<int64_t> values;
  // The points of the extremes, known while `extremesKnown`.
  int32_t largest = -1;
  int32_t smallest = -1;
  // The last digit of the finest value, while there is one.
  std::optional<int16_t> finest;
  bool extremesKnown = true;
};

std::unordered_map<const WvRecord*, PointValues>& table() {
  static std::unordered_map<const WvRecord*, PointValues> t;
  return t;
}

long double valueOf(const WavDecimal& d) {
  return static_cast<long double>(d.mantissa) * std::pow(10.0L, static_cast<long double>(d.exponent));
}

void noteExtremes(PointValues& p, int32_t point, const WavDecimal& d) {
  if (!p.extremesKnown) return;
  p.finest = std::min(p.finest.value_or(d.exponent), d.exponent);
  const auto at = [&](int32_t k) { return unpacked(p.values[static_cast<size_t>(k)]); };
  if (p.largest < 0 || WavDecimalAbove(d, at(p.largest))) p.largest = point;
  if (p.smallest < 0 || WavDecimalAbove(at(p.smallest), d)) p.smallest = point;
}

void findExtremes(PointValues& p) {
  if (p.extremesKnown) return;
  p.largest = p.smallest = -1;
  p.finest.reset();
  p.extremesKnown = true;
  for (size_t k = 0; k < p.values.size(); ++k) {
    if (p.values[k] != kNone) noteExtremes(p, static_cast<int32_t>(k), unpacked(p.values[k]));
  }
}

// The values of the record, up to point `point` left as they are and the
// rest dropped or cleared so that `point` is the next.
PointValues& upTo(const WvRecord& rec, int32_t point) {
  PointValues& p = table()[&rec];
  const auto n = static_cast<size_t>(std::max(point, 0));
  if (p.values.size() > n) {
    // Values that stood are written over: no append.
    WavLevelsRewritten(rec.curves[0]);
    p.values.resize(n);
    p.extremesKnown = false;
  } else {
    p.values.resize(n, kNone);
  }
  return p;
}

// The characters as UTF-16 units; a Latin-1 byte is one.
char16_t unitAt(QStringView text, qsizetype at) { return text[at].unicode(); }
char16_t unitAt(std::string_view text, std::size_t at) { return static_cast<unsigned char>(text[at]); }

bool isBlankUnit(char16_t c) { return c == u' ' || c == u'\t'; }
bool isDigitUnit(char16_t c) { return c >= u'0' && c <= u'9'; }

template <typename View>
std::optional<WavDecimal> decimalOf(View text) {
  decltype(text.size()) at = 0;
  const auto n = text.size();
  while (at < n && isBlankUnit(unitAt(text, at))) ++at;
  bool negative = false;
  if (at < n && (unitAt(text, at) == u'+' || unitAt(text, at) == u'-')) negative = unitAt(text, at++) == u'-';
  int64_t mantissa = 0;
  int32_t exponent = 0;
  int digits = 0;
  bool any = false;
  bool point = false;
  int firstDropped = -1;
  for (; at < n; ++at) {
    const char16_t c = unitAt(text, at);
    if (c == u'.' && !point) {
      point = true;
      continue;
    }
    if (!isDigitUnit(c)) break;
    any = true;
    const int digit = c - u'0';
    if (digits == 0 && digit == 0) {
      if (point) --exponent;
      continue;
    }
    if (digits < kDecimalDigits) {
      mantissa = mantissa * 10 + digit;
      ++digits;
      if (point) --exponent;
    } else {
      // Past the digits a decimal keeps: the first one dropped rounds.
      if (firstDropped < 0) firstDropped = digit;
      if (!point) ++exponent;
    }
  }
  if (!any) return std::nullopt;
  int32_t written = 0;
  if (at < n && (unitAt(text, at) == u'E' || unitAt(text, at) == u'e')) {
    ++at;
    bool minus = false;
    if (at < n && (unitAt(text, at) == u'+' || unitAt(text, at) == u'-')) minus = unitAt(text, at++) == u'-';
    const auto first = at;
    for (; at < n && isDigitUnit(unitAt(text, at)); ++at)
      written = std::min(written * 10 + (unitAt(text, at) - u'0'), kExponentHeld);
    if (at == first) return std::nullopt;
    if (minus) written = -written;
  }
  while (at < n && isBlankUnit(unitAt(text, at))) ++at;
  if (at != n) return std::nullopt;
  if (firstDropped >= 5) {
    ++mantissa;
    if (mantissa == kMantissaBound) {
      mantissa /= 10;
      ++exponent;
    }
  }
  exponent += written;
  if (exponent > kExponentReach) return std::nullopt;
  WavDecimal d;
  // Digits far below every prefix read as 0 there, as a display shows them.
  if (exponent < -kExponentReach) {
    d.exponent = -kExponentReach;
    return d;
  }
  d.mantissa = negative ? -mantissa : mantissa;
  d.exponent = static_cast<int16_t>(exponent);
  return d;
}

}  // namespace

std::optional<WavDecimal> WavDecimalOf(QStringView text) { return decimalOf(text); }

std::optional<WavDecimal> WavDecimalOf(std::string_view text) { return decimalOf(text); }

double WavDecimalValue(const WavDecimal& d) {
  return scaleByPowerOfTen(static_cast<double>(d.mantissa), d.exponent);
}

WavDecimal WavDecimalAt(const WavDecimal& d, int16_t exponent) {
  WavDecimal out = d;
  out.exponent = exponent;
  if (exponent < d.exponent) {
    for (int k = d.exponent; k > exponent; --k) {
      if (std::llabs(out.mantissa) >= kMantissaBound / 10) return d;  // no room for the zeros
      out.mantissa *= 10;
    }
    return out;
  }
  int64_t m = d.mantissa;
  for (int k = d.exponent; k < exponent; ++k) {
    const int64_t last = m % 10;
    m /= 10;
    if (k + 1 == exponent && std::llabs(last) >= 5) m += m < 0 || d.mantissa < 0 ? -1 : 1;
  }
  out.mantissa = m;
  return out;
}

bool WavDecimalAbove(const WavDecimal& a, const WavDecimal& b) {
  // Compared whole where one exponent holds both mantissas; the powers
  // decide only between values written with other digits, equal ones among
  // them.
  const auto kept = [](int64_t m) { return m > -kMantissaBound && m < kMantissaBound; };
  const int shift = a.exponent - b.exponent;
  if (shift >= -kExactShift && shift <= kExactShift && kept(a.mantissa) && kept(b.mantissa)) {
    int64_t ma = a.mantissa;
    int64_t mb = b.mantissa;
    for (int k = 0; k < shift; ++k) ma *= 10;
    for (int k = 0; k < -shift; ++k) mb *= 10;
    if (ma != mb) return ma > mb;
  }
  return valueOf(a) > valueOf(b);
}

QString WavDecimalText(const WavDecimal& d, int16_t engExponent, const QString& unit,
                       QString& prefixAndUnit) {
  return StringsFormatValue(WavDecimalValue(d), d.exponent, engExponent, unit, prefixAndUnit);
}

QString WavDecimalLogText(const WavDecimal& d) {
  return QString::number(d.mantissa) + u'E' + QString::number(d.exponent);
}

std::optional<WavDecimal> WavDecimalOfLogText(QStringView text) {
  const qsizetype p = text.indexOf(u'P');
  std::optional<WavDecimal> d = WavDecimalOf(p < 0 ? text : text.left(p));
  if (!d || p < 0) return d;
  bool ok = false;
  const int prefix = text.mid(p + 1).toInt(&ok);
  if (!ok || prefix % 3 != 0 || prefix < kSmallestPrefixExponent || prefix > kLargestPrefixExponent)
    return std::nullopt;
  return d;
}

void WavPointValueSet(const WvRecord& rec, int32_t point, const std::optional<WavDecimal>& value) {
  if (point < 0) return;
  PointValues& p = upTo(rec, point);
  p.values.push_back(value ? packed(*value) : kNone);
  if (value) noteExtremes(p, point, *value);
}

void WavPointValuesClear(const WvRecord& rec, int32_t point, int32_t count) {
  if (point < 0 || count <= 0) return;
  upTo(rec, point).values.resize(static_cast<size_t>(point) + static_cast<size_t>(count), kNone);
}

bool WavPointValuesHeld(const WvRecord& rec) {
  const auto it = table().find(&rec);
  return it != table().end() && rec.curves[0].levelArray != 0 &&
         it->second.values.size() == static_cast<size_t>(std::max(rec.curves[0].count, 0));
}

std::optional<WavDecimal> WavPointValue(const WvRecord& rec, int32_t point) {
  if (point < 0 || !WavPointValuesHeld(rec)) return std::nullopt;
  const std::vector<int64_t>& values = table().at(&rec).values;
  if (static_cast<size_t>(point) >= values.size() || values[static_cast<size_t>(point)] == kNone)
    return std::nullopt;
  return unpacked(values[static_cast<size_t>(point)]);
}

int32_t WavPointOfLargestValue(const WvRecord& rec) {
  if (!WavPointValuesHeld(rec)) return -1;
  PointValues& p = table().at(&rec);
  findExtremes(p);
  return p.largest;
}

int32_t WavPointOfSmallestValue(const WvRecord& rec) {
  if (!WavPointValuesHeld(rec)) return -1;
  PointValues& p = table().at(&rec);
  findExtremes(p);
  return p.smallest;
}

int16_t WavPointValueForTable(const WvRecord* rec, int32_t point, double* value, int16_t* lastDigit) {
  if (rec == nullptr || value == nullptr || lastDigit == nullptr) return 0;
  const std::optional<WavDecimal> d = WavPointValue(*rec, point);
  if (!d) return 0;
  *value = WavDecimalValue(*d);
  *lastDigit = d->exponent;
  return 1;
}

std::optional<int16_t> WavPointValuesFinestDigit(const WvRecord& rec) {
  if (!WavPointValuesHeld(rec)) return std::nullopt;
  PointValues& p = table().at(&rec);
  findExtremes(p);
  return p.finest;
}

int64_t WavPointValuesOffTheirLevels(const WvRecord& rec) {
  if (!WavPointValuesHeld(rec)) return 0;
  const CurveSamples s = WavCurveRead(rec.curves[0]);
  if (!s.ok) return 0;
  int64_t off = 0;
  for (int32_t k = 0; k < s.size(); ++k) {
    const int32_t level = s.levels[static_cast<size_t>(k)];
    const std::optional<WavDecimal> d = WavPointValue(rec, s.point(k));
    if (!d || !WvLevelIsOrdinary(level)) continue;
    // Off by more than half the value's last digit, the level's value
    // reads as another number at that digit; a hair more allows for the
    // doubles both are held in.
    const double halfDigit = 0.5 * std::pow(10.0, d->exponent) * (1 + 1e-9);
    if (std::fabs(libzksignal::WvLvlYval(level, &rec) - WavDecimalValue(*d)) > halfDigit) ++off;
  }
  return off;
}

void WavPointValuesDrop(const WvRecord& rec) {
  if (table().erase(&rec) != 0) WavLevelsRewritten(rec.curves[0]);
}

void WavPointValuesCopy(const WvRecord& from, const WvRecord& to) {
  if (&from == &to) return;
  WavLevelsRewritten(to.curves[0]);
  const auto it = table().find(&from);
  if (it == table().end()) {
    table().erase(&to);
    return;
  }
  const PointValues copy = it->second;
  table()[&to] = copy;
}

}  // namespace zk
