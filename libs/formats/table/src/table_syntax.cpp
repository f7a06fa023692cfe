/*
 * Splits table lines into fields, turns cell texts into numbers, and writes numbers and texts back
 * out. A GroupFields finds the start of its column group when constructed, and at() and split()
 * walk on from there through next(). The field scanners flip a flag at each quote and ignore
 * separators while it is set, which is why appendQuoted() lets no quote through from a text. Cells
 * go through numberText() before they are checked or parsed. The digit functions speak in powers
 * of ten: -2 stands for hundredths.
 */
#include "table_syntax.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "table_times.h"
#include "zkbase.h"
#include "zktable.h"

namespace zktable {

// The second loop stops at first, so a text of nothing but blanks gives an empty view. The result
// points into the caller's text.
std::string_view trimBlanks(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && isBlank(text[first])) ++first;
  while (last > first && isBlank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

// In "a;b;;c;d" group 2 starts at "c", right after the second of the two adjacent separators. A
// group the line does not reach gets npos, which at() and split() turn into a position past the
// end.
GroupFields::GroupFields(std::string_view line, char separator, int group)
    : line_(line), separator_(separator), start_(0) {
  if (group <= 1) return;
  // A group begins after each separator that directly follows another one.
  int pairs = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == separator && i > 0 && line[i - 1] == separator && ++pairs == group - 1) {
      start_ = i + 1;
      return;
    }
  }
  start_ = std::string_view::npos;
}

// Here the start is found by counting separators: with span.first 2, "t;a;b;c" starts at "b". A
// first of 0 skips the loop and starts at the line's beginning.
GroupFields::GroupFields(std::string_view line, char separator, GroupSpan span)
    : line_(line), separator_(separator), start_(0), width_(span.width) {
  int fields = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size() && fields < span.first; ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == separator && ++fields == span.first) {
      start_ = i + 1;
    }
  }
  if (fields < span.first) start_ = std::string_view::npos;
}

// Reads the field at pos and leaves pos behind its separator. An empty field and a position past
// the end both give a default Field. The quotes stay in the text, and a quote that is never closed
// takes in the rest of the line. The length limit applies after trimming.
Field GroupFields::next(std::size_t& pos) const {
  Field field;
  const std::size_t size = line_.size();
  if (pos >= size) {
    pos = size + 1;
    return field;
  }
  if (line_[pos] == separator_) {
    ++pos;
    return field;
  }
  std::size_t end = pos;
  for (bool quoted = false; end < size; ++end) {
    const char c = line_[end];
    if (c == '"') {
      quoted = !quoted;
    } else if (c == separator_ && !quoted) {
      break;
    }
  }
  field.text = trimBlanks(line_.substr(pos, end - pos));
  field.state = field.text.size() > CSV_MAX_FIELD ? Field::State::TooLong : Field::State::Found;
  pos = end < size ? end + 1 : size + 1;
  return field;
}

// Walks from the group's start on each call; split() fetches several fields in one pass.
Field GroupFields::at(int index) const {
  if (index >= width_) return Field{};
  std::size_t pos = start_ == std::string_view::npos ? line_.size() + 1 : start_;
  Field field;
  for (int f = 0; f <= index; ++f) field = next(pos);
  return field;
}

void GroupFields::split(Field* fields, int count) const {
  std::size_t pos = start_ == std::string_view::npos ? line_.size() + 1 : start_;
  for (int f = 0; f < count; ++f) fields[f] = f < width_ ? next(pos) : Field{};
}

// Counts the separators that lead to a value, so the first field is left out: "1;2;3;;4" gives 2,
// as the third separator is followed by another and ends the group. A trailing separator adds
// nothing: "1;2;" gives 1.
int GroupFields::valueFieldCount() const {
  if (start_ == std::string_view::npos || width_ <= 1) return 0;
  const std::size_t size = line_.size();
  int count = 0;
  bool quoted = false;
  for (std::size_t i = start_; i < size; ++i) {
    const char c = line_[i];
    if (c == '"') {
      quoted = !quoted;
      continue;
    }
    if (quoted || c != separator_) continue;
    if (i + 1 < size && line_[i + 1] == separator_) break;
    if (trimBlanks(line_.substr(i + 1)).empty()) break;
    if (++count == width_ - 1) break;
  }
  return count;
}

