// Reads one column group of a table into a draft of a waveform: the header
// (of our own layout or derived from a plain table's numbers), then the
// samples into level arrays of the draft. Nothing of the caller's records is
// touched; the export hands the draft over only when the whole group was
// read.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "table_stream.h"
#include "zktable.h"

namespace zktable {

// Where the draft's values go in the trace and the window's description.
struct TraceDraft {
  double xPerDiv = 0.0;
  double xLeft = 0.0;
  double yPerDiv = 0.0;
  double yCentre = 0.0;
  std::optional<std::string> xTitle;
  std::optional<std::string> yTitle;
};

struct DescriptionDraft {
  std::vector<std::string> lines;  // at most 10
  bool shown = false;
};

struct CurveDraft {
  // The numbers of the record to fill; the text fields are the caller's,
  // borrowed and never freed here. The curves belong to the draft.
  WvRecord record{};
  TraceDraft trace;
  std::optional<std::string> name;
  std::optional<std::string> xUnit;
  std::optional<std::string> yUnit;
  std::optional<std::string> typeText;  // CsvLabels Type, Date and Time
  std::optional<std::string> dateText;
  std::optional<std::string> timeText;
  std::optional<DescriptionDraft> description;  // tables of our own layout only
  // The values read at the nearest point or level.
  int32_t roundedValues = 0;
  // The Y columns of a plain group too far apart for one record.
  int16_t curvesApart = 0;

  CurveDraft() = default;
  CurveDraft(const CurveDraft&) = delete;
  CurveDraft& operator=(const CurveDraft&) = delete;
  ~CurveDraft();  // frees the draft's curves unless handed over
};

// Reads group *column with `separator`. The draft starts as a copy of
// `record` with empty curves. Returns CSV_OK, CSV_CUT, CSV_ROUNDED,
// CSV_FIRST_ROUNDED or an error code;
// *column becomes CSV_COLUMN_MISSING when a field was missing. `progress`
// (may be null) grows by one for each sample read.
int16_t readCurve(TableStream& stream, const CsvLabels* labels, int16_t* column, const WvRecord& record,
                  int32_t* progress, char separator, CurveDraft& draft);

}  // namespace zktable
