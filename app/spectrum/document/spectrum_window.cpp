/*
 * Opens spectrum windows by filling an OpenDocument with callbacks and handing it to
 * WindowOpenDocument. SpWinGet supplies the steps common to all spectra, and the caller's fill
 * puts in the content. FftNewWindow is one such caller, whose fill calculates the spectrum from
 * the active trace.
 */
#include "spectrum/document/spectrum_window.h"

#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "spectrum/data/spectrum_records.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/form/mf_sp.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_open.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {

int16_t SpWinGet(const SpOpen& open) {
  OpenDocument doc;
  doc.request = DocumentRequest{kKindSpectrum, 0, {}, false, 0};
  doc.geometry = open.geometry;
  doc.procedure = QStringLiteral("SpWinGet");
  doc.fromFile = open.fromFile;
  doc.state = open.state;
  doc.shownByLoader = open.shownByLoader;
  const int16_t source = open.sourceTrace;
  // Resets the slot's records to defaults and replaces its document object, so nothing of an
  // earlier spectrum in the slot remains. A window without a spectrum index ends the open.
  doc.prepare = [source](WindowId window, bool) {
    const int16_t w = window.value();
    const int16_t k = SpIndexOf(w);
    if (k == 0) return false;
    FftInitView(SpViewAt(k), w);
    FftInitSettings(SpSettingsAt(k), w, source);
    SpDocumentRelease(w);
    SpDocumentMake(window);
    return true;
  };
  doc.makeForm = [](WindowId) { return new MfSp; };
  // Captured by reference, which holds only because the callback is used within the
  // WindowOpenDocument call below. An empty fill counts as success.
  const auto& fill = open.fill;
  doc.fill = [&fill](WindowId window) { return !fill || fill(window.value()); };
  return WindowOpenDocument(doc).window.value();
}

int16_t FftNewWindow(int16_t w) {
  if (!WavIsWaveformWindow(w)) return 0;
  const int16_t t = WavWindowActiveTrace(w);
  if (t <= 0) return 0;
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kNewSpectrumWindow)) return 0;
  MsgAskOnceReset();
  SpOpen open;
  open.sourceTrace = t;
  open.geometry = WindowGeometryDefault(kKindSpectrum);
  // Returns true even when the calculation fails, so the window stays open and its status is
  // reported afterwards.
  open.fill = [](int16_t n) {
    FftRecalc(n);
    return true;
  };
  const int16_t n = SpWinGet(open);
  if (n != 0 && FftHasError(n)) MsgShowErrorCode(SpDataOf(n)->status);
  return n;
}

}  // namespace zk::spectrum
