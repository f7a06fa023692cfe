// The optional faces of a document kind. A kind offers the faces whose
// commands apply to its windows (DocumentKind::graph(), records(), ...);
// the window layer gives the neutral answer for a face a kind does not
// offer, so no code needs to know which kinds have which.
#pragma once

#include <QRect>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "zkbase.h"

namespace zk {

class PictureBox;

// Answers of RecordsFace::showRecord and WindowGoRecord.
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

// A graph with axes (waveform and spectrum windows): titles, grid, cursors,
// zoom and scales.
class GraphFace {
 public:
  virtual ~GraphFace() = default;

  // An empty graph (nothing to measure or zoom).
  virtual bool isEmpty(int16_t /*n*/) { return false; }
  // Moves cursor 1 or 2 one step left (-1) or right (+1).
  virtual void moveCursor(int16_t /*n*/, int16_t /*cursor*/, int16_t /*direction*/, bool /*fast*/) {}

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
  // Where a trace dragged onto the graph lands, in the graph's pixels.
  virtual QRect dropRect(int16_t /*n*/) { return QRect(); }

  // Zoom and scales.
  virtual bool canZoomIn(int16_t /*n*/) { return false; }
  virtual bool canZoomOut(int16_t /*n*/) { return false; }
  virtual bool canZoomReset(int16_t /*n*/) { return false; }
  virtual void zoomIn(int16_t /*n*/) {}
  // One step back, or all steps (back to the full view).
  virtual void zoomOut(int16_t /*n*/, bool /*all*/) {}
  // Options > Scale applies to the window now.
  virtual bool canScale(int16_t n) { return !isEmpty(n); }
  virtual void scaleDialog(int16_t /*n*/) {}

  // Whether new windows of the kind show their cursors.
  virtual void cursorsDefaultSet(bool /*shown*/) {}
};

// Records the user steps through (waveform runs, screen pages), by relative
// number: 0 the newest, -1 the one before.
class RecordsFace {
 public:
  virtual ~RecordsFace() = default;

  virtual int16_t recordCount(int16_t /*n*/) { return 1; }
  virtual int16_t recordFirst(int16_t /*n*/) { return 0; }
  virtual int16_t recordLast(int16_t /*n*/) { return 0; }
  virtual int16_t recordCurrent(int16_t /*n*/) { return 0; }
  // kRecordShown, kRecordUnchanged or kRecordOutOfRange.
  virtual int16_t showRecord(int16_t /*record*/, int16_t /*n*/) { return kRecordUnchanged; }
};

// A picture with a colour and a black-and-white palette (screen windows).
class PaletteFace {
 public:
  virtual ~PaletteFace() = default;

  // kPaletteColour or kPaletteBlackWhite, and which ones the picture offers
  // (kPaletteMode*); setting one also makes it the default for new windows.
  virtual int16_t paletteChoice(int16_t /*n*/) { return kPaletteColour; }
  virtual int16_t paletteMode(int16_t /*n*/) { return kPaletteModeNone; }
  virtual void paletteSet(int16_t /*choice*/, int16_t /*n*/, bool /*redraw*/) {}
  // The picture is a picture file rather than an instrument's screen: lists
  // of the instrument's documents leave it out.
  virtual bool showsPictureFile(int16_t /*n*/) { return false; }
};

// Traces made of runs fetched from the instrument or of logged readings
// (waveform windows), from which other windows are computed (spectra).
class TracesFace {
 public:
  virtual ~TracesFace() = default;

  // The source number of the first record of each trace, in trace order:
  // a window of the same runs is the one a new fetch overwrites.
  virtual std::vector<int16_t> traceRunSources(int16_t /*n*/) { return {}; }
  // The window shows logged meter readings.
  virtual bool showsReadings(int16_t /*n*/) { return false; }
  // Windows computed from this one are computed again.
  virtual void updateSpectra(int16_t /*n*/) {}
};

// Text the user selects in the window (setup windows), which a copy takes
// instead of the picture.
class SelectionFace {
 public:
  virtual ~SelectionFace() = default;

  virtual bool hasSelection(int16_t /*n*/) { return false; }
  virtual void copySelection(int16_t /*n*/) {}
};

// The window on a printed page and on the print preview: its graph drawn
// into the box for page item `item` (0 to 9), whose size and graph
// rectangle the page's rendering services give (page/render/item_render.h).
class PrintFace {
 public:
  virtual ~PrintFace() = default;

