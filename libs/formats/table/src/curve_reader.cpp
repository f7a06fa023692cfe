#include "curve_reader.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <optional>

#include "table_groups.h"
#include "table_lines.h"
#include "table_syntax.h"
#include "table_times.h"

namespace zktable {

CurveDraft::~CurveDraft() { WvSmpsFree(&record); }

namespace {

constexpr int kMaxDescriptionLines = WINDOW_DESCRIPTION_LINES;
constexpr std::size_t kMaxPlainName = 49;
constexpr double kHugeValue = 1e308;  // at and beyond: overload or underload
constexpr double kOldUnderloadValue = 1e-308;
constexpr double kTinyResolution = 5e-19;
constexpr double kMaxXResolution = 1e20;
constexpr double kMaxPoint = 2147483647.0;
constexpr double kMaxLevelSpan = 1073741823.0;
constexpr double kMaxSignificantDigits = 14.0;
constexpr int32_t kMinFullScale = 255;
constexpr double kWidestYSize = 2147483648.0;
// Restarts of the sample loop for point numbers beyond 32 bits. Each one
// moves the X resolution straight to the power of ten that the failing
// point needs, so real tables need one or two.
constexpr int kMaxRestarts = 16;
// A sample pass's own outcome: the X column gives no point numbers (a text
// that is no number, a value that repeats or falls, a point beyond reach).
constexpr int16_t kNoPointNumbers = -100;

// Who is told the written text of each ordinary sample of a group's first
// curve, and what it is told with.
CsvSampleText sampleTexts = nullptr;
void* sampleTextsContext = nullptr;

// The Y column of a plain group the next read takes alone (from 1); 0 for
// all of them.
int16_t curveChoice = 0;

// Who is told the progress of a read, and with what.
CsvProgressTell progressTell = nullptr;
void* progressTellContext = nullptr;

// Who is told the text of every Y cell of each sample row, and with what.
CsvCellText cellTexts = nullptr;
void* cellTextsContext = nullptr;

// A cell's text as the program reads numbers, into `work`: "." as the point
// whatever the table used, as parseNumber takes it. Its length.
int32_t pointedText(std::string_view field, char (&work)[CSV_MAX_FIELD + 1]) {
  NumberWork own;
  const std::string_view text = numberText(field, own);
  const std::size_t n = std::min(text.size(), std::size_t{CSV_MAX_FIELD});
  for (std::size_t i = 0; i < n; ++i) work[i] = isNumberChar(text[i]) ? text[i] : '.';
  return static_cast<int32_t>(n);
}

// A sample's text as the program reads numbers; none for a special level.
void tellSampleText(int32_t sample, const std::string_view* field) {
  if (sampleTexts == nullptr) return;
  if (field == nullptr) {
    sampleTexts(sampleTextsContext, sample, nullptr, 0);
    return;
  }
  char work[CSV_MAX_FIELD + 1];
  const int32_t n = pointedText(*field, work);
  sampleTexts(sampleTextsContext, sample, work, n);
}

int16_t clampPrefix(long prefix) {
  constexpr long kLimit = 999;
  return static_cast<int16_t>(prefix < -kLimit ? -kLimit : (prefix > kLimit ? kLimit : prefix));
}

// The instrument's readings give overload, underload and no value as fixed
// numbers, and a table of readings may keep them as written: the special
// level each stands for, none for any other value.
std::optional<int32_t> instrumentMarkLevel(double value) {
  if (value == 9.9e37 || value == 9.9999e37) return WV_LEVEL_OVERLOAD;
  if (value == -9.9e37) return WV_LEVEL_UNDERLOAD;
  if (value == 9.91e37) return WV_LEVEL_NOT_MEASURED;
  return std::nullopt;
}

// What a cell's text stands for, as the caller is told it (CsvCellText's
// mark): a number; the program's own or the instrument's mark of a gap,
// an overload or an underload; an infinity another program wrote; a text
// that holds no value ("nan", "N/A", "--"); a text that is no number as a
// person writes one ("$5", "1 000", "1d3", "0x10"). The last two are
// shown as no value, and the user is told.
enum class CellKind : int16_t { Number = 0, Mark = 1, Infinity = 2, NoValue = 3, NotANumber = 4 };

bool isInfinityText(std::string_view text) {
  std::string lower;
  for (const char c : trimBlanks(text)) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  if (!lower.empty() && (lower.front() == '+' || lower.front() == '-')) lower.erase(0, 1);
  return lower == "inf" || lower == "infinity";
}

CellKind cellKind(std::string_view field, double value) {
  NumberWork own;
  const std::string_view text = numberText(field, own);
  if (text == kNotMeasuredText || instrumentMarkLevel(value).has_value() || value == kOldUnderloadValue)
    return CellKind::Mark;
  if (text.find('#') != std::string_view::npos) return CellKind::NoValue;
  if (std::none_of(text.begin(), text.end(), isDigit))
    return isInfinityText(text) ? CellKind::Infinity : CellKind::NoValue;
  if (!isNumberText(text)) return CellKind::NotANumber;
  if (!(std::fabs(value) < kHugeValue))
    return text == kOverloadText || text == kUnderloadText ? CellKind::Mark : CellKind::Infinity;
  return CellKind::Number;
}

// Texts that hold no usable value: not measured, overload, underload, the
// instrument's marks for them, and texts that are no number.
bool isNoValue(std::string_view text, double value) { return cellKind(text, value) != CellKind::Number; }

// Older tables wrote underload as 1E-308, so it carries no scale either.
bool isSpecialText(std::string_view text, double value) { return isNoValue(text, value); }

// A Y cell's text, and what the text itself stands for.
void tellCellText(int32_t sample, int j, std::string_view field, double value) {
  if (cellTexts == nullptr) return;
  char work[CSV_MAX_FIELD + 1];
  const int32_t n = pointedText(field, work);
  cellTexts(cellTextsContext, sample, static_cast<int16_t>(j), work, n,
            static_cast<int16_t>(cellKind(field, value)));
}

// A Y cell that is missing from a short row: no value, told.
void tellMissingCell(int32_t sample, int j) {
  if (cellTexts == nullptr) return;
  cellTexts(cellTextsContext, sample, static_cast<int16_t>(j), "", 0,
            static_cast<int16_t>(CellKind::NoValue));
}

// Whether a point or level whose value the record gives as `kept` holds the
// value a cell was written with. Both are whole multiples of the power of
// ten of the finer of their last digits, so they are the same number when
// they lie within half of it. Digits below `floor` change nothing a user
// sees: those a plain table's step was widened past, beyond the digits a
// double keeps (a numeric tool's 17 digits, 0.30000000000000004 of an X
// summed in steps of 0.1).
bool holds(double kept, int keptDigit, double cell, int cellDigit, int floor) {
  const int finer = std::min(keptDigit, cellDigit);
  if (finer >= floor) return std::fabs(kept - cell) < 0.5 * powerOfTen(finer);
  // A cell halfway between two steps shows as either.
  constexpr double kHalfwaySlack = 1.0 + 1e-6;
  return std::fabs(kept - cell) <= 0.5 * kHalfwaySlack * powerOfTen(floor);
}

// The finest of the last digits a column's cells were written to.
struct FinestDigit {
  int digit = INT_MAX;
  void take(int d) { digit = std::min(digit, d); }
  bool any() const { return digit != INT_MAX; }
};

class CurveReader {
 public:
  CurveReader(TableStream& stream, const CsvLabels* labels, int16_t* column, int32_t* progress,
              char separator, CurveDraft& draft)
      : stream_(stream),
        labels_(labels),
        column_(column),
        progress_(progress),
        sep_(separator),
        draft_(draft),
        rec_(draft.record),
        choice_(curveChoice) {}

