// Values as a reopened table shows them, read from what the window draws:
// a waveform table a spreadsheet saved back with its trailing zeros dropped
// reads at the prefix and the digits its window showed, a trend's centre,
// labels and cursor difference carry the digits of their values, and each
// curve of an envelope shows its own value at a cursor.
#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <random>

#include "files/dispatch/file_types.h"
#include "files/dispatch/open_by_ext.h"
#include "files/tests/drawn_texts.h"
#include "files/tests/workspace_fixture.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/settings/ini_locale.h"
#include "waveform/data/scale_setters.h"

namespace zk::testing {
namespace {

// An input of a P59B at 1 uV a level, 16 bits: values up to 15 mV, some of
// them whole tenths of a millivolt, one of 2 uV near its zero line.
sim::Trace microvoltTrace() {
  sim::Trace t = rampTrace(0);
  t.yZero = {0, 0};
  t.yPerLevel = {1, -6};
  t.format = 0x82;
  t.over = 32767;
  t.under = -32768;
  t.notMeasured = -32767;
  for (const int v : {-1053, -865, -677, -300, 2, 300, 865, 1616, 1200, -1616, 14913, -14782})
    t.values.push_back(v);
  return t;
}

class ShownValuesTest : public WorkspaceTest {
 protected:
  void showCursors(int16_t w, double x1, double x2) {
    WindowCursorsSet(true, w);
    const double at[2] = {x1, x2};
    for (std::size_t c = 0; c < 2; ++c) {
      double x = 0;
      EXPECT_TRUE(WavSnapCursor(at[c], w, false, x));
      WavWindow(w)->cursors[c].x = x;
    }
    WindowRedraw(w, true);
  }
  static QString read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()) : QString();
  }
  void write(const QString& path, const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toLatin1());
  }
  // The one window the file opens in a fresh start, nothing told.
  int16_t openAlone(const QString& path) {
    freshStart();
    const std::size_t told = box.requests().size();
    EXPECT_EQ(FileOpenByExt(path, true), -1);
    EXPECT_EQ(box.requests().size(), told);
    return openWindows().size() == 1 ? openWindows().front() : int16_t{0};
  }
};

// Every Y cell of the sample rows (the second field of each row after the
// empty line that ends the header) rewritten by `cell`.
QString withSampleCells(const QString& table, QChar separator, const std::function<QString(QString)>& cell) {
  QStringList rows = table.split(QStringLiteral("\r\n"));
  const qsizetype empty = rows.indexOf(QString());
  for (qsizetype i = empty + 1; empty >= 0 && i < rows.size(); ++i) {
    QStringList fields = rows[i].split(separator);
    if (fields.size() < 2) continue;
    fields[1] = cell(fields[1]);
    rows[i] = fields.join(separator);
  }
  return rows.join(QStringLiteral("\r\n"));
}

