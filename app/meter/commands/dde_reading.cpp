/*
 * Answers a request for readings by number: it queries the table afresh, marks the requested
 * entries selected, fills in their values and turns the selection into text. The selected flags in
 * the shared table link the steps, since both the slot list and the text are built from them.
 * `text` and the clipboard are set only after the last check, so a refused request leaves both as
 * they were.
 */
#include "meter/commands/dde_reading.h"

#include <algorithm>

#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "meter/commands/reading_choice.h"
#include "meter/commands/reading_text.h"
#include "meter/data/reading_table.h"
#include "meter/fetch/reading_values.h"
#include "meter/format/value_format.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/query/reading_query.h"
#include "services/ui/commands/dde_statuses.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

// The P5x and R3x modes whose readings are logged by the instrument itself.
bool isLoggerMode(int16_t mode) { return mode >= 10 && mode <= 12; }

bool offered(const ReadingRecord& r) { return r.present && r.valid && r.selectable; }

}  // namespace

int16_t MetGetReadingsForDde(const DdeReadingIds& ids, bool toClipboard, QString& text) {
  MeterHooks& hooks = meterHooks();
  hooks.selectSingleTransfer();
  if (!MetCheckLink()) return kDdeStatusNoReading;
  if (IsP5xOrR3x(linkState().model) && isLoggerMode(meterState().currentMode)) return kDdeStatusNoReading;
  MetResetReadings();
  if (!MetQueryReadings()) return kDdeStatusNoReading;
  auto& readings = meterState().readings;
  if (std::none_of(readings.begin(), readings.end(), offered)) return kDdeStatusNoReading;
  for (ReadingRecord& r : readings) {
    // A 0 in the request asks for nothing, so an entry numbered 0 must not match it.
    if (offered(r) && r.readingId != 0 && std::find(ids.begin(), ids.end(), r.readingId) != ids.end())
      r.selected = true;
  }
  // Highest slot first: entries 1 and 3 give 3, 1. The text still comes in slot order, because
  // MetReadingsText walks the table itself.
  const SlotList chosen = MetChosenSlots(false);
  if (InstrFileType() == InstrumentModel::kM41) {
    MetFormatValues(chosen);
  } else if (!MetUpdateValues(chosen)) {
    // Readings without their values are no readings to give.
    InstrReportLinkError();
    StatClearMessage();
    return kDdeStatusNoReading;
  }
  const QString readingsText = MetReadingsText();
  // Offered readings can exist without one of them being requested; nothing is selected then and
  // the text is empty.
  if (readingsText.isEmpty()) return kDdeStatusNoReading;
  text = readingsText;
  if (toClipboard) hooks.setClipboardText(text);
  hooks.stopTransfer();
  return kDdeStatusDone;
}

}  // namespace zk
