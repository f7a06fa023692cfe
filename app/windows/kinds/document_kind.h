// What the window layer asks of a document kind. The layer knows nothing of
// the data of a waveform, spectrum, screen or setup document: whatever it
// must do to a window that depends on the content, it asks the window's kind
// through this interface. Every operation has a neutral answer here, which is
// what a kind gives when it has nothing to say (a spectrum window has no
// records, a setup window no cursors), so a kind overrides only what it has.
//
// A kind joins by implementing DocumentKind and installing itself in
// documentKindHooks() at start-up (app/main/wiring.cpp); tests install their
// own through a ScopedHooks guard.
#pragma once

#include <QRect>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

#include "windows/table/window_hooks.h"

namespace zk {

// The drawing layer's picture box, which the render operations draw into.
class PictureBox;

// Colours are 0x00BBGGRR; this one stands for no colour.
inline constexpr int32_t kNoColour = -1;

// Answers of DocumentKind::showRecord and WindowGoRecord.
inline constexpr int16_t kRecordShown = 0;
inline constexpr int16_t kRecordUnchanged = 1;
inline constexpr int16_t kRecordOutOfRange = 2;

// Modes of an axis title: the kind's own title, or one the user typed.
inline constexpr int16_t kTitleModeDefault = 0;
inline constexpr int16_t kTitleModeUser = 2;

// The titles of a graph as the titles dialog edits them.
struct GraphTitles {
  QString graph;
  QString x;
  QString y;
  int16_t xMode = kTitleModeDefault;
  int16_t yMode = kTitleModeDefault;
  bool vertical = false;

  bool operator==(const GraphTitles&) const = default;
};

// The switches of a graph's grid lines and tick marks.
enum class GridSwitch : int16_t { kXGrid = 0, kYGrid = 1, kXTicks = 2, kYTicks = 3 };

// Palettes of a screen window: its choice, and which choices its picture
// offers (none, both, or only the one it holds).
inline constexpr int16_t kPaletteColour = 0;
inline constexpr int16_t kPaletteBlackWhite = 1;
inline constexpr int16_t kPaletteModeNone = 0;
inline constexpr int16_t kPaletteModeBoth = 1;
inline constexpr int16_t kPaletteModeHeld = 2;

class DocumentKind {
 public:
  virtual ~DocumentKind() = default;

  // The window's form (made when missing) becomes the kind's current form.
  virtual void selectForm(int16_t /*n*/) {}
  // Draws a shown window; full recomputes everything first. True when drawn.
  virtual bool draw(int16_t /*n*/, bool /*full*/) { return false; }
  // Graph, data block and description into a picture box: for the clipboard
  // and image export (at base size: the graph at its base size or the image
  // unscaled; else as shown), the printer and the print preview.
  virtual void renderForCopy(int16_t /*n*/, PictureBox& /*box*/, bool /*atBaseSize*/) {}
  virtual void renderForPrint(int16_t /*n*/, int32_t /*height*/, PictureBox& /*box*/) {}
  virtual void renderForPreview(int16_t /*n*/, int32_t /*height*/, PictureBox& /*box*/) {}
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
  // Day number of the document shown.
  virtual double dateTime(int16_t /*n*/) { return 0.0; }
  virtual bool isEmpty(int16_t /*n*/) { return false; }
  // Moves cursor 1 or 2 one step left (-1) or right (+1).
  virtual void moveCursor(int16_t /*n*/, int16_t /*cursor*/, int16_t /*direction*/, bool /*fast*/) {}

  // Records (waveform runs, screen pages) by relative number: 0 the newest,
  // -1 the one before.
  virtual int16_t recordCount(int16_t /*n*/) { return 1; }
  virtual int16_t recordFirst(int16_t /*n*/) { return 0; }
  virtual int16_t recordLast(int16_t /*n*/) { return 0; }
  virtual int16_t recordCurrent(int16_t /*n*/) { return 0; }
  // kRecordShown, kRecordUnchanged or kRecordOutOfRange.
  virtual int16_t showRecord(int16_t /*record*/, int16_t /*n*/) { return kRecordUnchanged; }

