#include "meter/format/format_members.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <tuple>
#include <utility>

#include "meter/data/reading_table.h"
#include "meter/data/value_numbers.h"
#include "meter/format/padded_digits.h"
#include "meter/format/range_helpers.h"
#include "meter/format/value_split.h"
#include "services/core/strings/number_text.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

// Beyond this many places from the point no display window reaches a
// digit: a value that large is none the display could show, one that small
// shows as 0.
constexpr int32_t kMaxShift = 40;
constexpr int16_t kMomentLow = 10;
constexpr int16_t kMomentHigh = 100;

struct Layout {
  int16_t exponent = 0;  // P
  int16_t shift = 0;
  int32_t back = 3;  // the window starts this far before the point
  int32_t length = 5;
  bool whole = false;
  bool blank = false;
  bool signAlways = false;
  bool padToLength = false;
  bool written = false;  // the value's own digits, no window
  std::optional<QString> replacement;
};

bool allDigits(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return isAsciiDigit(c); });
}

bool in(int v, std::initializer_list<int> set) { return std::find(set.begin(), set.end(), v) != set.end(); }

// Whether the window of `length` places from `from` (0-based) of the padded
// digits keeps every digit of the value before its end and shows at least
// its first.
bool windowReadsValue(const QString& padded, qsizetype from, int32_t length) {
  const qsizetype end = from + length;
  bool shown = false;
  for (qsizetype i = 0; i < padded.size(); ++i) {
    if (!isAsciiDigit(padded[i]) || padded[i] == u'0') continue;
    if (i < from) return false;
    if (i < end) shown = true;
    if (i >= end) return shown;
  }
  return true;
}

// Beyond this many places before the point a value the layout's window
// cannot hold reads at its own prefix (121.00 MW, not 121000000 W).
constexpr qsizetype kPlacesAtTheLayouts = 4;

// The value's own digits at the layout's exponent (a unit that takes no
// prefix at none), or at its own prefix where they would run long; the
// exponent they stand at.
std::pair<QString, int16_t> digitsAt(const QString& mantissa, int32_t exponent, int16_t layoutExponent,
                                     bool prefixed) {
  const QString atLayout = MetMovePoint(mantissa, exponent - (prefixed ? layoutExponent : 0));
  const qsizetype point = atLayout.indexOf(u'.');
  if (!prefixed || (point < 0 ? atLayout.size() : point) <= kPlacesAtTheLayouts)
    return {atLayout, prefixed ? layoutExponent : int16_t{0}};
  const SplitValue own = MetEngineeringSplit(mantissa + u'E' + QString::number(exponent));
  return {own.mantissa, static_cast<int16_t>(own.exponent)};
}

// The steps every member shares: the special mark, the sign, the plain value
// for a script, then the member's layout of the padded digits.
MemberOutput run(const MemberInput& input, int16_t specialExponent,
                 const std::function<Layout(const QString& mantissa)>& choose) {
  if (input.mark != 0) return {LangText(input.mark), specialExponent};
  const SplitValue split = MetSplitExponent(input.value, input.scriptCommand);
  QString mantissa = split.mantissa;
  bool negative = MetNumberOf(mantissa) < 0;
  if (mantissa.startsWith(u'-') || mantissa.startsWith(u'+')) mantissa.remove(0, 1);
  const QString sign = negative ? QStringLiteral("-") : QString();
  if (input.scriptCommand) return {sign + mantissa, 0};
  const Layout l = choose(mantissa);
  int32_t n = split.exponent - l.shift;
  if (!allDigits(mantissa) || n > kMaxShift) return {QString(), 0};
  if (mantissa.size() + n < -kMaxShift) {
    // Every digit lies past the places a window shows: the display shows
    // the 0 that the trend and a script take such a value for.
    mantissa = QStringLiteral("0");
    n = 0;
    negative = false;
  }
  const PaddedDigits padded = MetPadDigits(mantissa, n);
  const qsizetype from = std::max<qsizetype>(padded.point - l.back - 1, 0);
  // A unit that takes no prefix would have the window's digits moved to
  // none, with places the display never showed (0.0000 for 0.00 degrees).
  const bool written = l.written || (!input.prefixed && l.exponent != 0) ||
                       (!l.replacement && !l.whole && !windowReadsValue(padded.text, from, l.length));
  int16_t exponent = l.exponent;
  QString display;
  if (written) {
    std::tie(display, exponent) = digitsAt(mantissa, n + l.shift, l.exponent, input.prefixed);
  } else {
    display = l.replacement ? *l.replacement
              : l.whole     ? padded.text
                            : MetWindow(padded.text, padded.point - l.back, l.length);
    if (l.padToLength) display = display.rightJustified(l.length, u'0');
    if (l.blank) display = MetBlankLeadingZeros(display);
  }
  if (l.signAlways) {
    display.prepend(negative ? u'-' : u'+');
  } else if (negative) {
    display.prepend(u'-');
  }
  return {display, exponent};
}

