#include "files/table/table_import.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "files/paths/file_helpers.h"
#include "files/paths/last_path.h"
#include "files/table/table_errors.h"
#include "files/table/table_labels.h"
#include "files/table/table_readings.h"
#include "files/texts/files_text_ids.h"
#include "link/commands/meter/unit_texts.h"
#include "services/core/binding/zktable_exports.h"
#include "services/core/clock/clock.h"
#include "services/core/libcheck/library_check.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/texts/ansi_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/curve_arrays.h"
#include "waveform/data/point_values.h"
#include "waveform/data/record_build.h"
#include "waveform/data/value_prefix.h"
#include "waveform/waveform_access.h"
#include "windows/choice/slot_choice.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The source of every window and record an import makes.
constexpr int16_t kCsvImportSource = 253;
// Not a fetch: the traces take their colours by place.
constexpr int16_t kWinGetFromFile = 1;
constexpr int16_t kTitleModeUserText = 2;
constexpr int16_t kLongTimeSteps = 3;
// The Type words of the groups that hold a waveform, in the order tried.
constexpr std::array<TextId, 3> kWaveformTypes = {11020, 11022, 11023};

// Values a window shows otherwise than their cells hold them: how many, and
// the first of them.
struct Differences {
  int64_t count = 0;
  int16_t group = 0;
  int16_t curve = 0;
  int32_t sample = 0;
  QString cell;
};

// The table being read, with its separator and the once-per-import
// warnings.
struct Import {
  uint32_t stream = 0;
  QString path;
  std::string separator;
  int32_t progress = 0;
  // What was left out, each told once: samples past the most a curve
  // takes, groups that are not waveforms.
  bool cut = false;
  bool skipped = false;
  // A group whose date could not be read, which opened dated now; told
  // once.
  bool undated = false;
  // The values of every group that its record holds only rounded; told
  // once the table is read.
  int64_t rounded = 0;
  // The values shown otherwise than their cells hold them, of the groups
  // whose rounding the reader did not tell; told once the table is read.
  Differences differing;
  // The first group left without a window: every waveform window holds one
  // of this table's groups.
  int16_t firstNotOpened = 0;
  // The windows this table's groups were read into.
  std::set<int16_t> filled;
  // The windows read whole so far.
  int windows = 0;
  // The samples of each waveform group (by its column) as counted for the
  // progress bar, and the most the file's size leaves room for: what the
  // cells of a group's read are kept in is made that large at once.
  std::map<int16_t, int32_t> samples;
  int64_t mostSamples = 0;
  // The library's progress counter as the bar last took it.
  int32_t stepped = 0;

  // The bar moves with the samples read.
  static void tellProgress(void* context, int32_t progress) {
    auto& self = *static_cast<Import*>(context);
    ProgressStep(progress - self.stepped);
    self.stepped = progress;
  }
  std::size_t expectedSamples(int16_t column) const {
    const auto it = samples.find(column);
    return it == samples.end() ? 0
                               : static_cast<std::size_t>(std::clamp<int64_t>(it->second, 0, mostSamples));
  }
};

// 0, or the code of the lookup; `loadable` set for a waveform group.
int16_t findCurve(Import& in, int16_t& column, bool& loadable) {
  loadable = false;
  const int16_t asked = column;
  for (const TextId type : kWaveformTypes) {
    const std::string name = toAnsi(LangText(type));
    int16_t found = asked;
    if (const int16_t rc = libzktable::CsvWvExist(in.stream, &found, name.c_str(), in.separator.c_str()))
      return rc;
    if (found == CSV_COLUMN_OTHER_TYPE) continue;
    column = found;
    loadable = found > 0;
    return CSV_OK;
  }
  column = asked;
  return CSV_OK;
}