  // Titles of the graph and its axes; an empty text is the kind's default.
  virtual void graphTitleSet(const QString& /*text*/, int16_t /*n*/, bool /*redraw*/) {}
  virtual void xTitleSet(const QString& /*text*/, int16_t /*n*/, bool /*redraw*/) {}
  virtual void yTitleSet(const QString& /*text*/, int16_t /*n*/, bool /*redraw*/) {}
  virtual bool yTitleVerticalGet(int16_t /*n*/) { return false; }
  virtual void yTitleVerticalSet(bool /*vertical*/, int16_t /*n*/, bool /*redraw*/) {}
  // The titles shown, with the modes of the axis titles.
  virtual GraphTitles graphTitlesGet(int16_t /*n*/) { return {}; }
  // Puts the modes of the axis titles back, without drawing.
  virtual void titleModesSet(int16_t /*xMode*/, int16_t /*yMode*/, int16_t /*n*/) {}

  // Grid lines and tick marks; a switch set also becomes the default for new
  // windows of the kind.
  virtual bool gridGet(GridSwitch /*which*/, int16_t /*n*/) { return false; }
  virtual void gridSet(GridSwitch /*which*/, bool /*on*/, int16_t /*n*/, bool /*redraw*/) {}
  // Where a trace dragged onto the graph lands, in the graph's pixels: the
  // plot area of a waveform or spectrum graph.
  virtual QRect dropRect(int16_t /*n*/) { return QRect(); }

  // Zoom and scales.
  virtual bool canZoomIn(int16_t /*n*/) { return false; }
  virtual bool canZoomOut(int16_t /*n*/) { return false; }
  virtual bool canZoomReset(int16_t /*n*/) { return false; }
  virtual void zoomIn(int16_t /*n*/) {}
  // One step back, or all steps (back to the full view).
  virtual void zoomOut(int16_t /*n*/, bool /*all*/) {}
  virtual void scaleDialog(int16_t /*n*/) {}

  // The view switches of new windows of the kind.
  virtual void cursorsDefaultSet(bool /*shown*/) {}
  virtual void dataBlockDefaultSet(bool /*shown*/) {}

  // Options > Color: the kind's colour dialog for the window.
  virtual void colorsCommand(int16_t /*n*/) {}
  // A screen window's palette (kPaletteColour or kPaletteBlackWhite) and
  // which ones its picture offers (kPaletteMode*); setting one also makes it
  // the default for new screens.
  virtual int16_t paletteChoice(int16_t /*n*/) { return kPaletteColour; }
  virtual int16_t paletteMode(int16_t /*n*/) { return kPaletteModeNone; }
  virtual void paletteSet(int16_t /*choice*/, int16_t /*n*/, bool /*redraw*/) {}
  // Text the user selected in the window (a setup window's text), which a
  // copy takes instead of the picture.
  virtual bool hasSelection(int16_t /*n*/) { return false; }
  virtual void copySelection(int16_t /*n*/) {}

  // Questions about one window that only the kind can answer.
  // The source number of the first record of each trace, in trace order
  // (waveform windows).
  virtual std::vector<int16_t> traceRunSources(int16_t /*n*/) { return {}; }
  // A waveform window of logged meter readings.
  virtual bool showsReadings(int16_t /*n*/) { return false; }
  // A screen window that shows a picture file.
  virtual bool showsPictureFile(int16_t /*n*/) { return false; }
  // Width in pixels of a screen window's image; the connected instrument's
  // screen until the window holds one.
  virtual int32_t imageWidth(int16_t /*n*/) { return windowHooks().connectedScreenWidth(); }
  // A waveform window's spectrum windows are computed again.
  virtual void updateSpectra(int16_t /*n*/) {}
};

// The kinds by window kind; a kind not installed is the neutral one.
struct DocumentKindHooks {
  std::shared_ptr<DocumentKind> waveform = std::make_shared<DocumentKind>();
  std::shared_ptr<DocumentKind> spectrum = std::make_shared<DocumentKind>();
  std::shared_ptr<DocumentKind> screen = std::make_shared<DocumentKind>();
  std::shared_ptr<DocumentKind> setup = std::make_shared<DocumentKind>();
};
DocumentKindHooks& documentKindHooks();

// The operations of a window kind (a WINDOW_KIND_* code); the neutral kind
// for a free entry or any other code. The pointer keeps the kind alive for
// the call even when the hooks change under it.
std::shared_ptr<DocumentKind> DocumentKindFor(int16_t kind);

}  // namespace zk