int16_t ownStep(const MemberInput& input) { return meterState().inputs[input.input == 1 ? 1 : 0].rangeStep; }

using RangeFunction = int16_t (*)(const QString&, int16_t, int16_t);

// The step the reference takes; against a second reading the value's own
// step wins when it is higher, found with the wider thresholds.
int16_t rangedStep(const MemberInput& input, RangeFunction range) {
  int16_t step = range(input.reference, ownStep(input), input.input);
  if (input.second) {
    ThresholdScope moment(kMomentLow, kMomentHigh);
    step = std::max(step, range(input.value, ownStep(input), input.input));
  }
  return step;
}

// The window of the decade layouts: {0, 3} three places before the point,
// {1, 4} one, {-1, 2, 5} two; other decades the whole text.
void decadeWindow(Layout& l, int r) {
  if (in(r, {0, 3})) {
    l.back = 3;
  } else if (in(r, {1, 4})) {
    l.back = 1;
  } else if (in(r, {-1, 2, 5})) {
    l.back = 2;
  } else {
    l.whole = true;
  }
}

int16_t decadeExponent(int r, int16_t low, int16_t middle, int16_t high) {
  return r <= 0 ? low : r < 4 ? middle : high;
}

}  // namespace

MemberOutput MetFormatRanged(const MemberInput& input, int16_t code) {
  const int16_t fixed = code == 1 ? int16_t{3} : ownStep(input);
  const int16_t special = fixed == 0 ? int16_t{-3} : fixed < 4 ? int16_t{0} : int16_t{3};
  return run(input, special, [&](const QString&) {
    Layout l;
    const int16_t a = code == 1 ? int16_t{3} : rangedStep(input, MetAutoRange);
    const int16_t c = MetDecadesAbove(input.reference);
    if (a >= 4) {
      l.exponent = 3;
      l.shift = int16_t(c == 0 ? 3 + a : 3);
    } else if (a <= 0 && c == 0) {
      l.exponent = -3;
      l.shift = -3;
    }
    if (in(a, {-1, 0, 3, 6})) {
      l.back = 3;
      l.length = code == 15 ? 3 : 5;
    } else if (in(a, {1, 4})) {
      l.back = 1;
      l.length = code == 15 ? 1 : 5;
    } else if (in(a, {2, 5})) {
      l.back = 2;
      l.length = code == 15 ? 2 : 5;
    } else {
      l.whole = true;
    }
    l.blank = code == 1 || code == 15;
    // A phase takes no prefix, and a window of whole degrees would cut the
    // hundredths the instrument sends.
    l.written = code == 15;
    return l;
  });
}

MemberOutput MetFormatFrequency(const MemberInput& input) {
  return run(input, 0, [&](const QString& mantissa) {
    Layout l;
    int16_t t = MetIntDigits(input.reference);
    if (input.second) t = std::max(t, MetIntDigits(input.value));
    l.exponent = t <= 0 ? int16_t{0} : t <= 3 ? int16_t{3} : int16_t{6};
    l.shift = l.exponent;
    if (MetNumberOf(mantissa) == 0 && !input.second) t = -2;
    if (in(t, {1, 4})) {
      l.back = 1;
    } else if (in(t, {-1, 2, 5})) {
      l.back = 2;
    } else if (in(t, {-2, 0, 3})) {
      l.back = 3;
    } else {
      l.whole = true;
    }
    return l;
  });
}

MemberOutput MetFormatFixedPoint(const MemberInput& input, bool showSign) {
  return run(input, 0, [&](const QString&) {
    Layout l;
    l.blank = input.blankZeros;
    l.signAlways = showSign;
    return l;
  });
}

