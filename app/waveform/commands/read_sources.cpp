#include "waveform/commands/read_sources.h"

#include <vector>

#include "link/comm/comm_layer.h"
#include "link/comm/interval.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/commands/link_run_state.h"
#include "link/commands/waveform/waveform_commands.h"
#include "link/identity/identity.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "waveform/commands/acquisition_hooks.h"
#include "waveform/commands/read_followers.h"
#include "waveform/data/record_build.h"
#include "waveform/data/record_services.h"
#include "waveform/data/source_names.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/window_get.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr size_t kMostEntries = 4;

// The raw replies of one update, freed whatever happens.
struct Entry {
  int16_t source = -1;
  uint32_t block = 0;
  // An input the update reads, not a trace that follows one.
  bool input = true;
};
// Records decoded from the replies, freed unless a window took them.
struct Built {
  std::vector<std::pair<int16_t, WvRecord>> list;
  ~Built() {
    for (auto& [source, rec] : list) WavRegRelease(rec);
  }
};

struct Entries {
  std::vector<Entry> list;
  ~Entries() {
    for (Entry& e : list) {
      if (e.block != 0) libzkbase::MemFree(e.block);
    }
  }
  void insertAfter(size_t i, int16_t source, InstrumentModel model) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, Entry{source, 0, false});
    ProgrAdjEstim(InstrWaveformSizes(model, source, kSizeBoth, false));
  }
};

}  // namespace

int16_t WavReadSources(WvSelection& selection, ReadRequest& request) {
  if (!linkState().connected) return -1;
  const InstrumentModel model = linkState().model;
  Entries entries;
  for (int16_t s = 0; s < static_cast<int16_t>(selection.size()) && entries.list.size() < kMostEntries; ++s) {
    if (selection[static_cast<size_t>(s)].selected) entries.list.push_back({s, 0});
  }
  linkRunState().replaySelected = false;

  for (size_t i = 0; i < entries.list.size(); ++i) {
    // Stop, an ending or a close asked while an input was read: no input
    // more starts (the traces that follow one belong to it). What was read
    // is shown, so that a close asks about it as any close does.
    if (i > 0 && entries.list[i].input && !acquisitionHooks().isRunning()) {
      for (size_t rest = i; rest < entries.list.size(); ++rest) entries.list[rest].source = -1;
      break;
    }
    const int16_t s = entries.list[i].source;
    StatShowMessageById1(kReadingSourceStatus, WavRegSourceName(model, s, 0, false));
    int16_t flags = 0;
    if (InstrQueryWaveform(s, entries.list[i].block, flags) != 0) {
      if (const int16_t next = WavFlaggedFollower(model, s, flags);
          next >= 0 && entries.list.size() < kMostEntries)
        entries.insertAfter(i, next, model);
      if (WavAsksForExtraTrace(model, s, flags) && entries.list.size() < kMostEntries) {
        const int16_t kind = InstrQueryExtraTraceKind();
        if (kind >= 1) entries.insertAfter(i, WavExtraTraceSource(kind), model);
      }
      continue;
    }
    const LinkError e = CommCheckError();
    if (!WavModelNamesTraceSources(model)) selection[static_cast<size_t>(s)].selected = false;
    entries.list[i].source = -1;
    IntervalWait(kPauseAfterFailedReadMs);
    if (e == kLinkRefused) {
      if (request.warn && !request.memoryList) {
        request.warn = false;
        MsgShowById1(kSourceRefusedMessage, WavRegSourceName(model, s, 0, false));
      }
      continue;
    }
    CommSetError(e);
    InstrReportLinkError();
    return -1;
  }

  std::vector<int16_t> read;
  for (const Entry& e : entries.list) {
    if (e.source >= 0) read.push_back(e.source);
  }
  if (read.empty()) return 0;

  // Every reply is decoded before a window is chosen: a reply that does not
  // decode leaves every window and its records as they were.
  Built built;
  built.list.reserve(entries.list.size());  // `previous` points into it
  const WvRecord* previous = nullptr;
  for (const Entry& e : entries.list) {
    if (e.source < 0) continue;
    WvRecord& rec = built.list.emplace_back(e.source, WvRecord{}).second;
    WavRegInit(rec, 0, 0, e.source);
    const int16_t done = WavRegFromBlock(rec, e.source, e.block, model);
    if (done != kRegDone) {
      MsgShowErrorCode(done);
      return -1;
    }
    if (InstrIsNewGeneration(model) && (e.source == 6 || e.source == 7) && previous != nullptr)
      WavRegCopyScaling(*previous, rec);
    previous = &rec;
  }

  // Whether this read overwrote; the request keeps asking for it.
  bool overwrite = request.overwrite;
  WvWinFill fill;
  fill.targetOnly = request.targetOnly;
  fill.fill = [&](int16_t w) {
    int16_t t = WavWindow(w)->firstTrace;
    for (auto& [source, rec] : built.list) {
      if (t == 0) {
        t = WavTraceNew(w);
        if (t == 0) return false;
        WavTraceInit(t, w, overwrite, WavModelNamesTraceSources(model) ? source : int16_t{-1});
      }
      const int32_t slot = WavRegRecordSlot(0, t);
      WvRecord& target = *WavRecord(slot);
      WavRegRelease(target);
      target = rec;
      rec = WvRecord{};
      target.slot = static_cast<int16_t>(slot);
      target.traceId = t;
      WvTrace& tr = *WavTrace(t);
      tr.runCount = 1;
      tr.firstSlot = tr.shownSlot = static_cast<int16_t>(slot);
      WavTraceSetScales(t, target);
      t = tr.nextTrace;
    }
    return true;
  };
  const int16_t w =
      WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, request.target, read, fill);
  if (w == 0) return -1;
  WavAnnounce(w, DocumentChange::kContent);
  WavWindowUpdateSpectra(w);
  request.target = w;
  return w;
}

}  // namespace zk
