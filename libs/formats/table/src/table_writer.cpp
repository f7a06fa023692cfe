// CsvSvCurves: writes waveform traces and spectra as column groups side by
// side, the 17 header rows first, then the description rows, an empty line
// and the sample rows.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <new>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "table_lines.h"
#include "table_stream.h"
#include "table_syntax.h"
#include "zktable.h"

using namespace zktable;

namespace {

constexpr int kHeaderRows = 17;

CsvPointValue pointValues = nullptr;
constexpr int kMaxDescriptionLines = WINDOW_DESCRIPTION_LINES;
constexpr char kBlank = ' ';
constexpr int kDateTextSize = 99;
// How near a step read back from the written texts must come to the step
// itself: within the rounding of a double's last digits, so that the step
// read back needs the digits the step does and no level moves.
constexpr double kSameStep = 1e-15;

// The program's document arrays, each with its bounds. Window number n is
// windows[n - 1]; kind index n of the waveform and spectrum arrays is entry
// n - 1; trace id n is traces[n - 1]; record slot n is records[n].
struct Documents {
  std::span<const WindowSlot> windows;
  std::span<const SpSettings> spSettings;
  std::span<const SpData> spData;
  std::span<const WvWindow> wvWindows;
  std::span<const WvTrace> traces;
  std::span<const WvRecord> records;

  template <typename T>
  static const T* numbered(std::span<const T> items, long number) {
    return number >= 1 && static_cast<std::size_t>(number) <= items.size() ? &items[number - 1] : nullptr;
  }
};

// An array of doubles locked for the whole write, read only inside it.
class DoubleArray {
 public:
  explicit DoubleArray(ElemsHandle handle) : block_(handle) {}
  bool has(int64_t i) const { return i >= 0 && static_cast<uint64_t>(i) < block_.size() / sizeof(double); }
  double operator[](int64_t i) const { return block_.as<double>()[i]; }

 private:
  ZkLockedBlock block_;
};

// One column group: a waveform trace or a spectrum.
struct Group {
  const WindowSlot* window = nullptr;
  std::string title;
  int id = 1;
  int width = 2;  // fields
  int32_t samples = 0;

  // Waveform trace.
  const WvTrace* trace = nullptr;
  const WvRecord* record = nullptr;
  int curveCount = 0;
  std::vector<std::unique_ptr<WvCurveView>> curves;  // on the same X: one indexed curve, or any unindexed
  // The exponents of the last digits the X and the Y values are written to.
  int16_t xDigit = kPrefixNotSet;
  int16_t yDigit = kPrefixNotSet;

  // Spectrum.
  const SpSettings* settings = nullptr;
  const SpData* data = nullptr;
  const CsvSpectrumLabels* spectrumLabels = nullptr;
  std::unique_ptr<DoubleArray> re;
  std::unique_ptr<DoubleArray> im;
  int64_t binStep = 1;
  double maxMagnitude = 0.0;
  double maxPhase = 0.0;