std::vector<bool> fieldsHoldingText(std::string_view line, char separator) {
  // An empty text between quotes holds nothing either: a spreadsheet that
  // quotes every cell writes the empty field between two groups so.
  const auto holds = [line](std::size_t from, std::size_t to) {
    return to > from && line.substr(from, to - from) != "\"\"";
  };
  std::vector<bool> holding;
  std::size_t start = 0;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (!quoted && c == separator) {
      holding.push_back(holds(start, i));
      start = i + 1;
    }
  }
  // The last field has no separator behind it, so the result has one entry more than there are
  // separators, and an empty line gives a single false.
  holding.push_back(holds(start, line.size()));
  return holding;
}

// The size check keeps a lone quote character from counting as both the opening and the closing
// one.
Field valueField(const GroupFields& fields) {
  Field field = fields.at(1);
  const std::string_view t = field.text;
  if (field.found() && t.size() >= 2 && t.front() == '"' && t.back() == '"')
    field.text = t.substr(1, t.size() - 2);
  return field;
}

namespace {

// The exponent after the first "E" or "e" of a number text (0 without one)
// and where that mark stands (the text's size without one). Digits beyond
// what any double needs only keep the value saturated.
struct ExponentPart {
  std::size_t mark;
  long value;
};

ExponentPart exponentPart(std::string_view text) {
  std::size_t mark = 0;
  while (mark < text.size() && text[mark] != 'E' && text[mark] != 'e') ++mark;
  long exponent = 0;
  if (mark < text.size()) {
    std::size_t i = mark + 1;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    for (; i < text.size() && isDigit(text[i]); ++i) {
      // The guard lets the exponent reach 999999 at most, so a long row of digits cannot overflow
      // it.
      if (exponent < 100000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  return {mark, exponent};
}

// Sign of an out-of-range number text as from_chars left it: whether its
// magnitude lies above the doubles (else below them).
bool isHugeText(std::string_view text) {
  // Finds the power of ten of the first digit that is not zero, then adds the exponent: "123"
  // gives 2 and "0.001" gives -3, so "0.001E400" comes to 397 and is huge. Only the sign of the
  // sum counts, which suffices because the text is known to be out of range.
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  long magnitude = 0;
  std::size_t integerDigits = 0;
  while (i < text.size() && isDigit(text[i])) {
    if (integerDigits > 0 || text[i] != '0') ++integerDigits;
    ++i;
  }
  if (integerDigits > 0) {
    magnitude = static_cast<long>(integerDigits) - 1;
  } else if (i < text.size() && text[i] == '.') {
    long zeros = 0;
    for (++i; i < text.size() && text[i] == '0'; ++i) ++zeros;
    magnitude = -(zeros + 1);
  }
  return magnitude + exponentPart(text).value > 0;
}

}  // namespace

static_assert(kNumberWorkRoom >= CSV_MAX_FIELD + 2, "a field and its terminator fit the work");

// The position must not exceed the text's size, or substr() throws.
bool isTypographicMinus(std::string_view text, std::size_t at) {
  return text.substr(at, kTypographicMinusBytes) == "\xE2\x88\x92";
}

// The result points into work, so work must outlive it. Text beyond the size of work is cut off.
std::string_view numberText(std::string_view text, NumberWork& work) {
  text = trimBlanks(text);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = trimBlanks(text.substr(1, text.size() - 2));
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size() && n < sizeof work; ++i) {
    if (isTypographicMinus(text, i)) {
      work[n++] = '-';
      i += kTypographicMinusBytes - 1;
    } else {
      work[n++] = text[i];
    }
  }
  return std::string_view(work, n);
}

// Digits on one side of the decimal mark are enough, so "5," and ".5" pass, while "-" and "1E" do
// not. Anything left over after the number fails the check.
bool isNumberText(std::string_view cell) {
  NumberWork own;
  const std::string_view text = numberText(cell, own);
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  int digits = 0;
  for (; i < text.size() && isDigit(text[i]); ++i) ++digits;
  if (i < text.size() && (text[i] == '.' || text[i] == ',')) {
    for (++i; i < text.size() && isDigit(text[i]); ++i) ++digits;
  }
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    int exponentDigits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  return i == text.size();
}

// Each character that belongs to no number becomes a point, so any decimal character is read:
// "1,5E3" gives 1500. Text that does not start with a number gives 0, and what follows a number is
// ignored; isNumberText() is the strict check.
double parseNumber(std::string_view cell) {
  NumberWork own;
  const std::string_view text = numberText(cell, own);
  char work[CSV_MAX_FIELD + 2];
  const std::size_t n = text.size() < sizeof work ? text.size() : sizeof work;
  for (std::size_t i = 0; i < n; ++i) work[i] = isNumberChar(text[i]) ? text[i] : '.';
  const char* first = work;
  const char* const last = work + n;
  // from_chars takes no plus sign; a second sign after it is no number.
  if (first < last && *first == '+') {
    ++first;
    if (first < last && (*first == '+' || *first == '-')) return 0.0;
  }
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error == std::errc::invalid_argument) return 0.0;
  // from_chars leaves value untouched here and does not say which limit was passed, so the text it
  // consumed decides between infinity and zero.
  if (error == std::errc::result_out_of_range) {
    const std::string_view consumed(first, static_cast<std::size_t>(end - first));
    value = isHugeText(consumed) ? HUGE_VAL : 0.0;
    if (*first == '-') value = -value;
  }
  return value;
}

// Searches from the end, so that in "1.234,5" the comma is taken and not the mark between the
// thousands.
char decimalCharOf(std::string_view text) {
  for (std::size_t i = text.size(); i-- > 0;) {
    if (!isNumberChar(text[i])) return text[i];
  }
  return '.';
}

// Gives the power of ten of the last written digit: "1.50E3" has exponent 3 and two decimals, so
// 1. The limit keeps the result within a small integer whatever the exponent says.
int lastDigitExponent(std::string_view text, char decimalChar) {
  const ExponentPart e = exponentPart(text);
  long exponent = e.value;
  const std::size_t point = text.substr(0, e.mark).find(decimalChar);
  if (point != std::string_view::npos) {
    for (std::size_t i = point + 1; i < e.mark; ++i) exponent -= isDigit(text[i]) ? 1 : 0;
  }
  constexpr long kLimit = 999;
  return static_cast<int>(exponent < -kLimit ? -kLimit : (exponent > kLimit ? kLimit : exponent));
}

int cellLastDigit(std::string_view cell) {
  NumberWork work;
  const std::string_view text = numberText(cell, work);
  return lastDigitExponent(text, decimalCharOf(text));
}

// A cell may show more digits than a double holds. For 0.1 written with 20 decimals the last digit
// is -20 and the leading one -1, 17 or more apart, so the shortest text that reads back as the
// same value, "1e-01", decides and the result is -1.
int cellHeldDigit(std::string_view cell, double value) {
  const int digit = cellLastDigit(cell);
  if (value == 0.0 || !std::isfinite(value)) return digit;
  constexpr int kDoubleDigits = 17;
  const int top = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  if (top - digit < kDoubleDigits) return digit;
  char text[32];
  const std::to_chars_result shortest =
      std::to_chars(text, text + sizeof text, value, std::chars_format::scientific);
  if (shortest.ec != std::errc()) return digit;
  const std::string_view written(text, static_cast<std::size_t>(shortest.ptr - text));
  return std::max(digit, lastDigitExponent(written, '.'));
}

// Parsing the text gives the double nearest to each power, which repeated multiplication would
// not. The ends of the table already hold 0 and infinity, so the two range checks carry on its
// values.
double powerOfTen(int exponent) {
  // Every power a double holds, made once from its text.
  constexpr int kLowest = -345;
  constexpr int kHighest = 310;
  static const std::array<double, kHighest - kLowest + 1> powers = [] {
    std::array<double, kHighest - kLowest + 1> out{};
    for (int e = kLowest; e <= kHighest; ++e) {
      char text[16] = "1E";
      char* const end = std::to_chars(text + 2, text + sizeof text, e).ptr;
      out[static_cast<std::size_t>(e - kLowest)] =
          parseNumber(std::string_view(text, static_cast<std::size_t>(end - text)));
    }
    return out;
  }();
  if (exponent < kLowest) return 0.0;
  if (exponent > kHighest) return HUGE_VAL;
  return powers[static_cast<std::size_t>(exponent - kLowest)];
}

// Finds the coarsest power of ten of which the value is a whole multiple, within the rounding
// tolerance: for 0.25 the quotients 0.25 and 2.5 fail and 25 fits, so -2; for 1500 it is 2.
int16_t neededDigit(double value) {
  if (value == 0.0 || !std::isfinite(value)) return kPrefixNotSet;
  // A decimal's nearest double, and a quotient of two of them, lie a few
  // units of the last of its 17 digits off the decimal.
  constexpr double kRounding = 1e-13;
  constexpr int kMostDigits = 15;
  const int top = static_cast<int>(std::floor(std::log10(std::fabs(value))));
  // Starts one above the leading digit, so that a value a rounding error below a power of ten is
  // taken as that power.
  for (int k = top + 1; k > top - kMostDigits + 1; --k) {
    const double m = value / powerOfTen(k);
    if (std::fabs(m - std::nearbyint(m)) <= kRounding * std::fabs(m)) return static_cast<int16_t>(k);
  }
  return static_cast<int16_t>(top - kMostDigits + 1);
}

// The step is the coarsest result possible; a value can only make it finer. Step -1 with 0.25 and
// 3 gives -2.
int16_t exactDigit(int16_t step, std::initializer_list<double> values) {
  int16_t digit = step;
  for (const double v : values) digit = std::min(digit, neededDigit(v));
  return digit;
}

// Beside digits, number characters and blanks a line may use two other characters, typically the
// separator and the decimal mark: "1,5;2,5" passes, "x;y" fails at its third. A line without a
// digit is not numeric.
bool isNumericLine(std::string_view line) {
  // A time stamp in the first column holds numbers, whatever marks join
  // its parts.
  const std::size_t stamp = timeStampLength(line);
  bool digit = stamp > 0;
  char others[2] = {};
  int otherCount = 0;
  for (std::size_t i = stamp; i < line.size(); ++i) {
    const char c = line[i];
    if (isDigit(c)) digit = true;
    if (isNumberChar(c) || isBlank(c)) continue;
    // Taken as a whole, since its bytes would otherwise use up the two places in others.
    if (isTypographicMinus(line, i)) {
      i += kTypographicMinusBytes - 1;
      continue;
    }
    if (otherCount > 0 && others[0] == c) continue;
    if (otherCount > 1 && others[1] == c) continue;
    if (otherCount == 2) return false;
    others[otherCount++] = c;
  }
  return digit;
}

// decimal_ is made once for all numbers, and text_ is kept from one append() to the next; the
// destructor frees both.
NumberWriter::NumberWriter(char decimalChar) { decimal_ = CtoBstrLen(&decimalChar, nullptr, 1, 0); }

NumberWriter::~NumberWriter() {
  SysStrFree(decimal_);
  SysStrFree(text_);
}

void NumberWriter::append(std::string& out, double value, int16_t prefix) {
  // Values that are not finite are written as fixed words, so only finite ones reach
  // GenDataFormat().
  if (std::isnan(value)) {
    out += kNotMeasuredText;
  } else if (std::isinf(value)) {
    out += value > 0 ? kOverloadText : kUnderloadText;
  } else {
    constexpr int16_t kTextRoom = 128;
    const int16_t length = GenDataFormat(value, prefix, &text_, kTextRoom, &decimal_);
    if (text_ != nullptr) out.append(static_cast<const char*>(text_), static_cast<std::size_t>(length));
  }
}

// A quote inside the text would end it early for the field scanners, and a line end would split
// the row, so both are replaced. The micro sign becomes "u", which restoreMicro() can turn back
// when the unit is known.
void appendQuoted(std::string& out, std::string_view text) {
  constexpr char kMicroSign = '\xB5';
  out += '"';
  for (const char c : text) {
    if (c == '"') {
      out += '\'';
    } else if (c == '\r' || c == '\n') {
      out += ' ';
    } else if (c == kMicroSign) {
      out += 'u';
    } else {
      out += c;
    }
  }
  out += '"';
}

// With unit "A", the "u" in "I [uA]" becomes the micro sign, while the one in "menuA" stays
// because a letter precedes it. An empty unit would match at each "u", so the title is then
// returned unchanged. One byte replaces one byte, so positions stay valid during the loop.
std::string restoreMicro(std::string_view title, std::string_view unit) {
  std::string result(title);
  if (unit.empty()) return result;
  const auto isLetter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  for (std::size_t i = 0; i + unit.size() < result.size(); ++i) {
    if (result[i] == 'u' && (i == 0 || !isLetter(result[i - 1])) &&
        std::string_view(result).substr(i + 1, unit.size()) == unit)
      result[i] = '\xB5';
  }
  return result;
}

}  // namespace zktable
