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

  // The name and icon of one window; the kind's own unless the window shows
  // something the kind names otherwise (logged readings, a picture file).
  virtual TextId nameTextId(int16_t /*n*/) { return traits_.nameTextId; }
  virtual QString iconPath(int16_t /*n*/) { return traits_.iconPath; }
  // What a recording of this window records (kRecorder*): logged readings
  // for a window that shows them, else the kind's.
  virtual int16_t recorderKind(int16_t n) { return showsReadings(n) ? kRecorderReadings : traits_.recorder; }

  // Questions about one window that only its kind can answer.
  // The source number of the first record of each trace, in trace order.
  virtual std::vector<int16_t> traceRunSources(int16_t /*n*/) { return {}; }
  // A waveform window of logged meter readings.
  virtual bool showsReadings(int16_t /*n*/) { return false; }
  // A screen window that shows a picture file.
  virtual bool showsPictureFile(int16_t /*n*/) { return false; }
  // Width in pixels of a screen window's image; the connected instrument's
  // screen until the window holds one.
  virtual int32_t imageWidth(int16_t /*n*/) { return windowHooks().connectedScreenWidth(); }
  // Windows computed from this one (a waveform's spectra) are computed again.
  virtual void updateSpectra(int16_t /*n*/) {}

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
