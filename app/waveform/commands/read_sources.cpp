#include "waveform/commands/read_sources.h"

#include <vector>

#include "link/comm/comm_layer.h"
#include "link/comm/interval.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/commands/command_state.h"
#include "link/commands/waveform/waveform_commands.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "waveform/data/record_build.h"
#include "waveform/data/record_services.h"
#include "waveform/data/source_names.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/window_get.h"
#include "windows/lifecycle/window_arrange.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kReadingStatus = 10103;
constexpr int32_t kRefusedMessage = 13500;
constexpr int32_t kPauseAfterFailureMs = 100;
constexpr LinkError kRefused = 2;
constexpr int16_t kAdditionalTraceBit = 4;
constexpr int16_t kReferenceTraceBit = 8;
constexpr size_t kMostEntries = 4;

bool inRange(InstrumentModel model, int lo, int hi) {
  const int m = static_cast<int>(model);
  return m >= lo && m <= hi;
}

// The raw replies of one update, freed whatever happens.
struct Entry {
  int16_t source = -1;
  uint32_t block = 0;
};
struct Entries {
  std::vector<Entry> list;
  ~Entries() {
    for (Entry& e : list) {
      if (e.block != 0) libzkbase::MemFree(e.block);
    }
  }
  void insertAfter(size_t i, int16_t source, InstrumentModel model) {
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(i) + 1, Entry{source, 0});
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
  commandState().replaySelected = false;

  for (size_t i = 0; i < entries.list.size(); ++i) {
    const int16_t s = entries.list[i].source;
    StatShowMessageById1(kReadingStatus, WavRegSourceName(model, s, 0, false));
    int16_t flags = 0;
    if (InstrQueryWaveform(s, entries.list[i].block, flags) != 0) {
      if (inRange(model, 19, 27) && (s == 0 || s == 1) && entries.list.size() < kMostEntries) {
        if ((flags & kAdditionalTraceBit) != 0) {
          entries.insertAfter(i, static_cast<int16_t>(s + 4), model);
        } else if ((flags & kReferenceTraceBit) != 0) {
          entries.insertAfter(i, static_cast<int16_t>(s + 6), model);
        }
      }
      if (inRange(model, 16, 27) && s == 0 && entries.list.size() < kMostEntries &&
          (flags & (kAdditionalTraceBit | kReferenceTraceBit)) == 0) {
        const int16_t kind = InstrQueryExtraTraceKind();
        if (kind >= 1) entries.insertAfter(i, static_cast<int16_t>(kind + 7), model);
      }
      continue;
    }
    const LinkError e = CommCheckError();
    if (!inRange(model, 16, 27)) selection[static_cast<size_t>(s)].selected = false;
    entries.list[i].source = -1;
    IntervalWait(kPauseAfterFailureMs);
    if (e == kRefused) {
      if (request.warn && !request.memoryList) {
        request.warn = false;
        MsgShowById1(kRefusedMessage, WavRegSourceName(model, s, 0, false));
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

  const int16_t before = WindowCountOfKind(0);
  // Whether this read overwrote; the request keeps asking for it.
  bool overwrite = request.overwrite;
  const int16_t w =
      WvWinGet(kWinGetFetch, WindowGeometryDefault(kKindWaveform), overwrite, request.target, read);
  if (w == 0) return -1;
  const uint32_t serial = WindowSerial(w);
  int16_t t = WavWindow(w)->firstTrace;
  const WvRecord* previous = nullptr;
  for (const Entry& e : entries.list) {
    if (e.source < 0) continue;
    if (t == 0) {
      t = WavTraceNew(w);
      WavTraceInit(t, w, overwrite, inRange(model, 16, 27) ? e.source : int16_t{-1});
    }
    const int32_t slot = WavRegRecordSlot(0, t);
    WvRecord& rec = *WavRecord(slot);
    WavRegFreeCurves(rec);
    WavRegInit(rec, t, slot, e.source);
    const int16_t built = WavRegFromBlock(rec, e.source, e.block, model);
    if (built != kRegDone) {
      WindowClose(w);
      MsgShowErrorCode(built);
      return -1;
    }
    if (inRange(model, 19, 27) && (e.source == 6 || e.source == 7) && previous != nullptr)
      WavRegCopyScaling(*previous, rec);
    WvTrace& tr = *WavTrace(t);
    tr.runCount = 1;
    tr.firstSlot = tr.shownSlot = static_cast<int16_t>(slot);
    WavTraceSetScales(t, rec);
    previous = &rec;
    t = tr.nextTrace;
  }
  if (WindowShow(w) && WindowSerial(w) == serial) {
    WindowModifiedSet(true, w);
    WindowBringToFront(w);
    if (WindowCountOfKind(0) != before) WindowAutoTileApply();
  }
  WavWindowUpdateSpectra(w);
  request.target = w;
  return w;
}

}  // namespace zk
