// The number cells of a table as a spreadsheet writes them back in each of
// its manners: General (the shortest form of the value, trailing zeros
// dropped, an exponent only for very small or large values), plain
// decimals (every digit the cell had, no exponent), three-digit exponents,
// and any of them with a decimal comma. Texts, dates and times stay as they
// are.
#pragma once

#include <cctype>
#include <cstdlib>
#include <string>
#include <string_view>

namespace zk::test {

enum class SheetNumbers { kAsWritten, kGeneral, kPlainDecimals, kThreeDigitExponents };

namespace sheet_detail {

// A number cell's decimal: its digits without leading zeros and the
// exponent of the last of them.
struct Decimal {
  bool negative = false;
  std::string digits;  // empty for 0
  int lastDigit = 0;
};

inline bool decimalOf(std::string_view cell, Decimal& d) {
  std::size_t i = 0;
  if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) d.negative = cell[i++] == '-';
  bool point = false;
  bool any = false;
  int after = 0;
  for (; i < cell.size(); ++i) {
    const char c = cell[i];
    if (c == '.' && !point) {
      point = true;
    } else if (std::isdigit(static_cast<unsigned char>(c))) {
      any = true;
      if (!d.digits.empty() || c != '0') d.digits += c;
      if (point) ++after;
    } else {
      break;
    }
  }
  if (!any) return false;
  int exponent = 0;
  if (i < cell.size() && (cell[i] == 'E' || cell[i] == 'e')) {
    const std::string_view rest = cell.substr(i + 1);
    if (rest.empty()) return false;
    std::size_t j = rest[0] == '+' || rest[0] == '-' ? 1 : 0;
    if (j == rest.size()) return false;
    for (std::size_t k = j; k < rest.size(); ++k) {
      if (!std::isdigit(static_cast<unsigned char>(rest[k]))) return false;
    }
    exponent = std::atoi(std::string(rest).c_str());
    i = cell.size();
  }
  if (i != cell.size()) return false;
  d.lastDigit = exponent - after;
  return true;
}

// The decimal with its point `decimals` digits from the right, no exponent.
inline std::string fixed(const Decimal& d, int decimals, char decimal) {
  std::string digits = d.digits.empty() ? std::string("0") : d.digits;
  // Zeros for the places between the last digit and the units.
  const int shift = d.lastDigit + decimals;
  if (shift > 0) digits.append(static_cast<std::size_t>(shift), '0');
  if (shift < 0)
    digits.resize(digits.size() - static_cast<std::size_t>(std::min<int>(-shift, digits.size())));
  if (digits.size() <= static_cast<std::size_t>(decimals))
    digits.insert(0, static_cast<std::size_t>(decimals) + 1 - digits.size(), '0');
  if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), 1, decimal);
  return (d.negative && !d.digits.empty() ? "-" : "") + digits;
}

inline std::string exponentText(int exponent, int width) {
  std::string magnitude = std::to_string(exponent < 0 ? -exponent : exponent);
  if (magnitude.size() < static_cast<std::size_t>(width))
    magnitude.insert(0, static_cast<std::size_t>(width) - magnitude.size(), '0');
  return std::string(exponent < 0 ? "E-" : "E+") + magnitude;
}

}  // namespace sheet_detail

// One cell as the manner writes it back, with `decimal` as the decimal
// character; a cell that is no plain number comes back as it is.
inline std::string sheetNumber(std::string_view cell, SheetNumbers manner, char decimal = '.') {
  using namespace sheet_detail;
  Decimal d;
  if (!decimalOf(cell, d)) return std::string(cell);
  const std::string sign = d.negative && !d.digits.empty() ? "-" : "";
  const int first = d.lastDigit + static_cast<int>(d.digits.size()) - 1;
  std::string out(cell);
  switch (manner) {
    case SheetNumbers::kAsWritten:
      break;
    case SheetNumbers::kGeneral:
      while (!d.digits.empty() && d.digits.back() == '0') {
        d.digits.pop_back();
        ++d.lastDigit;
      }
      if (d.digits.empty()) return "0";
      if (first < -4 || first >= 15) {
        out = sign + d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        out += exponentText(first, 2);
      } else {
        out = fixed(d, d.lastDigit < 0 ? -d.lastDigit : 0, '.');
      }
      break;
    case SheetNumbers::kPlainDecimals:
      // Overload and underload marks keep their exponent.
      if (first <= 20) out = fixed(d, d.lastDigit < 0 ? -d.lastDigit : 0, '.');
      break;
    case SheetNumbers::kThreeDigitExponents:
      if (const std::size_t e = out.find_first_of("Ee"); e != std::string::npos)
        out = out.substr(0, e) + exponentText(std::atoi(out.substr(e + 1).c_str()), 3);
      break;
  }
  for (char& c : out) c = c == '.' ? decimal : c;
  return out;
}

// Every field of a line (separators inside quotes not counted) as the
// manner writes it back.
inline std::string sheetNumbersOfLine(std::string_view line, char separator, SheetNumbers manner,
                                      char decimal = '.') {
  std::string out;
  std::string field;
  bool quoted = false;
  const auto flush = [&] {
    std::size_t first = field.find_first_not_of(' ');
    std::size_t last = field.find_last_not_of(' ');
    if (first == std::string::npos || field[first] == '"') {
      out += field;
    } else {
      out += field.substr(0, first) +
             sheetNumber(std::string_view(field).substr(first, last + 1 - first), manner, decimal) +
             field.substr(last + 1);
    }
    field.clear();
  };
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted) {
      flush();
      out += c;
    } else {
      field += c;
    }
  }
  flush();
  return out;
}

}  // namespace zk::test