// A number cell without the zeros that end its digits, in the manner of a
// spreadsheet's "0.###E+00" (3.00E-04 becomes 3.E-04) or General format
// (0.0003).
QString zerosDropped(const QString& cell, bool plain) {
  static const QRegularExpression number(QStringLiteral("^([+-]?\\d+)\\.(\\d*)E([+-]\\d+)$"));
  const QRegularExpressionMatch m = number.match(cell.trimmed());
  if (!m.hasMatch()) return cell;
  QString fraction = m.captured(2);
  while (fraction.endsWith(u'0')) fraction.chop(1);
  if (!plain) return m.captured(1) + u'.' + fraction + u'E' + m.captured(3);
  const double v = (m.captured(1) + u'.' + fraction + u'E' + m.captured(3)).toDouble();
  return QString::number(v, 'f', 9).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

// The texts drawn from `first` on to the next text that is none of the
// cursor box's (or the end).
ShownTexts drawnFrom(const ShownTexts& texts, const std::string& first) {
  const auto from = std::find(texts.begin(), texts.end(), first);
  return ShownTexts(from, texts.end());
}

// A waveform's values lie near each other: its table, saved back by a
// spreadsheet that drops the trailing zeros of its cells (3.00E-04 as
// 3.E-04 or 0.0003) without changing their resolution, opens showing every
// text its window showed, at the one prefix of its labels and with the
// digits of its step, its cursor box laid out as the window's.
TEST_F(ShownValuesTest, AWaveformTableWhoseZerosASpreadsheetDroppedShowsWhatItsWindowShowed) {
  const int16_t w = waveformWindow({microvoltTrace()}, 1, InstrumentModel::kP59B);
  ASSERT_NE(w, 0);
  // On -865 uV and on 2 uV: one prefix for all, as every waveform's.
  showCursors(w, 2e-6, 8e-6);
  const ShownTexts live = drawnTextsOf(w);
  const ShownTexts cursors = drawnFrom(live, "drawn:  Cursor Values ");
  for (const ShownTexts& value :
       {ShownTexts{"drawn: -0.865", "drawn: mV"}, ShownTexts{"drawn: 0.002", "drawn: mV"}})
    EXPECT_NE(std::search(cursors.begin(), cursors.end(), value.begin(), value.end()), cursors.end())
        << value[0] << "\n"
        << textsDifference({}, cursors);
  const QString path = pathOf("input.csv");
  ASSERT_TRUE(saveAs(path, w, kFileTypeTable));
  WindowModifiedSet(false, w);
  const QString written = read(path);
  ASSERT_TRUE(written.contains(QStringLiteral(";3.00E-04"))) << written.toStdString();
  const QChar separator = settings::IniListSep();
  struct Manner {
    const char* name;
    QString text;
  };
  const Manner manners[] = {
      {"as written", written},
      {"zeros dropped",
       withSampleCells(written, separator, [](QString c) { return zerosDropped(c, false); })},
      {"General", withSampleCells(written, separator, [](QString c) { return zerosDropped(c, true); })},
  };
  for (const Manner& m : manners) {
    SCOPED_TRACE(m.name);
    write(pathOf("resaved.csv"), m.text);
    const int16_t opened = openAlone(pathOf("resaved.csv"));
    ASSERT_NE(opened, 0);
    showCursors(opened, 2e-6, 8e-6);
    const ShownTexts shown = drawnTextsOf(opened);
    EXPECT_TRUE(shown == live) << "(- the window, + opened):\n" << textsDifference(live, shown);
  }
}

// A trend's Y At 50% and labels carry the digits of its division, not of
// its finest reading (1.2345 mV): 100 at 20 V/Div, in its window and in its
// table opened again, whose Y At 50% row is written so; a steady trend's
// labels the same in its table as in its window. The cursor box of the
// table shows the difference of 50.00 V and 20.01 V with their digits, and
// that of 20.01 V and 100.0 V with the coarser's.
TEST_F(ShownValuesTest, ATrendsCentreLabelsAndDifferenceCarryTheDigitsOfItsValues) {
  struct Case {
    const char* name;
    QStringList replies;
    double centre;  // where the user scrolled it; 0 as the logging left it
    const char* centreRow;
  };
  const Case cases[] = {
      {"far apart", {"+50.00E+00", "+20.01E+00", "+1.2345E-03", "+100.0E+00"}, 100, "1.0E+02"},
      {"steady", {"+170.00E+00", "+175.00E+00", "+165.00E+00", "+170.00E+00"}, 0, "1.70E+02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int16_t n = trendOfReplies(c.replies);
    ASSERT_NE(n, 0);
    if (c.centre != 0) {
      ASSERT_EQ(WavScaleSetYCentre(c.centre, WavWindowActiveTrace(n), true, false), 0);
    }
    const ShownTexts live = drawnTextsOf(n);
    const QString path = pathOf("trend.csv");
    ASSERT_TRUE(saveAs(path, n, kFileTypeTable));
    WindowModifiedSet(false, n);
    const QString table = read(path);
    const QRegularExpressionMatch centre =
        QRegularExpression(QStringLiteral("\"Y At 50%     \".(\\S+)\r\n")).match(table);
    EXPECT_EQ(centre.captured(1).toStdString(), c.centreRow) << table.toStdString();
    const int16_t opened = openAlone(path);
    ASSERT_NE(opened, 0);
    const WvRecord& rec = *WavTraceShownRecord(WavWindowActiveTrace(opened));
    showCursors(opened, libzksignal::WvPntXval(0, &rec), libzksignal::WvPntXval(1, &rec));
    ShownTexts shown = drawnTextsOf(opened);
    // Its graph, labels and data block as the window drew them; a table
    // keeps no cursors, and its window shows them as a waveform's.
    const ShownTexts box = drawnFrom(shown, "drawn:  Cursor Values ");
    shown.resize(shown.size() - box.size());
    EXPECT_TRUE(shown == live) << "(- the window, + opened):\n" << textsDifference(live, shown);
    if (std::string(c.name) == "far apart") {
      const ShownTexts centreShown{"drawn: = ", "drawn: 100", "drawn: V"};
      EXPECT_NE(std::search(live.begin(), live.end(), centreShown.begin(), centreShown.end()), live.end())
          << textsDifference({}, live);
      const ShownTexts difference{"drawn: -29.99", "drawn: V"};
      EXPECT_NE(std::search(box.begin(), box.end(), difference.begin(), difference.end()), box.end())
          << textsDifference({}, box);
      // Of 20.01 V and 100.0 V the coarser gives the digits: 79.99 would
      // claim a digit 100.0 V does not have.
      showCursors(opened, libzksignal::WvPntXval(1, &rec), libzksignal::WvPntXval(3, &rec));
      const ShownTexts coarserBox = drawnFrom(drawnTextsOf(opened), "drawn:  Cursor Values ");
      const ShownTexts coarser{"drawn: 80.0", "drawn: V"};
      EXPECT_NE(std::search(coarserBox.begin(), coarserBox.end(), coarser.begin(), coarser.end()),
                coarserBox.end())
          << textsDifference({}, coarserBox);
    }
    closeAll();
  }
}

// The row drawn as `start` begins ("Y 1 :"), in its window drawn anew.
std::string drawnRow(int16_t n, const std::string& start) {
  for (const std::string& row : drawnTextsOf(n, true)) {
    if (row.rfind("drawn: " + start, 0) == 0) return row.substr(7 + start.size());
  }
  return "(no " + start + ")";
}

// A numeric tool writes a 1 V sine with every digit a double holds, so
// that where it crosses zero it writes its rounding, 1.2E-16 and -2.4E-16,
// and the record steps as finely as that. It is one waveform all the same:
// a cursor on such a sample reads at the millivolts of its labels, and, the
// window saved as .ZKF and opened again, where the levels make them zeros,
// the cursors and their difference read as its centre does, at its prefix
// with its digits.
TEST_F(ShownValuesTest, ASineATableWroteToEveryDigitReadsAtOnePrefixItsZerosToo) {
  QString table;
  for (int k = 0; k <= 20; ++k) {
    const double x = k * 1e-4;
    table += QString::asprintf("%.18e;%.18e\n", x, std::sin(2 * M_PI * k / 10));
  }
  write(pathOf("sine.csv"), table);
  const int16_t w = openAlone(pathOf("sine.csv"));
  ASSERT_NE(w, 0);
  const WvRecord& rec = *WavTraceShownRecord(WavWindowActiveTrace(w));
  ASSERT_EQ(rec.points, 21);
  EXPECT_EQ(drawnRow(w, "Y Scale ="), " 500 mV/Div");
  // On the samples of 1.2E-16 and -2.4E-16.
  showCursors(w, libzksignal::WvPntXval(5, &rec), libzksignal::WvPntXval(10, &rec));
  for (const char* row : {"Y 1 :", "Y 2 :", "d Y :"}) {
    const std::string shown = drawnRow(w, row);
    EXPECT_TRUE(shown.size() > 3 && shown.substr(shown.size() - 3) == " mV") << row << shown;
  }

  const QString path = pathOf("sine.ZKF");
  ASSERT_TRUE(saveAs(path, w, 0));
  WindowModifiedSet(false, w);
  const int16_t opened = openAlone(path);
  ASSERT_NE(opened, 0);
  const WvRecord& levels = *WavTraceShownRecord(WavWindowActiveTrace(opened));
  showCursors(opened, libzksignal::WvPntXval(5, &levels), libzksignal::WvPntXval(10, &levels));
  const std::string centre = drawnRow(opened, "Y At 50% =");
  EXPECT_EQ(centre, " 0.00000 mV");
  for (const char* row : {"Y 1 :", "Y 2 :", "d Y :"}) EXPECT_EQ(drawnRow(opened, row), centre) << row;
}

// The zeros a number text shows between its point and its first digit
// that is none; -1 for a text of zeros only or no number.
int zerosAfterPoint(QString number) {
  number.remove(u'-');
  if (!number.contains(QRegularExpression(QStringLiteral("[1-9]")))) return -1;
  if (!number.startsWith(QStringLiteral("0."))) return 0;
  int zeros = 0;
  for (qsizetype i = 2; i < number.size() && number[i] == u'0'; ++i) ++zeros;
  return zeros;
}

// Plain tables of values from 10^-12 to 10^9, their smallest one or many
// decades below their largest, opened as a user opens them, their window
// read as drawn: its labels, Y At 50%, its extremes and two cursors. Values
// within one range (a decade apart here) read at one prefix, as a
// waveform's. Values many decades apart read each among its neighbours:
// none shows more than one zero after its point, nor do the largest label
// and the centre, whose digits are those of their division. Generated from
// a fixed seed.
TEST_F(ShownValuesTest, ValuesDecadesApartShowNoMoreThanOneZeroAfterTheirPoint) {
  static const QRegularExpression valueRow(
      QStringLiteral("^drawn: (Maximum =|Minimum =|Y At 50% =|Y 1 :|Y 2 :) (\\S+) (\\S+)$"));
  static const QRegularExpression labelRow(QStringLiteral("^drawn: (-?[0-9.]+)$"));
  std::mt19937 random(4);
  int farApart = 0;
  for (int run = 0; run < 48; ++run) {
    // Within a decade, or 6 to 11 decades from the largest down; none
    // below 10^-12.
    const int spread = run % 3 == 0 ? 1 : 6 + static_cast<int>(random() % 6);
    const int largest = -12 + spread + static_cast<int>(random() % (22 - spread));
    const int digits = 1 + static_cast<int>(random() % 6);
    const int rows = 40;
    QString table;
    for (int k = 0; k < rows; ++k) {
      const double decade = largest - spread + spread * k / double(rows - 1);
      table += QString::asprintf("%d;%.*g\n", k, digits, std::pow(10.0, decade));
    }
    SCOPED_TRACE(table.left(120).toStdString());
    write(pathOf("decades.csv"), table);
    freshStart();
    ASSERT_EQ(FileOpenByExt(pathOf("decades.csv"), true), -1);
    const int16_t w = openWindows().front();
    const WvRecord& rec = *WavTraceShownRecord(WavWindowActiveTrace(w));
    // On the smallest values and on one a third of the way up.
    showCursors(w, libzksignal::WvPntXval(1, &rec), libzksignal::WvPntXval(rows / 3, &rec));
    const ShownTexts texts = drawnTextsOf(w, true);
    std::vector<std::string> units;
    QString widestLabel;
    for (const std::string& row : texts) {
      const QString text = QString::fromStdString(row);
      if (const QRegularExpressionMatch m = labelRow.match(text); m.hasMatch()) {
        if (widestLabel.isEmpty() || std::fabs(m.captured(1).toDouble()) > std::fabs(widestLabel.toDouble()))
          widestLabel = m.captured(1);
        continue;
      }
      const QRegularExpressionMatch m = valueRow.match(text);
      if (!m.hasMatch()) continue;
      const bool centre = m.captured(1) == QStringLiteral("Y At 50% =");
      if (!centre) units.push_back(m.captured(3).toStdString());
      if (spread > 1 || centre) {
        EXPECT_LE(zerosAfterPoint(m.captured(2)), 1) << row;
      }
    }
    ASSERT_EQ(units.size(), 4u) << textsDifference({}, texts);
    if (spread > 1) {
      ++farApart;
      EXPECT_LE(zerosAfterPoint(widestLabel), 1) << widestLabel.toStdString();
    } else {
      EXPECT_EQ(std::count(units.begin(), units.end(), units.front()), 4) << textsDifference({}, texts);
    }
  }
  EXPECT_GT(farApart, 20);
}

// Each curve of an envelope shows its own value at a cursor, where the
// first keeps the values its cells were written with.
TEST_F(ShownValuesTest, EachCurveOfAnEnvelopeShowsItsOwnValueAtACursor) {
  sim::Trace envelope = rampTrace(0);
  envelope.format = 0xE1;
  envelope.xPerPoint = {2, -4};
  for (int i = 0; i < 6; ++i) {
    for (const int v : {i * 3 - 10, i * 7 + 10, i * 5}) envelope.values.push_back(v);
  }
  const int16_t w = waveformWindow({envelope});
  ASSERT_NE(w, 0);
  const QString path = pathOf("envelope.csv");
  ASSERT_TRUE(saveAs(path, w, kFileTypeTable));
  WindowModifiedSet(false, w);
  // The first curve's first cell written with a digit more: its cells'
  // digits differ, and each keeps its own.
  QString table = read(path);
  ASSERT_TRUE(table.contains(QStringLiteral("\r\n0.E-04;-2.750E+00;"))) << table.toStdString();
  table.replace(QStringLiteral("\r\n0.E-04;-2.750E+00;"), QStringLiteral("\r\n0.E-04;-2.7500E+00;"));
  write(path, table);
  const int16_t opened = openAlone(path);
  ASSERT_NE(opened, 0);
  const int16_t t = WavWindowActiveTrace(opened);
  const WvRecord& rec = *WavTraceShownRecord(t);
  ASSERT_EQ(rec.curves[2].count, 6);
  showCursors(opened, libzksignal::WvPntXval(1, &rec), libzksignal::WvPntXval(4, &rec));
  const ShownTexts box = drawnFrom(drawnTextsOf(opened), "drawn:  Cursor Values ");
  const WvCursor& c = WavWindow(opened)->cursors[0];
  QString unit;
  const QString first = WavScalePointText(c.level[0], 0, c.x, t, unit);
  EXPECT_EQ(first.toStdString(), "-2.675");
  const ShownTexts row{"drawn: " + first.toStdString(),
                       "drawn: ", "drawn: " + WavScaleLevelText(c.level[1], t, unit).toStdString(),
                       "drawn: ", "drawn: " + WavScaleLevelText(c.level[2], t, unit).toStdString()};
  EXPECT_NE(row[2], row[0]);
  EXPECT_NE(std::search(box.begin(), box.end(), row.begin(), row.end()), box.end())
      << "cursor 1 shows no " << row[0] << ", " << row[2] << ", " << row[4] << ":\n"
      << textsDifference({}, box);
}

// A line of the cursor box as a user reads it: each number at the prefix
// and unit that follows it, or, where none follows before the next number,
// at the unit the line ends with ("14.142 229.810 V" reads 14.142 V).
std::vector<double> valuesOfLine(const std::string& line) {
  static const QRegularExpression token(QStringLiteral("\\S+"));
  static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
  const qsizetype colon = QString::fromStdString(line).indexOf(QStringLiteral(" : "));
  std::vector<double> numbers;
  std::vector<double> scale;
  std::vector<std::size_t> unscaled;
  for (auto it = token.globalMatch(QString::fromStdString(line).mid(colon + 3)); it.hasNext();) {
    const QString t = it.next().captured();
    if (number.match(t).hasMatch()) {
      numbers.push_back(t.toDouble());
      scale.push_back(0);
      unscaled.push_back(numbers.size() - 1);
      continue;
    }
    const double s = t == "V" ? 1 : t == "mV" ? 1e-3 : t == "uV" ? 1e-6 : t == "kV" ? 1e3 : 0;
    for (const std::size_t i : unscaled) scale[i] = s;
    unscaled.clear();
  }
  for (std::size_t i = 0; i < numbers.size(); ++i) numbers[i] *= scale[i];
  return numbers;
}

// A plain table of 20 mA beside 325 V, each column at its own fixed
// decimals (a logger's export), opens as one trace of two curves whose
// values lie decades apart: every value on a line of the cursor box reads
// as its cells hold it, whichever curve comes first, never the current's
// millivolts read as volts beside the voltage.
TEST_F(ShownValuesTest, EachValueOfACursorLineReadsAtItsOwnUnit) {
  // The cells of rows 25 and 125 (2.5 and 12.5 ms), as a second reading
  // of the file gives them.
  for (const bool swapped : {false, true}) {
    QString table;
    for (int i = 0; i < 200; ++i) {
      const double t = i * 1e-4;
      const double amps = 0.02 * std::sin(2 * std::numbers::pi * 50 * t);
      const double volts = 325 * std::sin(2 * std::numbers::pi * 50 * t);
      table += swapped ? QString::asprintf("%.4f;%.3f;%.6f\n", t, volts, amps)
                       : QString::asprintf("%.4f;%.6f;%.3f\n", t, amps, volts);
    }
    const QString path = pathOf("current-voltage.csv");
    write(path, table);
    const QStringList rows = table.split(u'\n');
    const auto cells = [&](int row) {
      const QStringList f = rows[row].split(u';');
      return std::vector<double>{f[1].toDouble(), f[2].toDouble()};
    };
    // Half a unit of each column's last digit.
    std::vector<double> half;
    for (const QString& cell : rows[0].split(u';').mid(1))
      half.push_back(0.5 * std::pow(10.0, -(cell.size() - cell.indexOf(u'.') - 1)));
    const int16_t w = openAlone(path);
    ASSERT_NE(w, 0);
    const int16_t t = WavWindowActiveTrace(w);
    ASSERT_EQ(WavTraceShownRecord(t)->curves[1].count, 200) << "one trace of both curves";
    showCursors(w, 0.0025, 0.0125);
    const ShownTexts shown = drawnTextsOf(w, true);
    const std::vector<double> at1 = cells(25);
    const std::vector<double> at2 = cells(125);
    struct Line {
      std::string start;
      std::vector<double> values;
      double halves;
    };
    const std::vector<Line> expected{{"drawn: Y 1 :", at1, 1},
                                     {"drawn: Y 2 :", at2, 1},
                                     {"drawn: d Y :", {at2[0] - at1[0], at2[1] - at1[1]}, 2}};
    for (const auto& [start, values, halves] : expected) {
      const auto line = std::find_if(shown.begin(), shown.end(),
                                     [&](const std::string& l) { return l.starts_with(start); });
      ASSERT_NE(line, shown.end()) << start << "\n" << textsDifference({}, shown);
      const std::vector<double> read = valuesOfLine(*line);
      ASSERT_EQ(read.size(), 2u) << *line;
      for (std::size_t c = 0; c < 2; ++c)
        EXPECT_NEAR(read[c], values[c], halves * half[c]) << (swapped ? "swapped: " : "") << *line;
    }
    closeAll();
  }
}

}  // namespace
}  // namespace zk::testing
