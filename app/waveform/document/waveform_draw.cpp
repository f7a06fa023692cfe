/*
 * Paints a shown waveform window into the graph box of its form. WvDraw gets the form from
 * WavSelectForm, which reuses, makes or refuses one, then refreshes the description, clears the
 * box, paints, and sets up scroll bars and caption. The drawing status message is put up and taken
 * down only for windows that don't show readings.
 */
#include "waveform/document/waveform_draw.h"

#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/waveform_form.h"
#include "waveform/views/scroll_bars.h"
#include "waveform/views/waveform_paint.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_ops.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"

namespace zk {
namespace {

constexpr int32_t kDrawingStatus = 10142;

}  // namespace

WaveformForm* WavSelectForm(int16_t w) {
  if (!WavIsWaveformWindow(w)) return nullptr;
  if (WaveformForm* form = WavFormOf(w)) return form;
  // The window already has a form of another class, so none is made over it.
  if (WindowForm(w) != nullptr) return nullptr;
  auto* form = new WaveformForm();
  // WindowFormLoad gets no window number, so w is announced before the load.
  WindowLoadingSet(w);
  if (!WindowFormLoad(form)) {
    delete form;
    return nullptr;
  }
  return form;
}

bool WvDraw(int16_t w, bool fullLayout) {
  if (!WindowShownGet(w) || WavWindow(w) == nullptr) return false;
  const bool readings = WavWindowShowsReadings(w);
  bool drawn = false;
  RunProcedure("WvDraw", [&] {
    if (!readings) StatShowMessageById1(kDrawingStatus, WindowTitleText(w));
    WaveformForm* form = WavSelectForm(w);
    if (form == nullptr) return;
    PictureBox& box = form->graphBox();
    WvWindow& win = *WavWindow(w);
    const PbRect client = PbClientRect(box);
    win.outputRect = {client.left, client.top, client.right, client.bottom};
    DescrRefresh(w);
    box.setBackColour(static_cast<uint32_t>(win.colBg) & 0xFFFFFF);
    PbClear(box);
    WavPaint(box, w, fullLayout);
    WavScaleSetupVScroll(form->yScroll(), w);
    WavScaleSetupHScroll(form->xScroll(), w);
    WindowUpdateCaption(w);
    box.update();
    box.show();
    // Reached only at the end of the body, so an early return reports false.
    drawn = true;
  });
  if (!readings) StatClearMessage();
  return drawn;
}

}  // namespace zk