  bool spectrum() const { return data != nullptr; }
  const WvRecord& scaling() const { return spectrum() ? data->record : *record; }
};

std::string text(const void* systemString) { return zkBstrToStd(systemString); }

// ---- collecting the groups -------------------------------------------------

// Curves without point numbers lie on the same X and share a group. A curve
// with point numbers is written alone: a group of several curves is read
// back from its first X only.
bool shareGroup(const WvCurveView& a, const WvCurveView& b) { return !a.indexed() && !b.indexed(); }

void addTrace(std::vector<Group>& groups, const WindowSlot& window, const WvTrace& trace,
              const WvRecord& record) {
  std::vector<std::unique_ptr<WvCurveView>> curves;
  for (const WvCurve& c : record.curves) {
    if (c.levelArray == 0 || c.hidden != 0 || curves.size() == CSV_MAX_CURVES) continue;
    curves.push_back(std::make_unique<WvCurveView>(c));
  }
  // Every curve of the record is written: those that cannot share the first
  // one's group start groups of their own.
  do {
    Group& g = groups.emplace_back();
    g.window = &window;
    g.trace = &trace;
    g.record = &record;
    // The table shows what the window shows: the record's name when the
    // trace has no title of its own.
    g.title = text(trace.title);
    if (g.title.empty()) g.title = text(record.name);
    if (!curves.empty()) {
      const WvCurveView& first = *curves.front();
      const auto apart = std::stable_partition(curves.begin() + 1, curves.end(),
                                               [&first](const auto& c) { return shareGroup(first, *c); });
      std::move(curves.begin(), apart, std::back_inserter(g.curves));
      curves.erase(curves.begin(), apart);
    }
    g.curveCount =
        std::max(1, static_cast<int>(g.curves.size()));  // an empty record: one column of "not measured"
    // Curves with point numbers are written with the samples their arrays hold.
    const bool indexed = !g.curves.empty() && g.curves.front()->indexed();
    g.samples = indexed ? g.curves.front()->samples() : std::max(record.points, int32_t{0});
    g.width = 1 + g.curveCount;
    // Every X is a point number's multiple of the X step from the first X,
    // every Y a level's multiple of the Y step from the Y of level 0: at the
    // digits those need, each value is written as the record holds it.
    g.xDigit = exactDigit(record.xStepExp, {record.xPerPoint, record.xStart});
    g.yDigit = exactDigit(record.yStepExp, {record.yPerLevel, record.yOffset});
  } while (!curves.empty());
}

double magnitudeAt(const Group& g, int64_t bin) {
  return std::sqrt((*g.re)[bin] * (*g.re)[bin] + (*g.im)[bin] * (*g.im)[bin]);
}

double phaseAt(const Group& g, int64_t bin) {
  const double re = (*g.re)[bin];
  const double im = (*g.im)[bin];
  if (bin == 0 || (re == 0.0 && im == 0.0)) return 0.0;
  const double degrees = std::atan2(im, re) * 180.0 / std::numbers::pi;
  return degrees < 0.0 ? degrees + 360.0 : degrees;
}

bool hasBin(const Group& g, int64_t bin) { return g.re->has(bin) && g.im->has(bin); }

void addSpectrum(std::vector<Group>& groups, const WindowSlot& window, const SpSettings& settings,
                 const SpData& data, const CsvSpectrumLabels* labels) {
  Group& g = groups.emplace_back();
  g.window = &window;
  g.settings = &settings;
  g.data = &data;
  g.spectrumLabels = labels;
  g.title = text(settings.title);
  g.width = 3;
  g.samples = data.record.points > 0 ? data.record.points : 0;
  g.binStep = settings.barType == 1 && data.periods > 1 ? data.periods : 1;
  g.re = std::make_unique<DoubleArray>(data.re);
  g.im = std::make_unique<DoubleArray>(data.im);
  // The header's scale spans the bins 0 to X Size, as far as the arrays go.
  for (int64_t b = 0; b <= g.samples && hasBin(g, b); ++b) {
    g.maxMagnitude = std::fmax(g.maxMagnitude, magnitudeAt(g, b));
    g.maxPhase = std::fmax(g.maxPhase, std::fabs(phaseAt(g, b)));
  }
}

void addWindow(std::vector<Group>& groups, const Documents& docs, std::size_t listIndex, int16_t number,
               std::span<const CsvSpectrumLabels> spectrumLabels) {
  const WindowSlot* window = Documents::numbered(docs.windows, number);
  if (window == nullptr) return;
  if (window->kind == WINDOW_KIND_WAVEFORM) {
    const WvWindow* view = Documents::numbered(docs.wvWindows, window->kindIndex);
    if (view == nullptr) return;
    std::vector<bool> seen(docs.traces.size());
    for (int16_t id = view->firstTrace; const WvTrace* trace = Documents::numbered(docs.traces, id);
         id = trace->nextTrace) {
      if (seen[id - 1]) break;  // a chain that loops ends where it closes
      seen[id - 1] = true;
      const long slot = trace->shownSlot;
      if (slot >= 0 && static_cast<std::size_t>(slot) < docs.records.size())
        addTrace(groups, *window, *trace, docs.records[slot]);
    }
    return;
  }
  const SpSettings* settings = Documents::numbered(docs.spSettings, window->kindIndex);
  const SpData* data = Documents::numbered(docs.spData, window->kindIndex);
  if (settings == nullptr || data == nullptr) return;
  addSpectrum(groups, *window, *settings, *data,
              listIndex < spectrumLabels.size() ? &spectrumLabels[listIndex] : nullptr);
}

// Row 2: how often the group's title occurred up to it, in file order.
void numberTitles(std::vector<Group>& groups) {
  for (std::size_t i = 0; i < groups.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) groups[i].id += groups[j].title == groups[i].title ? 1 : 0;
  }
}

