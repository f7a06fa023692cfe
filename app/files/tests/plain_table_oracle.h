// A second, deliberately simple reading of a plain table's text, written
// apart from the program's reader and by rules of its own (those a person
// reading the file would apply): every line is a row of cells, a line of
// names or blank, and every cell of a row is the X or a Y of one curve.
// What it gives is what a window must show of the table, cell by cell, and
// which cells no window can show as they stand, so that the user must be
// told.
#pragma once

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

namespace zk::testing::oracle {

// What a cell holds.
struct Cell {
  enum class Kind { Number, Overload, Underload, NoValue, Empty, Unread };
  Kind kind = Kind::Empty;
  double value = 0;
  // The exponent of the last digit written ("-4.7762" is -4, "1.50e+03" is 1).
  int lastDigit = 0;
  std::string text;
};

// A table as the simple reading sees it.
struct Table {
  char separator = ';';
  char decimal = '.';
  bool names = false;
  bool index = false;
  // Per data row, its X (a time stamp as seconds from the first stamp).
  std::vector<Cell> x;
  // Per curve, per data row.
  std::vector<std::vector<Cell>> y;
  // Why a window cannot show the table as it stands; empty when it can.
  std::vector<std::string> untold;
};

inline std::string trimmed(std::string_view s) {
  std::size_t a = 0;
  std::size_t b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\r')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\r')) --b;
  return std::string(s.substr(a, b - a));
}

// A line cut at every separator outside double quotes, each cell without
// the blanks and the one pair of quotes around it.
inline std::vector<std::string> cellsOf(std::string_view line, char separator) {
  std::vector<std::string> cells;
  std::string cell;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (c == separator && !quoted) {
      cells.push_back(cell);
      cell.clear();
    } else {
      cell += c;
    }
  }
  cells.push_back(cell);
  for (std::string& c : cells) {
    c = trimmed(c);
    if (c.size() >= 2 && c.front() == '"' && c.back() == '"') c = trimmed(c.substr(1, c.size() - 2));
  }
  return cells;
}

inline std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A number as a person writes one, with the table's decimal mark: digits,
// one mark, an exponent; nothing else.
inline std::optional<Cell> numberCell(const std::string& text, char decimal) {
  static const std::regex point(R"([+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?)");
  static const std::regex comma(R"([+-]?([0-9]+,?[0-9]*|,[0-9]+)([eE][+-]?[0-9]+)?)");
  if (!std::regex_match(text, decimal == ',' ? comma : point)) return std::nullopt;
  std::string c = text;
  std::replace(c.begin(), c.end(), ',', '.');
  Cell cell{Cell::Kind::Number, std::strtod(c.c_str(), nullptr), 0, text};
  const std::size_t e = c.find_first_of("eE");
  const std::string mantissa = c.substr(0, e);
  const int exponent = e == std::string::npos ? 0 : std::atoi(c.c_str() + e + 1);
  const std::size_t at = mantissa.find('.');
  const int decimals = at == std::string::npos ? 0 : static_cast<int>(mantissa.size() - at - 1);
  cell.lastDigit = exponent - decimals;
  return cell;
}

// A date and time of day, "2026-12-17 10:00:05" or with "T", as seconds;
// none for any other text (a UTC offset or "Z" included: no local time).
inline std::optional<Cell> stampCell(const std::string& text) {
  static const std::regex stamp(
      R"(([0-9]{4})-([0-9]{2})-([0-9]{2})[ T]([0-9]{2}):([0-9]{2}):([0-9]{2})(\.[0-9]+)?)");
  std::smatch m;
  if (!std::regex_match(text, m, stamp)) return std::nullopt;
  const auto n = [&](int i) { return std::atoi(m[i].str().c_str()); };
  // Days from a fixed day; months of 31 days are no fault here: only
  // differences within one month and the next are ever taken.
  const double days = n(1) * 372.0 + n(2) * 31.0 + n(3);
  const std::string fraction = m[7].str();
  const double seconds = days * 86400.0 + n(4) * 3600.0 + n(5) * 60.0 + n(6) +
                         (fraction.empty() ? 0 : std::atof(fraction.c_str()));
  return Cell{Cell::Kind::Number, seconds, fraction.empty() ? 0 : -static_cast<int>(fraction.size() - 1),
              text};
}