  virtual void renderForPrint(int16_t /*n*/, int16_t /*item*/, PictureBox& /*box*/) {}
  virtual void renderForPreview(int16_t /*n*/, int16_t /*item*/, PictureBox& /*box*/) {}
};

// Where a window goes inside a container file: the curve sections of graphs
// or the sheet sections of screens and setups; kNone for a kind that is
// kept in no container.
enum class FileSection : int16_t { kNone = 0, kCurve = 1, kSheet = 2 };

// What the curve writer tells a kind about the file its window's curves go
// into (the positions and counts of the curve library's writers).
struct CurveWriteCall {
  // The position of the window's first curve; moved past its curves.
  int16_t curve = 0;
  int16_t curveTotal = 0;
  // The window's place in the saved list (from 0) and the list's length.
  int16_t windowPosition = 0;
  int16_t windowCount = 0;
  // The distinct colours of all saved windows, the file's colour table.
  std::vector<int32_t> colours;
  int32_t* progress = nullptr;
  int16_t linkKey = 0;
  // Traces that a saved spectrum takes as its source: they keep their id.
  std::vector<int16_t> sourceTraces;
};

// What a kind gives back about the window it made from curves.
struct CurveLoadCall {
  // In: the position of the window's first curve; out: its last one read.
  int16_t curve = 0;
  int32_t* progress = nullptr;
  // Out: the curve held more points than a curve takes and was left out.
  bool tooManyPoints = false;
  // The window state saved with the curve (0 normal, 1 minimized).
  int16_t state = 0;
  int16_t linkKey = 0;
  // Register ids of the traces read, each with the new trace id.
  std::vector<std::pair<int16_t, int16_t>> registerIds;
  // A spectrum's saved source: the register id of its trace.
  int16_t sourceRegisterId = 0;
};

// The window in the document files: the file commands find here what a kind
// reads by itself and where its windows go.
class FileFace {
 public:
  virtual ~FileFace() = default;

  // The file types (extensions in upper case, without the dot) that the kind
  // opens into windows by itself, and that opener: not 0 when a window was
  // made.
  virtual QStringList openedTypes() { return {}; }
  virtual int16_t openFile(const QString& /*path*/) { return 0; }
  virtual FileSection section(int16_t /*n*/) { return FileSection::kNone; }

  // Sheet sections: the section type of the window (ZKS_SECT_*), the source
  // its header names, and its content records written into the current
  // section of `file` (a zksheet code, 0 when written).
  virtual int16_t sheetType(int16_t /*n*/) { return 0; }
  // Whether the kind makes windows of sections of this type.
  virtual bool readsSheetType(int16_t /*type*/) { return false; }
  virtual int16_t sheetSource(int16_t /*n*/) { return 0; }
  // The rows of the picture that the window's picture section holds (0 for
  // none): a picture is written a row at a time.
  virtual int32_t sheetPictureRows(int16_t /*n*/) { return 0; }
  virtual int16_t sheetWrite(int16_t /*n*/, ZkFile& /*file*/) { return -1; }
  // A window made for the current section of `file` and filled with its
  // source, date, instrument, colours and content: its number (0 when none could be
  // made, and the user has been told), and in `status` the first zksheet
  // code that failed (0 when all was read).
  virtual int16_t sheetLoad(ZkFile& /*file*/, int16_t& status) {
    status = 0;
    return 0;
  }

  // Curve sections and files (FileSection::kCurve). The curves the window
  // writes, its share of the writing work, and its colours added to the
  // colour table (each colour once, in order of first appearance).
  virtual int16_t curveCount(int16_t /*n*/) { return 0; }
  virtual int32_t curveWork(int16_t /*n*/) { return 0; }
  virtual void curveColours(int16_t /*n*/, std::vector<int32_t>& /*colours*/) {}
  // Writes the window's curves: a zktrace code, 0 when written.
  virtual int16_t curveWrite(int16_t /*n*/, ZkFile& /*file*/, CurveWriteCall& /*call*/) { return -1; }
  // Whether the kind makes windows of curves of this kind (CUR_KIND_*).
  virtual bool readsCurveKind(int16_t /*kind*/) { return false; }
  // A window made from the curves of one window, from call.curve on: its
  // number (0 when none could be made, and the user has been told), and in
  // `status` the first zktrace code that failed (0 when all was read; the
  // window then stays open for the caller to close).
  virtual int16_t curveLoad(ZkFile& /*file*/, CurveLoadCall& /*call*/, int16_t& status) {
    status = 0;
    return 0;
  }
  // A spectrum's source trace id, which its saved curve names; 0 for none.
  virtual int16_t curveSourceTrace(int16_t /*n*/) { return 0; }
  // The source trace found again after a container load.
  virtual void curveSourceSet(int16_t /*n*/, int16_t /*traceId*/) {}
};

// The file face of a kind whose windows go into curve sections (graphs).
class CurveFileFace : public FileFace {
 public:
  FileSection section(int16_t /*n*/) override { return FileSection::kCurve; }

 protected:
  // Adds a colour to the file's colour table unless it holds it already.
  static void addColour(std::vector<int32_t>& colours, int32_t colour) {
    if (std::find(colours.begin(), colours.end(), colour) == colours.end()) colours.push_back(colour);
  }
};

// A kind with its file face, which the module's install registers: the
// kind's own header needs to know nothing of the document files.
template <class Kind, class Face>
class FilingKind : public Kind {
 public:
  using Kind::Kind;
  FileFace* file() override { return &face_; }

 private:
  Face face_;
};

}  // namespace zk
