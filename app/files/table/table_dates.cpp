#include "files/table/table_dates.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <optional>
#include <vector>

#include "services/core/clock/clock.h"

namespace zk {
namespace {

enum class Order { MonthDayYear, DayMonthYear, YearMonthDay };

// The numbers of a text of digit runs joined by one separator character,
// each of one to `maxDigits` digits (the digit counts handed out); none for
// any other text.
std::optional<std::vector<int>> numbersOf(QStringView text, int maxDigits, std::vector<int>& digits) {
  std::vector<int> numbers;
  digits.clear();
  QChar separator;
  qsizetype i = 0;
  for (;;) {
    const qsizetype start = i;
    int value = 0;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128) {
      value = value * 10 + (text[i].unicode() - '0');
      if (++i - start > maxDigits) return std::nullopt;
    }
    if (i == start) return std::nullopt;
    numbers.push_back(value);
    digits.push_back(static_cast<int>(i - start));
    if (i == text.size()) return numbers;
    if (separator.isNull()) separator = text[i];
    if (text[i] != separator) return std::nullopt;
    ++i;
  }
}

// A year as written: four digits as they stand, one or two as the
// instrument's two-digit years run.
std::optional<int> fullYear(int year, int digits) {
  if (digits == 4) return year;
  if (digits > 2) return std::nullopt;
  return year < 80 ? year + 2000 : year + 1900;
}

std::optional<QDate> dateIn(const std::vector<int>& n, const std::vector<int>& digits, Order order) {
  int month = n[0], day = n[1], yearIndex = 2;
  if (order == Order::DayMonthYear) {
    day = n[0];
    month = n[1];
  } else if (order == Order::YearMonthDay) {
    month = n[1];
    day = n[2];
    yearIndex = 0;
  }
  // Month and day take one or two digits.
  for (int i = 0; i < 3; ++i) {
    if (i != yearIndex && digits[i] > 2) return std::nullopt;
  }
  const std::optional<int> year = fullYear(n[yearIndex], digits[yearIndex]);
  if (!year) return std::nullopt;
  const QDate date(*year, month, day);
  return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QDate> tableDate(const QString& text, int userDateOrder) {
  std::vector<int> digits;
  const std::optional<std::vector<int>> n = numbersOf(QStringView(text).trimmed(), 4, digits);
  if (!n || n->size() != 3) return std::nullopt;
  std::vector<Order> orders{Order::MonthDayYear};
  if (userDateOrder == 1) orders.push_back(Order::DayMonthYear);
  if (userDateOrder == 2 || digits[0] == 4) orders.push_back(Order::YearMonthDay);
  for (const Order order : orders) {
    if (const std::optional<QDate> date = dateIn(*n, digits, order)) return date;
  }
  return std::nullopt;
}

// Whether the text ends in the mark of a 12-hour clock, true for the
// afternoon's; the mark is taken off the text.
std::optional<bool> takeMeridiem(QStringView& text) {
  const QLocale system = QLocale::system();
  const std::pair<QString, bool> marks[] = {{QStringLiteral("AM"), false},
                                            {QStringLiteral("PM"), true},
                                            {system.amText(), false},
                                            {system.pmText(), true}};
  for (const auto& [mark, afternoon] : marks) {
    if (mark.isEmpty() || !text.endsWith(mark, Qt::CaseInsensitive)) continue;
    text = text.chopped(mark.size()).trimmed();
    return afternoon;
  }
  return std::nullopt;
}

std::optional<QTime> tableTime(const QString& text) {
  QStringView rest = QStringView(text).trimmed();
  const std::optional<bool> afternoon = takeMeridiem(rest);
  std::vector<int> digits;
  const std::optional<std::vector<int>> n = numbersOf(rest, 2, digits);
  if (!n || n->size() < 2 || n->size() > 3) return std::nullopt;
  int hour = (*n)[0];
  if (afternoon) {
    if (hour < 1 || hour > 12) return std::nullopt;
    hour = hour % 12 + (*afternoon ? 12 : 0);
  }
  const QTime time(hour, (*n)[1], n->size() == 3 ? (*n)[2] : 0);
  return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

}  // namespace

double CsvTableDay(const QString& date, const QString& time, int userDateOrder) {
  const std::optional<QDate> day = tableDate(date, userDateOrder);
  const std::optional<QTime> clock = tableTime(time);
  if (!day || !clock) return 0;
  // A day number counts calendar time: no time zone moves it.
  return ClockDayNumber(QDateTime(*day, *clock, Qt::UTC));
}

}  // namespace zk
