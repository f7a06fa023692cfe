/*
 * Reads the chosen waveforms of each replay frame over the link and stores them as records in the
 * traces of one waveform window. The constructor lays out the slots, read fetches a data block
 * into each used slot, and fill decodes those blocks into records, so read has to come before fill
 * in every frame. The first frame also settles which follower slots are used and gets the window.
 * A slot with source -1 is passed over, and blocks stay with their slots until the destructor
 * frees them.
 */
#include "transfer/replay/replay_waveforms.h"

#include "link/comm/comm_layer.h"
#include "link/comm/interval.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/commands/waveform/waveform_commands.h"
#include "link/identity/identity.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "waveform/commands/read_followers.h"
#include "waveform/data/record_build.h"
#include "waveform/data/record_services.h"
#include "waveform/data/source_names.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/window_get.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int16_t kInputA = 0;
constexpr int16_t kInputB = 1;

// The additional and reference traces of a new-generation instrument do
// not change from frame to frame: the first frame's stand for all.
bool readOnce(InstrumentModel m, int16_t source) {
  // Sources 0 and 1, the inputs themselves, lie outside this range and are therefore read again in
  // every frame.
  return InstrIsNewGeneration(m) && source >= 2 && source <= 7;
}

}  // namespace

ReplayWaveforms::ReplayWaveforms(bool inputA, bool inputB, InstrumentModel model, int16_t frames)
    : model_(model), frames_(frames) {
  // Both inputs give the sources 0, -1, 1, -1 on a model that names trace sources, otherwise 0, 1.
  // The empty slot must stand directly behind its input, because grow fills the position after the
  // one just read.
  for (const auto& [chosen, source] : {std::pair{inputA, kInputA}, std::pair{inputB, kInputB}}) {
    if (!chosen) continue;
    slots_.push_back({source, 0});
    if (WavModelNamesTraceSources(model)) slots_.push_back({-1, 0});
  }
}

ReplayWaveforms::~ReplayWaveforms() {
  for (Slot& s : slots_) {
    if (s.block != 0) libzkbase::MemFree(s.block);
  }
}

bool ReplayWaveforms::any() const { return !slots_.empty(); }

std::vector<int16_t> ReplayWaveforms::sources() const {
  std::vector<int16_t> out;
  for (const Slot& s : slots_) out.push_back(s.source);
  return out;
}

int32_t ReplayWaveforms::expectedBytes() const {
  int32_t total = 0;
  for (const Slot& s : slots_) {
    // Empty follower slots count nothing here; grow adds their share once the first frame shows
    // what they hold.
    if (s.source >= 0) total += InstrWaveformSizes(model_, s.source, kSizeBoth, true);
  }
  return total;
}

int16_t ReplayWaveforms::window() const {
  // The number alone is not enough: the serial must still be the one fill saved, or another window
  // under the same number would be taken for ours.
  return window_ != 0 && WindowSerial(window_) == serial_ ? window_ : int16_t{0};
}

void ReplayWaveforms::grow(std::size_t after, int16_t source) {
  if (after + 1 >= slots_.size()) return;
  slots_[after + 1].source = source;
  // Called in the first frame only, so the added size counts for the whole run: with 10 frames,
  // ten times one block.
  ProgrAdjEstim(InstrWaveformSizes(model_, source, kSizeBoth, true) * frames_);
}

