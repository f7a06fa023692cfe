/*
 * Connects the general window layer to the waveform functions. The traits describe the kind once,
 * and the methods then translate a call for window n into calls on the store, the scale functions,
 * the form or the renderer. Titles belong to traces, so those setters first turn the window into
 * its active trace, while grid and tick switches go by window. Printing and preview work out a
 * rectangle and share one render path with printer colours requested.
 */
#include "waveform/document/waveform_kind.h"

#include <cmath>

#include "page/items/item_bands.h"
#include "page/model/page_layout.h"
#include "page/render/item_render.h"
#include "waveform/data/axis_texts.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_defaults.h"
#include "waveform/data/waveform_document.h"
#include "waveform/data/waveform_store.h"
#include "waveform/data/window_colours.h"
#include "waveform/data/zoom.h"
#include "waveform/dialogs/fm_wv_color.h"
#include "waveform/dialogs/fm_wv_scale.h"
#include "waveform/document/waveform_draw.h"
#include "waveform/document/waveform_form.h"
#include "waveform/document/waveform_render.h"
#include "waveform/views/cursors.h"
#include "windows/colours/colours_text_ids.h"
#include "windows/drawing/picture_ops.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"
#include "windows/titles/titles_text_ids.h"

namespace zk {

// Returns a new value at each call; changing the result doesn't alter a kind already built from
// it.
KindTraits WaveformKindTraits() {
  KindTraits t;
  t.code = WINDOW_KIND_WAVEFORM;
  t.capacity = kWvWindows;
  t.nameTextId = titles_text::kNameWaveform;
  t.iconPath = QStringLiteral(":/window-icons/waveform.svg");
  t.textColourIndex = kColourText;
  t.hasDataBlock = t.hasScales = t.hasTicks = t.copiesData = t.hasTraces = true;
  t.recorder = kRecorderWaveforms;
  t.recorded = true;
  t.fetched = FetchedData::kWaveforms;
  t.descrLineWidth = kDescrLineWide;
  t.dialog.titleCaption = titles_text::kCaptionWaveform;
  t.dialog.graphTitleLabel = titles_text::kGraphLabelWaveform;
  t.dialog.graphTitleBox = titles_text::kGraphBoxWaveform;
  t.dialog.gridCaption = colours_text::kGridCaptionWaveform;
  t.fileTypes = {QStringLiteral("CSV"), QStringLiteral("TXT")};
  // On a page: whole title and description bands, stretched freely, the
  // spectra's stored places borrowed when its own run out, added after the
  // screens.
  t.page.slotPartner = kKindSpectrum;
  t.page.openRank = 1;
  return t;
}

WaveformKind::WaveformKind() : DocumentKind(WaveformKindTraits()) {}

Document* WaveformKind::document(int16_t n) { return WavDocument(n); }
bool WaveformKind::draw(int16_t n, bool full) { return WvDraw(n, full); }
void WaveformKind::renderForCopy(int16_t n, PictureBox& box, bool atBaseSize) {
  WavCopyToPicture(n, box, atBaseSize);
}

// WavSelectForm makes and loads a form when the window has none, so the unload normally finds one
// to work on.
void WaveformKind::closeWindow(int16_t n) {
  WavSelectForm(n);
  WindowFormUnload(n);
}

void WaveformKind::freeData(int16_t n) {
  // The document is ended first, while the window's traces still exist.
  WavDocumentEnd(n);
  WavWindowFreeTraces(n, true);
}
int32_t WaveformKind::colorGet(int16_t n, int16_t index) { return WavGetColor(n, index); }
void WaveformKind::colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) {
  WavSetColor(colour, n, index, redraw);
}
// Options > Color acts on the active window, which the command was given.
void WaveformKind::colorsCommand(int16_t) { WavCmdColorDialog(); }
// Changes only the stored default; no window is touched or redrawn here.
void WaveformKind::dataBlockDefaultSet(bool shown) { waveformDefaults().viewDb = shown; }
double WaveformKind::dateTime(int16_t n) { return WavWindowRecordDate(n); }

