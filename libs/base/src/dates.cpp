// Day numbers (days since 1899-12-30 plus the time as a fraction of the day),
// the date texts of the instrument and of picture files, and fixed date texts.
#include <cmath>
#include <cstdint>

#include "zkbase.h"

namespace {

// Day 0 counted from 1600-03-01, the start of a 400-year cycle in a calendar
// whose years begin in March (so the leap day ends the year).
constexpr int64_t kDaysFrom1600March = 109511;
constexpr int64_t kLastDay = 2958465;  // 9999-12-31
constexpr int64_t kSecondsPerDay = 86400;

struct CalendarParts {
  int32_t year, month, day, hour, minute, second;
};

int64_t dayOf(int64_t day, int64_t month, int64_t year) {
  int64_t y = year - 1600;
  if (month <= 2) {
    month += 9;
    y -= 1;
  } else {
    month -= 3;
  }
  return day + (month * 306 + 5) / 10 - 1 + (y * 1461) / 4 - (y / 100 - y / 400) - kDaysFrom1600March;
}

// The inverse of dayOf for day numbers from 0 on: 400-year cycles of 146097
// days, then years of 365 days with the leap and century corrections.
void splitDays(int64_t days, CalendarParts& parts) {
  const int64_t z = days + kDaysFrom1600March;
  const int64_t era = z / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  parts.day = static_cast<int32_t>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  parts.month = static_cast<int32_t>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  parts.year = static_cast<int32_t>(1600 + era * 400 + yearOfEra + (parts.month <= 2 ? 1 : 0));
}

CalendarParts split(double dayNumber) {
  if (std::isnan(dayNumber) || dayNumber < 0) dayNumber = 0;
  if (dayNumber >= static_cast<double>(kLastDay + 1)) dayNumber = static_cast<double>(kLastDay) + 0.99999;
  int64_t days = static_cast<int64_t>(dayNumber);
  int64_t seconds = static_cast<int64_t>((dayNumber - static_cast<double>(days)) * kSecondsPerDay + 0.001);
  // A fraction a hair below 1 rounds to midnight: that is the next day at 0:00:00.
  if (seconds >= kSecondsPerDay) {
    seconds -= kSecondsPerDay;
    if (days < kLastDay) ++days;
  }
  CalendarParts parts{};
  splitDays(days, parts);
  parts.hour = static_cast<int32_t>(seconds / 3600);
  parts.minute = static_cast<int32_t>(seconds % 3600 / 60);
  parts.second = static_cast<int32_t>(seconds % 60);
  return parts;
}

// Reads texts of the shape digits, separator, digits, ...; never past the
// terminating zero, since the texts come from instrument headers and files.
class FieldReader {
 public:
  explicit FieldReader(const char* text) : p_(text ? text : "") {}

  int32_t digits() {
    int32_t value = 0;
    for (; *p_ >= '0' && *p_ <= '9'; ++p_) {
      const int32_t digit = *p_ - '0';
      value = value > (kCap - digit) / 10 ? kCap : value * 10 + digit;
    }
    return value;
  }
  void skipOne() {
    if (*p_ != '\0') ++p_;
  }
  bool atEnd() const { return *p_ == '\0'; }

 private:
  // Longer digit runs are held here, far outside any date and far from
  // overflow.
  static constexpr int32_t kCap = 999999999;
  const char* p_;
};

int32_t completeYear(int32_t year) {
  if (year < 80) return year + 2000;
  if (year < 100) return year + 1900;
  return year;
}

void putDigits(char*& out, int32_t value, int width) {
  char digits[12];
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  for (int i = n; i < width; ++i) *out++ = '0';
  while (n > 0) *out++ = digits[--n];
}

// Copies a text into a caller's buffer of `size` bytes, as strftime does:
// the count of characters, 0 (and nothing written) when it does not fit.
int32_t deliver(const char* text, const char* end, char* out, int32_t size) {
  const int32_t length = static_cast<int32_t>(end - text);
  if (out == nullptr || size <= length) return 0;
  for (int32_t i = 0; i < length; ++i) out[i] = text[i];
  out[length] = '\0';
  return length;
}

}  // namespace

ZK_API double CDTTD(int32_t day, int32_t month, int32_t year, int32_t hour, int32_t minute, int32_t second) {
  const int64_t seconds = int64_t{hour} * 3600 + int64_t{minute} * 60 + second;
  return static_cast<double>(dayOf(day, month, year)) + static_cast<double>(seconds) / 86400.0;
}

ZK_API double GenStrToDateC(const char* date, const char* time) {
  FieldReader d(date);
  const int32_t year = completeYear(d.digits());
  d.skipOne();
  const int32_t month = d.digits();
  d.skipOne();
  const int32_t day = d.digits();

  FieldReader t(time);
  const int32_t hour = t.digits();
  t.skipOne();
  const int32_t minute = t.digits();
  t.skipOne();
  const int32_t second = t.digits();
  return CDTTD(day, month, year, hour, minute, second);
}

ZK_API double GenStrToDate(const char* date, const char* time) { return GenStrToDateC(date, time); }

ZK_API double GenPngStrToDateC(const char* text) {
  FieldReader r(text);
  const int32_t day = r.digits();
  r.skipOne();
  const int32_t month = r.digits();
  r.skipOne();
  const int32_t year = completeYear(r.digits());
  r.skipOne();
  const int32_t hour = r.digits();
  r.skipOne();
  const int32_t minute = r.digits();
  int32_t second = 0;
  if (!r.atEnd()) {
    r.skipOne();
    second = r.digits();
  }
  return CDTTD(day, month, year, hour, minute, second);
}

ZK_API int32_t GenDateShortDate(double dayNumber, char* out, int32_t size) {
  const CalendarParts p = split(dayNumber);
  char text[16];
  char* q = text;
  putDigits(q, p.month, 1);
  *q++ = '/';
  putDigits(q, p.day, 1);
  *q++ = '/';
  putDigits(q, p.year % 100, 2);
  return deliver(text, q, out, size);
}

ZK_API int32_t GenDateLongTime(double dayNumber, char* out, int32_t size) {
  const CalendarParts p = split(dayNumber);
  char text[16];
  char* q = text;
  putDigits(q, p.hour, 1);
  *q++ = ':';
  putDigits(q, p.minute, 2);
  *q++ = ':';
  putDigits(q, p.second, 2);
  return deliver(text, q, out, size);
}

ZK_API int32_t GenDate_HHMMSS(double dayNumber, char* out) {
  const CalendarParts p = split(dayNumber);
  char* q = out;
  putDigits(q, p.hour, 2);
  putDigits(q, p.minute, 2);
  putDigits(q, p.second, 2);
  *q = '\0';
  return 6;
}

ZK_API int32_t GenDate_YYYYMMDD(double dayNumber, char* out) {
  const CalendarParts p = split(dayNumber);
  char* q = out;
  putDigits(q, p.year, 4);
  putDigits(q, p.month, 2);
  putDigits(q, p.day, 2);
  *q = '\0';
  return 8;
}