// The samples of the waveform groups, for the progress bar. A group that
// cannot be looked up ends the count; the import tells it at its turn.
int32_t countSamples(Import& in) {
  int32_t total = 0;
  for (int16_t group = 1;; ++group) {
    int16_t column = group;
    bool loadable = false;
    if (findCurve(in, column, loadable) != CSV_OK) return total;
    if (column == CSV_COLUMN_NONE) return total;
    if (!loadable) continue;
    const int16_t counted = column;
    const int32_t samples = libzktable::CsvWvSmps(in.stream, &column, in.separator.c_str());
    if (samples <= 0) return 0;
    in.samples[counted] = samples;
    // The progress only: a sum past the 32-bit range stops growing.
    total = samples > INT32_MAX - total ? INT32_MAX : total + samples;
  }
}

// Whether a number text shows a zero after its last nonzero digit, behind
// its point ("1.000E+01", "0.0150"): a writer that drops trailing zeros
// never writes one.
bool showsTrailingZero(std::string_view text) {
  std::size_t end = text.find_first_of("Ee");
  if (end == std::string_view::npos) end = text.size();
  std::string_view number = text.substr(0, end);
  // What QChar::isSpace takes of Latin-1.
  const auto blank = [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == ' ' || (u >= '\t' && u <= '\r') || u == 0x85 || u == 0xA0;
  };
  while (!number.empty() && blank(number.front())) number.remove_prefix(1);
  while (!number.empty() && blank(number.back())) number.remove_suffix(1);
  const std::size_t point = number.find('.');
  const bool nonzero = std::any_of(number.begin(), number.end(), [](char c) { return c >= '1' && c <= '9'; });
  return nonzero && point != std::string_view::npos && point < number.size() - 1 && number.back() == '0';
}

// A cell's number in 8 bytes: its decimal's mantissa (below 10^14, within
// 48 bits) above its exponent's ten bits, and what else is known of the
// cell in the six low bits; 0 for a cell never told. A table of a million rows holds
// millions of cells, each kept until its read ends.
class PackedCell {
 public:
  static constexpr uint8_t kTold = 1;
  static constexpr uint8_t kNumber = 2;       // the decimal stands
  static constexpr uint8_t kMark = 4;         // the text stands for a special level
  static constexpr uint8_t kZeroShown = 8;    // a zero after the last nonzero digit
  static constexpr uint8_t kSampleText = 16;  // told as its sample's written text
  // Kept on a row's first cell: a cell of the row holds the program's own
  // mark of a gap, an overload or an underload.
  static constexpr uint8_t kRowOwnMark = 32;

  static int64_t of(const std::optional<WavDecimal>& d, uint8_t flags) {
    // An exponent beyond the ten bits (far beyond any double's) holds no
    // number the check can compare: the cell is told as one.
    if (!d || d->exponent < -kExponentBound || d->exponent >= kExponentBound) return flags;
    return static_cast<int64_t>(static_cast<uint64_t>(d->mantissa) << 16 |
                                (static_cast<uint64_t>(d->exponent + kExponentBound) & kExponentMask) << 6 |
                                uint64_t{static_cast<uint8_t>(flags | kNumber)});
  }
  static bool told(int64_t p) { return (p & kTold) != 0; }
  static bool has(int64_t p, uint8_t flag) { return (p & flag) != 0; }
  static std::optional<WavDecimal> decimal(int64_t p) {
    if (!has(p, kNumber)) return std::nullopt;
    WavDecimal d;
    d.mantissa = p >> 16;
    d.exponent = static_cast<int16_t>(static_cast<int>((static_cast<uint64_t>(p) >> 6) & kExponentMask) -
                                      kExponentBound);
    return d;
  }

 private:
  // The flags take the six low bits, the exponent the next ten (offset by
  // kExponentBound), the mantissa the 48 above.
  static constexpr int kExponentBound = 512;
  static constexpr uint64_t kExponentMask = 0x3FF;
};