MemberOutput MetFormatByExponent(const MemberInput& input) {
  return run(input, 0, [&](const QString&) {
    Layout l;
    // A zero has no leading digit to range by: it reads at the unit, never
    // at the smallest prefix (0.000 V, not 0.000 aV).
    const int16_t k = MetNumberOf(input.reference) == 0 ? int16_t{0} : MetLeadExponent(input.reference);
    l.exponent = MetEngExponent(k);
    l.shift = l.exponent;
    l.back = k >= 3 && k <= 5 ? 2 : in(k, {-6, -3, -2, -1}) ? 3 : 1;
    l.padToLength = true;
    return l;
  });
}

MemberOutput MetFormatTemperature(const MemberInput& input) {
  return run(input, 0, [&](const QString&) {
    Layout l;
    const double m = std::fabs(MetNumberOf(input.reference));
    if (m >= 1000) {
      l.exponent = 3;
      l.shift = 3;
      l.back = 1;
      l.length = 4;
    } else if (m < 10) {
      l.back = 1;
      l.length = 3;
    } else if (m < 100) {
      l.back = 2;
      l.length = 4;
    } else {
      l.replacement = QString::number(std::nearbyint(std::fabs(MetNumberOf(input.value))), 'f', 0);
    }
    return l;
  });
}

MemberOutput MetFormatResistance(const MemberInput& input) {
  const int16_t own = ownStep(input);
  return run(input, decadeExponent(own, 0, 3, 6), [&](const QString&) {
    Layout l;
    const int16_t r = rangedStep(input, MetDecadeRange);
    l.exponent = decadeExponent(r, 0, 3, 6);
    l.shift = l.exponent;
    decadeWindow(l, r);
    return l;
  });
}

MemberOutput MetFormatWholeNumber(const MemberInput& input) {
  return run(input, 0, [&](const QString&) {
    Layout l;
    // A power factor shares the power functions' layout, but lies between
    // -1 and 1: whole numbers would read it as 0.
    l.written = !input.prefixed;
    const int16_t t = MetIntDigits(input.reference);
    l.exponent = t < 2 ? int16_t{0} : t <= 3 ? int16_t{3} : int16_t{6};
    l.shift = l.exponent;
    if (in(t, {2, 5})) {
      l.back = 2;
    } else if (in(t, {3, 6})) {
      l.back = 3;
    } else if (t == 4) {
      l.back = 1;
    } else {
      l.back = 4;
      l.length = 4;
    }
    return l;
  });
}

MemberOutput MetFormatSigned(const MemberInput& input) {
  return run(input, 0, [&](const QString&) {
    Layout l;
    l.back = 1;
    l.signAlways = true;
    return l;
  });
}

MemberOutput MetFormatCapacitance(const MemberInput& input) {
  return run(input, ownStep(input) < 1 ? int16_t{-9} : int16_t{-6}, [&](const QString&) {
    Layout l;
    const int16_t r = rangedStep(input, MetDecadeRange);
    l.exponent = r <= 0 ? int16_t{-9} : int16_t{-6};
    l.shift = l.exponent;
    decadeWindow(l, r);
    return l;
  });
}

MemberOutput MetFormatRangedShort(const MemberInput& input) {
  ThresholdScope throughout(kMomentLow, kMomentHigh);
  const int16_t own = ownStep(input);
  const int16_t special = own <= 0 ? int16_t{-3} : own < 4 ? int16_t{0} : int16_t{3};
  return run(input, special, [&](const QString&) {
    Layout l;
    const int16_t a = rangedStep(input, MetAutoRange);
    l.exponent = a <= 0 ? int16_t{-3} : a >= 4 ? int16_t{3} : int16_t{0};
    l.shift = l.exponent;
    if (in(a, {0, 3, 6})) {
      l.length = 3;
    } else if (in(a, {1, 4})) {
      l.back = 1;
      l.length = 4;
    } else if (in(a, {-1, 2, 5})) {
      l.back = 2;
      l.length = 4;
    } else {
      l.whole = true;
    }
    l.blank = true;
    return l;
  });
}

void MetForceSign(TextId mark, QString& display) {
  if (mark != 0 || display.isEmpty()) return;
  if (display.startsWith(u'+') || display.startsWith(u'-')) return;
  display.prepend(u'+');
}

}  // namespace zk