// ---- writing ---------------------------------------------------------------

// The fields of one group in one row; fields left over hold a blank.
class GroupRow {
 public:
  GroupRow(std::string& out, char separator, NumberWriter& numbers, int width)
      : out_(out), sep_(separator), numbers_(numbers), width_(width) {}
  ~GroupRow() {
    while (written_ < width_) blank();
  }

  void quoted(std::string_view t) {
    next();
    appendQuoted(out_, t);
  }
  void quoted(const void* systemString) { quoted(text(systemString)); }
  void number(double value, int16_t prefix = kPrefixNotSet) {
    next();
    numbers_.append(out_, value, prefix);
  }
  void integer(int64_t value) {
    next();
    out_ += std::to_string(value);
  }
  void raw(std::string_view t) {
    next();
    out_ += t;
  }
  void blank() {
    next();
    out_ += kBlank;
  }

 private:
  void next() {
    if (written_++ > 0) out_ += sep_;
  }

  std::string& out_;
  char sep_;
  NumberWriter& numbers_;
  int width_;
  int written_ = 0;
};

class TableWriter {
 public:
  TableWriter(TableStream& stream, std::vector<Group>& groups, const CsvLabels* labels,
              const CsvTypeNames* types, char separator, char decimalChar, int32_t* progress)
      : stream_(stream),
        groups_(groups),
        labels_(labels),
        types_(types),
        sep_(separator),
        numbers_(decimalChar),
        progress_(progress) {}

  int16_t run();

 private:
  void caption(GroupRow& row, int index) { row.quoted(labels_ != nullptr ? labels_->text[index] : nullptr); }
  void headerFields(GroupRow& row, const Group& g, int index);
  void waveformValue(GroupRow& row, const Group& g, int index);
  void resolution(GroupRow& row, double perDivision, double perStep);
  void spectrumValues(GroupRow& row, const Group& g, int index);
  void sampleFields(GroupRow& row, const Group& g, int32_t j);
  void dateText(GroupRow& row, double day, bool time);
  bool endRow();

  TableStream& stream_;
  std::vector<Group>& groups_;
  const CsvLabels* labels_;
  const CsvTypeNames* types_;
  char sep_;
  NumberWriter numbers_;
  int32_t* progress_;
  std::string row_;
};

bool TableWriter::endRow() {
  row_ += "\r\n";
  const bool ok = stream_.write(row_);
  row_.clear();
  return ok;
}

void TableWriter::dateText(GroupRow& row, double day, bool time) {
  char out[kDateTextSize] = {};
  if (time) {
    GenDateLongTime(day, out, kDateTextSize);
  } else {
    GenDateShortDate(day, out, kDateTextSize);
  }
  row.raw(out);
}

