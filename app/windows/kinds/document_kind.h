// What the window layer asks of a document kind. The layer knows nothing of
// the data of a waveform, spectrum, screen or setup document: whatever it
// must do to a window that depends on the content, it asks the window's kind.
// The core below is what every kind has; the commands that apply only to
// some kinds come in faces (document_faces.h) that a kind offers or not.
// Every operation has a neutral answer, so a kind overrides only what it has.
//
// A kind joins by deriving from DocumentKind with its traits and registering
// itself by its code (KindRegister, in its module's install function); tests
// register their own inside a ScopedHooks<KindRegistry> guard.
#pragma once

#include <QSize>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "windows/kinds/document.h"
#include "windows/kinds/document_faces.h"
#include "windows/registry/kind_registry.h"
#include "windows/table/window_hooks.h"

namespace zk {

// Colours are 0x00BBGGRR; this one stands for no colour.
inline constexpr int32_t kNoColour = -1;

class DocumentKind {
 public:
  explicit DocumentKind(KindTraits traits = {}) : traits_(std::move(traits)) {}
  virtual ~DocumentKind() = default;

  const KindTraits& traits() const { return traits_; }

  // -- Faces: null when the kind has none of it -------------------------------
  virtual GraphFace* graph() { return nullptr; }
  virtual RecordsFace* records() { return nullptr; }
  virtual PaletteFace* palette() { return nullptr; }
  virtual SelectionFace* selection() { return nullptr; }
  virtual PrintFace* print() { return nullptr; }
  virtual FileFace* file() { return nullptr; }
  virtual TracesFace* traces() { return nullptr; }

  // -- Core ----------------------------------------------------------------------
  // The window's document, which announces its changes; null while the
  // window holds none.
  virtual Document* document(int16_t /*n*/) { return nullptr; }
  // Draws a shown window; full recomputes everything first. True when drawn.
  virtual bool draw(int16_t /*n*/, bool /*full*/) { return false; }
  // Graph, data block and description into a picture box for the clipboard
  // and image export: at base size the graph at its base size or the image
  // unscaled, else as shown.
  virtual void renderForCopy(int16_t /*n*/, PictureBox& /*box*/, bool /*atBaseSize*/) {}
  // Unloads the window's form (WindowFormUnload); its unload frees the entry.
  virtual void closeWindow(int16_t /*n*/) {}
  // Frees the document's data while the form unloads.
  virtual void freeData(int16_t /*n*/) {}
  // Lays out a window whose graph is not simply fitted to the form (screen
  // and setup windows) after a size change.
  virtual void resize(int16_t /*n*/) {}
  // The size a graph that the window scales is drawn at (a screen's image,
  // a setup's text) where the window's geometry gives none; n is 0 for a
  // window still to come. Empty for a graph fitted to the form and drawn
  // anew at its size.
  virtual QSize baseGraphSize(int16_t /*n*/) { return {}; }

  // Colour by the kind's index (0 is always the background).
  virtual int32_t colorGet(int16_t /*n*/, int16_t /*index*/) { return 0; }
  // Stores the colour, keeps it as the default for new windows of the kind
  // and redraws when asked.
  virtual void colorSet(int32_t /*colour*/, int16_t /*n*/, int16_t /*index*/, bool /*redraw*/) {}
  // Options > Color: the kind's colour dialog for the window.
  virtual void colorsCommand(int16_t /*n*/) {}
  // Whether new windows of the kind show their data block (kinds whose
  // traits have one).
  virtual void dataBlockDefaultSet(bool /*shown*/) {}
  // Day number of the document shown.
  virtual double dateTime(int16_t /*n*/) { return 0.0; }

  // The name and icon of one window, the caption of its titles dialog and
  // the characters of its description lines: the kind's own unless the
  // window shows something the kind names otherwise (logged readings, a
  // picture file).
  virtual TextId nameTextId(int16_t /*n*/) { return traits_.nameTextId; }
  virtual QString iconPath(int16_t /*n*/) { return traits_.iconPath; }
  virtual TextId titleCaptionTextId(int16_t /*n*/) { return traits_.dialog.titleCaption; }
  virtual int16_t descrLineWidth(int16_t /*n*/) { return traits_.descrLineWidth; }
  // What a recording of this window records (kRecorder*): the kind's, unless
  // the window shows something else (logged readings).
  virtual int16_t recorderKind(int16_t /*n*/) { return traits_.recorder; }

 private:
  KindTraits traits_;
};

// Registers the kind under its traits' code, replacing one registered before.
void KindRegister(std::shared_ptr<DocumentKind> kind);
// The kind of a code; the neutral kind (no faces, empty traits) for a code
// no kind registered. The pointer keeps the kind alive for the call even
// when the registry changes under it.
std::shared_ptr<DocumentKind> DocumentKindFor(int16_t code);

}  // namespace zk