// The number each Y cell of a group holds, read by the program's own
// reading of numbers from the cell's text alone, never from the levels it
// was put on: one PackedCell per curve and sample, its decimal's exponent
// the last digit the cell was written to. The first curve's cells keep
// what the reader tells of the samples too: a sample's text is its first
// curve's cell's (one table of a million rows holds millions of cells, and
// a read into traces of their own holds each curve's).
struct CellValues {
  std::array<std::vector<int64_t>, CSV_MAX_CURVES> curves;
  // How many samples are expected: room for them is made at a curve's
  // first.
  std::size_t expected = 0;
  // What the reader tells of a cell's text (CsvCellText's mark).
  static constexpr int16_t kOwnMark = 1;
  static constexpr int16_t kInfinity = 2;

  std::vector<int64_t>& curve(std::size_t j, std::size_t at) {
    std::vector<int64_t>& c = curves[j];
    if (c.empty()) c.reserve(expected);
    if (at >= c.size()) c.resize(at + 1, 0);
    return c;
  }

  static void tell(void* context, int32_t sample, int16_t curve, const char* text, int32_t length,
                   int16_t mark) {
    auto& self = *static_cast<CellValues*>(context);
    if (sample < 0 || curve < 0 || curve >= CSV_MAX_CURVES) return;
    const auto at = static_cast<std::size_t>(sample);
    int64_t& cell = self.curve(static_cast<std::size_t>(curve), at)[at];
    if (mark == 0) {
      const std::string_view number(text, static_cast<std::size_t>(std::max(length, 0)));
      cell = PackedCell::of(WavDecimalOf(number), PackedCell::kTold);
    } else if (mark == kOwnMark || mark == kInfinity) {
      cell = PackedCell::kTold | PackedCell::kMark;
    } else {
      // A text that holds no value or is no number shows as no value: told.
      cell = PackedCell::kTold;
    }
    // The reader gives every curve of a row that holds the program's own
    // mark the mark's level, as the program's records hold it.
    if (mark == kOwnMark) self.curve(0, at)[at] |= PackedCell::kRowOwnMark;
  }

  // The written text of a sample of an ordinary level, none for one of a
  // special level.
  static void tellSample(void* context, int32_t sample, const char* text, int32_t length) {
    auto& self = *static_cast<CellValues*>(context);
    if (sample < 0) return;
    const auto at = static_cast<std::size_t>(sample);
    int64_t& cell = self.curve(0, at)[at];
    constexpr uint8_t kCellOwn = PackedCell::kTold | PackedCell::kMark | PackedCell::kRowOwnMark;
    const auto own = static_cast<uint8_t>(cell & kCellOwn);
    if (text == nullptr) {
      cell &= ~int64_t{PackedCell::kSampleText | PackedCell::kZeroShown};
      return;
    }
    const std::string_view number(text, static_cast<std::size_t>(std::max(length, 0)));
    const uint8_t zero = showsTrailingZero(number) ? PackedCell::kZeroShown : 0;
    cell = PackedCell::of(WavDecimalOf(number), static_cast<uint8_t>(own | PackedCell::kSampleText | zero));
  }

  // The first curve's samples as the reader told them: a sample's written
  // value; whether it is of an ordinary level but no number we read;
  // whether its text shows a trailing zero.
  std::size_t samples() const { return curves[0].size(); }
  std::optional<WavDecimal> sampleValue(std::size_t at) const {
    const int64_t p = curves[0][at];
    return PackedCell::has(p, PackedCell::kSampleText) ? PackedCell::decimal(p) : std::nullopt;
  }
  bool sampleUnread(std::size_t at) const {
    const int64_t p = curves[0][at];
    return PackedCell::has(p, PackedCell::kSampleText) && !PackedCell::has(p, PackedCell::kNumber);
  }
  bool sampleZeroShown(std::size_t at) const {
    return PackedCell::has(curves[0][at], PackedCell::kZeroShown);
  }
};