  int16_t run();

 private:
  GroupFields fields() const { return groups_.fields(stream_.line(), *column_); }
  // The code of a field that cannot be used: missing fields also mark the
  // caller's column.
  int16_t fieldCode(const Field& field, int16_t missingCode) {
    if (field.state == Field::State::TooLong) return CSV_ERR_MEMORY;
    if (field.state == Field::State::Missing) *column_ = CSV_COLUMN_MISSING;
    return missingCode;
  }

  int16_t ownHeader();
  // Whether the line's caption is the one the caller gave for `row` (any
  // caption when it gave none): a line end lost or added inside the header
  // moves the rows after it, and no row is read as another.
  bool captionFits(const GroupFields& group, int row) const;
  // The next header row, which must be row `row`, and its value.
  int16_t nextHeaderValue(Field& value, int row);
  // The next header row's value as a text, empty when its field holds
  // nothing; the row's caption field must be there.
  int16_t nextHeaderText(Field& value, int row);
  int16_t headerNumber(double& number, int row, std::string_view* text = nullptr);
  // The next header row's text, which may be empty.
  int16_t headerText(std::optional<std::string>& text, int row);
  int16_t description();
  int16_t plainHeader();
  int16_t plainYScaling(double minimum, double maximum, double r, int c);
  int16_t samples();
  int16_t findFirstDataLine(int64_t& position, bool& noData);
  int16_t samplePass(int64_t dataPosition, int32_t points, int k, bool usePoints, int32_t* const levels[3],
                     int32_t* index, bool& restart, bool& evenlySpaced, int32_t& step);
  int32_t levelOf(std::string_view text, double value);
  void anchorLevels(double value, std::string_view text);
  // Whether the pass just made runs again on other levels: anchored on a
  // value the first anchor missed when it missed most, and back on the
  // first anchor when that held more.
  bool reanchor(std::optional<std::pair<double, int64_t>>& firstAnchor);
  // Whether the pass just made runs again on levels a whole fraction of the
  // step its scale cells give, which hold every value the pass missed.
  bool splitLevels();
  // Counts a value the levels missed against each finer step that would
  // miss it too.
  void countMissedOnFinerSteps(double value, int cellDigit);
  // The steps of a group of our own layout, from its scale cells and its
  // sample cells.
  void ownSteps();
  int16_t readResult(int16_t result) const;
  // A plain table's X cell: its number, or the seconds of a time stamp from
  // the column's first; the last digit it was written to and the one its
  // double holds; whether it holds a value at all.
  struct XCell {
    double value = 0;
    int lastDigit = 0;
    int heldDigit = 0;
    bool number = false;
  };
  XCell xCellOf(std::string_view text);
  // A plain table's first X at its step where its cell holds digits below
  // it (1E-320 among steps of 1E-05): written again as read, they would give
  // every X of the table as many digits of noise.
  double onStep(double x, int digit) const;
  int16_t spreadIndexTable(int k);

  // The field of curve j (from 0) on a sample row.
  int yField(int j) const { return choice_ > 0 ? choice_ : 1 + j; }
  // The step digit a plain curve's values need, from the finest digit its
  // cells were written to, widened as plainYScaling widens it.
  static int widenedDigit(double minimum, double maximum, int digit);

