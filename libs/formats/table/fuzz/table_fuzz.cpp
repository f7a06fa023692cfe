// Fuzz target of the table reader. The first byte chooses the separator
// (bits 0-1: detected, ",", ";" or Tab) and the column group (bits 2-3,
// 1 to 4); the rest is the table. Beyond the sanitizers it checks what the
// reader promises: a failed read leaves the caller's records as they were,
// and a read curve has its samples inside its arrays.
#include <cstdlib>
#include <cstring>

#include "zkfuzz/fuzz_file.h"
#include "zktable.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

void freeAll(WvRecord& r, WvTrace& t, WindowSlot& w, CsvLabels& labels) {
  WvSmpsFree(&r);
  for (void* s : {r.name, r.yUnit, r.xUnit, r.xResText, r.yResText, t.title, t.xTitle, t.yTitle})
    SysStrFree(s);
  for (void* s : w.description.lines) SysStrFree(s);
  for (void* s : labels.text) SysStrFree(s);
}

void readGroup(uint32_t stream, int16_t group, const char* separator) {
  int16_t column = group;
  CsvWvExist(stream, &column, "Waveform", separator);
  column = group;
  CsvWvSmps(stream, &column, separator);

  CsvLabels labels{};
  zkStdToBstr(&labels.text[CSV_ROW_TITLE], "No Title");
  zkStdToBstr(&labels.text[CSV_ROW_DESCRIPTION], "Description");
  WvRecord record{};
  zkStdToBstr(&record.xUnit, "s");
  zkStdToBstr(&record.yUnit, "V");
  record.xStepExp = record.yStepExp = 0x7FFF;
  WvTrace trace{};
  WindowSlot window{};
  WvRecord before;
  std::memcpy(&before, &record, sizeof record);
  int32_t progress = 0;
  column = group;
  const int16_t result = CsvRdWv(stream, &labels, &column, &window, &trace, &record, &progress, separator);
  if (result > CSV_OK) {
    check(std::memcmp(&before, &record, sizeof record) == 0);
    check(window.description.lineCount == 0 && trace.xTitle == nullptr);
  } else {
    check(record.points >= 0 && record.points <= CSV_MAX_SAMPLES);
    check(window.description.lineCount >= 0 && window.description.lineCount <= WINDOW_DESCRIPTION_LINES);
    for (const WvCurve& c : record.curves) {
      check(c.levelArray != 0 ? c.count >= 0 && uint64_t(c.count) * 4 <= MemSize(c.levelArray)
                              : c.count == 0);
      if (c.indexArray != 0) check(uint64_t(c.count) * 4 <= MemSize(c.indexArray));
    }
  }
  freeAll(record, trace, window, labels);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const uint8_t control = data[0];
  const zk::fuzz::MemoryFile file(data + 1, size - 1);
  uint32_t stream = 0;
  if (CsvFileOpen(&stream, file.path()) != CSV_OK) return 0;
  int16_t detected = 0;
  const int16_t sepCode = CsvGetSep(stream, &detected, ",");
  const char* const fixed[] = {nullptr, ",", ";", "\t"};
  char separator[2] = {static_cast<char>(detected), '\0'};
  const char* sep = fixed[control & 3] != nullptr ? fixed[control & 3] : separator;
  if (sepCode != CSV_OK && sep == separator) sep = ",";
  readGroup(stream, static_cast<int16_t>(1 + ((control >> 2) & 3)), sep);
  check(CsvFileClose(&stream, "") == CSV_OK && stream == 0);
  return 0;
}