// Gives one entry per trace, in the order the traces are walked. A trace without a first record
// still takes its place as -1: sources 2, none and 4 give 2, -1, 4. Leaving it out would shift the
// later entries.
std::vector<int16_t> WaveformKind::traceRunSources(int16_t n) {
  std::vector<int16_t> sources;
  WavForEachTrace(n, [&](int16_t t, WvTrace&) {
    const WvRecord* rec = WavRecord(WavTraceFirstRecord(t));
    sources.push_back(rec ? rec->sourceKind : int16_t{-1});
  });
  return sources;
}

bool WaveformKind::showsReadings(int16_t n) { return WavWindowShowsReadings(n); }
void WaveformKind::updateSpectra(int16_t n) { WavWindowUpdateSpectra(n); }

bool WaveformKind::isEmpty(int16_t n) { return WavWindowIsEmpty(n); }
// The title goes to the active trace alone; the window's other traces are not passed on.
void WaveformKind::graphTitleSet(const QString& text, int16_t n, bool redraw) {
  WavSetTraceTitle(text, WavWindowActiveTrace(n), redraw);
}
void WaveformKind::xTitleSet(const QString& text, int16_t n, bool redraw) {
  WavScaleSetXTitle(text, WavWindowActiveTrace(n), redraw);
}
void WaveformKind::yTitleSet(const QString& text, int16_t n, bool redraw) {
  WavScaleSetYTitle(text, WavWindowActiveTrace(n), redraw);
}
// Unlike the axis titles around it, this switch is addressed by window number, not by trace.
bool WaveformKind::yTitleVerticalGet(int16_t n) { return WavScaleGetVertYLabel(n); }
void WaveformKind::yTitleVerticalSet(bool vertical, int16_t n, bool redraw) {
  WavScaleSetVertYLabel(vertical, n, redraw);
}

// Everything comes from the active trace. Without one, the caller gets a default GraphTitles and
// not an error.
GraphTitles WaveformKind::graphTitlesGet(int16_t n) {
  GraphTitles titles;
  const int16_t t = WavWindowActiveTrace(n);
  const WvTrace* tr = WavTrace(t);
  if (tr == nullptr) return titles;
  titles.graph = WvText(tr->title);
  titles.x = WavScaleXTitle(t);
  titles.y = WavScaleYTitle(t);
  titles.xMode = tr->xTitleMode;
  titles.yMode = tr->yTitleMode;
  titles.vertical = tr->vertYLabel != 0;
  return titles;
}

// The X mode goes to all traces of the window, the Y mode only to the active one. With traces 3
// and 7 and 7 active, both take xMode but trace 3 keeps its old Y mode.
void WaveformKind::titleModesSet(int16_t xMode, int16_t yMode, int16_t n) {
  WavForEachTrace(n, [xMode](int16_t, WvTrace& tr) { tr.xTitleMode = xMode; });
  if (WvTrace* tr = WavTrace(WavWindowActiveTrace(n))) tr->yTitleMode = yMode;
}

// The default branch answers for the Y ticks, so a new GridSwitch value would be read as Y ticks
// until it gets its own case. A missing window reads as off.
bool WaveformKind::gridGet(GridSwitch which, int16_t n) {
  const WvWindow* win = WavWindow(n);
  if (win == nullptr) return false;
  switch (which) {
    case GridSwitch::kXGrid:
      return win->showXGrid != 0;
    case GridSwitch::kYGrid:
      return win->showYGrid != 0;
    case GridSwitch::kXTicks:
      return win->showXTics != 0;
    default:
      return win->showYTics != 0;
  }
}

