// The forms of the document windows on the main window's MDI area: which
// form and frame a window number has (looked up anew on every call, so a
// number never reaches a form that has gone), loading and unloading a form,
// the active window as the layer itself tracks it, and each frame's normal
// (restored) rectangle.
#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QSize>
#include <cstdint>

#include "windows/lifecycle/document_form.h"

namespace zk {

// The main window's MDI area; null while there is none.
QMdiArea* WindowArea();
// The form and frame of a loaded window; null for any other number.
DocumentForm* WindowForm(int16_t n);
QMdiSubWindow* WindowFrame(int16_t n);

// The load of a kind's form for the window being loaded (WindowLoadingGet):
// the form gets the number in its tag, the window becomes the active one,
// the kind sets the form up, the form goes into a frame of the MDI area, is
// placed (WindowOnLoad) and shown. A form that is loaded already (a reused
// or overwritten window) is left as it is. False when there is no window
// being loaded or no MDI area.
bool WindowFormLoad(DocumentForm* form);
// Asks the window's form to close; the form's close request may be refused.
void WindowFormUnload(int16_t n);
// The form's inner size before it was loaded: the kind's own form size.
QSize WindowFormDesignedSize(int16_t n);

// Activation: the active window is ours to keep. Another program or a
// dialog taking the focus does not change it.
void WindowOnActivate(int16_t n);
// The active window is 0 when it was n.
void WindowOnDeactivate(int16_t n);
void WindowFormActivated(DocumentForm* form);

// The frame's rectangle in the normal state, also while it is minimized or
// maximized (then it is where a restore puts the frame).
QRect WindowNormalRect(int16_t n);
void WindowFormForget(int16_t n);

}  // namespace zk