inline Cell cellOf(const std::string& text, char decimal, bool stamps) {
  if (text.empty()) return Cell{Cell::Kind::Empty, 0, 0, text};
  // The program's own marks of a gap, an overload and an underload.
  if (text == "#NAN") return Cell{Cell::Kind::NoValue, 0, 0, text};
  if (text == "1E+308") return Cell{Cell::Kind::Overload, 0, 0, text};
  if (text == "-1E+308") return Cell{Cell::Kind::Underload, 0, 0, text};
  const std::string l = lower(text);
  if (l == "nan") return Cell{Cell::Kind::NoValue, 0, 0, text};
  if (l == "inf" || l == "+inf" || l == "infinity") return Cell{Cell::Kind::Overload, 0, 0, text};
  if (l == "-inf" || l == "-infinity") return Cell{Cell::Kind::Underload, 0, 0, text};
  if (stamps) {
    if (const auto s = stampCell(text)) return *s;
  }
  if (const auto n = numberCell(text, decimal)) return *n;
  return Cell{Cell::Kind::Unread, 0, 0, text};
}

inline bool isValueText(const std::string& text, char decimal) {
  const Cell c = cellOf(text, decimal, true);
  return c.kind != Cell::Kind::Unread;
}

// The lines of a text, without a byte-order mark and line ends (CR LF, CR CR LF, LF).
inline std::vector<std::string> linesOf(std::string text) {
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    while (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

// The separator: ";" or tab where any line holds one; else "," unless most
// lines cut at it leave blanks inside a cell (blank-separated numbers with
// decimal commas); else a blank.
inline char separatorOf(const std::vector<std::string>& lines) {
  for (const char s : {';', '\t'}) {
    for (const std::string& l : lines) {
      if (l.find(s) != std::string::npos) return s;
    }
  }
  int comma = 0;
  int blanksInside = 0;
  for (const std::string& l : lines) {
    if (l.find(',') == std::string::npos) continue;
    ++comma;
    for (const std::string& c : cellsOf(l, ',')) {
      if (c.find(' ') != std::string::npos && !stampCell(c)) {
        ++blanksInside;
        break;
      }
    }
  }
  return comma > 0 && 2 * blanksInside <= comma ? ',' : ' ';
}

inline Table read(const std::string& text) {
  Table t;
  std::vector<std::string> lines = linesOf(text);
  t.separator = separatorOf(lines);
  std::vector<std::vector<std::string>> rows;
  for (const std::string& l : lines) {
    std::vector<std::string> cells = cellsOf(l, t.separator);
    // Blanks that part cells run together: a blank-separated row is cut at
    // each run of them.
    if (t.separator == ' ')
      cells.erase(std::remove_if(cells.begin(), cells.end(), [](const std::string& c) { return c.empty(); }),
                  cells.end());
    rows.push_back(cells);
  }
  // The decimal mark: a comma where cells hold one and commas part no cells.
  if (t.separator != ',') {
    for (const auto& r : rows) {
      for (const std::string& c : r) {
        if (c.find(',') != std::string::npos && numberCell(c, ',')) t.decimal = ',';
      }
    }
  }
  // A blank line, whatever it holds between separators, is no row.
  const auto blank = [](const std::vector<std::string>& r) {
    return std::all_of(r.begin(), r.end(), [](const std::string& c) { return c.empty(); });
  };
  std::size_t first = 0;
  while (first < rows.size() && blank(rows[first])) ++first;
  if (first == rows.size()) return t;
  // A first line of which a cell is no value is a line of names; an empty
  // first name stands over a data frame's index.
  const auto& head = rows[first];
  t.names = std::any_of(head.begin(), head.end(),
                        [&](const std::string& c) { return !c.empty() && !isValueText(c, t.decimal); });
  t.index = t.names && !head.empty() && head.front().empty();
  const std::size_t xColumn = t.index ? 1 : 0;
  std::size_t width = 0;
  std::vector<const std::vector<std::string>*> data;
  for (std::size_t r = first + (t.names ? 1 : 0); r < rows.size(); ++r) {
    if (blank(rows[r])) continue;
    data.push_back(&rows[r]);
    width = std::max(width, rows[r].size());
  }
  if (t.names) width = std::max(width, head.size());
  if (width <= xColumn + 1) {
    t.untold.push_back("no curve");
    return t;
  }
  t.y.resize(width - xColumn - 1);
  const bool stamps =
      !data.empty() && xColumn < data.front()->size() && stampCell((*data.front())[xColumn]).has_value();
  double firstStamp = 0;
  for (const auto* row : data) {
    const auto at = [&](std::size_t c) { return c < row->size() ? (*row)[c] : std::string(); };
    Cell x = cellOf(at(xColumn), t.decimal, stamps);
    if (stamps && x.kind == Cell::Kind::Number) {
      if (t.x.empty()) firstStamp = x.value;
      x.value -= firstStamp;
    }
    if (x.kind != Cell::Kind::Number) t.untold.push_back("X cell '" + x.text + "'");
    if (!t.x.empty() && x.kind == Cell::Kind::Number && t.x.back().kind == Cell::Kind::Number &&
        !(x.value > t.x.back().value))
      t.untold.push_back("X " + x.text + " after " + t.x.back().text);
    t.x.push_back(x);
    for (std::size_t j = 0; j < t.y.size(); ++j) {
      const Cell y = cellOf(at(xColumn + 1 + j), t.decimal, false);
      // A value missing from a row is shown as none, and told.
      if (y.kind == Cell::Kind::Empty || y.kind == Cell::Kind::Unread ||
          (y.kind == Cell::Kind::NoValue && y.text != "#NAN"))
        t.untold.push_back("cell '" + y.text + "' of curve " + std::to_string(j + 1));
      t.y[j].push_back(y);
    }
  }
  return t;
}

// The digit below which no shown value can be asked to keep its cell's
// digits: the 14th significant digit of the largest value of its column, as
// many as a window keeps of a curve.
inline int keptDigit(const std::vector<Cell>& column) {
  double largest = 0;
  for (const Cell& c : column) {
    if (c.kind == Cell::Kind::Number) largest = std::max(largest, std::fabs(c.value));
  }
  return largest > 0 ? static_cast<int>(std::floor(std::log10(largest))) - 13 : -400;
}

// Whether a shown text gives back the cell's digits when written with
// them: within half a unit of the cell's last digit.
inline bool showsCell(const std::string& shown, const Cell& cell, int kept, double shift = 0) {
  const Cell s = cellOf(shown, '.', false);
  switch (cell.kind) {
    case Cell::Kind::Number: {
      if (s.kind != Cell::Kind::Number) return false;
      const double half = 0.5 * std::pow(10.0, std::max(cell.lastDigit, kept));
      // The doubles' own rounding aside: a value halfway, written again,
      // may give either neighbour.
      const double rounding = 1e-15 * (std::fabs(cell.value) + std::fabs(shift));
      return std::fabs(s.value - shift - cell.value) <= half * (1 + 1e-6) + rounding;
    }
    case Cell::Kind::Overload:
      return s.kind == Cell::Kind::Overload;
    case Cell::Kind::Underload:
      return s.kind == Cell::Kind::Underload;
    case Cell::Kind::NoValue:
    case Cell::Kind::Empty:
      return s.kind == Cell::Kind::NoValue;
    case Cell::Kind::Unread:
      return false;
  }
  return false;
}

}  // namespace zk::testing::oracle
