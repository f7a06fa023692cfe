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
#include "files/tests/plain_table_oracle.h"
#include "files/tests/spreadsheet_resave.h"
#include "files/tests/workspace_fixture.h"
#include "services/core/locale/locale_values.h"
#include "zktest/fake_clock.h"

namespace zk::testing {
namespace {

// One generated table: its bytes and how it was made.
struct Table {
  std::string name;
  QByteArray bytes;
  std::string recipe;
};

// The edits a person makes to a table by hand, and what other programs put
// in one that the program may not read as it stands.
enum class Fault {
  kNone,
  kBlankLine,      // an empty line between two rows
  kOffGridX,       // X at bin centres: the first half a step off zero
  kRepeatedX,      // one X typed as the one before it
  kTypedCell,      // a Y cell typed as "$5", "1 000", "1d3" or "0x10"
  kShortFirstRow,  // the first row without its last cell
  kInfinity,       // a Y cell of "inf" or "-inf"
  kMissingValue,   // a Y cell empty or "nan", as a data frame writes a gap
  kUtcOffset,      // time stamps with a UTC offset or "Z"
  kMarks,          // the program's own marks of a gap, an overload and an underload
  kCount
};

const char* nameOf(Fault f) {
  static const char* const names[] = {
      "none",     "blank line",    "off-grid X", "repeated X", "typed cell", "short first row",
      "infinity", "missing value", "UTC offset", "marks"};
  return names[static_cast<int>(f)];
}

// Tables as numeric tools, data frames, spreadsheets and editors write
// them, from a fixed seed: 1 to 5 curves of magnitudes 1e-12 to 1e9 each,
// written to 1 to 17 digits, separated by ";", ",", tab or blank, with and
// without a byte-order mark, a line of column names, a data frame's index,
// quotes, CR LF, a first column of time stamps and decimal commas; half of
// them with one of the faults above.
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
  const Fault fault =
      pick(2) == 0 ? Fault::kNone : static_cast<Fault>(1 + pick(static_cast<int>(Fault::kCount) - 1));
  const bool stamps = pick(4) == 0 || fault == Fault::kUtcOffset;
  const bool comma = separator != ',' && pick(3) == 0;
  std::vector<double> magnitude;
  std::vector<int> digits;
  for (int j = 0; j < curves; ++j) {
    magnitude.push_back(std::pow(10.0, -12.0 + pick(2100) / 100.0));
    digits.push_back(1 + pick(17));
  }
  const double xStep = std::vector<double>{1, 0.5, 1e-3, 2.5e-5}[static_cast<std::size_t>(pick(4))];
  const char* end = crlf ? "\r\n" : "\n";
  // Where the fault lies: a row past the first and before the last, and a curve.
  const int faultRow = 1 + pick(rows - 2);
  const int faultCurve = pick(curves);
  const std::string typed =
      std::vector<std::string>{"$5", "1 000", "1d3", "0x10"}[static_cast<std::size_t>(pick(4))];
  const bool negative = pick(2) == 0;

