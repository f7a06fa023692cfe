#include "transfer/replay/replay_transfer.h"

#include <cstdlib>

#include "link/comm/comm_layer.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/commands/screen/screen_commands.h"
#include "link/commands/status/status_commands.h"
#include "screen/commands/replay_screen.h"
#include "services/core/errors/run_error.h"
#include "services/core/failure/failure_report.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "transfer/replay/replay_waveforms.h"
#include "transfer/state/transfer_settings.h"
#include "transfer/state/transfer_state.h"
#include "waveform/data/trace_lifecycle.h"

namespace zk {
namespace {

constexpr int32_t kNoReplayHere = 12740;
constexpr int32_t kFrameRefused = 14190;

bool reportFailed(LinkError e) {
  if (e == kLinkOk) return false;
  CommSetError(e);
  InstrReportLinkError();
  return true;
}

// A frame number as the message shows it: two digits at least, "-05".
QString frameText(int16_t frame) {
  const QString digits = QStringLiteral("%1").arg(std::abs(frame), 2, 10, QLatin1Char('0'));
  return frame < 0 ? QStringLiteral("-") + digits : digits;
}

// Sets the instrument running again when it leaves, if this command held it.
class HeldByUs {
 public:
  HeldByUs() = default;
  ~HeldByUs() {
    if (held_) hold_.release();
  }
  HeldByUs(const HeldByUs&) = delete;
  HeldByUs& operator=(const HeldByUs&) = delete;
  LinkError hold() {
    const LinkError e = hold_.hold();
    held_ = e == kLinkOk;
    return e;
  }

 private:
  TransferHold hold_;
  bool held_ = false;
};

// Runs the transfer and its progress bar for as long as it lives.
class TransferRun {
 public:
  TransferRun(int16_t frameCount, int32_t total) {
    MultransSelectKind(kTransferWaveform, false);
    MultransStart(kTransferWaveform, frameCount);
    ProgressStart(total);
  }
  ~TransferRun() {
    ProgressStop();
    MultransStop();
  }
  TransferRun(const TransferRun&) = delete;
  TransferRun& operator=(const TransferRun&) = delete;
};

void frameLoop(const ReplayRequest& request, const FrameRange& range, ReplayWaveforms& waves) {
  ReplayScreens screens;
  const int16_t frames = range.frames();
  const int16_t step = range.last < range.first ? int16_t{-1} : int16_t{1};
  int16_t frame = range.first;
  for (bool first = true;; first = false) {
    const LinkError selected = InstrSelectReplay(frame);
    if (selected == kLinkRefused) {
      MsgShowById1(kFrameRefused, frameText(frame));
      break;
    }
    if (reportFailed(selected)) break;
    // A waveform that fails ends the replay without its spectra.
    if (waves.any() && (!waves.read(frame, first) || !waves.fill(frame, first))) return;
    if (request.screen && !ScrReplayFrame(screens, frame, frames > 1, waves.window())) break;
    if (frame == range.last || !MultransIsRunning()) break;
    frame = static_cast<int16_t>(frame + step);
  }
  if (const int16_t w = waves.window()) WavWindowUpdateSpectra(w);
}

}  // namespace

void RpDispRps(const ReplayRequest& request) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kReplayFrames)) return;
  const InstrumentModel model = linkState().model;
  // Asked before the hold, so an instrument that cannot replay is never
  // left on hold by this command.
  if (!IsP5xOrR3x(model) || !InstrInScopeMode()) {
    MsgShowById(kNoReplayHere);
    return;
  }
  // A running instrument the user let hold is let run again at the end
  // (the hold owes its release however the replay ends).
  TransferHold asked;
  if (!InstrEnsureHold(asked)) return;
  bool held = false;
  if (reportFailed(InstrQueryHold(held))) return;
  HeldByUs guard;
  if (!held && reportFailed(guard.hold())) return;
  try {
    const FrameRange range =
        SequenceFrameRange(true, request.mode, request.from, request.to, InstrQueryReplay);
    ReplayWaveforms waves(request.inputA, request.inputB, model, range.frames());
    const int32_t screenBytes = request.screen ? InstrScreenReplySize(model) : 0;
    TransferRun run(SequenceFrameCount(request.mode, range),
                    range.frames() * (screenBytes + waves.expectedBytes()));
    if (linkState().connected) frameLoop(request, range, waves);
  } catch (const RunError& e) {
    MsgProgramFailure(QStringLiteral("RpDispRps"), static_cast<int16_t>(e.number()));
  }
}

}  // namespace zk
