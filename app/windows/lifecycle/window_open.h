// The one way a document window opens, for every kind, File > Open and the
// imports: a window chosen for the document (a new one, one it overwrites,
// or the oldest of a full kind), the kind's record set up, its form made and
// loaded when the window has none, the document filled in, the first
// drawing, modified or stored, to the front and tiled. Every step that can
// run the event loop (a question, a fetch, a drawing that fails and says
// so) is followed by a look at the window's serial: when the number no
// longer names this document, the open ends there and answers no window.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "windows/choice/slot_choice.h"
#include "windows/kinds/window_id.h"
#include "windows/lifecycle/document_form.h"
#include "windows/lifecycle/window_layout.h"
#include "zksignal.h"

namespace zk {

struct OpenDocument {
  // The kind, source and records of the document (WindowSlotChoose).
  DocumentRequest request;
  // Usually WindowGeometryDefault(kind); a file gives its own.
  WindowGeometry geometry{};
  // Ask for a matching window to be overwritten (its title and description
  // are kept then).
  bool overwrite = false;
  // The name under which a failure is reported ("WvWinGet").
  QString procedure;

  // The kind sets up its record for the window (at WindowKindIndex) before
  // the form exists; `overwritten` says the window held a document of the
  // kind that this one replaces, so the kind can keep its view settings.
  // False ends the open.
  std::function<bool(WindowId window, bool overwritten)> prepare;
  // The kind's form, for a window that has none yet.
  std::function<DocumentForm*(WindowId window)> makeForm;
  // Puts the document into the window's record; false ends the open.
  std::function<bool(WindowId window)> fill;

  // A document read from a file is stored in it, in the window state it was
  // saved with; a fetched or computed one is a modified window (a test's
  // window may be neither).
  bool fromFile = false;
  int16_t state = kStateNormal;
  bool markModified = true;
  // A file's loader that reads more of the window after the open (its
  // settings, its place) shows it and brings it to the front itself once
  // everything is read, so that it is drawn and painted once, whole,
  // instead of first without what came later.
  bool shownByLoader = false;
};

struct OpenedWindow {
  WindowId window;
  // The document went into a window it overwrote.
  bool overwritten = false;
};

// Runs the protocol. A failure inside a step (a RunError) closes the window
// with the procedure's name and the error's number; a step that answers
// false closes it without a message. Either way no window is answered.
OpenedWindow WindowOpenDocument(const OpenDocument& open);

}  // namespace zk
