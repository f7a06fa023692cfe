// The document of each screen window, which announces what changed in it:
// a page added or another page shown (content), colours, palette or ratio
// (view), and the window about to go (closing).
#pragma once

#include <cstdint>

#include "windows/kinds/document.h"

namespace zk {

// Null for a window that is no screen window or has no document yet.
Document* ScrDocument(int16_t n);
// A fresh document for window n (one it had is replaced).
void ScrDocumentOpen(WindowId window);
// Tells `what` to those connected to window n's document, if it has one.
void ScrAnnounce(int16_t n, DocumentChange what);
// Tells the document's end and drops it.
void ScrDocumentClose(int16_t n);

}  // namespace zk