  Table t;
  t.name = "table-" + std::to_string(round) + ".csv";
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
      std::snprintf(cell, sizeof cell, "2026-12-17%c10:%02d:%02d%s", separator == ' ' ? 'T' : ' ', i / 60,
                    i % 60,
                    fault != Fault::kUtcOffset ? ""
                    : negative                 ? "Z"
                                               : "+01:00");
      row.emplace_back(cell);
    } else {
      const double x = fault == Fault::kOffGridX                     ? (i + 0.5) * xStep
                       : fault == Fault::kRepeatedX && i == faultRow ? (i - 1) * xStep
                                                                     : i * xStep;
      std::snprintf(cell, sizeof cell, "%.10g", x);
      row.push_back(number(cell));
    }
    for (int j = 0; j < curves; ++j) {
      const auto at = static_cast<std::size_t>(j);
      std::snprintf(cell, sizeof cell, "%.*g", digits[at], magnitude[at] * std::sin(0.37 * i + j));
      std::string text = number(cell);
      if (i == faultRow && j == faultCurve) {
        if (fault == Fault::kTypedCell) text = typed;
        if (fault == Fault::kInfinity) text = negative ? "-inf" : "inf";
        if (fault == Fault::kMissingValue) text = negative ? "" : "nan";
      }
      // The marks stand in every curve of a row, as the program writes them.
      if (fault == Fault::kMarks && i >= faultRow && i < faultRow + 3)
        text = std::vector<std::string>{"#NAN", "1E+308", "-1E+308"}[static_cast<std::size_t>(i - faultRow)];
      row.push_back(text);
    }
    if (fault == Fault::kShortFirstRow && i == 0 && curves > 1) row.pop_back();
    for (std::size_t c = 0; c < row.size(); ++c)
      out += (c > 0 ? std::string(1, separator) : "") + quoted(row[c]);
    out += end;
    if (fault == Fault::kBlankLine && i == faultRow) out += end;
  }
  t.bytes = QByteArray::fromStdString(out);
  char recipe[300];
  std::snprintf(recipe, sizeof recipe,
                "%s: %d curves, %d rows, separator %d, mark %d, header %d, index %d, quotes %d, CR LF %d, "
                "stamps %d, decimal comma %d, fault %s at row %d curve %d",
                t.name.c_str(), curves, rows, separator, bom, header, index, quotes, crlf, stamps, comma,
                nameOf(fault), faultRow + 1, faultCurve + 1);
  t.recipe = recipe;
  return t;
}

// One curve as a window shows it: the X and the Y of each of its points, as
// the program writes them in a table.
struct ShownCurve {
  std::vector<std::string> x;
  std::vector<std::string> y;
};

// How the shown curves differ from the simple reading of the table's text:
// a curve or a row missing or added, an X or a Y that does not give back
// its cell's digits; empty where none does.
std::string firstDifference(const oracle::Table& t, const std::vector<ShownCurve>& shown) {
  if (shown.size() != t.y.size())
    return "curves " + std::to_string(shown.size()) + " of " + std::to_string(t.y.size());
  const int xKept = oracle::keptDigit(t.x);
  for (std::size_t j = 0; j < t.y.size(); ++j) {
    const ShownCurve& c = shown[j];
    const std::string curve = "curve " + std::to_string(j + 1);
    if (c.y.size() != t.x.size())
      return curve + " rows " + std::to_string(c.y.size()) + " of " + std::to_string(t.x.size());
    // A time stamp's X counts from the first point, whatever the window's
    // X origin.
    const bool stamps = oracle::stampCell(t.x.front().text).has_value();
    const std::optional<double> origin =
        stamps ? std::optional<double>(oracle::cellOf(c.x.front(), '.', false).value) : std::nullopt;
    const int yKept = oracle::keptDigit(t.y[j]);
    for (std::size_t i = 0; i < t.x.size(); ++i) {
      const std::string row = curve + " row " + std::to_string(i + 1);
      if (!oracle::showsCell(c.x[i], t.x[i], xKept, origin.value_or(0)))
        return row + ": X cell " + t.x[i].text + ", shown " + c.x[i];
      if (!oracle::showsCell(c.y[i], t.y[j][i], yKept))
        return row + ": cell " + t.y[j][i].text + ", shown " + c.y[i];
    }
  }
  return {};
}

// What the user met opening a table: whether a box told anything, whether
// Save As proposes the table's name, and how the shown curves differ from
// the table's text.
struct Outcome {
  bool told = false;
  bool proposed = false;
  std::string difference;
  oracle::Table read;
};