// The last digit a number needs: that of the largest power of ten it is a
// whole multiple of, to 15 significant digits; none for 0.
std::optional<int16_t> neededDigit(double value) {
  if (value == 0 || !std::isfinite(value)) return std::nullopt;
  std::optional<WavDecimal> d = WavDecimalOf(QString::number(value, 'g', 15));
  if (!d || d->mantissa == 0) return std::nullopt;
  while (d->mantissa % 10 == 0) {
    d->mantissa /= 10;
    ++d->exponent;
  }
  return d->exponent;
}

// The last digit a table writes the record's levels to: its step's, or
// finer where its level spacing or offset needs it.
int16_t levelDigit(const WvRecord& rec) {
  int16_t digit = rec.yStepExp;
  for (const double v : {rec.yPerLevel, rec.yOffset}) digit = std::min(digit, neededDigit(v).value_or(digit));
  return digit;
}

// Whether the decimal holds a nonzero digit below 10^digit.
bool finerThan(const WavDecimal& d, int16_t digit) {
  return digit != kExponentUnset && d.exponent < digit &&
         WavDecimalAt(WavDecimalAt(d, digit), d.exponent) != d;
}

// Which digits a table opened again shows. Samples written to different
// last digits were written with each value's own (a trend of an
// auto-ranging meter), and each keeps them: at the step alone 230.0 V
// beside 1.2345 mV would read 230.0000 V. A spreadsheet that drops trailing
// zeros gives 0.300 mV of a waveform at a 1 uV step back as `3.E-04` with
// the same resolution: where the values fit one range of the finest step
// and no sample shows a trailing zero, they show at the step, as the levels
// hold them and as the window showed them. A value typed with a digit more
// than the step lies between two levels and says nothing of how the others
// were written: it keeps its digits, the others show at the step as they
// did, whatever the finest digit it brings. A group of readings keeps each
// sample's value whatever its digits, so that its labels and centre take
// the digits of their division, as a live trend's. Only where a point is a
// sample: the record's points and samples part where it keeps an index.
void keepWrittenDigits(const WvRecord& rec, const CellValues& texts) {
  const int32_t count = rec.curves[0].count;
  if (count <= 0 || rec.curves[0].indexArray != 0 || texts.samples() < static_cast<std::size_t>(count))
    return;
  const int16_t step = levelDigit(rec);
  const std::vector<int32_t> levels = WavCurveRead(rec.curves[0]).levels;
  if (levels.size() < static_cast<std::size_t>(count)) return;
  // A value typed with a digit more than the step lies between two levels,
  // farther from its own than the finest digit a window keeps (a numeric
  // tool's 17 digits lie nearer).
  double magnitude = 0;
  for (int32_t i = 0; i < count; ++i) {
    if (const std::optional<WavDecimal> v = texts.sampleValue(static_cast<std::size_t>(i)))
      magnitude = std::max(magnitude, std::fabs(WavDecimalValue(*v)));
  }
  const double kept = magnitude > 0 ? std::pow(10.0, std::ceil(std::log10(magnitude)) - kDecimalDigits) : 0.0;
  const auto typedOver = [&](int32_t i, const WavDecimal& d) {
    const int32_t level = levels[static_cast<std::size_t>(i)];
    return finerThan(d, step) && WvLevelIsOrdinary(level) &&
           !(std::fabs(WavDecimalValue(d) - (level * rec.yPerLevel + rec.yOffset)) <= kept);
  };
  bool anyTyped = false;
  std::set<int16_t> lastDigits;
  bool zeroShown = false;
  double largest = 0;
  for (int32_t i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A value the record cannot give with its digits would leave it out of
    // the extremes: the levels alone, then.
    if (texts.sampleUnread(at)) return;
    const std::optional<WavDecimal> value = texts.sampleValue(at);
    if (!value) continue;
    if (typedOver(i, *value)) {
      anyTyped = true;
      continue;
    }
    lastDigits.insert(value->exponent);
    zeroShown = zeroShown || texts.sampleZeroShown(at);
    largest = std::max(largest, std::fabs(WavDecimalValue(*value)));
  }
  if (lastDigits.empty() && !anyTyped) return;
  bool own = WavRecordHoldsReadings(rec);
  if (!own && lastDigits.size() >= 2) {
    const double finest = WavDecimalValue(WavDecimal{1, *lastDigits.begin()});
    own = zeroShown || !WavValuesFitOneRange(largest, finest);
  }
  if (!own && !anyTyped) return;
  for (int32_t i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    std::optional<WavDecimal> value = texts.sampleValue(at);
    // Only the digits a spreadsheet dropped come back: a value written
    // finer than the step keeps its own.
    if (value && !own && value->exponent > step) value = WavDecimalAt(*value, step);
    WavPointValueSet(rec, i, value);
  }
}

