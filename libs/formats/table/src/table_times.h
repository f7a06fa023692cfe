// Time stamps in a plain table's X column, as a data frame's time series
// writes them ("2026-12-17 10:00:00", "2026-12-17T10:00:00.250") or as a
// logger writes the time of day alone ("10:00:00"). The parts of a stamp
// are no values: the column reads as the seconds from its first stamp.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zktable {

struct TimeStamp {
  // Seconds from the start of a day of its own: for a dated stamp its
  // calendar day counted from 1970-01-01, for a time alone 0.
  double seconds = 0;
  // The exponent of the last digit of its seconds (0 for whole seconds,
  // -3 for milliseconds).
  int lastDigit = 0;
  bool dated = false;
  // The date ("2026-12-17") and the whole-second time ("10:00:00") as the
  // program reads a table's Date and Time; the date empty for a time alone.
  std::string dateText;
  std::string timeText;
};

// The stamp a cell holds: year first, its parts joined by "-" or "/", a
// blank or "T" before the time of day; or a time of day alone. Hours and
// minutes take one or two digits, seconds two and any decimals; blanks and
// one pair of double quotes around it allowed. None for any other text, and
// for a date or time that names no real day or time of day.
std::optional<TimeStamp> timeStampOf(std::string_view cell);

// How many characters of a line a stamp fills, and its quotes, from its
// start; 0 when the line starts with no stamp. A UTC offset or "Z" right
// after it counts with it, so that no mark of it is taken for the
// separator: the stamp itself is none the reader takes (timeStampOf), and
// a table of such stamps is refused.
std::size_t timeStampLength(std::string_view line);

// The characters of a UTC offset ("Z", "+01:00", "-0500", "+01") that start
// `text`; 0 for none.
std::size_t utcOffsetLength(std::string_view text);

// The seconds of a column's stamps from its first: a time of day alone that
// lies before the one above it is of the next day, as a logger that runs
// past midnight writes it.
class StampClock {
 public:
  // The first stamp of the column; later stamps count from its whole second.
  void start(const TimeStamp& first);
  // The seconds of the next stamp down the column from the first's whole
  // second; none for a stamp of the other kind (a date where the first had
  // none, or none where it had one).
  std::optional<double> next(const TimeStamp& stamp);
  const TimeStamp& first() const { return first_; }

 private:
  TimeStamp first_;
  double origin_ = 0;
  double days_ = 0;
  double previous_ = 0;
};

}  // namespace zktable
