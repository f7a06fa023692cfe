// Which form and frame a document window number has, looked up anew on every
// call so that a number never reaches a form that has gone, and each frame's
// normal (restored) rectangle. The load of a form fills the record; the
// layouts only read it.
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
// The form's inner size before it was loaded: the kind's own form size.
QSize WindowFormDesignedSize(int16_t n);
// The frame's rectangle in the normal state, also while it is minimized or
// maximized (then it is where a restore puts the frame).
QRect WindowNormalRect(int16_t n);
void WindowFormForget(int16_t n);

// The load's two steps: the form with its designed size, before it goes
// into a frame; then the frame, whose normal rectangle is kept from now on.
void WindowFormRecordForm(int16_t n, DocumentForm* form);
void WindowFormRecordFrame(int16_t n, QMdiSubWindow* frame);
// Whether the window has this form in a frame already.
bool WindowFormLoaded(int16_t n, const DocumentForm* form);

}  // namespace zk