// The cases must pair with those in gridGet, the default being the Y ticks in both, or a switch
// would set one thing and show another.
void WaveformKind::gridSet(GridSwitch which, bool on, int16_t n, bool redraw) {
  switch (which) {
    case GridSwitch::kXGrid:
      return WavScaleSetXGrid(on, n, redraw);
    case GridSwitch::kYGrid:
      return WavScaleSetYGrid(on, n, redraw);
    case GridSwitch::kXTicks:
      return WavScaleSetXTics(on, n, redraw);
    default:
      return WavScaleSetYTics(on, n, redraw);
  }
}

QRect WaveformKind::dropRect(int16_t n) {
  const WvWindow* win = WavWindow(n);
  if (win == nullptr) return QRect();
  const GraphRect& g = win->graphRect;
  // Built from two corner points, which Qt counts as inside the rectangle: left 10 and right 109
  // give a width of 100.
  return QRect(QPoint(g.left, g.top), QPoint(g.right, g.bottom));
}

bool WaveformKind::canZoomIn(int16_t n) { return WavScaleCanZoomIn(n); }
bool WaveformKind::canZoomOut(int16_t n) { return WavScaleCanZoomOut(n); }
bool WaveformKind::canZoomReset(int16_t n) { return WavScaleIsZoomed(n); }
void WaveformKind::zoomIn(int16_t n) { WavScaleZoomStep(n, true); }
void WaveformKind::zoomOut(int16_t n, bool all) { WavScaleZoomOut(n, all); }

// The cursor is moved in the form's graph box, so a window without a waveform form is left alone.
void WaveformKind::moveCursor(int16_t n, int16_t cursor, int16_t direction, bool) {
  if (WaveformForm* form = WavFormOf(n)) WavMoveCursor(form->graphBox(), n, cursor, direction);
}

// The window number is not passed on; the dialog command takes none.
void WaveformKind::scaleDialog(int16_t) { WavScaleCmdScaleDialog(); }

void WaveformKind::cursorsDefaultSet(bool shown) { waveformDefaults().viewCursors = shown; }

int16_t WaveformKind::recordCount(int16_t n) { return WavWindowMaxRecordCount(n); }
int16_t WaveformKind::recordFirst(int16_t n) { return WavWindowOldestRecordNo(n); }
int16_t WaveformKind::recordLast(int16_t n) { return WavWindowNewestRecordNo(n); }
int16_t WaveformKind::recordCurrent(int16_t n) { return WavWindowShownRecordNo(n); }
int16_t WaveformKind::showRecord(int16_t record, int16_t n) {
  const int16_t result = WavWindowShowRecordNo(record, n);
  // Announced only on result 0. Other results go back to the caller with no change notice.
  if (result == 0) WavAnnounce(n, DocumentChange::kContent);
  return result;
}

// The item layout decides which part of the page picture is left for the graph, and only that
// rectangle is handed to the renderer.
void WaveformKind::renderForPrint(int16_t n, int16_t item, PictureBox& box) {
  const PbRect r = PrintItemGraphRect(box, PrintRenderWidth(), PrintRenderHeight(), item);
  WvGraphToPbError(n, box, {r.left, r.top, r.right, r.bottom}, true);
}

void WaveformKind::renderForPreview(int16_t n, int16_t item, PictureBox& box) {
  const WaveformForm* form = WavFormOf(n);
  if (form == nullptr) return;
  // The preview takes its width from the graph on screen, so it needs the form, which printing
  // doesn't ask for here.
  const int32_t width = form->graph()->width();
  const float aspect = PrintItemAspect(pageLayout(), item);
  // Height follows from width over aspect: 600 at 1.5 gives 400. An aspect of zero or less would
  // break the division, so the preview becomes square.
  const int32_t height = aspect > 0 ? static_cast<int32_t>(std::lround(width / aspect)) : width;
  // The bands are drawn first; the call returns the rectangle they leave for the graph.
  const PbRect r = PrevDrawItemBands(box, width, height, item);
  WvGraphToPbError(n, box, {r.left, r.top, r.right, r.bottom}, true);
}

}  // namespace zk
