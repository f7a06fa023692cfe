// The forms of the document windows on the main window's MDI area: loading
// and unloading a form, and the active window as the layer itself tracks
// it. Which form and frame a number has is in form_records.h.
#pragma once

#include <cstdint>

#include "windows/lifecycle/form_records.h"

namespace zk {

// The load of a kind's form for the window being loaded (WindowLoadingGet):
// the form gets the number in its tag, the window becomes the active one,
// the kind sets the form up, the form goes into a frame of the MDI area, is
// placed (WindowOnLoad) and shown. A form that is loaded already (a reused
// or overwritten window) is left as it is. False when there is no window
// being loaded or no MDI area.
bool WindowFormLoad(DocumentForm* form);
// Asks the window's form to close; the form's close request may be refused.
void WindowFormUnload(int16_t n);

// Activation: the active window is ours to keep. Another program or a
// dialog taking the focus does not change it.
void WindowOnActivate(int16_t n);
// The active window is 0 when it was n.
void WindowOnDeactivate(int16_t n);
void WindowFormActivated(DocumentForm* form);

}  // namespace zk
