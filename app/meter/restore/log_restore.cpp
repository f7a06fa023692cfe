#include "meter/restore/log_restore.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <vector>

#include "meter/data/logging_state.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/log/reading_log_writer.h"
#include "meter/restore/log_reader.h"
#include "meter/restore/log_windows.h"
#include "meter/trend/trend_trace.h"
#include "services/core/binding/libraries.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/events/program_events.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kRestoreQuestion = 13940;
constexpr int32_t kLogDamaged = 13945;  // file name, the first damaged update
constexpr int32_t kNotEnoughWindows = 13950;
constexpr int32_t kFileUnreadable = 13800;
constexpr int32_t kRestoringStatus = 10154;
constexpr int16_t kStopAsked = 2;
// The signature's bytes, which the progress bar does not count.
constexpr int64_t kSignatureBytes = 10;

// How a restore ended; a failure the user was already told of (a message,
// a failure report, a question declined) is not told again.
enum class Restore { kDone, kNothing, kTold };

struct Target {
  int16_t window = 0;
  int16_t trace = 0;
};

// The window and trace of reading i: a window of its own, or a further
// trace of reading 0's window.
bool restoreTarget(std::vector<Target>& targets, size_t i, bool oneWindow) {
  Target& target = targets[i];
  if (i > 0 && oneWindow) {
    target.window = targets[0].window;
    target.trace = WavTraceNew(target.window);
    if (target.trace == 0) return false;
    WavTraceInit(target.trace, target.window, false, -1);
  } else {
    bool overwrite = false;
    const int16_t source = kFirstReadingKind;
    const int16_t w =
        WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, std::span(&source, 1));
    if (!WavIsWaveformWindow(w)) return false;
    for (size_t k = 0; k < i; ++k) {
      if (targets[k].window == w) {
        MsgShowById(kNotEnoughWindows);
        return false;
      }
    }
    target.window = w;
    target.trace = WavWindow(w)->firstTrace;
  }
  const int32_t slot = WavRegRecordSlot(0, target.trace);
  WvRecord* rec = WavRecord(slot);
  WvTrace* tr = WavTrace(target.trace);
  if (rec == nullptr || tr == nullptr) return false;
  WavRegFreeCurves(*rec);
  WavRegInit(*rec, target.trace, slot, kFirstReadingKind);
  tr->runCount = 1;
  tr->firstSlot = tr->shownSlot = static_cast<int16_t>(slot);
  MetInitLogTrace(0, *rec, nullptr);
  return true;
}

// The windows a failed restore made hold nothing of the user's: they go
// without a save question.
void closeWindows(const std::vector<Target>& targets, size_t upTo) {
  for (size_t k = 0; k < upTo; ++k) {
    const int16_t w = targets[k].window;
    if (!WindowSlotUsed(w)) continue;
    WindowModifiedSet(false, w);
    WindowClose(w);
  }
}

// `ownLog`: the data folder's log the readings come from, whose windows are
// followed as its own; empty for a file the user chose.
Restore restoreRun(ZkrSource& in, const QString& ownLog, bool& stopped) {
  if (!libcheck::LangCheckLibrary(binding::zksignalFile.fileName)) return Restore::kTold;
  const int16_t before = WindowCountOfKind(kKindsAll);
  StatShowMessageById(kRestoringStatus);
  const ZkrHeader header = ZkrReadCounts(in);
  if (header.count <= 0) return Restore::kNothing;
  // One window holds four traces, and there are only so many waveform
  // windows: a log that asks for more is damaged.
  if (header.count > (header.oneWindow ? kWvTracesPerWindow : kWvWindows)) {
    MsgShowById(kNotEnoughWindows);
    return Restore::kTold;
  }
  std::vector<Target> targets(static_cast<size_t>(header.count));
  for (size_t i = 0; i < targets.size(); ++i) {
    if (!restoreTarget(targets, i, header.oneWindow)) {
      closeWindows(targets, i);
      return Restore::kTold;
    }
  }
  std::vector<WvRecord*> records;
  for (const Target& t : targets) records.push_back(WavTraceShownRecord(t.trace));

  MeterHooks& hooks = meterHooks();
  emit programEvents().stopOffered(true);
  ZkrReadRecords(
      in, records, [] { QCoreApplication::processEvents(); },
      [&hooks] { return hooks.stopState() == kStopAsked; });
  stopped = hooks.stopState() == kStopAsked;
  emit programEvents().stopOffered(false);
  StatClearMessage();
  // Damage in its first update leaves no reading of the log.
  if (in.damagedRound == 1) {
    closeWindows(targets, targets.size());
    return Restore::kNothing;
  }

  for (const Target& t : targets) {
    if (const WvRecord* rec = WavTraceShownRecord(t.trace)) MetTraceToWaveHeader(t.trace, *rec);
  }
  for (size_t i = 0; i < targets.size(); ++i) {
    if (i > 0 && header.oneWindow) break;
    const int16_t w = targets[i].window;
    if (!WavIsWaveformWindow(w)) continue;
    MetRescaleLoggedTrace(w);
    MetRescaleWindowTraces(w);
    if (WindowShow(w)) {
      WindowModifiedSet(true, w);
      if (!ownLog.isEmpty()) MetLogWindowAdd(ownLog, w);
      WindowBringToFront(w);
    }
  }
  if (WindowCountOfKind(kKindsAll) != before) WindowAutoTileApply();
  return Restore::kDone;
}