// 10^digit as std::pow gives it, for the last digits a decimal holds.
double powerOfTen(int digit) {
  static const std::array<double, 256> powers = [] {
    std::array<double, 256> p{};
    for (int d = -128; d < 128; ++d) p[static_cast<std::size_t>(d + 128)] = std::pow(10.0, d);
    return p;
  }();
  return digit >= -128 && digit < 128 ? powers[static_cast<std::size_t>(digit + 128)] : std::pow(10.0, digit);
}

// Holds each value curve j of `rec` shows and saves against the number its
// cell holds. A value differs where it lies farther from the cell than half
// a unit of the cell's last digit or of the 14th significant digit of the
// curve's largest value (the finest a window keeps: a numeric tool's 17
// digits are not told), where a number is shown as a special level (but
// beside the program's own mark in its row) or a special level as a
// number, where a cell holds no value or no number, and where a cell was
// read and its sample left out. `firstCells` are the group's first curve's
// cells, which keep whether their row holds the program's own mark.
void compareWithCells(const WvRecord& rec, int j, const std::vector<int64_t>& cells,
                      const std::vector<int64_t>& firstCells, int16_t group, int16_t curve,
                      Differences& out) {
  if (cells.empty()) return;
  const std::vector<int32_t> levels = WavCurveRead(rec.curves[j]).levels;
  double largest = 0.0;
  // A mark's number is no value of the curve.
  const auto numberOf = [](int64_t cell) {
    return PackedCell::has(cell, PackedCell::kMark) ? std::nullopt : PackedCell::decimal(cell);
  };
  for (const int64_t cell : cells) {
    if (const std::optional<WavDecimal> d = numberOf(cell))
      largest = std::max(largest, std::fabs(WavDecimalValue(*d)));
  }
  const double floor = largest > 0.0 ? std::pow(10.0, std::ceil(std::log10(largest)) - 14.0) : 0.0;
  const bool pointValues = j == 0 && WavPointValuesHeld(rec);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (!PackedCell::told(cells[i])) continue;
    const std::optional<WavDecimal> cell = numberOf(cells[i]);
    bool differs = i >= levels.size();
    if (!differs) {
      const int32_t level = levels[i];
      if (PackedCell::has(cells[i], PackedCell::kMark)) {
        differs = WvLevelIsOrdinary(level);
      } else if (!cell) {
        differs = true;
      } else if (!WvLevelIsOrdinary(level)) {
        // A number beside the program's own mark in its row takes the
        // mark's level, as the program's record held it.
        differs = !(i < firstCells.size() && PackedCell::has(firstCells[i], PackedCell::kRowOwnMark));
      } else {
        const std::optional<WavDecimal> written =
            pointValues ? WavPointValue(rec, static_cast<int32_t>(i)) : std::nullopt;
        const double shown = written ? WavDecimalValue(*written) : level * rec.yPerLevel + rec.yOffset;
        // Written again with the cell's digits, the value gives them back.
        const double allowed = 0.5 * std::max(powerOfTen(cell->exponent), floor) * (1.0 + 1e-6);
        differs = !(std::fabs(shown - WavDecimalValue(*cell)) <= allowed);
      }
    }
    if (!differs) continue;
    if (out.count++ > 0) continue;
    out.group = group;
    out.curve = curve;
    out.sample = static_cast<int32_t>(i) + 1;
    out.cell = cell ? QString::number(WavDecimalValue(*cell), 'g', 15) : QString();
  }
}

