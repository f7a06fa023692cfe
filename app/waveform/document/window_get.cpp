/*
 * Opens a window for a new waveform document by filling in one OpenDocument request and passing it
 * to WindowOpenDocument. The window layer calls back through the lambdas: prepare sets up the
 * WvWindow and its first trace, makeForm supplies the form and fill hands over to the producer.
 * prepare and fill hold references to arguments and locals of WvWinGet, so they may run only until
 * it returns.
 */
#include "waveform/document/window_get.h"

#include <vector>

#include "link/comm/link_state.h"
#include "services/core/errors/run_error.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/waveform_form.h"
#include "windows/lifecycle/window_open.h"
#include "windows/table/window_table.h"

namespace zk {

int16_t WvWinGet(int16_t mode, const WindowGeometry& geometry, bool& overwrite, int16_t target,
                 std::span<const int16_t> sources, const WvWinFill& fill) {
  std::vector<int16_t> offsets;
  const int16_t first = sources.empty() ? 0 : sources.front();
  // Offsets count from the first source: sources 2 and 3 give 0 and 1. An empty span gives first 0
  // and no offsets.
  for (int16_t s : sources) offsets.push_back(static_cast<int16_t>(s - first));

  OpenDocument open;
  open.request.kind = kKindWaveform;
  open.request.source = first;
  open.request.sourceOffsets = offsets;
  open.request.preferred = target;
  open.request.preferredOnly = fill.targetOnly;
  open.geometry = geometry;
  open.overwrite = overwrite;
  open.procedure = QStringLiteral("WvWinGet");
  open.markModified = fill.markModified;
  open.shownByLoader = fill.shownByLoader;
  open.prepare = [&](WindowId window, bool overwritten) {
    const int16_t w = window.value();
    overwrite = overwritten;
    WavWindowInit(w, overwritten);
    WavDocumentStart(w, overwritten);
    const int16_t t = WavTraceNew(w);
    if (t == 0) throw RunError(0, "no trace");
    // Stays -1 unless a fetch from a P5x or R3x has a source of 0 or more; sources -1 and 2 give
    // 2.
    int16_t colourSource = -1;
    if (mode == kWinGetFetch && IsP5xOrR3x(linkState().model)) {
      for (int16_t s : sources) {
        if (s >= 0) {
          colourSource = s;
          break;
        }
      }
    }
    WavTraceInit(t, w, overwritten, colourSource);
    return true;
  };
  open.makeForm = [](WindowId window) -> DocumentForm* {
    WindowLoadingSet(window.value());
    return new WaveformForm();
  };
  if (fill.fill) open.fill = [&fill](WindowId window) { return fill.fill(window.value()); };
  const OpenedWindow opened = WindowOpenDocument(open);
  // prepare may have set overwrite before a later step failed, so a failed open clears it.
  if (opened.window.isNone()) overwrite = false;
  return opened.window.value();
}

}  // namespace zk
