/*
 * Parses the comma-separated integers of a geometry entry with a cursor that only moves forward.
 * The loop asks in turn for an integer and a comma, and the first refusal ends it with the count
 * so far. Numbers stored before that point stay stored.
 */
#include "ctrl_size.h"

#include <cstdint>

namespace zk::texts {

namespace {

class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool integer(int32_t& value) {
    skipSpace();
    bool negative = false;
    // A sign must touch its digits: in "- 5" the sign is consumed, then the space fails the digit
    // test and nothing is stored.
    if (pos_ < text_.size() && (text_[pos_] == '-' || text_[pos_] == '+')) negative = text_[pos_++] == '-';
    if (pos_ >= text_.size() || !isDigit(text_[pos_])) return false;
    // Held just past the 32-bit range so that a long digit run cannot overflow.
    constexpr int64_t kLimit = int64_t{INT32_MAX} + 1;
    int64_t magnitude = 0;
    while (pos_ < text_.size() && isDigit(text_[pos_])) {
      magnitude = magnitude * 10 + (text_[pos_++] - '0');
      if (magnitude > kLimit) magnitude = kLimit;
    }
    const int64_t signedValue = negative ? -magnitude : magnitude;
    // Only +2147483648 is still out of range here, because the held magnitude negated is exactly
    // INT32_MIN.
    value = static_cast<int32_t>(signedValue > INT32_MAX ? INT32_MAX : signedValue);
    return true;
  }

  bool comma() {
    skipSpace();
    if (pos_ >= text_.size() || text_[pos_] != ',') return false;
    ++pos_;
    return true;
  }

 private:
  static bool isDigit(char c) { return c >= '0' && c <= '9'; }
  static bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  void skipSpace() {
    while (pos_ < text_.size() && isSpace(text_[pos_])) ++pos_;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

int16_t readCtrlSize(std::string_view entry, int32_t* const values[4]) {
  Reader reader(entry);
  int16_t count = 0;
  for (int i = 0; i < 4; ++i) {
    if (i > 0 && !reader.comma()) break;
    int32_t value = 0;
    if (!reader.integer(value)) break;
    // A null slot loses its number, but the number still counts.
    if (values[i] != nullptr) *values[i] = value;
    ++count;
  }
  return count;
}

}  // namespace zk::texts