// Restores one log, after asking when `ask`. Only an answer, or a file that
// is no log at all, makes one of the data folder's logs offered: one whose
// question got neither Yes nor No (the program ended while it waited) stays
// for the next start.
int16_t restoreLog(const QString& file, bool ask) {
  // A log another copy holds is that copy's to follow and delete: here it
  // is restored as any file the user chose.
  const QString ownLog = MetRecorderFileNumber(file) > 0 && MetLogHold(file) ? file : QString();
  const auto offered = [&ownLog] {
    if (!ownLog.isEmpty()) MetLogOffered(ownLog, true);
  };
  // The log a start-up finds may be anybody's leftover and goes in silence;
  // a file the user chose and that restores nothing is told.
  const auto nothing = [&] {
    offered();
    if (!ask) MsgShowById1(kFileUnreadable, QFileInfo(file).fileName());
    return int16_t{0};
  };
  const QFileInfo info(file);
  if (!info.isFile() || info.size() == 0) return nothing();
  ZkrSource in;
  if (libzkbase::ZkrOpen(QFile::encodeName(file).constData(), &in.descriptor) != 0) return nothing();
  Restore result = Restore::kNothing;
  if (!ZkrReadSignature(in)) {
    result = Restore::kNothing;
  } else if (const int16_t reply = ask ? MsgAskById(kRestoreQuestion) : kMsgYes; reply != kMsgYes) {
    if (reply == kMsgNo) offered();
    result = Restore::kTold;
  } else {
    ProgressStart(static_cast<int32_t>(std::min<int64_t>(info.size() - kSignatureBytes, INT32_MAX)));
    in.progress = ProgressStep;
    // A run-time failure is reported where it is caught.
    result = Restore::kTold;
    bool stopped = false;
    RunProcedure("ZkrRestoreLog", [&] { result = restoreRun(in, ownLog, stopped); });
    ProgressStop();
    // Until its readings stand in their windows the log is their only copy,
    // so an ending while it reads keeps it, as does a restore that fails; a
    // restore the user stopped leaves it for the next start.
    if (!stopped && result == Restore::kDone) offered();
  }
  libzkbase::ZkrClose(in.descriptor);
  if (result == Restore::kNothing) return nothing();
  if (result == Restore::kDone && in.damagedRound > 0)
    MsgShowById2(kLogDamaged, QFileInfo(file).fileName(), QString::number(in.damagedRound));
  if (result != Restore::kDone) return int16_t{0};
  return in.damagedRound > 0 ? kRestoredInPart : int16_t{-1};
}

}  // namespace

int16_t ZkrRestoreLog(const QString& path) {
  // The one stream is busy writing the running log.
  if (readingLogState().descriptor >= 0) return 0;
  if (!path.isEmpty()) return restoreLog(path, false);
  // Every run whose readings were left in a log is offered, in the order
  // the logs were begun.
  int16_t result = 0;
  for (const QString& log : MetLogsNotOffered()) {
    if (restoreLog(log, true) != 0) result = -1;
  }
  return result;
}

}  // namespace zk
