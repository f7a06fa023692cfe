// CsvRdWv: reads a group into a draft and hands the draft over to the
// caller's record, trace, window and captions only when it was read whole.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codepage/cp1252.h"
#include "curve_reader.h"
#include "table_lines.h"
#include "zktable.h"

using namespace zktable;

namespace {

// A text of a table marked as UTF-8 in the records' Windows-1252: each
// character the code page has as its byte, any other as "?". A byte that
// starts no UTF-8 sequence is taken as the code page's own.
std::string codePageText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t more = lead >= 0xF0 && lead <= 0xF4   ? 3
                             : lead >= 0xE0 && lead <= 0xEF ? 2
                             : lead >= 0xC2 && lead <= 0xDF ? 1
                                                            : 0;
    char32_t code = lead & (more == 3 ? 0x07u : more == 2 ? 0x0Fu : 0x1Fu);
    bool whole = more > 0 && i + more < text.size();
    for (std::size_t k = 1; whole && k <= more; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      whole = (next & 0xC0u) == 0x80u;
      code = code << 6 | (next & 0x3Fu);
    }
    if (!whole) {
      out += text[i++];
      continue;
    }
    out += code <= 0xFFFF ? static_cast<char>(zk::cp1252::fromUnicode(static_cast<char16_t>(code))) : '?';
    i += more + 1;
  }
  return out;
}

// New texts for the caller's slots, put in place all together once every
// one of them could be made; those of a table marked as UTF-8 in the
// records' code page.
class TextSwap {
 public:
  explicit TextSwap(bool utf8) : utf8_(utf8) {}
  ~TextSwap() {
    for (auto& [slot, fresh] : pending_) SysStrFree(fresh);
  }
  void add(void** slot, const std::string& given) {
    if (slot == nullptr) return;
    const std::string text = utf8_ ? codePageText(given) : given;
    void* fresh = CtoBstrLen(text.data(), nullptr, static_cast<int32_t>(text.size()), 0);
    if (fresh == nullptr) failed_ = true;
    pending_.emplace_back(slot, fresh);
  }
  void add(void** slot, const std::optional<std::string>& text) {
    if (text) add(slot, *text);
  }
  bool failed() const { return failed_; }
  void commit() {
    for (auto& [slot, fresh] : pending_) {
      SysStrFree(*slot);
      *slot = std::exchange(fresh, nullptr);
    }
  }

 private:
  std::vector<std::pair<void**, void*>> pending_;
  bool utf8_;
  bool failed_ = false;
};

void handOver(CurveDraft& draft, WvRecord* record, WvTrace* trace, WindowSlot* window) {
  const WvRecord& d = draft.record;
  record->xPerDiv = d.xPerDiv;
  record->xLeft = d.xLeft;
  record->xPerPoint = d.xPerPoint;
  record->xStepExp = d.xStepExp;
  record->xStart = d.xStart;
  record->points = d.points;
  record->yPerDiv = d.yPerDiv;
  record->yCentre = d.yCentre;
  record->yOffset = d.yOffset;
  record->yPerLevel = d.yPerLevel;
  record->yStepExp = d.yStepExp;
  record->fullScale = d.fullScale;
  WvSmpsFree(record);
  for (int j = 0; j < CSV_MAX_CURVES; ++j) {
    record->curves[j] = d.curves[j];
    draft.record.curves[j] = WvCurve{};
  }
  if (trace != nullptr) {
    trace->xPerDiv = draft.trace.xPerDiv;
    trace->xLeft = draft.trace.xLeft;
    trace->yPerDiv = draft.trace.yPerDiv;
    trace->yCentre = draft.trace.yCentre;
  }
  if (window != nullptr && draft.description) {
    window->description.lineCount = static_cast<int16_t>(draft.description->lines.size());
    window->description.shown = draft.description->shown ? -1 : 0;
  }
}

// What the last read rounded, for CsvRoundedValues, and how many curves it
// found too far apart for one record, for CsvCurvesApart.
int32_t lastRoundedValues = 0;
int16_t lastCurvesApart = 0;

}  // namespace

ZK_API int16_t CsvRdWv(uint32_t stream, CsvLabels* labels, int16_t* column, WindowSlot* window,
                       WvTrace* trace, WvRecord* record, int32_t* progress, const char* separator) {
  lastRoundedValues = 0;
  lastCurvesApart = 0;
  TableStream* s = findStream(stream);
  if (s == nullptr) return CSV_ERR_HEADER;
  if (column == nullptr || record == nullptr) return CSV_ERR_LINE;
  CurveDraft draft;
  const int16_t result = readCurve(*s, labels, column, *record, progress, separatorOf(separator), draft);
  if (result == CSV_CURVES_APART) lastCurvesApart = draft.curvesApart;
  if (result > CSV_OK) return result;

  TextSwap texts(s->utf8());
  texts.add(&record->name, draft.name);
  texts.add(&record->xUnit, draft.xUnit);
  texts.add(&record->yUnit, draft.yUnit);
  if (trace != nullptr) {
    texts.add(&trace->xTitle, draft.trace.xTitle);
    texts.add(&trace->yTitle, draft.trace.yTitle);
  }
  if (labels != nullptr) {
    texts.add(&labels->text[CSV_ROW_TYPE], draft.typeText);
    texts.add(&labels->text[CSV_ROW_DATE], draft.dateText);
    texts.add(&labels->text[CSV_ROW_TIME], draft.timeText);
  }
  if (window != nullptr && draft.description) {
    const std::vector<std::string>& lines = draft.description->lines;
    for (std::size_t i = 0; i < WINDOW_DESCRIPTION_LINES; ++i)
      texts.add(&window->description.lines[i], i < lines.size() ? lines[i] : std::string());
  }
  if (texts.failed()) return CSV_ERR_MEMORY;
  texts.commit();
  handOver(draft, record, trace, window);
  if (result == CSV_ROUNDED || result == CSV_FIRST_ROUNDED) lastRoundedValues = draft.roundedValues;
  return result;
}

ZK_API int32_t CsvRoundedValues(void) { return lastRoundedValues; }

ZK_API int16_t CsvCurvesApart(void) { return lastCurvesApart; }
