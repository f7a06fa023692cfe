// Fuzz target of the date readers, which take texts from instrument headers
// and files: GenStrToDateC (the input up to its first line break is the date,
// the rest the time) and GenPngStrToDateC (the whole input). Each text sits
// in a heap block of exactly its size, so a read past its end is caught.
// Beyond the sanitizers: every result is a number, the fixed-width
// formatters keep their widths on it, and a day that they write reads back
// as the same day.
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "zkbase.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

std::unique_ptr<char[]> exactText(const uint8_t* data, std::size_t size) {
  auto text = std::make_unique<char[]>(size + 1);
  if (size > 0) std::memcpy(text.get(), data, size);
  text[size] = '\0';
  return text;
}

void checkDayNumber(double day) {
  check(std::isfinite(day));
  char ymd[9];
  char hms[7];
  check(GenDate_YYYYMMDD(day, ymd) == 8 && std::strlen(ymd) == 8);
  check(GenDate_HHMMSS(day, hms) == 6 && std::strlen(hms) == 6);
  char shortDate[9];
  const int32_t n = GenDateShortDate(day, shortDate, sizeof shortDate);
  check(n >= 6 && n <= 8);
  // Days from 1899-12-30 to 2100-02-28 convert exactly both ways (the next
  // day when the time rounds up to midnight).
  if (day >= 0 && day < 73110) {
    const std::string date =
        std::string(ymd, 4) + "-" + std::string(ymd + 4, 2) + "-" + std::string(ymd + 6, 2);
    const double back = GenStrToDateC(date.c_str(), "");
    check(back == std::floor(day) || (back == std::floor(day) + 1 && std::strcmp(hms, "000000") == 0));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The readers take C texts: the input ends at its first zero byte.
  const auto* zero = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  if (zero != nullptr) size = static_cast<std::size_t>(zero - data);
  const auto* lineBreak = static_cast<const uint8_t*>(std::memchr(data, '\n', size));
  const std::size_t dateSize = lineBreak ? static_cast<std::size_t>(lineBreak - data) : size;
  const std::size_t timeStart = lineBreak ? dateSize + 1 : size;

  const auto date = exactText(data, dateSize);
  const auto time = exactText(data + timeStart, size - timeStart);
  const auto whole = exactText(data, size);
  checkDayNumber(GenStrToDateC(date.get(), time.get()));
  checkDayNumber(GenStrToDateC(date.get(), nullptr));
  checkDayNumber(GenPngStrToDateC(whole.get()));
  return 0;
}
