/*
 * Checks cell text with a position that small readers move along, and turns what they accept into
 * seconds held in a double. The date part, if any, is read first and sets the seconds of its day;
 * the time part adds to them and must use up the rest of the text. A stamp at the start of a line
 * is found by trying stretches of it on that same parser. The clock keeps state between stamps, so
 * it takes them in row order, after its start.
 */
#include "table_times.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "table_syntax.h"

namespace zktable {
namespace {

constexpr double kSecondsPerDay = 86400;

// Reads `min` to `max` digits at `at`; none when fewer stand there.
std::optional<int> digitsAt(std::string_view text, std::size_t& at, std::size_t min, std::size_t max) {
  int value = 0;
  std::size_t n = 0;
  while (at < text.size() && n < max && isDigit(text[at])) {
    value = value * 10 + (text[at] - '0');
    ++at;
    ++n;
  }
  // One digit more than `max` is a failure, not the start of the next part: with two digits at
  // most, "123" gives none rather than 12. `at` has moved even then.
  if (n < min || (at < text.size() && isDigit(text[at]))) return std::nullopt;
  return value;
}

// Days from 1970-01-01 of a date of the proleptic Gregorian calendar.
long daysFromCivil(long year, long month, long day) {
  // The year is counted from March, which puts the leap day at its end, so January and February
  // belong to the year before.
  year -= month <= 2 ? 1 : 0;
  const long era = (year >= 0 ? year : year - 399) / 400;
  const long yearOfEra = year - era * 400;
  // March is month 0 here and February 11; the division gives the days before a month, 31 for
  // April and 61 for May.
  const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // 400 years have 146097 days. For 1970-01-01 era is 4 and dayOfEra 135080, so 584388 + 135080 -
  // 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// `month` must be 1 to 12, as it indexes the array unchecked.
int daysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

std::string twoDigits(int n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", n);
  return text;
}

// The time of day from `at` to the end of the text.
bool readTime(std::string_view text, std::size_t at, TimeStamp& stamp) {
  const std::optional<int> hour = digitsAt(text, at, 1, 2);
  if (!hour || at >= text.size() || text[at] != ':') return false;
  ++at;
  const std::optional<int> minute = digitsAt(text, at, 2, 2);
  if (!minute) return false;
  int second = 0;
  double fraction = 0;
  if (at < text.size() && text[at] == ':') {
    ++at;
    const std::optional<int> s = digitsAt(text, at, 2, 2);
    if (!s) return false;
    second = *s;
    if (at < text.size() && text[at] == '.') {
      const std::size_t point = at++;
      while (at < text.size() && isDigit(text[at])) ++at;
      if (at == point + 1) return false;
      // Trailing zeros count: ".250" gives -3.
      stamp.lastDigit = -static_cast<int>(at - point - 1);
      std::string decimals = "0";
      decimals.append(text.substr(point, at - point));
      std::from_chars(decimals.data(), decimals.data() + decimals.size(), fraction);
    }
  }
  if (at != text.size() || *hour > 23 || *minute > 59 || second > 59) return false;
  // Added, since a dated stamp already holds the seconds of its day.
  stamp.seconds += *hour * 3600.0 + *minute * 60.0 + second + fraction;
  stamp.timeText = twoDigits(*hour) + ":" + twoDigits(*minute) + ":" + twoDigits(second);
  return true;
}

}  // namespace

std::optional<TimeStamp> timeStampOf(std::string_view cell) {
  std::string_view text = trimBlanks(cell);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
    text = trimBlanks(text.substr(1, text.size() - 2));
  TimeStamp stamp;
  std::size_t at = 0;
  // A date is known by its four-digit year and the mark after it.
  if (text.size() > 4 && (text[4] == '-' || text[4] == '/')) {
    const char mark = text[4];
    const std::optional<int> year = digitsAt(text, at, 4, 4);
    // Four digits were read from a longer text, so text[at] exists.
    if (!year || text[at] != mark) return std::nullopt;
    ++at;
    const std::optional<int> month = digitsAt(text, at, 1, 2);
    if (!month || at >= text.size() || text[at] != mark) return std::nullopt;
    ++at;
    const std::optional<int> day = digitsAt(text, at, 1, 2);
    // The month is checked before daysInMonth indexes with it; 2023-02-29 ends here.
    if (!day || *month < 1 || *month > 12 || *day < 1 || *day > daysInMonth(*year, *month))
      return std::nullopt;
    if (at >= text.size() || (text[at] != ' ' && text[at] != 'T')) return std::nullopt;
    while (at < text.size() && (text[at] == ' ' || text[at] == 'T')) ++at;
    stamp.dated = true;
    stamp.seconds = static_cast<double>(daysFromCivil(*year, *month, *day)) * kSecondsPerDay;
    char date[16];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", *year, *month, *day);
    stamp.dateText = date;
  }
  if (!readTime(text, at, stamp)) return std::nullopt;
  return stamp;
}

std::size_t timeStampLength(std::string_view line) {
  std::size_t start = 0;
  while (start < line.size() && isBlank(line[start])) ++start;
  if (start < line.size() && line[start] == '"') {
    const std::size_t close = line.find('"', start + 1);
    if (close == std::string_view::npos) return 0;
    // Counted from the start of the line, so blanks before the quote are included.
    return timeStampOf(line.substr(start, close + 1 - start)) ? close + 1 : 0;
  }
  // The longest run of the characters a stamp is made of, then shorter ones
  // at each blank inside it, since blanks may also separate the fields.
  std::size_t end = start;
  while (end < line.size() && (isDigit(line[end]) || line[end] == '-' || line[end] == '/' ||
                               line[end] == ':' || line[end] == '.' || line[end] == ' ' || line[end] == 'T'))
    ++end;
  // In "10:00:00 1.5;2" the run of 12 characters is no stamp, but the 8 before the blank are.
  for (std::size_t length = end; length > start; --length) {
    if (length != end && line[length] != ' ') continue;
    if (timeStampOf(line.substr(start, length - start))) return length + utcOffsetLength(line.substr(length));
  }
  return 0;
}

std::size_t utcOffsetLength(std::string_view text) {
  if (!text.empty() && text[0] == 'Z') return 1;
  if (text.size() < 3 || (text[0] != '+' && text[0] != '-') || !isDigit(text[1]) || !isDigit(text[2]))
    return 0;
  // The longer forms go first, as "+01" also starts "+01:00".
  if (text.size() >= 6 && text[3] == ':' && isDigit(text[4]) && isDigit(text[5])) return 6;
  if (text.size() >= 5 && isDigit(text[3]) && isDigit(text[4])) return 5;
  return 3;
}

void StampClock::start(const TimeStamp& first) {
  first_ = first;
  // The fraction stays in the results: a first stamp at 10:00:00.250 reads as 0.25.
  origin_ = std::floor(first.seconds);
  days_ = 0;
  previous_ = first.seconds;
}

std::optional<double> StampClock::next(const TimeStamp& stamp) {
  if (stamp.dated != first_.dated) return std::nullopt;
  double seconds = stamp.seconds + days_;
  // After 23:59:59, 00:00:01 becomes 86401 and reads as 2 from that first stamp; an equal time
  // adds no day.
  if (!stamp.dated && seconds < previous_) {
    days_ += kSecondsPerDay;
    seconds += kSecondsPerDay;
  }
  previous_ = seconds;
  return seconds - origin_;
}

}  // namespace zktable
