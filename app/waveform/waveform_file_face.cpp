#include "waveform/waveform_file_face.h"

#include <algorithm>

#include "link/commands/meter/unit_texts.h"
#include "services/core/binding/zktrace_exports.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/file_completion.h"
#include "waveform/data/record_build.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/window_get.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kWindowWork = 24;
constexpr int32_t kTraceWork = 76;
// Not a fetch: the traces take their colours by place.
constexpr int16_t kWinGetFromFile = 1;

// A copy of the trace as the file keeps it: its axis titles as shown, so
// that another reader sees what the user saw. The copy owns those two texts
// only; the rest still belongs to the trace.
class TraceAsShown {
 public:
  explicit TraceAsShown(int16_t t) : copy_(*WavTrace(t)) {
    copy_.xTitle = nullptr;
    copy_.yTitle = nullptr;
    WvTextSet(copy_.xTitle, WavScaleXTitle(t));
    WvTextSet(copy_.yTitle, WavScaleYTitle(t));
  }
  ~TraceAsShown() {
    WvTextSet(copy_.xTitle, QString());
    WvTextSet(copy_.yTitle, QString());
  }
  TraceAsShown(const TraceAsShown&) = delete;
  TraceAsShown& operator=(const TraceAsShown&) = delete;
  const WvTrace* get() const { return &copy_; }

 private:
  WvTrace copy_;
};

// A record without a name shows the trace's title. The axes show the units
// of the records in the user's words; the normalising that follows needs
// them to find the default titles in the titles read.
void completeRun(int16_t t) {
  WvTrace* tr = WavTrace(t);
  for (int32_t slot = WavTraceFirstRecord(t); slot >= 0 && slot <= WavTraceLastRecord(t); ++slot) {
    WvRecord& rec = *WavRecord(slot);
    if (WvText(rec.name).trimmed().isEmpty()) WvTextSet(rec.name, WvText(tr->title));
    WvTextSet(tr->xUnitLocal, InstrUnitLocal(WvText(rec.xUnit)));
    WvTextSet(tr->yUnitLocal, InstrUnitLocal(WvText(rec.yUnit)));
  }
}

// The reader leaves the points, extremes and divisions of each record to
// the program.
int16_t finishWindow(int16_t w) {
  return WavWindowFinishFromFile(w) == kRegDone ? CUR_OK : CUR_ERR_STRUCTURE;
}

int16_t readCurve(ZkFile& file, CurveLoadCall& call, int16_t w, int16_t t) {
  int16_t active = 0;
  int16_t key = 0;
  int16_t registerId = 0;
  int16_t rc = libzktrace::CurRdWv(&file, call.curve, WindowSlotEntry(w), WavWindow(w), WavTrace(t),
                                   WavRecord(0), kWvRecordSlots, static_cast<int16_t>(WavTraceRecordBase(t)),
                                   call.progress, &active, &key, &registerId);
  // Nothing of an oversized curve was taken: the trace stays empty.
  if (rc == CUR_ERR_TOO_MANY_POINTS) {
    call.tooManyPoints = true;
    rc = CUR_OK;
  }
  if (rc != CUR_OK) return rc;
  call.linkKey = key;
  if (registerId > 0) call.registerIds.emplace_back(registerId, t);
  if (active != 0) WavSetActiveTrace(t);
  completeRun(t);
  return CUR_OK;
}

}  // namespace

int16_t WaveformFileFace::curveCount(int16_t n) { return WavWindowTraceCount(n); }

int32_t WaveformFileFace::curveWork(int16_t n) { return kWindowWork + kTraceWork * WavWindowTraceCount(n); }

void WaveformFileFace::curveColours(int16_t n, std::vector<int32_t>& colours) {
  const WvWindow* win = WavWindow(n);
  if (win == nullptr) return;
  addColour(colours, win->colBg);
  addColour(colours, win->colGrid);
  addColour(colours, win->colText);
  WavForEachTrace(n, [&](int16_t, const WvTrace& tr) { addColour(colours, tr.colour); });
}

int16_t WaveformFileFace::curveWrite(int16_t n, ZkFile& file, CurveWriteCall& call) {
  WindowGeometryStore(WindowGeometryGet(n), n);
  const int16_t state = WindowStateGet(n);
  const int16_t active = WavWindowActiveTrace(n);
  int16_t rc = CUR_OK;
  WavForEachTrace(n, [&](int16_t t, const WvTrace&) {
    if (rc != CUR_OK) return;
    const TraceAsShown trace(t);
    const bool isSource =
        std::find(call.sourceTraces.begin(), call.sourceTraces.end(), t) != call.sourceTraces.end();
    rc = libzktrace::CurWrWv(&file, call.curve, call.curveTotal, call.windowPosition, call.windowCount,
                             WindowSlotEntry(n), WavWindow(n), trace.get(), WavRecord(0), kWvRecordSlots,
                             call.colours.data(), static_cast<int32_t>(call.colours.size()), state,
                             call.progress, t == active ? int16_t{-1} : int16_t{0}, call.linkKey,
                             isSource ? t : int16_t{0});
    if (rc == CUR_OK) ++call.curve;
  });
  return rc;
}

bool WaveformFileFace::readsCurveKind(int16_t kind) { return kind == CUR_KIND_WAVEFORM; }

int16_t WaveformFileFace::curveLoad(ZkFile& file, CurveLoadCall& call, int16_t& status) {
  status = CUR_OK;
  WindowGeometry geometry{};
  int16_t state = 0;
  if (libzktrace::CurRdWinPos(&file, call.curve, &geometry, &state) != CUR_OK || state == kStateMaximized) {
    geometry = WindowGeometryDefault(kKindWaveform);
    state = 0;
  }
  geometry = WindowGeometryFromFile(geometry);
  geometry.baseGraphWidth = 0;
  geometry.baseGraphHeight = 0;
  call.state = state;
  bool overwrite = false;
  const int16_t sources[] = {CUR_SOURCE_FROM_FILE};
  // Drawn once its curves are in, when the loader shows it. A file's
  // document is not modified: a window whose curves then cannot be read
  // goes without a question about saving what the user never saw.
  WvWinFill later;
  later.shownByLoader = true;
  later.markModified = false;
  const int16_t w = WvWinGet(kWinGetFromFile, geometry, overwrite, 0, sources, later);
  if (w == 0) return 0;
  int16_t t = WavWindow(w)->firstTrace;
  for (;;) {
    status = readCurve(file, call, w, t);
    if (status != CUR_OK) return w;
    int16_t last = -1;
    if (libzktrace::CurLastInWin(&file, call.curve, &last) != CUR_OK || last != 0) break;
    // A window holds four traces: the curves after them start a window of
    // their own, so that nothing of the file is dropped.
    const int16_t next = WavTraceNew(w);
    if (next == 0) break;
    WavTraceInit(next, w, false, -1);
    t = next;
    ++call.curve;
  }
  status = finishWindow(w);
  return w;
}

}  // namespace zk