void TableWriter::headerFields(GroupRow& row, const Group& g, int index) {
  caption(row, index);
  switch (index) {
    case CSV_ROW_TITLE:
      row.quoted(g.title);
      return;
    case CSV_ROW_ID:
      row.integer(g.id);
      return;
    case CSV_ROW_DATE:
    case CSV_ROW_TIME:
      dateText(row, g.scaling().date, index == CSV_ROW_TIME);
      return;
    case CSV_ROW_X_SIZE:
      row.integer(g.samples);
      return;
    case CSV_ROW_Y_SIZE:
      row.integer(int64_t{g.scaling().fullScale} + 1);
      return;
    default:
      break;
  }
  if (g.spectrum()) {
    spectrumValues(row, g, index);
  } else {
    waveformValue(row, g, index);
  }
}

void TableWriter::waveformValue(GroupRow& row, const Group& g, int index) {
  const WvTrace& t = *g.trace;
  const WvRecord& r = *g.record;
  switch (index) {
    case CSV_ROW_TYPE: {
      const void* type = types_ == nullptr   ? nullptr
                         : g.curveCount == 3 ? types_->threeCurves
                         : g.curveCount == 2 ? types_->twoCurves
                                             : types_->oneCurve;
      row.quoted(type);
      break;
    }
    case CSV_ROW_X_SCALE:
      row.number(t.xPerDiv, exactDigit(g.xDigit, {t.xPerDiv}));
      break;
    case CSV_ROW_X_AT_0:
      row.number(t.xLeft, exactDigit(g.xDigit, {t.xLeft}));
      break;
    case CSV_ROW_X_RESOLUTION:
      resolution(row, t.xPerDiv, r.xPerPoint);
      break;
    case CSV_ROW_X_UNIT:
      row.quoted(r.xUnit);
      break;
    case CSV_ROW_X_LABEL:
      row.quoted(t.xTitle);
      break;
    case CSV_ROW_Y_SCALE:
      row.number(t.yPerDiv, exactDigit(g.yDigit, {t.yPerDiv}));
      break;
    case CSV_ROW_Y_AT_50: {
      // The centre at the digits its labels show it with, where the
      // program tells them, and never rounded.
      double centre = t.yCentre;
      int16_t lastDigit = g.yDigit;
      if (pointValues == nullptr || pointValues(&r, CSV_SAMPLE_Y_AT_50, &centre, &lastDigit) == 0) {
        centre = t.yCentre;
        lastDigit = g.yDigit;
      }
      row.number(centre, exactDigit(lastDigit, {centre}));
      break;
    }
    case CSV_ROW_Y_RESOLUTION:
      resolution(row, t.yPerDiv, r.yPerLevel);
      break;
    case CSV_ROW_Y_UNIT:
      row.quoted(r.yUnit);
      break;
    case CSV_ROW_Y_LABEL:
      row.quoted(t.yTitle);
      break;
    default:
      break;
  }
}

// The steps a division holds, from which the reader takes the step back as
// the division over them: six decimals where those give it back, else the
// fewest digits that do.
void TableWriter::resolution(GroupRow& row, double perDivision, double perStep) {
  const double steps = perDivision / perStep;
  std::string text;
  numbers_.append(text, steps, kPrefixNotSet);
  const auto givesStepBack = [&] {
    return std::fabs(perDivision / parseNumber(text) - perStep) <= kSameStep * std::fabs(perStep);
  };
  if (!givesStepBack() && std::isfinite(steps) && steps != 0.0) {
    constexpr int kSixDecimals = 7;
    constexpr int kDoubleDigits = 17;
    const int top = static_cast<int>(std::floor(std::log10(std::fabs(steps))));
    for (int digits = kSixDecimals + 1; digits <= kDoubleDigits; ++digits) {
      text.clear();
      numbers_.append(text, steps, static_cast<int16_t>(top - digits + 1));
      if (givesStepBack()) break;
    }
  }
  row.raw(text);
}

