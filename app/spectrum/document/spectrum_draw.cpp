/*
 * Gives a spectrum window its form and paints it. FftSelectForm has to succeed first, because
 * SpDraw makes no form itself and returns false without one. The painting runs inside
 * RunProcedure, whose result decides whether the window stays open.
 */
#include "spectrum/document/spectrum_draw.h"

#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/form/mf_sp.h"
#include "spectrum/views/spectrum_paint.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_ops.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"

namespace zk::spectrum {
namespace {

constexpr TextId kDrawing = 10142;

}  // namespace

MfSp* FftSelectForm(int16_t w) {
  if (SpIndexOf(w) == 0) return nullptr;
  if (MfSp* form = SpFormOf(w)) return form;
  // A form of another type already occupies the window, so none is made over it.
  if (WindowForm(w) != nullptr) return nullptr;
  auto* form = new MfSp;
  WindowLoadingSet(w);
  if (!WindowFormLoad(form)) {
    // The form is still owned here when loading fails, so it is deleted before returning null.
    delete form;
    return nullptr;
  }
  return form;
}

bool SpDraw(int16_t w, bool layout) {
  if (!WindowShownGet(w)) return false;
  const int16_t k = SpIndexOf(w);
  MfSp* form = SpFormOf(w);
  if (k == 0 || form == nullptr) return false;
  const bool drawn = RunProcedure("SpDraw", [&] {
    WindowStatusText(w, kDrawing);
    SpView& view = SpViewAt(k);
    const PbRect client = PbClientRect(*form->PbGraph);
    view.outputRect = {client.left, client.top, client.right, client.bottom};
    DescrRefresh(w);
    form->PbGraph->setBackColour(static_cast<uint32_t>(view.colBg));
    PbClear(*form->PbGraph);
    FftPaint(*form->PbGraph, view, SpSettingsAt(k), SpDataAt(k), layout);
    WindowUpdateCaption(w);
    form->PbGraph->update();
  });
  // Runs after success and failure alike, so that the drawing message does not linger.
  StatClearMessage();
  if (!drawn) WindowCloseOnFailure(w);
  return drawn;
}

}  // namespace zk::spectrum
