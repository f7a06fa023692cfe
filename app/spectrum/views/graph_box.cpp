/*
 * Looks up a window's graph through its form; the result is also null when that graph is no
 * PictureBox.
 */
#include "spectrum/views/graph_box.h"

#include "windows/drawing/picture_box.h"
#include "windows/lifecycle/document_form.h"
#include "windows/lifecycle/window_forms.h"

namespace zk::spectrum {

PictureBox* FftGraphBox(int16_t w) {
  DocumentForm* form = WindowForm(w);
  return form != nullptr ? dynamic_cast<PictureBox*>(form->graph()) : nullptr;
}

}  // namespace zk::spectrum
