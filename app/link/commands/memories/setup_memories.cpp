/*
 * Reads setup memories one after another and turns them into list entries. listMemories asks for
 * each setup with SetQueryMemory in direct mode, evens out the progress bar, then fills name, date
 * and display text; the two public list functions only choose the range and what the display text
 * shows. Failures pass through the shared link state, and at most one is reported per list.
 */
#include "link/commands/memories/setup_memories.h"

#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/commands/commands_text_ids.h"
#include "link/commands/setup/setup_commands.h"
#include "link/commands/setup/setup_items.h"
#include "link/commands/status/status_commands.h"
#include "link/identity/identity.h"
#include "services/core/clock/clock.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/strings/time_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"

namespace zk {
namespace {

// Memories from 16 on are recalled by another number.
constexpr int16_t kFirstHighMemory = 16;
constexpr int16_t kHighMemoryRecall = 985;
const QDate kDayZero(1899, 12, 30);

// Whole days since kDayZero plus the elapsed part of today: 1 January 1900 at 18:00 gives 2 +
// 64,800,000 / 86,400,000 = 2.75.
double dayNumberNow() {
  const QDateTime now = ClockNow();
  return static_cast<double>(kDayZero.daysTo(now.date())) + now.time().msecsSinceStartOfDay() / 86'400'000.0;
}

void reportLinkError(LinkError e) {
  linkState().linkError = e;
  InstrReportLinkError();
}

// Codes 1 to 6 and 13 stop the list, as do a time-out and a closed link; a checksum error, 7, does
// so only when the line is lost or closed as well.
bool endsTheList(LinkError e) {
  const bool refused = (e >= 1 && e <= kLinkExchangeRunning) || e == kLinkInstrumentBusy;
  return refused || e == kLinkTimeout || e == kLinkNotConnected || !linkState().connected || CommLineLost();
}

enum class ShownBy { kName, kDateLine };

std::vector<SetupMemoryItem> listMemories(int16_t from, int16_t to, ShownBy shownBy) {
  std::vector<SetupMemoryItem> items;
  const InstrumentModel model = linkState().model;
  bool stopped = false;
  bool told = false;
  for (int16_t m = from; m <= to; ++m) {
    // The entry is added before the check for a stop, so the list keeps its full length and index
    // i stands for memory from + i.
    SetupMemoryItem& item = items.emplace_back();
    if (stopped) continue;
    ByteArray setup;
    const LinkError e = SetQueryMemory(m, setup, true);
    SetProgressOneSetup(setup);
    // Refusal 2 must be caught before the general error branch, which would report it and end the
    // list at the first empty memory.
    if (e == kSetupMemoryEmpty) {
      item.name = QString::fromLatin1(kEmptyMemoryName);
      continue;
    }
    if (e != kLinkOk) {
      // A model that cannot send a memory's setup directly refuses every
      // memory, a silent instrument stays silent and a closed link stays
      // closed: the list ends there, the memories not read standing
      // unnamed. A memory that came garbled is that memory's failure alone,
      // and the next is asked. Either way one message.
      if (!told) reportLinkError(e);
      told = true;
      stopped = endsTheList(e);
      continue;
    }
    bool found = false;
    const QString name = InstrSetupName(setup, model, found);
    if (m == 0) {
      item.name = name;
      item.date = dayNumberNow();
      item.display = settings::IniFormatShortDate(item.date) + u' ' + InstrFormatLongTime(item.date);
      continue;
    }
    item.date = InstrSetupDate(setup, InstrFileType());
    if (shownBy == ShownBy::kName) {
      item.name = SetFilterName(name);
      item.display = item.name;
    } else {
      item.name = name;
      const auto dateLine = static_cast<int16_t>(SetNameLines(InstrFileType()) + 1);
      item.display = SetSplitField(dateLine, name, QChar(u'\0')) + u' ';
    }
  }
  return items;
}

}  // namespace

LinkError SetQueryMemory(int16_t memory, ByteArray& setup, bool direct) {
  setup.clear();
  int16_t shown = memory;
  if (!direct && memory > 0) {
    // Memory 15 is recalled as 15, memory 16 as 16 + 985 = 1001.
    const int16_t recall =
        memory < kFirstHighMemory ? memory : static_cast<int16_t>(memory + kHighMemoryRecall);
    const LinkError e = InstrRecallSetup(recall, false);
    if (e != kLinkOk) return e;
    // The memory is now the active setup; the high ones keep their number.
    if (memory < kFirstHighMemory) shown = 0;
  }
  MsgStatus(LangText1(commands_text::kTransferringFrom, SetMemoryCaption(shown)));
  const LinkError e = InstrQuerySetup(setup, memory, direct);
  StatClearMessage();
  return e;
}

// Steps by what is missing from the model's setup size: with a size of 1000, a setup of 980 bytes
// steps 20, an empty one the full 1000, and a longer one gives a negative step.
void SetProgressOneSetup(const ByteArray& setup) {
  ProgressStep(InstrSetupSize(linkState().model) - static_cast<int32_t>(setup.size()));
}

std::vector<SetupMemoryItem> SetListMemories(int16_t n) { return listMemories(0, n, ShownBy::kName); }

std::vector<SetupMemoryItem> SetListMemoryNames(int16_t from, int16_t to) {
  return listMemories(from, to, ShownBy::kDateLine);
}

QString SetMemoryListName(const QString& name) {
  QString line = name;
  line.replace(QChar(u'\0'), u' ');
  // Runs after the replacement, so NULs at the end, now blanks, are cut too; blanks at the start
  // and inside stay, and a name of blanks alone becomes empty.
  qsizetype end = line.size();
  while (end > 0 && line[end - 1] == u' ') --end;
  line.truncate(end);
  return line;
}

}  // namespace zk