// What reading a group into one trace gave: the library's answer, the
// texts of its first curve's samples, the numbers of all its cells and the
// values it read rounded.
struct TraceRead {
  int16_t trace = 0;
  int16_t rc = CSV_OK;
  // The Y column of the group the trace holds alone (from 1); 0: all.
  int16_t column = 0;
  CellValues cells;
  int32_t rounded = 0;
};

// Reads group `column` into trace `t` of window `w`: every curve of it, or
// the plain group's Y column `curve` alone (from 1).
int16_t readTrace(Import& in, int16_t column, int16_t w, int16_t t, int16_t curve, TraceRead& read) {
  WvTrace& trace = *WavTrace(t);
  const int32_t slot = WavTraceNewestSlot(t);
  WvRecord& rec = *WavRecord(slot);
  WavRegInit(rec, t, slot, kCsvImportSource);
  trace.firstSlot = trace.shownSlot = static_cast<int16_t>(slot);
  trace.runCount = 1;
  CsvImportLabels labels;
  // A table of another program gives no axis titles: the trace then shows
  // the titles of its own scales, not those its slot was set up with.
  WvTextSet(trace.xTitle, QString());
  WvTextSet(trace.yTitle, QString());
  WvTextSet(rec.xUnit, QStringLiteral("s"));
  WvTextSet(rec.yUnit, QStringLiteral("V"));
  rec.xStepExp = kExponentUnset;
  rec.yStepExp = kExponentUnset;
  int16_t at = column;
  read.trace = t;
  read.column = curve;
  read.cells.expected = in.expectedSamples(column);
  libzktable::CsvSetSampleTexts(&CellValues::tellSample, &read.cells);
  libzktable::CsvSetCellTexts(&CellValues::tell, &read.cells);
  libzktable::CsvSetProgressTell(&Import::tellProgress, &in);
  libzktable::CsvSetCurveChoice(curve);
  const int16_t rc = libzktable::CsvRdWv(in.stream, labels.get(), &at, WindowSlotEntry(w), &trace, &rec,
                                         &in.progress, in.separator.c_str());
  libzktable::CsvSetCurveChoice(0);
  libzktable::CsvSetProgressTell(nullptr, nullptr);
  libzktable::CsvSetCellTexts(nullptr, nullptr);
  libzktable::CsvSetSampleTexts(nullptr, nullptr);
  StatClearMessage();
  read.rc = rc;
  if (rc == CSV_CURVES_APART) return rc;
  if (rc > 0) {
    CsvShowError(rc, TableDirection::kReading, in.path, in.windows);
    return rc;
  }
  if (rc == CSV_CUT && !in.cut) MsgShowById1(files_text::kTooManyPoints, QString::number(CSV_MAX_SAMPLES));
  in.cut = in.cut || rc == CSV_CUT;
  read.rounded = rc == CSV_ROUNDED || rc == CSV_FIRST_ROUNDED ? libzktable::CsvRoundedValues() : 0;
  rec.date = labels.date();
  if (rec.fullScale == kReadingsFullScale) rec.sourceKind = kTableReadingsKind;
  if (rec.date == 0) {
    if (!in.undated) FileShowNameMsg(files_text::kTableBadDate, in.path);
    rec.date = ClockDayNumber(ClockNow());
    in.undated = true;
  }
  if (WavScaleIsLongTime(rec)) rec.xStepKind = kLongTimeSteps;
  trace.xTitleMode = kTitleModeUserText;
  trace.yTitleMode = kTitleModeUserText;
  WvTextSet(trace.title, WvText(rec.name));
  // The finish finds the default axis titles among the titles read by the
  // units of this table, not those the trace's slot kept from the last one.
  WvTextSet(trace.xUnitLocal, InstrUnitLocal(WvText(rec.xUnit)));
  WvTextSet(trace.yUnitLocal, InstrUnitLocal(WvText(rec.yUnit)));
  return CSV_OK;
}