void TableWriter::spectrumValues(GroupRow& row, const Group& g, int index) {
  const WvRecord& r = g.data->record;
  const CsvSpectrumLabels* labels = g.spectrumLabels;
  const auto label = [labels](void* CsvSpectrumLabels::*field) { return labels ? labels->*field : nullptr; };
  switch (index) {
    case CSV_ROW_TYPE:
      row.quoted(types_ != nullptr ? types_->spectrum : nullptr);
      break;
    case CSV_ROW_X_SCALE:
      row.number(g.data->fundamental);
      break;
    case CSV_ROW_X_AT_0:
      row.number(0.0);
      break;
    case CSV_ROW_X_RESOLUTION:
      row.number(g.data->fundamental / r.xPerPoint);
      break;
    case CSV_ROW_X_UNIT:
      row.quoted(r.xUnit);
      break;
    case CSV_ROW_X_LABEL:
      row.quoted(label(&CsvSpectrumLabels::xLabel));
      break;
    case CSV_ROW_Y_SCALE:
      row.number(g.maxMagnitude / 4.0);
      row.number(g.maxPhase / 4.0);
      break;
    case CSV_ROW_Y_AT_50:
      row.number(r.yRef);
      row.number(r.yCentre);
      break;
    case CSV_ROW_Y_RESOLUTION:
      row.number(g.maxMagnitude / 4.0 / r.yPerLevel);
      row.number(g.maxPhase / 4.0 / r.yPerLevel);
      break;
    case CSV_ROW_Y_UNIT:
      row.quoted(r.yUnit);
      row.quoted(label(&CsvSpectrumLabels::phaseUnit));
      break;
    case CSV_ROW_Y_LABEL:
      row.quoted(label(&CsvSpectrumLabels::magnitudeLabel));
      row.quoted(label(&CsvSpectrumLabels::phaseLabel));
      break;
    default:
      break;
  }
}

std::string_view specialText(int32_t level) {
  switch (level) {
    case WV_LEVEL_OVERLOAD:
      return kOverloadText;
    case WV_LEVEL_UNDERLOAD:
      return kUnderloadText;
    case WV_LEVEL_NOT_MEASURED:
      return kNotMeasuredText;
    default:
      return {};
  }
}

void TableWriter::sampleFields(GroupRow& row, const Group& g, int32_t j) {
  if (j >= g.samples) return;  // past its end a group holds blanks
  if (g.spectrum()) {
    const int64_t bin = int64_t{j} * g.binStep;
    row.number(static_cast<double>(bin) * g.data->binSpacing);
    if (hasBin(g, bin)) {
      row.number(magnitudeAt(g, bin));
      row.number(phaseAt(g, bin));
    }
    return;
  }
  const WvRecord& r = *g.record;
  const bool indexed = !g.curves.empty() && g.curves.front()->indexed();
  const int64_t point = indexed ? g.curves.front()->point(j) : j;
  row.number(static_cast<double>(point) * r.xPerPoint + r.xStart, g.xDigit);
  for (int c = 0; c < g.curveCount; ++c) {
    // Levels beyond a curve's samples are the padding value, not measured.
    const WvCurveView* curve = static_cast<std::size_t>(c) < g.curves.size() ? g.curves[c].get() : nullptr;
    const bool present = curve != nullptr && curve->ok() && j < curve->samples();
    const int32_t level = present ? curve->level(j) : WV_LEVEL_NOT_MEASURED;
    const std::string_view special = specialText(level);
    double written = 0;
    int16_t lastDigit = 0;
    if (!special.empty()) {
      row.raw(special);
    } else if (c == 0 && pointValues != nullptr && pointValues(&r, j, &written, &lastDigit) != 0) {
      row.number(written, lastDigit);
    } else {
      row.number(static_cast<double>(level) * r.yPerLevel + r.yOffset, g.yDigit);
    }
  }
}

