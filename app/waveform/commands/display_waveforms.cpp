#include "waveform/commands/display_waveforms.h"

#include <array>

#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/commands/status/status_commands.h"
#include "services/core/binding/libraries.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "waveform/commands/acquisition_hooks.h"
#include "waveform/commands/read_sources.h"
#include "waveform/data/source_names.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The mode in which the instrument shows waveforms.
constexpr int16_t kWaveformMode = 0;
constexpr size_t kLastMemoryPosition = 17;

bool g_memoryListMode = false;

// Ends the repeated transfer and the progress bar however the loop ends.
struct TransferEnd {
  ~TransferEnd() {
    ProgressStop();
    acquisitionHooks().stop();
  }
};

bool reportIfFailed(LinkError e) {
  if (e == kLinkOk) return false;
  CommSetError(e);
  InstrReportLinkError();
  return true;
}

int16_t transfer(bool multiple, const WvSelection& selection, const ScriptRefill* script) {
  const bool automation = script != nullptr;
  AcquisitionHooks& hooks = acquisitionHooks();
  for (const WvSource& s : selection) {
    if (s.selected && (s.rangeOption == kRangeAllReplays || s.rangeOption == kRangeReplaysFromTo)) {
      hooks.readReplays(s, selection[0].selected, selection[1].selected);
      return 0;
    }
  }
  if (!libcheck::LangCheckLibrary(binding::zksignalFile.fileName)) return 0;
  // Under automation nobody answers the hold question: the hold is taken as
  // wanted, as each update holds the instrument anyway. A running
  // instrument the user let hold is held for the whole transfer and let run
  // again at its end (the hold owes its release however the transfer ends).
  TransferHold asked;
  if (!automation && !InstrEnsureHold(asked)) return 0;

  const InstrumentModel model = linkState().model;
  WvSelection work = selection;
  int n = 0;
  for (int16_t s = 0; s < static_cast<int16_t>(work.size()); ++s) {
    WvSource& e = work[static_cast<size_t>(s)];
    if (WavRegSourceAvailable(model, s) != kSourceReadable) e.selected = false;
    if (e.selected) ++n;
  }
  // Overwriting refills the active window first when it holds the same
  // sources, else the first window that does; later updates refill the
  // windows the first one filled. A script that may refill only its own
  // window tries that one alone.
  std::array<int16_t, 32> targets{};
  targets.fill(WindowActiveGet());
  const WvTransferChoice choice = hooks.selectKind(multiple);
  ReadRequest request;
  request.memoryList = g_memoryListMode;
  request.warn = IsP5xOrR3x(model) ? true : !WavAllReadableSelected(model, work);
  request.overwrite = automation || choice.newMode == kAcqOverwrite || choice.newMode == kAcqRecord;
  if (automation) request.warn = false;
  if (automation && !script->anyFitting) {
    targets.fill(script->own);
    request.overwrite = script->own != 0;
    request.targetOnly = true;
  }
  bool oneWindow = choice.oneWindow;
  if (n > 4) request.overwrite = oneWindow = false;
  TransferEnd end;
  hooks.start(static_cast<int16_t>(oneWindow ? 1 : n));

  TransferHold hold;
  bool heldAtQuery = false;
  int16_t lastWindow = 0;
  for (;;) {
    ProgressStart(WavTransferWorkEstimate(model, work));
    bool held = false;
    if (reportIfFailed(InstrQueryHold(held))) break;
    // Held for this transfer, not by the user: let run again at its end.
    heldAtQuery = held && !asked.owes();
    if (!held && reportIfFailed(hold.hold())) break;

    int16_t readWindow = 0;
    bool stop = false;
    if (oneWindow) {
      request.target = targets[0];
      const int16_t r = WavReadSources(work, request);
      if (r < 0) break;
      if (r > 0) targets[0] = readWindow = r;
    } else {
      for (size_t s = 0; s < work.size() && !stop; ++s) {
        if (work[s].selected) {
          WvSelection one{};
          one[s] = work[s];
          request.target = targets[s];
          const int16_t r = WavReadSources(one, request);
          work[s].selected = one[s].selected;
          if (r < 0) {
            stop = true;
            break;
          }
          if (r > 0) targets[s] = readWindow = r;
        }
        if (!hooks.isRunning()) {
          if (!held) hold.release();
          if (asked.owes()) asked.release();
          return readWindow;
        }
      }
      if (stop) break;
    }
    if (choice.newMode == kAcqRecord) {
      std::array<bool, 32> selected{};
      for (size_t s = 0; s < work.size(); ++s) selected[s] = work[s].selected;
      if (!hooks.record(targets, selected, oneWindow)) break;
    }
    if (!held && reportIfFailed(hold.release())) break;
    ProgressStop();
    lastWindow = readWindow;
    if (readWindow == 0 || !hooks.waitNext()) break;
    request.warn = true;
  }
  if (heldAtQuery && linkState().connected) InstrHoldRun(true);
  if (asked.owes()) asked.release();
  return lastWindow;
}

}  // namespace

int16_t WvDispWvs(bool multiple, const WvSelection& selection, const ScriptRefill* script) {
  int16_t window = 0;
  RunProcedure("WvDispWvs", [&] { window = transfer(multiple, selection, script); });
  return window;
}

void WavSelectAndRead(bool multiple) {
  wavMemoryList() = WvMemoryList{};
  g_memoryListMode = false;
  if (!acquisitionHooks().selectSources(multiple)) return;
  if (wavSources()[0].rangeOption != kRangeMemoryList) {
    WvDispWvs(multiple, wavSources());
    return;
  }
  g_memoryListMode = true;
  const WvMemoryList list = wavMemoryList();
  for (size_t position = 1; position <= kLastMemoryPosition; ++position) {
    const int16_t memory = list[position];
    // A 0 from the third position on is an unused position and ends the
    // list; the second is read whatever it holds, so the actual setup
    // (memory 0) alone is read twice.
    if (position >= 3 && memory == 0) break;
    const LinkError e = InstrRecallSetup(memory, false);
    if ((e == kLinkOk || memory == 0) && InstrCurrentMode() == kWaveformMode)
      WvDispWvs(multiple, wavSources());
  }
  g_memoryListMode = false;
}

void WavCmdDisplayWaveforms(bool multiple) {
  StatSetBusy();
  RunProcedure("WavCmdDisplayWaveforms", [&] { WavSelectAndRead(multiple); });
  StatSetReady();
}

int16_t WavCmdReadInputs(int16_t which, const ScriptRefill* script) {
  WvSelection selection{};
  if (which == kReadInputA || which == kReadInputsAB) selection[0].selected = true;
  if (which == kReadInputB || which == kReadInputsAB) selection[1].selected = true;
  StatSetBusy();
  const int16_t window = WvDispWvs(false, selection, script);
  StatSetReady();
  return window;
}

}  // namespace zk
