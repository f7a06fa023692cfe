// Every value a plain table opens with is the number its cell holds, or the
// user is told and the table counts as read in part: held over tables
// generated as other programs write them, read back as the user sees them.
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "files/dispatch/open_by_ext.h"
#include "files/paths/last_path.h"
#include "files/table/table_export.h"
#include "files/tests/drawn_texts.h"
#include "files/tests/spreadsheet_resave.h"
#include "files/tests/workspace_fixture.h"
#include "services/core/locale/locale_values.h"
#include "zktest/fake_clock.h"

namespace zk::testing {
namespace {

// One generated table: its bytes, and per curve the texts of its cells.
struct Table {
  std::string name;
  QByteArray bytes;
  std::vector<std::vector<std::string>> cells;
  // The X column's texts, and whether an index stands before it with no
  // line of names to tell it from an X.
  std::vector<std::string> xCells;
  bool indexAsX = false;
  std::string recipe;
};

// A cell's number and the exponent of its last digit ("-4.7762" is -4 and
// "1.50e+03" is 1); none for a text that is no number.
struct CellNumber {
  double value = 0;
  int lastDigit = 0;
};
std::optional<CellNumber> numberOf(std::string text) {
  std::replace(text.begin(), text.end(), ',', '.');
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  if (end == text.c_str() || *end != '\0') return std::nullopt;
  const std::size_t e = text.find_first_of("eE");
  const std::string mantissa = text.substr(0, e);
  const int exponent = e == std::string::npos ? 0 : std::atoi(text.c_str() + e + 1);
  const std::size_t point = mantissa.find('.');
  const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
  return CellNumber{value, exponent - decimals};
}

// Tables as numeric tools, data frames, spreadsheets and editors write
// them, from a fixed seed: 1 to 5 curves of magnitudes 1e-12 to 1e9 each,
// written to 1 to 17 digits, separated by ";", ",", tab or blank, with and
// without a byte-order mark, a line of column names, a data frame's index,
// quotes, CR LF, a first column of time stamps and decimal commas.
Table generate(std::mt19937& random, int round) {
  const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int curves = 1 + pick(5);
  const int rows = 3 + pick(30);
  const char separator = std::string(";,\t ")[static_cast<std::size_t>(pick(4))];
  const bool bom = pick(2) == 0;
  const bool header = pick(2) == 0;
  const bool index = pick(3) == 0;
  const bool quotes = pick(4) == 0;
  const bool crlf = pick(2) == 0;
  const bool stamps = pick(4) == 0;
  const bool comma = separator != ',' && pick(3) == 0;
  std::vector<double> magnitude;
  std::vector<int> digits;
  for (int j = 0; j < curves; ++j) {
    magnitude.push_back(std::pow(10.0, -12.0 + pick(2100) / 100.0));
    digits.push_back(1 + pick(17));
  }
  const double xStep = std::vector<double>{1, 0.5, 1e-3, 2.5e-5}[static_cast<std::size_t>(pick(4))];
  const char* end = crlf ? "\r\n" : "\n";

  Table t;
  t.name = "table-" + std::to_string(round) + ".csv";
  t.cells.resize(static_cast<std::size_t>(curves));
  const auto quoted = [&](const std::string& text) { return quotes ? "\"" + text + "\"" : text; };
  const auto number = [&](std::string text) {
    if (comma) std::replace(text.begin(), text.end(), '.', ',');
    return text;
  };
  std::string out = bom ? "\xEF\xBB\xBF" : "";
  if (header) {
    std::vector<std::string> names;
    if (index) names.emplace_back("");
    names.emplace_back("Time");
    for (int j = 0; j < curves; ++j) names.push_back("Curve" + std::to_string(j + 1));
    for (std::size_t c = 0; c < names.size(); ++c)
      out += (c > 0 ? std::string(1, separator) : "") + quoted(names[c]);
    out += end;
  }
  for (int i = 0; i < rows; ++i) {
    std::vector<std::string> row;
    if (index) row.push_back(std::to_string(i));
    char cell[64];
    if (stamps) {
      std::snprintf(cell, sizeof cell, "2026-12-17%c10:%02d:%02d", separator == ' ' ? 'T' : ' ', i / 60,
                    i % 60);
      row.emplace_back(cell);
    } else {
      std::snprintf(cell, sizeof cell, "%.10g", i * xStep);
      row.push_back(number(cell));
    }
    t.xCells.push_back(row.back());
    for (int j = 0; j < curves; ++j) {
      const auto at = static_cast<std::size_t>(j);
      std::snprintf(cell, sizeof cell, "%.*g", digits[at], magnitude[at] * std::sin(0.37 * i + j));
      t.cells[at].push_back(number(cell));
      row.push_back(number(cell));
    }
    for (std::size_t c = 0; c < row.size(); ++c)
      out += (c > 0 ? std::string(1, separator) : "") + quoted(row[c]);
    out += end;
  }
  t.bytes = QByteArray::fromStdString(out);
  t.indexAsX = index && !header;
  char recipe[200];
  std::snprintf(recipe, sizeof recipe,
                "%s: %d curves, %d rows, separator %d, mark %d, header %d, index %d, quotes %d, CR LF %d, "
                "stamps %d, decimal comma %d",
                t.name.c_str(), curves, rows, separator, bom, header, index, quotes, crlf, stamps, comma);
  t.recipe = recipe;
  return t;
}

class TableCellsTest : public WorkspaceTest {
 protected:
  // Each curve of every waveform window as the program writes it in a
  // table (Copy Data's table), in the order of windows and groups.
  std::vector<std::vector<std::string>> shownCurves() {
    std::vector<std::vector<std::string>> curves;
    for (const int16_t n : windowsOfKind(kKindWaveform)) {
      const QString path = pathOf("shown.txt");
      WindowList list;
      list.append(n);
      if (!CsvSaveTxt(path, list, TableMode::kCopy)) continue;
      QFile file(path);
      if (!file.open(QIODevice::ReadOnly)) continue;
      const QStringList rows = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
      file.close();
      file.remove();
      if (rows.isEmpty()) continue;
      // A group runs from its first non-empty cell of row 1 to the empty
      // cell after it: an X column and its curves.
      const QStringList first = rows[0].split(u'\t');
      int sampleRow = 0;
      while (sampleRow < rows.size() && !rows[sampleRow].isEmpty()) ++sampleRow;
      for (int c = 0; c < first.size(); ++c) {
        if (first[c].isEmpty()) continue;
        const int x = c;
        while (c + 1 < first.size() && !first[c + 1].isEmpty()) {
          ++c;
          std::vector<std::string> values;
          for (int r = sampleRow + 1; r < rows.size(); ++r) {
            const QStringList cells = rows[r].split(u'\t');
            if (cells.value(x).trimmed().isEmpty() && cells.value(c).trimmed().isEmpty()) continue;
            values.push_back(cells.value(c).trimmed().toStdString());
          }
          curves.push_back(values);
        }
      }
    }
    return curves;
  }
};

// The values the window shows, against the cells: where any differs by more
// than its cell's last digit (or the 14th digit of its curve's largest value,
// the most a window keeps), or a curve or row is missing, the user must have
// been told and Save As propose no name.
TEST_F(TableCellsTest, EveryValueShownIsItsCellOrTheUserIsTold) {
  std::mt19937 random(97);
  int whole = 0;
  int told = 0;
  for (int round = 0; round < 300; ++round) {
    const Table t = generate(random, round);
    SCOPED_TRACE(t.recipe + "\n" + t.bytes.left(400).toStdString());
    const QString path = pathOf(QString::fromStdString(t.name));
    {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(t.bytes);
    }
    const std::size_t boxes = box.requests().size();
    FileOpenPaths({path});
    const bool wasTold = box.requests().size() > boxes;
    const bool proposed = FileLastPath().name == QString::fromStdString(t.name);
    const std::vector<std::vector<std::string>> shown = shownCurves();

    // Without a line of names nothing tells an index from an X: the X
    // column is then a curve, shown with its cells like the others.
    std::vector<std::vector<std::string>> cells = t.cells;
    if (t.indexAsX) cells.insert(cells.begin(), t.xCells);
    std::string firstDifference;
    if (shown.size() != cells.size()) firstDifference = "curves " + std::to_string(shown.size());
    for (std::size_t j = 0; firstDifference.empty() && j < cells.size(); ++j) {
      if (shown[j].size() != cells[j].size()) {
        firstDifference = "curve " + std::to_string(j + 1) + " rows " + std::to_string(shown[j].size());
        break;
      }
      double largest = 0;
      for (const std::string& c : cells[j]) {
        if (const auto n = numberOf(c)) largest = std::max(largest, std::fabs(n->value));
      }
      const double floor = largest > 0 ? std::pow(10.0, std::ceil(std::log10(largest)) - 14.0) : 0.0;
      for (std::size_t i = 0; i < cells[j].size(); ++i) {
        const auto cell = numberOf(cells[j][i]);
        const auto value = numberOf(shown[j][i]);
        const double allowed = cell ? std::max(std::pow(10.0, cell->lastDigit), floor) * (1 + 1e-6) : 0.0;
        if (!cell || !value || !(std::fabs(value->value - cell->value) <= allowed)) {
          firstDifference = "curve " + std::to_string(j + 1) + " row " + std::to_string(i + 1) + ": cell " +
                            cells[j][i] + ", shown " + shown[j][i];
          break;
        }
      }
    }
    if (firstDifference.empty() && !wasTold) {
      EXPECT_TRUE(proposed) << "read whole, Save As proposes its name";
      ++whole;
    } else {
      EXPECT_TRUE(wasTold) << "shown otherwise, untold: " << firstDifference;
      EXPECT_FALSE(proposed) << "told, yet Save As proposes its name: " << firstDifference;
      ++told;
    }
    closeAll();
  }
  // The generator reaches both outcomes.
  EXPECT_GT(whole, 100);
  EXPECT_GT(told, 20);
}

// What opening a table shows the user: every window's texts as drawn, the
// boxes, and whether Save As proposes its name.
struct Opened {
  std::vector<ShownTexts> windows;
  std::vector<std::string> boxes;
  bool proposed = false;
  bool operator==(const Opened&) const = default;
};

// A byte-order mark is no part of a table on any path that carries one:
// the program's own layout (a waveform and a trend of readings, with the
// readings mark), each as a spreadsheet saves it back in every manner, and
// plain tables of time stamps. Each opens with the mark as it does without.
// Stamps the reader does not take (a date month or day first, a clock of
// AM and PM) are refused with a message, with and without the mark; their
// parts are never values.
TEST_F(TableCellsTest, AByteOrderMarkIsNoPartOfATableOnAnyPath) {
  // A table without a date is dated at the open: the same moment for both.
  test::FakeClock clock(QDateTime(QDate(2026, 12, 18), QTime(9, 30, 0)));
  const QChar separator = localeValues().listSep;
  std::vector<std::pair<std::string, QByteArray>> tables;
  const int16_t wave = waveformWindow({rampTrace(200)});
  const int16_t trend = trendWindow();
  for (const int16_t n : {wave, trend}) {
    const QString path = pathOf("own.csv");
    ASSERT_TRUE(CsvSaveCsv(path, listOf({n})));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray own = f.readAll();
    const std::string name = n == wave ? "waveform" : "trend";
    tables.emplace_back(name, own);
    for (const SheetManner m :
         {SheetManner::kGeneral, SheetManner::kPlainDecimals, SheetManner::kThreeDigitExponents,
          SheetManner::kDecimalComma, SheetManner::kEmptiedCells})
      tables.emplace_back(name + ", " + nameOf(m),
                          resavedAsSheet(QString::fromLatin1(own), separator, m).toLatin1());
  }
  tables.emplace_back("stamps",
                      "Time;Voltage\n2026-12-17 10:00:00;0.0\n2026-12-17 10:00:01;0.5\n2026-12-17 "
                      "10:00:02;-0.25\n");
  tables.emplace_back("stamps, no names", "2026-12-17T10:00:00.5\t1.5\r\n2026-12-17T10:00:01.5\t2.5\r\n");
  tables.emplace_back("times of day", "\"23:59:59\",\"1\"\n\"00:00:01\",\"2\"\n\"00:00:02\",\"3\"\n");
  std::vector<std::string> refused{"12/17/2026 10:00:00;0.5\n12/17/2026 10:00:01;0.75\n",
                                   "17.12.2026 10:00:00;0,5\n17.12.2026 10:00:01;0,75\n",
                                   "10:00:00 AM;0.5\n10:00:01 AM;0.75\n"};
  for (const std::string& r : refused)
    tables.emplace_back("refused " + r.substr(0, 19), QByteArray::fromStdString(r));
  closeAll();

  const auto open = [&](const QByteArray& bytes) {
    const QString path = pathOf("table.csv");
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    const std::size_t boxes = box.requests().size();
    FileOpenPaths({path});
    Opened o;
    for (const int16_t n : windowsOfKind(kKindWaveform)) o.windows.push_back(drawnTextsOf(n));
    for (std::size_t i = boxes; i < box.requests().size(); ++i)
      o.boxes.push_back(box.requests()[i].text.toStdString());
    o.proposed = FileLastPath().name == QStringLiteral("table.csv");
    closeAll();
    return o;
  };
  for (const auto& [name, bytes] : tables) {
    SCOPED_TRACE(name);
    const Opened without = open(bytes);
    const Opened with = open("\xEF\xBB\xBF" + bytes);
    EXPECT_EQ(with, without);
    if (name.starts_with("refused")) {
      EXPECT_TRUE(without.windows.empty());
      EXPECT_FALSE(without.boxes.empty());
    } else if (name == "times of day") {
      // No date: the window is dated at the open, which is told.
      EXPECT_EQ(without.windows.size(), 1u);
      EXPECT_EQ(without.boxes.size(), 1u);
    } else {
      EXPECT_FALSE(without.windows.empty());
      EXPECT_TRUE(without.boxes.empty()) << without.boxes.front();
      EXPECT_TRUE(without.proposed);
    }
  }
}

}  // namespace
}  // namespace zk::testing