// Reads group `column` into window `w`: into its active trace, or, where
// its curves lie too far apart for one record (a current of milliamperes
// beside a voltage of hundreds of volts), each into a trace of its own, so
// that every curve keeps its values.
int16_t importCurve(Import& in, int16_t group, int16_t column, int16_t w) {
  std::vector<TraceRead> reads(1);
  int16_t rc = readTrace(in, column, w, WavWindowActiveTrace(w), 0, reads[0]);
  if (rc == CSV_CURVES_APART) {
    const int16_t curves = libzktable::CsvCurvesApart();
    // Each curve's read goes through the group's samples again.
    const ProgressState& bar = ProgressCurrent();
    if (bar.active == kProgressCounting) {
      const int64_t more =
          int64_t{std::max<int16_t>(curves - 1, 0)} * static_cast<int64_t>(in.expectedSamples(column));
      ProgrAdjEstim(static_cast<int32_t>(std::min<int64_t>(more, int64_t{INT32_MAX} - bar.total)));
    }
    reads = std::vector<TraceRead>(static_cast<std::size_t>(std::max<int16_t>(curves, 1)));
    for (int16_t curve = 1; curve <= curves; ++curve) {
      int16_t t = WavWindowActiveTrace(w);
      if (curve > 1) {
        t = WavTraceNew(w);
        if (t == 0) return CSV_ERR_MEMORY;
        WavTraceInit(t, w, false, -1);
      }
      rc = readTrace(in, column, w, t, curve, reads[static_cast<std::size_t>(curve - 1)]);
      if (rc != CSV_OK) break;
    }
    if (rc == CSV_CURVES_APART) CsvShowError(CSV_ERR_LINE, TableDirection::kReading, in.path, in.windows);
  }
  if (rc != CSV_OK) return rc;
  if (WavWindowFinishFromFile(w) != kRegDone) {
    CsvShowError(CSV_ERR_END_OF_FILE, TableDirection::kReading, in.path, in.windows);
    return CSV_ERR_END_OF_FILE;
  }
  for (const TraceRead& read : reads) {
    const WvRecord& rec = *WavTraceShownRecord(read.trace);
    keepWrittenDigits(rec, read.cells);
    // Values the record holds only rounded would be shown and written
    // again rounded; the first curve's are not where the record keeps
    // them as written.
    const bool rounded = read.rc == CSV_ROUNDED || (read.rc == CSV_FIRST_ROUNDED && !WavPointValuesHeld(rec));
    if (rounded) {
      in.rounded += std::max(read.rounded, int32_t{1});
      continue;
    }
    // Every other value shows as its cell holds it, or the user is told.
    for (int j = 0; j < CSV_MAX_CURVES; ++j) {
      const int16_t curve = static_cast<int16_t>(read.column > 0 ? read.column : j + 1);
      compareWithCells(rec, j, read.cells.curves[static_cast<std::size_t>(j)], read.cells.curves[0], group,
                       curve, in.differing);
    }
  }
  return CSV_OK;
}

// Whether the next group would take a window this table already filled:
// none of the kind is free, and the window the window layer would offer to
// overwrite holds one of its groups.
bool onlyFilledWindowsLeft(const Import& in) {
  if (in.filled.empty() || WindowFreeKindIndex(kKindWaveform) != 0) return false;
  return in.filled.count(WindowOldestOfKind(kKindWaveform)) > 0;
}