class TableCellsTest : public WorkspaceTest {
 protected:
  // Each curve of every waveform window as the program writes it in a
  // table (Copy Data's table), in the order of windows and groups.
  std::vector<ShownCurve> shownCurves() {
    std::vector<ShownCurve> curves;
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
          ShownCurve curve;
          for (int r = sampleRow + 1; r < rows.size(); ++r) {
            const QStringList cells = rows[r].split(u'\t');
            if (cells.value(x).trimmed().isEmpty() && cells.value(c).trimmed().isEmpty()) continue;
            curve.x.push_back(cells.value(x).trimmed().toStdString());
            curve.y.push_back(cells.value(c).trimmed().toStdString());
          }
          curves.push_back(curve);
        }
      }
    }
    return curves;
  }

  // Opens a table's bytes as `name` and holds what is shown against the
  // simple reading of them.
  Outcome openTable(const std::string& name, const QByteArray& bytes) {
    const QString path = pathOf(QString::fromStdString(name));
    {
      QFile f(path);
      EXPECT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    }
    const std::size_t boxes = box.requests().size();
    FileOpenPaths({path});
    Outcome o;
    o.told = box.requests().size() > boxes;
    o.proposed = FileLastPath().name == QString::fromStdString(name);
    o.read = oracle::read(bytes.toStdString());
    o.difference = firstDifference(o.read, shownCurves());
    closeAll();
    return o;
  }

  // A table shown as it stands is read whole and nothing is told; any other
  // is told, and Save As proposes no name, so that no save over it loses
  // what the window does not show.
  static void expectShownOrTold(const Outcome& o) {
    if (o.difference.empty() && o.read.untold.empty()) {
      EXPECT_FALSE(o.told) << "shown as it stands, yet told";
      EXPECT_TRUE(o.proposed) << "read whole, Save As proposes its name";
    } else {
      const std::string why = o.difference.empty() ? o.read.untold.front() : o.difference;
      EXPECT_TRUE(o.told) << "shown otherwise, untold: " << why;
      EXPECT_FALSE(o.proposed) << "told, yet Save As proposes its name: " << why;
    }
  }
};

// Every table, with or without a person's edits, is shown as the simple
// reading of its text gives it, or the user is told.
TEST_F(TableCellsTest, EveryValueShownIsItsCellOrTheUserIsTold) {
  std::mt19937 random(97);
  int whole = 0;
  int told = 0;
  for (int round = 0; round < 300; ++round) {
    const Table t = generate(random, round);
    SCOPED_TRACE(t.recipe + "\n" + t.bytes.left(400).toStdString());
    const Outcome o = openTable(t.name, t.bytes);
    expectShownOrTold(o);
    (o.told ? told : whole) += 1;
  }
  // The generator reaches both outcomes.
  EXPECT_GT(whole, 60);
  EXPECT_GT(told, 60);
}

// The hand edits users made of plain tables, each as it stands.
TEST_F(TableCellsTest, HandEditsAreShownAsTheyStandOrTold) {
  const std::vector<std::pair<std::string, std::string>> edits = {
      {"blank line inside", "0;0;1\n0.001;0.866;0.5\n\n0.002;0.866;-0.5\n0.003;0;-1\n"},
      {"bin centres", "0.0005;0\n0.0015;0.866\n0.0025;0.866\n0.0035;0\n"},
      {"frequency bins", "5;1\n15;2\n25;3\n"},
      {"first X -2.5 ms", "-0.0025;1\n-0.0015;2\n-0.0005;3\n"},
      {"X repeated", "0;0;1\n0.001;0.866;0.5\n0.002;0.866;-0.5\n0.002;0;-1\n0.004;-0.866;-0.5\n"},
      {"decimal commas, blanks", "0,000 1,25 2,5\n0,001 1,50 2,75\n0,002 1,75 3,0\n"},
      {"dollar", "0;1\n1;$5\n2;3\n"},
      {"thousands blank", "0;1\n1;1 000\n2;3\n"},
      {"d exponent", "0;1\n1;1d3\n2;3\n"},
      {"hexadecimal", "0;1\n1;0x10\n2;3\n"},
      {"short first row", "0;0\n0.001;0.866;0.5\n0.002;0.866;-0.5\n"},
      {"inf", "0;1\n1;inf\n2;-inf\n3;2\n"},
      {"empty cell", ";Time;Voltage\n0;0.0;1.5\n1;0.001;\n2;0.002;2.5\n"},
      {"stamps Z", "2026-12-17T10:00:00Z;1\n2026-12-17T10:00:01Z;2\n2026-12-17T10:00:02Z;3\n"},
      {"stamps offset", "2026-12-17 10:00:00+01:00;1\n2026-12-17 10:00:01+01:00;2\n"},
  };
  for (const auto& [name, text] : edits) {
    SCOPED_TRACE(name + "\n" + text);
    expectShownOrTold(openTable("edit.csv", QByteArray::fromStdString(text)));
  }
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