int16_t TableWriter::run() {
  const auto eachGroup = [this](auto&& fill) {
    for (std::size_t i = 0; i < groups_.size(); ++i) {
      if (i > 0) row_ += sep_;  // the empty field between two groups
      if (i > 0) row_ += sep_;
      GroupRow row(row_, sep_, numbers_, groups_[i].width);
      fill(row, groups_[i]);
    }
  };

  for (int index = 0; index < kHeaderRows; ++index) {
    eachGroup([&](GroupRow& row, const Group& g) { headerFields(row, g, index); });
    if (!endRow()) return CSV_ERR_WRITE;
  }

  int descriptionRows = 0;
  for (const Group& g : groups_) {
    const int n = g.window->description.lineCount;
    descriptionRows = std::max(descriptionRows, std::min(std::max(n, 0), kMaxDescriptionLines));
  }
  for (int k = 0; k < descriptionRows; ++k) {
    eachGroup([&](GroupRow& row, const Group& g) {
      if (g.window->description.lineCount > k) {
        caption(row, CSV_ROW_DESCRIPTION);
        row.quoted(g.window->description.lines[k]);
      }
    });
    if (!endRow()) return CSV_ERR_WRITE;
  }
  if (!endRow()) return CSV_ERR_WRITE;

  int32_t rows = 0;
  for (const Group& g : groups_) rows = std::max(rows, g.samples);
  for (int32_t j = 0; j < rows; ++j) {
    eachGroup([&](GroupRow& row, const Group& g) { sampleFields(row, g, j); });
    if (!endRow()) return CSV_ERR_WRITE;
    if (progress_ != nullptr) ++*progress_;
    DoEvents();
  }
  return stream_.flush() ? CSV_OK : CSV_ERR_WRITE;
}

}  // namespace

ZK_API void CsvSetPointValues(CsvPointValue ask) { pointValues = ask; }

ZK_API int16_t CsvSvCurves(uint32_t stream, const int16_t* windowList, int16_t windowCount,
                           const WindowSlot* windows, int32_t windowTableSize, const SpSettings* spSettings,
                           int32_t spSettingsCount, const SpData* spData, int32_t spDataCount,
                           const WvWindow* wvWindows, int32_t wvWindowCount, const WvTrace* traces,
                           int32_t traceCount, const WvRecord* records, int32_t recordCount,
                           int32_t* progress, const char* separator, const char* decimalChar,
                           const CsvLabels* labels, const CsvSpectrumLabels* spectrumLabels,
                           const CsvTypeNames* typeNames) {
  TableStream* s = findStream(stream);
  const char sep = separatorOf(separator);
  if (s == nullptr || sep == '\0') return CSV_ERR_WRITE;
  // A decimal character equal to the separator would split every number
  // into two fields; the reader takes any decimal character, so use another.
  char decimal = separatorOf(decimalChar);
  if (decimal == '\0' || decimal == sep) decimal = sep == '.' ? ',' : '.';

  const auto span = [](const auto* items, int32_t count) {
    using T = std::remove_pointer_t<decltype(items)>;
    return items != nullptr && count > 0 ? std::span<T>(items, static_cast<std::size_t>(count))
                                         : std::span<T>();
  };
  const Documents docs{span(windows, windowTableSize), span(spSettings, spSettingsCount),
                       span(spData, spDataCount),      span(wvWindows, wvWindowCount),
                       span(traces, traceCount),       span(records, recordCount)};
  const std::span<const int16_t> list = span(windowList, windowCount);
  try {
    std::vector<Group> groups;
    for (std::size_t i = 0; i < list.size(); ++i)
      addWindow(groups, docs, i, list[i], span(spectrumLabels, windowCount));
    numberTitles(groups);
    const int16_t result = TableWriter(*s, groups, labels, typeNames, sep, decimal, progress).run();
    if (result == CSV_OK) s->markComplete();
    return result;
  } catch (const std::bad_alloc&) {
    return CSV_ERR_MEMORY;
  }
}