// Reads every waveform group into a window of its own; false when a group
// could not be looked up or read, or no window could be had (said). A
// window whose group cannot be read closes without a question: the user
// never saw it.
bool importCurves(Import& in) {
  for (int16_t group = 1;; ++group) {
    int16_t column = group;
    bool loadable = false;
    if (const int16_t rc = findCurve(in, column, loadable)) {
      CsvShowError(rc, TableDirection::kReading, in.path, in.windows);
      return false;
    }
    if (column == CSV_COLUMN_NONE) {
      // A table whose first group cannot even be found opens nothing: say so.
      if (group == 1) {
        FileShowNameMsg(files_text::kTableNoCurve, in.path);
        return false;
      }
      return true;
    }
    if (!loadable) {
      if (!in.skipped) FileShowNameMsg(files_text::kTableGroupsSkipped, in.path);
      in.skipped = true;
      continue;
    }
    // A group never takes the place of one this open has just shown.
    if (onlyFilledWindowsLeft(in)) {
      in.firstNotOpened = group;
      return true;
    }
    bool overwrite = false;
    const int16_t sources[] = {kCsvImportSource};
    // A file's document is not modified: closing its window asks nothing.
    WvWinFill fromFile;
    fromFile.markModified = false;
    const int16_t w =
        WvWinGet(kWinGetFromFile, WindowGeometryDefault(kKindWaveform), overwrite, 0, sources, fromFile);
    if (w == 0) return false;
    StatShowMessageById1(files_text::kLoading, WindowCaptionGet(w));
    if (importCurve(in, group, column, w) != CSV_OK) {
      WindowCloseUnread(w);
      return false;
    }
    ++in.windows;
    in.filled.insert(w);
    if (WindowShow(w)) {
      QCoreApplication::processEvents();
      if (WindowSlotUsed(w)) WindowBringToFront(w);
    }
  }
}

}  // namespace

FileRead CsvImportFile(const QString& path) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kTableFiles)) return FileRead::kNone;
  Import in;
  in.path = path;
  const QByteArray name = QFile::encodeName(path);
  if (libzktable::CsvFileOpen(&in.stream, name.constData()) != CSV_OK) {
    FileShowNameMsg(files_text::kTableNotRead, path);
    return FileRead::kNone;
  }
  bool allRead = false;
  int16_t separator = 0;
  const std::string listSeparator = toAnsi(QString(settings::IniListSep()));
  const int16_t rc = libzktable::CsvGetSep(in.stream, &separator, listSeparator.c_str());
  if (rc != CSV_OK || separator <= 0 || separator > 255) {
    CsvShowError(rc != CSV_OK ? rc : int16_t{CSV_ERR_LINE}, TableDirection::kReading, path);
  } else {
    in.separator = std::string(1, static_cast<char>(separator));
    // Every sample row takes at least two bytes.
    in.mostSamples = QFileInfo(path).size() / 2 + 1;
    const int32_t total = countSamples(in);
    if (total > 0) ProgressStart(total);
    allRead = importCurves(in);
    ProgressStop();
  }
  libzktable::CsvFileClose(&in.stream, name.constData());
  StatClearMessage();
  FileShowCountMsg(files_text::kTableRounded, files_text::kTableRoundedOne, path, in.rounded);
  if (in.differing.count > 0) {
    const Differences& d = in.differing;
    const QString cell = d.cell.isEmpty() ? LangText(files_text::kTableNoValue) : d.cell;
    QStringList args{FileNameOf(path),         QString::number(d.count), QString::number(d.sample),
                     QString::number(d.curve), QString::number(d.group), cell};
    TextId id = files_text::kTableValuesDiffer;
    if (d.count == 1) {
      args.removeAt(1);
      id = files_text::kTableValueDiffers;
    }
    MsgShowWarning(LangTextArgs(id, args), files_text::kTableValuesDiffer);
  }
  if (in.firstNotOpened > 0)
    MsgShowById2(files_text::kTableGroupsNotOpened, FileNameOf(path), QString::number(in.firstNotOpened));
  if (allRead && !in.cut && !in.skipped && !in.undated && in.rounded == 0 && in.differing.count == 0 &&
      in.firstNotOpened == 0)
    return FileRead::kWhole;
  return in.windows > 0 ? FileRead::kPart : FileRead::kNone;
}

}  // namespace zk
