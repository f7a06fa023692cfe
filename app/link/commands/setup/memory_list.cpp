/*
 * Reads a run of setup memories one after another and makes a list entry of each. readMemory does
 * the whole round for one memory: show the message, query, clear the message, top up the progress,
 * then fill the entry by the outcome. The two list functions differ in their first memory and in
 * what the display text holds. A failed read does not end the run.
 */
#include "link/commands/setup/memory_list.h"

#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/setup/setup_items.h"
#include "link/identity/identity.h"
#include "services/core/clock/clock.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

constexpr LinkError kRefused = 2;
constexpr TextId kTransferringFrom = 10115;  // "Transferring %s from @2."
const QString kEmpty = QStringLiteral("0");

enum class Display { kName, kDateLine };

// One memory, asked for directly; the bytes that came moved the progress
// already, so it is made up to one setup's size.
SetupMemoryItem readMemory(int16_t memory, Display display) {
  StatShowMessageById1(kTransferringFrom, SetMemoryCaption(memory));
  ByteArray setup;
  const LinkError error = InstrQuerySetup(setup, memory, true);
  StatClearMessage();
  const InstrumentModel type = InstrFileType();
  // With a size of 263 and 200 bytes received the step is 63. After a failed query the setup is
  // still empty, so the full size is stepped.
  ProgressStep(InstrSetupSize(type) - static_cast<int32_t>(setup.size()));
  SetupMemoryItem item;
  if (error == kRefused) {
    item.name = kEmpty;
    return item;
  }
  if (error != kLinkOk) {
    InstrReportLinkError();
    return item;
  }
  bool found = false;
  const QString name = InstrSetupName(setup, type, found);
  if (memory == 0) {
    item.name = name;
    item.date = ClockDayNumber(ClockNow());
    item.display =
        settings::IniFormatShortDate(item.date) + QLatin1Char(' ') + InstrFormatLongTime(item.date);
    return item;
  }
  item.date = InstrSetupDate(setup, type);
  if (display == Display::kName) {
    item.name = SetFilterName(name);
    item.display = item.name;
  } else {
    item.name = name;
    // The date line follows the name lines: with 6 name lines it is field 7 of the NUL-separated
    // name.
    item.display =
        SetSplitField(static_cast<int16_t>(SetNameLines(type) + 1), name, QChar(u'\0')) + QLatin1Char(' ');
  }
  return item;
}

}  // namespace

std::vector<SetupMemoryItem> SetListMemories(int16_t last) {
  std::vector<SetupMemoryItem> items;
  // A failed read still adds its entry, which keeps index and memory number equal.
  for (int16_t m = 0; m <= last; ++m) items.push_back(readMemory(m, Display::kName));
  return items;
}

std::vector<SetupMemoryItem> SetListMemoryNames(int16_t first, int16_t last) {
  std::vector<SetupMemoryItem> items;
  for (int16_t m = first; m <= last; ++m) items.push_back(readMemory(m, Display::kDateLine));
  return items;
}

}  // namespace zk