  TableStream& stream_;
  const CsvLabels* labels_;
  int16_t* column_;
  int32_t* progress_;
  char sep_;
  CurveDraft& draft_;
  WvRecord& rec_;
  int choice_;
  TableGroups groups_;
  bool plain_ = false;
  // The Y cells of a plain table's widest row.
  int plainCurves_ = 0;
  // The clock of an X column of time stamps, restarted with each pass.
  std::optional<StampClock> stamps_;
  int32_t progressed_ = 0;
  // The last digits of the X Scale and Y Scale cells of our own layout, and
  // of the sample cells.
  int xScaleDigit_ = INT_MAX;
  int yScaleDigit_ = INT_MAX;
  FinestDigit xCells_;
  FinestDigit yCells_;
  // Whether the levels were made to hold the first value, and the last
  // digit the Y of every level then needs.
  bool anchored_ = false;
  int yLevelDigit_ = INT_MAX;
  // The ordinary Y values of a pass the levels held and missed, and the
  // first they missed: levels anchored on a cell typed over miss nearly
  // every other value, and are anchored again on one of those.
  int64_t heldValues_ = 0;
  int64_t missedValues_ = 0;
  std::optional<std::pair<double, std::string>> firstMissed_;
  // A Y Scale typed over in our own layout gives a step the untouched
  // samples no longer lie on (1 V/Div over 0.5 V/Div: 0.08 V levels for
  // values written at 0.04 V). Per divisor of the step, the values of a pass
  // its finer levels would still miss, and the farthest level from the
  // centre any ordinary value takes.
  static constexpr int kMaxSplit = 10;
  std::array<int64_t, kMaxSplit + 1> missedOnSplit_{};
  double farthestLevel_ = 0;
  bool split_ = false;
  // The X values of a pass shown at another point.
  int64_t roundedX_ = 0;
  // The digits below which a plain table's steps were widened: a value
  // rounded there is no news.
  int xFloor_ = INT_MIN;
  int yFloor_ = INT_MIN;
  // Values the points or levels do not hold: of the X, of the first curve,
  // of the others.
  bool xRounded_ = false;
  bool firstRounded_ = false;
  bool otherRounded_ = false;
};

int16_t CurveReader::run() {
  groups_ = TableGroups::of(stream_, sep_);
  // Two groups of our own layout run together where a note fills the gap
  // between them on most rows: more fields than a group takes.
  if (groups_.width(*column_) > 1 + CSV_MAX_CURVES) return CSV_ERR_HEADER;
  if (const int16_t code = groups_.rewindToFirstLine(stream_)) return code;
  const std::string_view first = stream_.line();
  plain_ = !groups_.ownLayout() && isNumericLine(first);
  if (const int16_t code = plain_ ? plainHeader() : ownHeader()) return code;
  return samples();
}

// ---- header of our own layout -------------------------------------------

bool CurveReader::captionFits(const GroupFields& group, int row) const {
  // The caller's fields of these rows carry the curve's texts, not captions.
  const bool carriesText =
      row == CSV_ROW_TITLE || row == CSV_ROW_TYPE || row == CSV_ROW_DATE || row == CSV_ROW_TIME;
  if (labels_ == nullptr || carriesText) return true;
  const std::string expected(trimBlanks(zkBstrToStd(labels_->text[row])));
  if (expected.empty()) return true;
  std::string_view caption = group.at(0).text;
  if (caption.size() >= 2 && caption.front() == '"' && caption.back() == '"')
    caption = caption.substr(1, caption.size() - 2);
  return trimBlanks(caption) == expected;
}

int16_t CurveReader::nextHeaderValue(Field& value, int row) {
  if (stream_.readLine() != TableStream::LineResult::Ok) return CSV_ERR_HEADER;
  const GroupFields group = fields();
  value = valueField(group);
  if (!value.found()) return fieldCode(value, CSV_ERR_HEADER);
  return captionFits(group, row) ? CSV_OK : CSV_ERR_HEADER;
}

int16_t CurveReader::nextHeaderText(Field& value, int row) {
  if (stream_.readLine() != TableStream::LineResult::Ok) return CSV_ERR_HEADER;
  const GroupFields group = fields();
  value = valueField(group);
  if (value.state == Field::State::TooLong) return CSV_ERR_MEMORY;
  if (!group.at(0).found()) return fieldCode(group.at(0), CSV_ERR_HEADER);
  if (!captionFits(group, row)) return CSV_ERR_HEADER;
  if (!value.found()) value = Field{Field::State::Found, {}};
  return CSV_OK;
}

// The next header row's value as a finite number.
int16_t CurveReader::headerNumber(double& number, int row, std::string_view* text) {
  Field value;
  if (const int16_t code = nextHeaderValue(value, row)) return code;
  number = parseNumber(value.text);
  if (text != nullptr) *text = value.text;
  return std::isfinite(number) ? CSV_OK : CSV_ERR_HEADER;
}

int16_t CurveReader::headerText(std::optional<std::string>& text, int row) {
  Field value;
  if (const int16_t code = nextHeaderText(value, row)) return code;
  text = std::string(value.text);
  return CSV_OK;
}

int16_t CurveReader::ownHeader() {
  // Row 1 is the line already read. A title, a unit or a label written as
  // an empty text is an empty cell once a spreadsheet saved the table.
  const GroupFields first = fields();
  Field value = valueField(first);
  if (value.state == Field::State::TooLong) return CSV_ERR_MEMORY;
  if (!first.at(0).found()) return fieldCode(first.at(0), CSV_ERR_HEADER);
  draft_.name = std::string(value.found() ? value.text : std::string_view());

  Field unused;
  if (const int16_t code = nextHeaderValue(unused, CSV_ROW_ID)) return code;
  if (const int16_t code = nextHeaderValue(value, CSV_ROW_TYPE)) return code;
  draft_.typeText = std::string(value.text);
  // An emptied Date or Time cell is a date the caller cannot read, not a
  // row that is missing.
  if (const int16_t code = nextHeaderText(value, CSV_ROW_DATE)) return code;
  draft_.dateText = std::string(value.text);
  if (const int16_t code = nextHeaderText(value, CSV_ROW_TIME)) return code;
  draft_.timeText = std::string(value.text);

  TraceDraft& trace = draft_.trace;
  double number;
  std::string_view text;
  if (const int16_t code = headerNumber(number, CSV_ROW_X_SCALE, &text)) return code;
  if (!(number > 0.0)) return CSV_ERR_HEADER;
  xScaleDigit_ = cellHeldDigit(text, number);
  trace.xPerDiv = rec_.xPerDiv = number;
  if (const int16_t code = headerNumber(number, CSV_ROW_X_AT_0)) return code;
  trace.xLeft = rec_.xLeft = number;
  if (const int16_t code = headerNumber(number, CSV_ROW_X_RESOLUTION)) return code;
  rec_.xPerPoint = trace.xPerDiv / number;
  if (!(number > 0.0) || !std::isfinite(rec_.xPerPoint) || !(rec_.xPerPoint > 0.0)) return CSV_ERR_HEADER;
  // An X cell's digits past those a double keeps at the point's step (a
  // first X typed as 1E-320) are no part of the step and move no point.
  xFloor_ =
      static_cast<int>(std::floor(std::log10(rec_.xPerPoint))) - static_cast<int>(kMaxSignificantDigits);
  if (const int16_t code = headerNumber(number, CSV_ROW_X_SIZE)) return code;
  if (!(number >= 0.0)) return CSV_ERR_HEADER;
  // Anything above the sample limit is cut the same way later.
  rec_.points = number > CSV_MAX_SAMPLES ? CSV_MAX_SAMPLES + 1 : static_cast<int32_t>(number);
  if (const int16_t code = headerText(draft_.xUnit, CSV_ROW_X_UNIT)) return code;
  if (const int16_t code = headerText(trace.xTitle, CSV_ROW_X_LABEL)) return code;
  trace.xTitle = restoreMicro(*trace.xTitle, *draft_.xUnit);

  if (const int16_t code = headerNumber(number, CSV_ROW_Y_SCALE, &text)) return code;
  yScaleDigit_ = cellHeldDigit(text, number);
  if (number == 0.0) number = 1.0;
  trace.yPerDiv = rec_.yPerDiv = number;
  if (const int16_t code = headerNumber(number, CSV_ROW_Y_AT_50)) return code;
  trace.yCentre = rec_.yCentre = rec_.yOffset = number;
  if (const int16_t code = headerNumber(number, CSV_ROW_Y_RESOLUTION)) return code;
  rec_.yPerLevel = trace.yPerDiv / number;
  if (!(number > 0.0) || !std::isfinite(rec_.yPerLevel) || rec_.yPerLevel == 0.0) return CSV_ERR_HEADER;
  if (const int16_t code = headerNumber(number, CSV_ROW_Y_SIZE, &text)) return code;
  // The widest Y Size, which marks a group of readings, as a spreadsheet
  // rounds it to the digits a column shows (2.15E+09, 2.147E+09): no
  // instrument's record comes near it.
  if (std::fabs(number - kWidestYSize) <= 0.5 * powerOfTen(cellLastDigit(text))) number = kWidestYSize;
  if (!(number >= 1.0 && number <= kWidestYSize)) return CSV_ERR_HEADER;
  rec_.fullScale = static_cast<int32_t>(static_cast<int64_t>(number) - 1);
  if (const int16_t code = headerText(draft_.yUnit, CSV_ROW_Y_UNIT)) return code;
  if (const int16_t code = headerText(trace.yTitle, CSV_ROW_Y_LABEL)) return code;
  trace.yTitle = restoreMicro(*trace.yTitle, *draft_.yUnit);
  return description();
}

// The description rows up to the empty row after them. A group whose
// window has fewer lines than another's holds nothing on the rows after
// its own; a line of the group there, a caption other than Description or
// no empty row after the most lines a window has is a header row out of
// place.
int16_t CurveReader::description() {
  DescriptionDraft& d = draft_.description.emplace();
  bool ended = false;
  for (int k = 0;; ++k) {
    if (stream_.readLine() != TableStream::LineResult::Ok) return CSV_ERR_HEADER;
    if (isEmptyRow(stream_.line(), sep_)) return CSV_OK;
    if (k == kMaxDescriptionLines) return labels_ != nullptr ? CSV_ERR_HEADER : CSV_OK;
    const GroupFields group = fields();
    const Field caption = group.at(0);
    if (caption.state == Field::State::Missing || caption.blank()) {
      ended = true;
      continue;
    }
    if (ended || !captionFits(group, CSV_ROW_DESCRIPTION)) return CSV_ERR_HEADER;
    // An empty line is written as an empty quoted text, which a
    // spreadsheet saves back as an empty cell.
    const Field value = valueField(group);
    if (value.state == Field::State::TooLong) return CSV_ERR_MEMORY;
    d.lines.emplace_back(value.found() ? value.text : std::string_view());
    if (!value.text.empty()) d.shown = true;
  }
}

// ---- header of a plain table ----------------------------------------------

int16_t CurveReader::plainHeader() {
  GroupFields group = fields();
  Field x = group.at(0);
  if (!x.found() || x.blank()) return fieldCode(x, CSV_ERR_LINE);
  // A column of time stamps counts the seconds from its first, which dates
  // the group: its values are readings taken at those times.
  if (const std::optional<TimeStamp> first = timeStampOf(x.text)) {
    stamps_.emplace().start(*first);
    if (first->dated) draft_.dateText = first->dateText;
    draft_.timeText = first->timeText;
  }
  // The steps are those of the finest last digits the X and the Y cells
  // were written to, each cell read with its own decimal character.
  FinestDigit xDigit;
  FinestDigit yDigit;
  const auto takeX = [&xDigit](const XCell& cell) {
    if (cell.number) xDigit.take(cell.lastDigit);
  };
  const XCell first = xCellOf(x.text);
  takeX(first);
  const double x0 = first.value;
  const int x0Digit = first.lastDigit;
  const Field y = group.at(yField(0));
  if (!y.found() || y.blank()) return fieldCode(y, CSV_ERR_LINE);

  // Per Y column, the extremes and the finest digit of its values. Special
  // texts (not measured, overload) carry no scale: one unit a level when
  // there is no other value.
  struct Column {
    bool any = false;
    double minimum = 0.0;
    double maximum = 0.0;
    FinestDigit digit;
  };
  std::array<Column, CSV_MAX_CURVES> columns{};
  const int firstColumn = yField(0);
  const int lastColumn = choice_ > 0 ? choice_ : CSV_MAX_CURVES;
  const auto takeY = [&](const GroupFields& row) {
    for (int j = firstColumn; j <= lastColumn; ++j) {
      const Field cell = row.at(j);
      if (!cell.found()) continue;
      const double v = parseNumber(cell.text);
      if (isSpecialText(cell.text, v)) continue;
      Column& c = columns[static_cast<std::size_t>(j - 1)];
      c.digit.take(cellLastDigit(cell.text));
      c.minimum = c.any && c.minimum < v ? c.minimum : v;
      c.maximum = c.any && c.maximum > v ? c.maximum : v;
      c.any = true;
    }
  };
  takeY(group);
  // A row with fewer cells than the others (a first row cut short) drops
  // no column: the table has as many curves as its widest row.
  int widest = group.valueFieldCount();

  int32_t count = 1;
  double lastX = x0;
  while (count <= CSV_MAX_SAMPLES) {
    if (stream_.readLine() != TableStream::LineResult::Ok) return CSV_ERR_LINE;
    // An empty line inside the table is no row and ends nothing: the rows
    // after it are read.
    if (isEmptyRow(stream_.line(), sep_)) {
      if (stream_.atEnd()) break;
      continue;
    }
    group = fields();
    widest = std::max(widest, group.valueFieldCount());
    // A row whose first Y cell is empty (a data frame's gap) is a row of
    // the table all the same: its value is missing, and told.
    if (group.at(yField(0)).state == Field::State::TooLong) return CSV_ERR_MEMORY;
    takeY(group);
    const Field xi = group.at(0);
    if (!xi.found()) return fieldCode(xi, CSV_ERR_LINE);
    if (xi.blank()) return CSV_ERR_VALUE_STEP;
    const XCell cell = xCellOf(xi.text);
    // A cell of a column of time stamps that holds none is no time.
    if (stamps_ && !cell.number) return CSV_ERR_LINE;
    takeX(cell);
    lastX = cell.value;
    ++count;
  }
  rec_.points = count;
  plainCurves_ = widest;
  const int curves = choice_ > 0 ? 1 : std::min(widest, int{CSV_MAX_CURVES});
  if (!groups_.rewindPastNames(stream_)) return CSV_ERR_LINE;
  std::string name = labels_ != nullptr ? zkBstrToStd(labels_->text[CSV_ROW_TITLE]) : std::string();
  if (name.size() > kMaxPlainName) name.resize(kMaxPlainName);
  draft_.name = std::move(name);

  // One record holds its curves at one step: curves whose values no one
  // step holds without taking digits from one of them (a 20 mA current
  // beside a 325 V voltage) are read one by one, each at its own.
  bool anyY = false;
  double minimum = 0.0;
  double maximum = 0.0;
  for (const Column& column : columns) {
    if (!column.any) continue;
    minimum = anyY ? std::min(minimum, column.minimum) : column.minimum;
    maximum = anyY ? std::max(maximum, column.maximum) : column.maximum;
    yDigit.take(column.digit.digit);
    anyY = true;
  }
  if (curves > 1 && anyY && yDigit.any()) {
    const int shared = widenedDigit(minimum, maximum, yDigit.digit);
    for (int j = 0; j < curves; ++j) {
      const Column& column = columns[static_cast<std::size_t>(j)];
      if (column.any && widenedDigit(column.minimum, column.maximum, column.digit.digit) < shared) {
        draft_.curvesApart = static_cast<int16_t>(curves);
        return CSV_CURVES_APART;
      }
    }
  }

  // X: the step of the finest X digit, widened until every point number
  // fits 32 bits and the values keep at most 15 significant digits.
  int a = xDigit.any() ? xDigit.digit : 0;
  const int c = yDigit.any() ? yDigit.digit : 0;
  double q = powerOfTen(a);
  const double r = powerOfTen(c);
  if (!(q > 0.0) || !(r > 0.0) || !std::isfinite(q) || !std::isfinite(r)) return CSV_ERR_VALUE_STEP;
  if (!(std::fabs(x0) < kHugeValue) || !(std::fabs(lastX) < kHugeValue)) return CSV_ERR_VALUE_STEP;
  const double span = lastX - x0;
  if (!std::isfinite(span) || !std::isfinite(maximum - minimum)) return CSV_ERR_VALUE_STEP;
  // Each step made from its digit: ten times a denormal one is no power of ten.
  while (GenMultiple(span, q) / q > kMaxPoint) q = powerOfTen(++a);
  const double largestX = std::fmax(std::fabs(x0), std::fabs(lastX));
  while (std::log10(largestX / q) > kMaxSignificantDigits) q = powerOfTen(++a);
  rec_.xPerPoint = q;
  rec_.xStepExp = clampPrefix(a);
  xFloor_ = a;
  draft_.trace.xPerDiv = rec_.xPerDiv = 0.0;
  draft_.trace.xLeft = rec_.xLeft = onStep(x0, x0Digit);
  const int16_t code = plainYScaling(minimum, maximum, r, c);
  // Readings taken at the times of a clock are written back as readings,
  // with the widest Y Size, and read so again.
  if (stamps_) rec_.fullScale = INT32_MAX;
  return code;
}

int CurveReader::widenedDigit(double minimum, double maximum, int digit) {
  double r = powerOfTen(digit);
  if (!(r > 0.0) || !std::isfinite(r)) return digit;
  if (!(maximum - minimum < r)) {
    double h = GenMultiple(maximum - minimum, r) / r;
    if (!std::isfinite(h)) return digit;
    while (h > kMaxLevelSpan) {
      h /= 10.0;
      r *= 10.0;
      ++digit;
    }
  }
  const double largestY = std::fmax(std::fabs(minimum), std::fabs(maximum));
  while (std::log10(largestY / r) > kMaxSignificantDigits) {
    r *= 10.0;
    ++digit;
  }
  return digit;
}

// Y: the step of the finest Y digit; the level range the next power of two
// that holds the values, centred on them.
int16_t CurveReader::plainYScaling(double minimum, double maximum, double r, int c) {
  double h = 0.0;
  double centre = minimum;
  if (!(maximum - minimum < r)) {
    h = GenMultiple(maximum - minimum, r) / r;
    // A step far below the values (a denormal one) leaves no finite span.
    if (!std::isfinite(h)) return CSV_ERR_VALUE_STEP;
    while (h > kMaxLevelSpan) {
      h /= 10.0;
      r *= 10.0;
      ++c;
    }
    h = GenPower2GE(static_cast<int32_t>(std::llround(h))) - 1.0;
    centre = GenMultiple((maximum + minimum) / 2.0, r);
  }
  const double largestY = std::fmax(std::fabs(minimum), std::fabs(maximum));
  while (std::log10(largestY / r) > kMaxSignificantDigits) {
    h /= 10.0;
    r *= 10.0;
    ++c;
  }
  draft_.trace.yPerDiv = rec_.yPerDiv = 0.0;
  rec_.fullScale = h > kMinFullScale ? static_cast<int32_t>(h) : kMinFullScale;
  rec_.yPerLevel = r;
  rec_.yStepExp = clampPrefix(c);
  yFloor_ = c;
  rec_.yOffset = rec_.yCentre = draft_.trace.yCentre = centre;
  return CSV_OK;
}

// ---- samples ---------------------------------------------------------------

// Skips to the first line that holds samples: past empty lines and the
// description rows.
int16_t CurveReader::findFirstDataLine(int64_t& position, bool& noData) {
  std::string caption;
  if (labels_ != nullptr) caption = trimBlanks(zkBstrToStd(labels_->text[CSV_ROW_DESCRIPTION]));
  noData = false;
  for (;;) {
    position = stream_.tell();
    if (stream_.readLine() != TableStream::LineResult::Ok) return CSV_ERR_LINE;
    const std::string_view line = stream_.line();
    const bool skip =
        isEmptyRow(line, sep_) || (!caption.empty() && line.find(caption) != std::string_view::npos);
    if (!skip) return CSV_OK;
    if (stream_.atEnd()) {
      // A group of our layout may hold no samples at all.
      if (*column_ <= 1 && rec_.points == 0) {
        noData = true;
        return CSV_OK;
      }
      return CSV_ERR_END_OF_FILE;
    }
  }
}

// Levels count from the Y At 50% of our own layout and from the values'
// middle in a plain table. A value between the levels so counted (a trace
// whose centre is no level of its record) moves them to hold the first
// value, so that the record keeps the values of every level.
void CurveReader::anchorLevels(double value, std::string_view text) {
  anchored_ = true;
  const double q = std::round((value - rec_.yOffset) / rec_.yPerLevel);
  const double kept = q * rec_.yPerLevel + rec_.yOffset;
  if (std::fabs(q) <= kMaxLevelSpan && !holds(kept, exactDigit(kPrefixNotSet, {rec_.yPerLevel, rec_.yOffset}),
                                              value, cellHeldDigit(text, value), yFloor_))
    rec_.yOffset = value - q * rec_.yPerLevel;
  yLevelDigit_ = exactDigit(kPrefixNotSet, {rec_.yPerLevel, rec_.yOffset});
}

bool CurveReader::reanchor(std::optional<std::pair<double, int64_t>>& firstAnchor) {
  if (!anchored_) return false;
  if (!firstAnchor) {
    if (missedValues_ <= heldValues_ || !firstMissed_) return false;
    firstAnchor.emplace(rec_.yOffset, missedValues_);
    rec_.yOffset = rec_.yCentre;
    anchorLevels(firstMissed_->first, firstMissed_->second);
    return true;
  }
  if (firstAnchor->second < 0 || missedValues_ <= firstAnchor->second) return false;
  rec_.yOffset = firstAnchor->first;
  yLevelDigit_ = exactDigit(kPrefixNotSet, {rec_.yPerLevel, rec_.yOffset});
  firstAnchor->second = -1;
  return true;
}

void CurveReader::countMissedOnFinerSteps(double value, int cellDigit) {
  for (int d = 2; d <= kMaxSplit; ++d) {
    const double step = rec_.yPerLevel / d;
    const double kept = std::round((value - rec_.yOffset) / step) * step + rec_.yOffset;
    if (!holds(kept, exactDigit(kPrefixNotSet, {step, rec_.yOffset}), value, cellDigit, yFloor_))
      ++missedOnSplit_[d];
  }
}

// Only where every value then lies on a level, and every level within the
// Y Size the table gives, so a record saved again in the instrument's own
// formats keeps them; a value typed between the levels still rounds (and
// is told), as no whole fraction of the step holds it within that size.
bool CurveReader::splitLevels() {
  if (plain_ || split_ || missedValues_ == 0) return false;
  split_ = true;
  const double half = (static_cast<double>(rec_.fullScale) + 1) / 2;
  for (int d = 2; d <= kMaxSplit; ++d) {
    if (missedOnSplit_[d] != 0 || (farthestLevel_ + 1) * d > half) continue;
    rec_.yPerLevel /= d;
    yLevelDigit_ = exactDigit(kPrefixNotSet, {rec_.yPerLevel, rec_.yOffset});
    return true;
  }
  return false;
}

int32_t CurveReader::levelOf(std::string_view text, double y) {
  switch (cellKind(text, y)) {
    case CellKind::NoValue:
    case CellKind::NotANumber:
      return WV_LEVEL_NOT_MEASURED;
    case CellKind::Infinity: {
      NumberWork own;
      return y < 0 || numberText(text, own).starts_with('-') ? WV_LEVEL_UNDERLOAD : WV_LEVEL_OVERLOAD;
    }
    default:
      break;
  }
  if (text.find('#') != std::string_view::npos) return WV_LEVEL_NOT_MEASURED;
  if (const std::optional<int32_t> mark = instrumentMarkLevel(y)) return *mark;
  if (std::fabs(rec_.yPerLevel) < kTinyResolution) {
    if (y < kTinyResolution) return 0;
    rec_.yPerLevel = 1.0;
  }
  if (y >= kHugeValue) return WV_LEVEL_OVERLOAD;
  if (y <= -kHugeValue || y == kOldUnderloadValue) return WV_LEVEL_UNDERLOAD;
  if (!anchored_) anchorLevels(y, text);
  return WvYvalLvl(y, &rec_);
}

// A sample with one special level makes all its curves special alike.
void mergeSpecials(int32_t* levels, int k) {
  bool notMeasured = false, overload = false, underload = false;
  for (int j = 0; j < k; ++j) {
    notMeasured |= levels[j] == WV_LEVEL_NOT_MEASURED;
    overload |= levels[j] == WV_LEVEL_OVERLOAD;
    underload |= levels[j] == WV_LEVEL_UNDERLOAD;
  }
  for (int j = 0; j < k; ++j) {
    if (notMeasured) {
      levels[j] = WV_LEVEL_NOT_MEASURED;
    } else if (overload && levels[j] != WV_LEVEL_UNDERLOAD) {
      levels[j] = WV_LEVEL_OVERLOAD;
    } else if (!overload && underload) {
      levels[j] = WV_LEVEL_UNDERLOAD;
    }
  }
}

// One pass over the sample rows. `restart` asks for another pass after the
// X resolution was widened for a point number beyond 32 bits.
int16_t CurveReader::samplePass(int64_t dataPosition, int32_t points, int k, bool usePoints,
                                int32_t* const levels[3], int32_t* index, bool& restart, bool& evenlySpaced,
                                int32_t& step) {
  restart = false;
  evenlySpaced = true;
  step = 1;
  xCells_ = yCells_ = FinestDigit{};
  xRounded_ = firstRounded_ = otherRounded_ = false;
  heldValues_ = missedValues_ = roundedX_ = 0;
  firstMissed_.reset();
  missedOnSplit_.fill(0);
  farthestLevel_ = 0;
  if (!stream_.seek(dataPosition)) return CSV_ERR_LINE;
  int32_t previous = 0;
  int xPointDigit = INT_MAX;
  // The X values stand for themselves where point numbers are read from
  // them and in every group of our own layout; several curves of a plain
  // table whose X gives no point numbers take only its first.
  const bool xValues = usePoints || !plain_;
  for (int32_t i = 0; i < points; ++i) {
    if (stream_.readLine() != TableStream::LineResult::Ok) return CSV_ERR_LINE;
    while (plain_ && isEmptyRow(stream_.line(), sep_) && !stream_.atEnd()) {
      if (stream_.readLine() != TableStream::LineResult::Ok) return CSV_ERR_LINE;
    }
    Field f[1 + CSV_MAX_CURVES];
    fields().split(f, yField(k - 1) + 1);
    const Field& x = f[0];
    if (i == 0 || usePoints) {
      if (!x.found() || x.blank()) return fieldCode(x, CSV_ERR_LINE);
    }
    if (i == 0 && stamps_) {
      const std::optional<TimeStamp> first = timeStampOf(x.text);
      if (!first) return CSV_ERR_LINE;
      stamps_->start(*first);
    }
    const XCell xCell = i == 0 || usePoints || xValues ? xCellOf(x.text) : XCell{};
    if (i == 0) {
      rec_.xStart = onStep(plain_ ? xCell.value : parseNumber(x.text), xCell.lastDigit);
      xPointDigit = exactDigit(kPrefixNotSet, {rec_.xPerPoint, rec_.xStart});
    }
    int64_t point = i;
    if (usePoints) {
      const double value = xCell.value;
      if (!xCell.number) return kNoPointNumbers;
      const double d = (value - rec_.xStart) / rec_.xPerPoint;
      if (!(std::fabs(d) + 0.5 <= kMaxPoint)) {
        // Widen to the power of ten that makes this point fit, then start over.
        double needed = std::fabs(d) + 0.5;
        if (!std::isfinite(needed)) return kNoPointNumbers;
        while (needed > kMaxPoint) {
          needed /= 10.0;
          rec_.xPerPoint *= 10.0;
          rec_.xStepExp = clampPrefix(rec_.xStepExp + 1L);
        }
        if (rec_.xPerPoint > kMaxXResolution) return kNoPointNumbers;
        if (plain_) xFloor_ = rec_.xStepExp;
        restart = true;
        return CSV_OK;
      }
      const auto p = static_cast<int32_t>(std::lround(d));
      if (i > 0 && p <= previous) return kNoPointNumbers;
      if (i == 1) {
        step = p - previous;
      } else if (i > 1 && p - previous != step) {
        evenlySpaced = false;
      }
      index[i] = p;
      previous = p;
      point = p;
    }
    if (x.found() && xValues) {
      const double value = xCell.value;
      if (xCell.number) {
        const int digit = xCell.heldDigit;
        const double kept = static_cast<double>(point) * rec_.xPerPoint + rec_.xStart;
        if (plain_ || digit >= xFloor_) xCells_.take(digit);
        if (!holds(kept, xPointDigit, value, digit, xFloor_)) {
          xRounded_ = true;
          ++roundedX_;
        }
      }
    }
    int32_t sample[CSV_MAX_CURVES];
    double value[CSV_MAX_CURVES];
    bool missing[CSV_MAX_CURVES] = {};
    for (int j = 0; j < k; ++j) {
      const Field& y = f[yField(j)];
      // A plain row shorter than the widest, or with an empty cell (a data
      // frame's gap), holds no value there: a gap, told.
      if (plain_ && (y.state == Field::State::Missing || (y.found() && y.blank()))) {
        value[j] = 0.0;
        sample[j] = WV_LEVEL_NOT_MEASURED;
        missing[j] = true;
        continue;
      }
      if (!y.found() || y.blank()) return fieldCode(y, CSV_ERR_LINE);
      value[j] = parseNumber(y.text);
      sample[j] = levelOf(y.text, value[j]);
    }
    for (int j = 0; j < k; ++j) {
      if (missing[j]) {
        tellMissingCell(i, j);
      } else {
        tellCellText(i, j, f[yField(j)].text, value[j]);
      }
    }
    if (k > 1) mergeSpecials(sample, k);
    for (int j = 0; j < k; ++j) {
      levels[j][i] = sample[j];
      if (!WvLevelIsOrdinary(sample[j])) continue;
      const int digit = cellHeldDigit(f[yField(j)].text, value[j]);
      const double kept = static_cast<double>(sample[j]) * rec_.yPerLevel + rec_.yOffset;
      farthestLevel_ = std::max(farthestLevel_, std::fabs(static_cast<double>(sample[j])));
      if (holds(kept, yLevelDigit_, value[j], digit, yFloor_)) {
        yCells_.take(digit);
        ++heldValues_;
        continue;
      }
      (j == 0 ? firstRounded_ : otherRounded_) = true;
      ++missedValues_;
      if (!plain_ && !split_) countMissedOnFinerSteps(value[j], digit);
      if (!firstMissed_) firstMissed_.emplace(value[j], std::string(f[yField(j)].text));
    }
    tellSampleText(i, WvLevelIsOrdinary(sample[0]) ? &f[yField(0)].text : nullptr);
    if (i >= progressed_) {
      ++progressed_;
      if (progress_ != nullptr) {
        ++*progress_;
        if (progressTell != nullptr && (progressed_ % CSV_PROGRESS_ROWS == 0 || progressed_ == points))
          progressTell(progressTellContext, *progress_);
      }
    }
    DoEvents();
  }
  return CSV_OK;
}

// Gives curves 2 and 3 their own copy of curve 1's point numbers.
int16_t CurveReader::spreadIndexTable(int k) {
  WvCurve* curves = rec_.curves;
  for (int j = 1; j < k; ++j) {
    if (GenElemsAlloc(&curves[j].indexArray, curves[0].count, 4, 0) != ZK_OK ||
        GenElemsCopy(&curves[0].indexArray, &curves[j].indexArray, curves[0].count, 4) != ZK_OK)
      return CSV_ERR_MEMORY;
  }
  return CSV_OK;
}

int16_t CurveReader::samples() {
  int64_t dataPosition = 0;
  bool noData = false;
  if (const int16_t code = findFirstDataLine(dataPosition, noData)) return code;

  int16_t result = CSV_OK;
  int32_t points = noData ? 0 : rec_.points;
  if (points > CSV_MAX_SAMPLES) {
    points = CSV_MAX_SAMPLES;
    result = CSV_CUT;
  }
  rec_.points = points;
  int k = 1;
  if (points > 0) {
    k = plain_ ? plainCurves_ : fields().valueFieldCount();
    if (k > CSV_MAX_CURVES) return CSV_ERR_LINE;
    if (k == 0 || k < choice_) return fieldCode(Field{}, CSV_ERR_LINE);
    if (choice_ > 0) k = 1;
    // Every sample row takes at least two bytes: refuse a count that the
    // rest of the file cannot hold before allocating for it.
    const int64_t rest = stream_.remainingBytes() + (stream_.tell() - dataPosition);
    if ((int64_t{points} - 1) * 2 > rest) return CSV_ERR_END_OF_FILE;
  }

  // Point numbers decide the X axis of single curves, and of every plain
  // table, whose X step was only guessed from the digits.
  bool usePoints = k == 1 || plain_;
  for (int j = 0; j < CSV_MAX_CURVES; ++j) rec_.curves[j].count = j < k ? points : 0;
  int32_t* index = nullptr;
  int32_t* levels[CSV_MAX_CURVES] = {};
  if (WvSmpsAllocAndLock(&rec_, usePoints ? &index : nullptr, &levels[0], nullptr,
                         k > 1 ? &levels[1] : nullptr, nullptr, k > 2 ? &levels[2] : nullptr) != ZK_OK)
    return CSV_ERR_MEMORY;

  const double xPerPoint = rec_.xPerPoint;
  const int16_t xStepExp = rec_.xStepExp;
  bool evenlySpaced = true;
  int32_t step = 1;
  int16_t code = CSV_OK;
  // The levels as first anchored and how many values they missed, once
  // they were anchored again.
  std::optional<std::pair<double, int64_t>> firstAnchor;
  for (int pass = 0;; ++pass) {
    bool restart = false;
    code = samplePass(dataPosition, points, k, usePoints, levels, index, restart, evenlySpaced, step);
    if (code == kNoPointNumbers && k > 1 && !plain_) {
      // Several curves of our own layout need only the first X: they lie
      // one X step apart, whatever the rest of the X column holds. A plain
      // table's X that repeats or falls is refused: no even step invented
      // for it would show its rows where they stand.
      usePoints = false;
      rec_.xPerPoint = xPerPoint;
      rec_.xStepExp = xStepExp;
      continue;
    }
    if (code == CSV_OK && !restart && splitLevels()) continue;
    if (code == CSV_OK && !restart && reanchor(firstAnchor)) continue;
    if (code != CSV_OK || !restart) break;
    if (pass == kMaxRestarts) {
      code = CSV_ERR_LINE;
      break;
    }
  }
  if (code == kNoPointNumbers) code = CSV_ERR_LINE;
  WvSmpsUnlock(&rec_, index, levels[0], nullptr, levels[1], nullptr, levels[2]);
  if (code != CSV_OK) return code;
  if (!usePoints) GenElemsFree(&rec_.curves[0].indexArray);
  if (!plain_) ownSteps();

  if (usePoints && evenlySpaced) {
    if (step > 1) rec_.xPerPoint *= step;
    if (step > 9) rec_.xStepExp = kPrefixNotSet;
    // A step left open is taken from the X resolution, and the first X put
    // on its grid: a first X between its points (a bin centre, 0.5 ms in
    // 1 ms steps) keeps the digits that hold it where it stands.
    const double m = rec_.xStart / rec_.xPerPoint;
    if (plain_ && rec_.xStepExp == kPrefixNotSet && std::isfinite(m) &&
        std::fabs(m - std::nearbyint(m)) > 1e-9 * std::max(1.0, std::fabs(m)))
      rec_.xStepExp = clampPrefix(exactDigit(kPrefixNotSet, {rec_.xPerPoint, rec_.xStart}));
    GenElemsFree(&rec_.curves[0].indexArray);
  } else if (usePoints && k > 1) {
    if (const int16_t spread = spreadIndexTable(k)) return spread;
  }
  return readResult(result);
}

// No one cell's format decides a step: a spreadsheet writes 1.000E-03 as
// 0.001 and 2.000E-06 as 2E-06. Each step is that of the finest last digit
// among the scale cell and the sample cells of its axis, so that every
// value is written again with every digit it was written with.
void CurveReader::ownSteps() {
  rec_.xStepExp = clampPrefix(std::min(xScaleDigit_, xCells_.digit));
  rec_.yStepExp = clampPrefix(std::min(yScaleDigit_, yCells_.digit));
}

CurveReader::XCell CurveReader::xCellOf(std::string_view text) {
  if (stamps_) {
    const std::optional<TimeStamp> stamp = timeStampOf(text);
    const std::optional<double> seconds = stamp ? stamps_->next(*stamp) : std::nullopt;
    if (!seconds) return XCell{};
    return XCell{*seconds, stamp->lastDigit, stamp->lastDigit, true};
  }
  const double value = parseNumber(text);
  return XCell{value, cellLastDigit(text), cellHeldDigit(text, value), !isNoValue(text, value)};
}

double CurveReader::onStep(double x, int digit) const {
  if (digit >= xFloor_ || !(rec_.xPerPoint > 0.0)) return x;
  return std::round(x / rec_.xPerPoint) * rec_.xPerPoint;
}

int16_t CurveReader::readResult(int16_t result) const {
  const int64_t rounded = roundedX_ + missedValues_;
  draft_.roundedValues = rounded > INT32_MAX ? INT32_MAX : static_cast<int32_t>(rounded);
  if (result != CSV_OK) return result;
  if (xRounded_ || otherRounded_) return CSV_ROUNDED;
  return firstRounded_ ? CSV_FIRST_ROUNDED : CSV_OK;
}

}  // namespace

int16_t readCurve(TableStream& stream, const CsvLabels* labels, int16_t* column, const WvRecord& record,
                  int32_t* progress, char separator, CurveDraft& draft) {
  std::memcpy(&draft.record, &record, sizeof record);
  for (WvCurve& c : draft.record.curves) c = WvCurve{};
  return CurveReader(stream, labels, column, progress, separator, draft).run();
}

}  // namespace zktable

ZK_API void CsvSetCurveChoice(int16_t curve) { zktable::curveChoice = curve > 0 ? curve : 0; }

ZK_API void CsvSetProgressTell(CsvProgressTell tell, void* context) {
  zktable::progressTell = tell;
  zktable::progressTellContext = context;
}

ZK_API void CsvSetCellTexts(CsvCellText tell, void* context) {
  zktable::cellTexts = tell;
  zktable::cellTextsContext = context;
}

ZK_API void CsvSetSampleTexts(CsvSampleText tell, void* context) {
  zktable::sampleTexts = tell;
  zktable::sampleTextsContext = context;
}
