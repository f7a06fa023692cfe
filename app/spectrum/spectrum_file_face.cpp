/*
 * Writes a spectrum window as one curve of a file and opens a window again from such a curve.
 * Writing passes the window's slot, view, settings and data to the trace library, with a
 * short-lived settings copy that carries the axis titles as shown. Loading settles the geometry
 * first and then calls SpWinGet, whose fill callback reads the records, recalculates the spectrum
 * and turns the titles back into templates. The source trace is not resolved while loading: the id
 * from the file goes back in the call, and curveSourceSet stores a trace id afterwards.
 */
#include "spectrum/spectrum_file_face.h"

#include "services/core/binding/zktrace_exports.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/data/spectrum_records.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_window.h"
#include "waveform/data/record_build.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

constexpr int32_t kSpectrumWork = 100;

// A copy of the settings as the file keeps them: the axis titles as shown,
// so that another reader sees what the user saw. The copy owns those two
// texts only; the rest still belongs to the window.
class SettingsAsShown {
 public:
  // The member copy shares its text pointers with the window's settings. Both title pointers are
  // cleared before the new texts are set, or WvTextSet would work on strings that the window still
  // uses.
  SettingsAsShown(const SpSettings& settings, const SpData& data) : copy_(settings) {
    copy_.xTitleTemplate = nullptr;
    copy_.yTitleTemplate = nullptr;
    WvTextSet(copy_.xTitleTemplate, FftXAxisTitle(settings, data));
    WvTextSet(copy_.yTitleTemplate, FftScaleYAxisTitle(settings, data));
  }
  ~SettingsAsShown() {
    WvTextSet(copy_.xTitleTemplate, QString());
    WvTextSet(copy_.yTitleTemplate, QString());
  }
  // A second copy would hold the same two title pointers, and both destructors would then give
  // them up.
  SettingsAsShown(const SettingsAsShown&) = delete;
  SettingsAsShown& operator=(const SettingsAsShown&) = delete;
  SpSettings* get() { return &copy_; }

 private:
  SpSettings copy_;
};

}  // namespace

int16_t SpectrumFileFace::curveCount(int16_t n) { return SpSettingsOf(n) ? int16_t{1} : int16_t{0}; }

// The figure is the same however many points the record has; a number without a spectrum adds no
// work.
int32_t SpectrumFileFace::curveWork(int16_t n) { return SpSettingsOf(n) ? kSpectrumWork : 0; }

// Both records are checked before the first colour is added, so the list never receives half a
// set.
void SpectrumFileFace::curveColours(int16_t n, std::vector<int32_t>& colours) {
  const SpView* view = SpViewOf(n);
  const SpSettings* settings = SpSettingsOf(n);
  if (view == nullptr || settings == nullptr) return;
  addColour(colours, view->colBg);
  addColour(colours, view->colGrid);
  addColour(colours, view->colText);
  addColour(colours, settings->barColour);
}

int16_t SpectrumFileFace::curveWrite(int16_t n, ZkFile& file, CurveWriteCall& call) {
  SpSettings* settings = SpSettingsOf(n);
  if (settings == nullptr) return CUR_ERR_STRUCTURE;
  WindowGeometryStore(WindowGeometryGet(n), n);
  SettingsAsShown shown(*settings, *SpDataOf(n));
  const int16_t rc = libzktrace::CurWrSp(
      &file, call.curve, call.curveTotal, call.windowPosition, call.windowCount, WindowSlotEntry(n),
      SpViewOf(n), shown.get(), SpDataOf(n), call.colours.data(), static_cast<int32_t>(call.colours.size()),
      WindowStateGet(n), call.progress, settings->sourceTrace);
  // The curve number moves on only after a successful write: from 3 it goes to 4, while a failure
  // leaves it at 3.
  if (rc == CUR_OK) ++call.curve;
  return rc;
}

bool SpectrumFileFace::readsCurveKind(int16_t kind) { return kind == CUR_KIND_SPECTRUM; }

int16_t SpectrumFileFace::curveLoad(ZkFile& file, CurveLoadCall& call, int16_t& status) {
  status = CUR_OK;
  WindowGeometry geometry{};
  int16_t state = 0;
  // An unreadable position and a maximized window are treated alike: the window opens at the
  // default geometry in state 0.
  if (libzktrace::CurRdWinPos(&file, call.curve, &geometry, &state) != CUR_OK || state == kStateMaximized) {
    geometry = WindowGeometryDefault(kKindSpectrum);
    state = 0;
  }
  geometry = WindowGeometryFromFile(geometry);
  geometry.baseGraphWidth = 0;
  geometry.baseGraphHeight = 0;
  call.state = state;
  SpOpen open;
  open.geometry = geometry;
  open.shownByLoader = true;
  // A spectrum that cannot be read leaves no window.
  open.fill = [&](int16_t w) {
    SpData& data = *SpDataOf(w);
    SpSettings& settings = *SpSettingsOf(w);
    // Name and source are cleared before the read, so that the blank test below depends on what
    // the file supplies and no earlier source trace lingers.
    WvTextSet(data.record.name, QString());
    settings.sourceTrace = 0;
    int16_t source = 0;
    status = libzktrace::CurRdSp(&file, call.curve, WindowSlotEntry(w), SpViewOf(w), &settings, &data,
                                 call.progress, &source);
    // Too many points does not reject the curve. The caller is told through the flag, and the
    // status returns to CUR_OK so that the window is kept.
    if (status == CUR_ERR_TOO_MANY_POINTS) {
      call.tooManyPoints = true;
      status = CUR_OK;
    }
    if (status != CUR_OK) return false;
    // This is a register id of the file, not yet the id of an open trace.
    call.sourceRegisterId = source;
    // A name of spaces only counts as blank too, and the graph title takes its place.
    if (WvText(data.record.name).trimmed().isEmpty()) WvTextSet(data.record.name, WvText(settings.title));
    // A record without a level array skips this step. With one, a failed registration becomes a
    // structure error and the window is refused.
    if (data.record.curves[0].levelArray != 0 && WavRegFinish(data.record, kFinishFile) != kRegDone) {
      status = CUR_ERR_STRUCTURE;
      return false;
    }
    // The titles were written as shown, so they have to become templates again. That step is given
    // the data, hence the recalculation before it.
    FftRecalc(w);
    FftTitlesToTemplates(settings, data);
    return true;
  };
  return SpWinGet(open);
}

// Zero and negative values both mean no source, so a stored -1 is reported as 0.
int16_t SpectrumFileFace::curveSourceTrace(int16_t n) {
  const SpSettings* settings = SpSettingsOf(n);
  return settings && settings->sourceTrace > 0 ? settings->sourceTrace : int16_t{0};
}

void SpectrumFileFace::curveSourceSet(int16_t n, int16_t traceId) {
  if (SpSettings* settings = SpSettingsOf(n)) settings->sourceTrace = traceId;
}

}  // namespace zk::spectrum
