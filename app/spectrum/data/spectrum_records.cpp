/*
 * Carries a spectrum window's records from set-up through calculation to release. FftInitView and
 * FftInitSettings fill them from the defaults; FftRecalc then copies the source record, sets the
 * units, calculates and announces new content. The status in SpData links these steps: the reset
 * sets it, a failure there stops the calculation, and the calculation stores its own result in it.
 * The window must have its kind and index before any of this runs, because the records are found
 * through them.
 */
#include "spectrum/data/spectrum_records.h"

#include "link/commands/meter/unit_texts.h"
#include "services/ui/status/ready_state.h"
#include "spectrum/calc/spectrum_calc.h"
#include "spectrum/calc/spectrum_reads.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_store.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"

namespace zk::spectrum {
namespace {

constexpr TextId kCalculating = 10143;

// Tries the trace's own title first, then the name of the record it shows. A trace that is gone or
// belongs to no window gives an empty text, which lets FftDefaultTitle fall back on the copy's
// name.
QString traceTitle(int16_t t) {
  const WvTrace* trace = WavTrace(t);
  if (trace == nullptr || trace->windowNo == 0) return {};
  const QString title = WvText(trace->title);
  if (!title.isEmpty()) return title;
  const WvRecord* shown = WavTraceShownRecord(t);
  return shown ? WvText(shown->name) : QString();
}

}  // namespace

void FftInitView(SpView& view, int16_t w) {
  // Has to come before the new set-up: the record copy and arrays at this index may still be those
  // of a former window.
  FftFreeWindowData(w);
  const SpDefaults& d = spectrumDefaults();
  WindowDataBlockShownStore(d.dataBlock, w);
  WindowCursorsValueSet(d.cursors ? int16_t{-1} : int16_t{0}, w);
  view.window = w;
  view.kindIndex = WindowKindIndex(w);
  view.showXGrid = d.showXGrid ? -1 : 0;
  view.showYGrid = d.showYGrid ? -1 : 0;
  view.colBg = d.colBg;
  view.colText = d.colText;
  view.colGrid = d.colGrid;
  for (int i = 0; i < 2; ++i) view.cursor[i] = d.cursor[i];
}

void FftInitSettings(SpSettings& settings, int16_t w, int16_t sourceTrace) {
  // The record's texts are the window's own; the defaults hold none, so they
  // are kept aside and cleared rather than shared.
  void* texts[5] = {settings.title, settings.yTitleTemplate, settings.yUnit, settings.xTitleTemplate,
                    settings.freqUnit};
  // This assignment overwrites the five text pointers as well; without the copies in texts the
  // window would lose hold of its own.
  settings = spectrumDefaults().settings;
  settings.title = texts[0];
  settings.yTitleTemplate = texts[1];
  settings.yUnit = texts[2];
  settings.xTitleTemplate = texts[3];
  settings.freqUnit = texts[4];
  for (void** field : {&settings.title, &settings.yTitleTemplate, &settings.yUnit, &settings.xTitleTemplate,
                       &settings.freqUnit})
    WvTextSet(*field, QString());
  settings.yTitleMode = 0;
  settings.xTitleMode = 0;
  settings.window = w;
  settings.kindIndex = WindowKindIndex(w);
  settings.sourceTrace = sourceTrace;
  if (sourceTrace >= 1) WvTextSet(settings.title, traceTitle(sourceTrace));
  // Zero stands for automatic in these fields, so whatever the defaults carry from the settings
  // file is dropped here. firstBar and lastBar are not among them and keep the default's values.
  settings.yMaxAmpl = settings.yMaxRms = settings.yMaxDb = settings.yMaxPerc = 0;
  settings.firstFreq = settings.lastFreq = 0;
  settings.userFundamental = 0;
  settings.zoomDepth = 0;
}

int16_t FftResetData(const SpSettings& settings, SpData& data) {
  // Old results go first, so that a failure below leaves zeros and not the figures of the previous
  // calculation.
  data.periods = 1;
  data.fundamental = data.binSpacing = data.rms = data.kFactor = data.thdR = data.thdF = 0;
  data.status = SP_STATUS_VALID;
  const int16_t t = settings.sourceTrace;
  if (t > 0) {
    const WvTrace* trace = WavTrace(t);
    // A trace that no longer exists gives slot -1. If the tests below fail, data.record is left as
    // it was and the spectrum is calculated from the older copy.
    const int32_t s = trace ? trace->shownSlot : -1;
    const WvRecord* source = WavRecord(s);
    if (source != nullptr && WavTraceHasRecord(s, t)) {
      if (WavRegCopy(*source, data.record) != 0) {
        data.status = SP_STATUS_MEMORY;
      } else {
        // The copy notes the slot and trace it was taken from, and does so only once the copying
        // has succeeded.
        data.record.slot = static_cast<int16_t>(s);
        data.record.traceId = t;
      }
    }
  }
  // The arrays are sized from the record, so they follow the copy; after a failed copy the status
  // test skips them.
  if (data.status == SP_STATUS_VALID && !FftAllocArrays(data)) data.status = SP_STATUS_MEMORY;
  return data.status;
}

void FftSetUnits(SpSettings& settings, const SpData& data) {
  WvTextSet(settings.freqUnit, InstrUnitLocal(QStringLiteral("Hz")));
  WvTextSet(settings.yUnit, InstrUnitLocal(WvText(data.record.yUnit)));
}

void FftCalculate(SpSettings& settings, SpData& data) {
  WindowStatusText(settings.window, kCalculating);
  data.status = SpCalc1(settings, data);
  StatClearMessage();
}

void FftRecalc(int16_t w) {
  const int16_t k = SpIndexOf(w);
  if (k == 0) return;
  SpSettings& settings = SpSettingsAt(k);
  SpData& data = SpDataAt(k);
  FftResetData(settings, data);
  // The Y unit comes from the record copy, so this follows the reset. It runs after a failed reset
  // too.
  FftSetUnits(settings, data);
  if (data.status == SP_STATUS_VALID) FftCalculate(settings, data);
  // Announced whether or not the calculation took place, so listeners also learn of a new error
  // status.
  SpAnnounce(w, DocumentChange::kContent);
}

void FftFreeWindowData(int16_t w) {
  // Called while the window unloads too, when the slot may no longer count
  // as used: the kind and index are all it needs.
  const int16_t k = WindowKindOf(w) == kKindSpectrum ? WindowKindIndex(w) : int16_t{0};
  if (k <= 0 || k > kSpWindows) return;
  SpData& data = SpDataAt(k);
  WavRegFreeCurves(data.record);
  FftFreeArrays(data);
}

bool FftHasError(int16_t w) {
  const SpData* data = SpDataOf(w);
  return data != nullptr && data->status != SP_STATUS_VALID;
}

double DialogSpectrumDate(int16_t w) {
  const SpData* data = SpDataOf(w);
  return data ? data->record.date : 0.0;
}

QString FftDefaultTitle(const SpSettings& settings, const SpData& data) {
  if (settings.sourceTrace >= 1) {
    const QString title = traceTitle(settings.sourceTrace);
    if (!title.isEmpty()) return title;
  }
  return WvText(data.record.name);
}

void FftSetTitle(const QString& text, SpSettings& settings, bool redraw) {
  const int16_t k = SpIndexOf(settings.window);
  // SpDataAt(0) would give the cleared spare entry, so a window that is not in use gets no name
  // from the record copy.
  const QString title = text.isEmpty() ? FftDefaultTitle(settings, SpDataAt(k)) : text;
  // The default title is resolved before this test: clearing a title that already equals the
  // default changes nothing and causes no redraw.
  if (title == WvText(settings.title)) return;
  WvTextSet(settings.title, title);
  SpAnnounce(settings.window, DocumentChange::kTitle);
  if (redraw) WindowRedraw(settings.window, true);
}

}  // namespace zk::spectrum