bool ReplayWaveforms::read(int16_t frame, bool firstFrame) {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const int16_t s = slots_[i].source;
    // A source read once keeps its block from the first frame, and fill decodes that block again
    // for each later frame.
    if (s < 0 || (readOnce(model_, s) && !firstFrame)) continue;
    const QString name = WavRegSourceName(model_, s, frame, true);
    StatShowMessageById1(kReadingSourceStatus, name);
    int16_t flags = 0;
    if (InstrQueryWaveform(s, slots_[i].block, flags) != 0) {
      anyRead_ = true;
      if (!firstFrame) continue;
      // The follower goes into slot i + 1, which this same loop reaches next, so it is already
      // read in the first frame.
      if (const int16_t next = WavFlaggedFollower(model_, s, flags); next >= 0) grow(i, next);
      if (WavAsksForExtraTrace(model_, s, flags)) {
        const int16_t kind = InstrQueryExtraTraceKind();
        if (kind > 0) grow(i, WavExtraTraceSource(kind));
      }
      continue;
    }
    const LinkError e = CommCheckError();
    // Left out of this frame and all later ones.
    slots_[i].source = -1;
    IntervalWait(kPauseAfterFailedReadMs);
    if (e != kLinkRefused) {
      CommSetError(e);
      InstrReportLinkError();
      return false;
    }
    MsgShowById1(kSourceRefusedMessage, name);
    // A refusal in the first frame costs only this source and the others are still read; in a
    // later frame it ends the replay.
    if (!firstFrame) return false;
  }
  return anyRead_;
}

bool ReplayWaveforms::fill(int16_t frame, bool firstFrame) {
  int16_t before = 0;
  if (firstFrame) {
    // Counted before WvWinGet can add a window, so that the tiling below runs only when the count
    // has changed.
    before = WindowCountOfKind(0);
    std::vector<int16_t> read;
    for (const Slot& s : slots_) {
      if (s.source >= 0) read.push_back(s.source);
    }
    bool overwrite = false;
    window_ = WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, 0, read);
    serial_ = WindowSerial(window_);
    if (window_ == 0) return false;
  }
  const int16_t w = window();
  if (w == 0) return false;
  int16_t t = WavWindow(w)->firstTrace;
  const WvRecord* previous = nullptr;
  for (const Slot& s : slots_) {
    // A skipped slot does not advance the trace, so the n-th used slot goes with the n-th trace.
    // This pairing holds for all frames because a source lost after the first frame ends the
    // replay.
    if (s.source < 0 || s.block == 0) continue;
    if (t == 0) {
      t = WavTraceNew(w);
      if (t == 0) break;
      WavTraceInit(t, w, false, WavModelNamesTraceSources(model_) ? s.source : int16_t{-1});
    }
    const int32_t slot = WavRegRecordSlot(frame, t);
    WvRecord* rec = WavRecord(slot);
    // A missing record takes the same way out as a block that cannot be decoded: the window is
    // closed, together with the frames already stored in it.
    const int16_t built = rec == nullptr ? kRegNotDecoded : [&] {
      WavRegFreeCurves(*rec);
      WavRegInit(*rec, t, slot, s.source);
      return WavRegFromBlock(*rec, s.source, s.block, model_);
    }();
    if (built != kRegDone) {
      WindowClose(w);
      MsgShowErrorCode(built);
      return false;
    }
    // The record before this one is that of the input this trace follows, since a follower is only
    // read after its input succeeded.
    if (InstrIsNewGeneration(model_) && (s.source == 6 || s.source == 7) && previous != nullptr)
      WavRegCopyScaling(*previous, *rec);
    WvTrace& tr = *WavTrace(t);
    ++tr.runCount;
    // Keeps the lowest slot whichever way the frames run: slots 12 then 11 give firstSlot 11,
    // slots 12 then 13 leave it at 12.
    if (tr.runCount == 1 || slot < tr.firstSlot) tr.firstSlot = static_cast<int16_t>(slot);
    tr.shownSlot = static_cast<int16_t>(slot);
    WavTraceSetScales(t, *rec);
    previous = rec;
    t = tr.nextTrace;
  }
  if (firstFrame) {
    // The serial is compared again after showing, so that nothing below touches a window that has
    // gone by then.
    if (WindowShow(w) && WindowSerial(w) == serial_) {
      WindowModifiedSet(true, w);
      WindowBringToFront(w);
      if (WindowCountOfKind(0) != before) WindowAutoTileApply();
    }
  } else {
    WindowRedraw(w, true);
  }
  return true;
}

}  // namespace zk
