// The field and number syntax of tables: where a field lies in a line, how a
// number text is read and what its digits say about the step, and how
// numbers and levels are written.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace zktable {

// Room for a field of CSV_MAX_FIELD characters and more.
inline constexpr std::size_t kNumberWorkRoom = 8192;

constexpr int16_t kPrefixNotSet = 0x7FFF;

inline bool isBlank(char c) { return c == ' '; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
// A letter of a caption or word: ASCII, or any character past it.
inline bool isLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || static_cast<unsigned char>(c) >= 0x80;
}
// The characters of a number text: sign, digits, point and exponent mark.
inline bool isNumberChar(char c) {
  return isDigit(c) || c == '+' || c == '-' || c == '.' || c == 'E' || c == 'e';
}

std::string_view trimBlanks(std::string_view text);

// A field of a line, looked up by column group (from 1) and position in it.
struct Field {
  enum class State { Found, Missing, TooLong };
  State state = State::Missing;
  std::string_view text;  // without the blanks around it

  bool found() const { return state == State::Found; }
  bool blank() const { return text.empty(); }
};

// Where a column group lies on every line of a table: its first field
// (from 0) and how many fields it takes.
struct GroupSpan {
  int first = 0;
  int width = 0;
};

// The fields of one column group of a line: locates the group once, then
// hands out its fields in order.
class GroupFields {
 public:
  // Group `group` (from 1; below 1 reads group 1): it begins after the
  // group - 1st pair of adjacent separators of the line.
  GroupFields(std::string_view line, char separator, int group);
  // The group at `span`: fields past its width are missing.
  GroupFields(std::string_view line, char separator, GroupSpan span);
  // Field `index` of the group (from 0). Separators inside double quotes do
  // not count; an unterminated quote runs to the end of the line. A field is
  // missing when the line ends before it or it has no characters at all.
  Field at(int index) const;
  // Fields 0 to count - 1 in one pass over the line, as at() gives them.
  void split(Field* fields, int count) const;
  // How many value fields follow field 0 up to the group's end. Separators
  // at the very end of the line, followed by nothing but blanks, open no
  // field: spreadsheets end rows that way.
  int valueFieldCount() const;

 private:
  static constexpr int kUnbounded = 1 << 30;

  // The field that starts at `pos`; moves `pos` to the next one, or past the
  // end of the line when the line ends first.
  Field next(std::size_t& pos) const;

  std::string_view line_;
  char separator_;
  std::size_t start_;
  int width_ = kUnbounded;
};

// Whether each field of a line holds any character at all, blanks
// included, in field order; separators inside double quotes do not count,
// and an empty quoted text ("") holds nothing.
std::vector<bool> fieldsHoldingText(std::string_view line, char separator);

// Field 1 of a group with one pair of enclosing double quotes removed.
Field valueField(const GroupFields& fields);

// A number cell's text as its writer meant it, in `work`: the blanks and
// one pair of double quotes around it (a table's quoting, never part of the
// number) taken off, and the typographic minus (U+2212 in UTF-8, as some
// converters and typeset texts write a negative number) read as "-".
using NumberWork = char[kNumberWorkRoom];
std::string_view numberText(std::string_view text, NumberWork& work);
// Whether `text` holds the typographic minus at `at`.
bool isTypographicMinus(std::string_view text, std::size_t at);
inline constexpr std::size_t kTypographicMinusBytes = 3;

// Whether a cell (as numberText gives it) is a number as a person writes
// one: a sign, digits with at most one decimal character ("." or ","), an
// exponent. "$5", "1 000", "1d3" and "0x10" are none: read as the C
// library reads them, they would give other numbers (0.5, 1, 1.3, 0.1).
bool isNumberText(std::string_view cell);

// The number of a field (as numberText gives it) as the C library would read it after every
// character that is not a number character has become "." (so a decimal
// comma reads as a point); 0 when no number starts the text. Out-of-range
// texts give an infinity or 0 of the right sign.
double parseNumber(std::string_view text);
// The last character that is not a number character; "." when none.
char decimalCharOf(std::string_view text);
// Exponent of the last digit: the exponent after "E" less one for every
// digit after the decimal character (0.001 and 1.0E-3 give -3). Clamped to
// +-999, far outside anything a double can step by.
int lastDigitExponent(std::string_view text, char decimalChar);
// The exponent of the last digit of a number cell (as numberText gives it),
// read with the cell's own decimal character: a spreadsheet writes each
// cell as its format says, an integer with none.
int cellLastDigit(std::string_view text);
// The same for a cell whose value is `value`, but where the cell runs past
// the 17 significant digits a double keeps (a converter's
// 1.00000000000000002082E-03), the last digit of the shortest text that
// reads back as that double: the digits past it are the binary rounding of
// the double or digits it never held, and a table written again at them
// would give every value of the column as many digits of noise.
int cellHeldDigit(std::string_view text, double value);
// At least one digit, and besides number characters and blanks at most two
// different characters (a decimal character and a separator), after a time
// stamp that starts the line, if any.
bool isNumericLine(std::string_view line);

// 10^exponent as the nearest double (0 or infinity outside the doubles).
double powerOfTen(int exponent);
// The exponent of the last digit `value` needs: the largest power of ten of
// which it is a whole multiple, the rounding of a decimal's nearest double
// ignored, to 15 significant digits at most; kPrefixNotSet for 0 and a
// value that is not finite.
int16_t neededDigit(double value);
// The exponent of the last digit numbers of a step are written to: `step`,
// or finer where one of `values` needs it, so that every sum of multiples
// of them is written as it is and reads back as itself.
int16_t exactDigit(int16_t step, std::initializer_list<double> values);

// Special levels as written and recognised.
inline constexpr std::string_view kOverloadText = "1E+308";
inline constexpr std::string_view kUnderloadText = "-1E+308";
inline constexpr std::string_view kNotMeasuredText = "#NAN";

// Writes numbers rounded to a multiple of 10^prefix in the form d.ddE+xx
// with the decimal character as the point (prefix kPrefixNotSet: six digits
// after the point), through zkbase's number text. Infinities and
// not-a-number values are written as the special texts, so that they read
// back as overload, underload and not measured instead of breaking the row.
class NumberWriter {
 public:
  explicit NumberWriter(char decimalChar);
  ~NumberWriter();
  NumberWriter(const NumberWriter&) = delete;
  NumberWriter& operator=(const NumberWriter&) = delete;

  void append(std::string& out, double value, int16_t prefix);

 private:
  void* decimal_ = nullptr;  // 8-bit system strings of zkbase
  void* text_ = nullptr;
};

// Appends a text between double quotes. A double quote inside would end the
// quoted stretch early and a line break would split the row, so they become
// "'" and a blank; the micro sign (0xB5) becomes "u".
void appendQuoted(std::string& out, std::string_view text);

// Replaces the "u" before every occurrence of `unit` in `title` by the micro
// sign, where the "u" does not continue a word (so "Time (us)" becomes
// "Time (\xB5s)" but "Bus" stays). An empty unit changes nothing.
std::string restoreMicro(std::string_view title, std::string_view unit);

}  // namespace zktable
