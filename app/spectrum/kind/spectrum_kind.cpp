/*
 * Answers the window layer's questions and orders about a spectrum window, mostly by passing them
 * to free functions of the spectrum code and otherwise by reading or writing the window's records
 * directly. The kind object holds no state of its own, so the window number is the only link
 * between a call and its spectrum. A lookup may find no record for a number; the methods that do
 * their own lookup then do nothing or return an empty value. Taking a window down is split in two:
 * closeWindow unloads the form, freeData releases the document and its data.
 */
#include "spectrum/kind/spectrum_kind.h"

#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_zoom.h"
#include "spectrum/commands/spectrum_commands.h"
#include "spectrum/data/spectrum_colours.h"
#include "spectrum/data/spectrum_defaults.h"
#include "spectrum/data/spectrum_records.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_draw.h"
#include "spectrum/views/cursors.h"
#include "spectrum/views/spectrum_render.h"
#include "waveform/waveform_access.h"
#include "windows/colours/colours_text_ids.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"
#include "windows/titles/titles_text_ids.h"

namespace zk::spectrum {

KindTraits SpectrumKindTraits() {
  KindTraits t;
  t.code = kKindSpectrum;
  t.capacity = kSpWindows;
  t.nameTextId = titles_text::kNameSpectrum;
  t.iconPath = QStringLiteral(":/window-icons/spectrum.svg");
  t.textColourIndex = kSpColourText;
  t.hasDataBlock = t.hasScales = t.copiesData = true;
  // The transfer dialog opened from a spectrum fetches the waveforms it is
  // made from.
  t.fetched = FetchedData::kWaveforms;
  t.descrLineWidth = kDescrLineWide;
  t.dialog.titleCaption = titles_text::kCaptionSpectrum;
  t.dialog.graphTitleLabel = titles_text::kGraphLabelSpectrum;
  t.dialog.graphTitleBox = titles_text::kGraphBoxSpectrum;
  t.dialog.gridCaption = colours_text::kGridCaptionSpectrum;
  // Surplus spectra on a stored page take the places of waveforms.
  t.page.slotPartner = kKindWaveform;
  t.page.openRank = 2;
  return t;
}

SpectrumKind::SpectrumKind() : DocumentKind(SpectrumKindTraits()) {}

Document* SpectrumKind::document(int16_t n) { return SpDocument(n); }
bool SpectrumKind::draw(int16_t n, bool full) { return SpDraw(n, full); }

// Unloads the form only. Releasing the records is the job of freeData, so neither call replaces
// the other.
void SpectrumKind::closeWindow(int16_t n) {
  FftSelectForm(n);
  WindowFormUnload(n);
}

void SpectrumKind::freeData(int16_t n) {
  SpDocumentRelease(n);
  FftFreeWindowData(n);
}

int32_t SpectrumKind::colorGet(int16_t n, int16_t index) { return FftGetColor(n, index); }
// The colour comes first and the window after it, the reverse of what colorGet might suggest. All
// three are plain integers, so swapped arguments would still compile.
void SpectrumKind::colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) {
  FftSetColor(colour, n, index, redraw);
}
// The window number is dropped here; the command takes no argument and has to find its window
// itself.
void SpectrumKind::colorsCommand(int16_t) { DialogShowSpColor(); }
void SpectrumKind::dataBlockDefaultSet(bool shown) { spectrumDefaults().dataBlock = shown; }
double SpectrumKind::dateTime(int16_t n) { return DialogSpectrumDate(n); }

// Empty means that FftHasError reports an error for the window, which is not a count of its
// points.
bool SpectrumKind::isEmpty(int16_t n) { return FftHasError(n); }

// FftSetTitle works on the settings record and not on a window number, hence the lookup; a number
// without settings is ignored. The x title below differs in passing the number on.
void SpectrumKind::graphTitleSet(const QString& text, int16_t n, bool redraw) {
  if (SpSettings* s = SpSettingsOf(n)) FftSetTitle(text, *s, redraw);
}

void SpectrumKind::xTitleSet(const QString& text, int16_t n, bool redraw) {
  FftScaleSetXTitle(text, n, redraw);
}

void SpectrumKind::yTitleSet(const QString& text, int16_t n, bool redraw) {
  if (SpSettings* s = SpSettingsOf(n)) FftScaleSetYTitle(text, *s, redraw);
}

bool SpectrumKind::yTitleVerticalGet(int16_t n) { return FftScaleGetVertYLabel(n); }
void SpectrumKind::yTitleVerticalSet(bool vertical, int16_t n, bool redraw) {
  FftScaleSetVertYLabel(vertical, n, redraw);
}

// Without settings the default GraphTitles goes back unchanged. The axis titles are composed from
// settings and data, so the caller gets the texts as shown and not the stored templates. SpDataOf
// is dereferenced untested, which relies on a window having its settings and its data together.
GraphTitles SpectrumKind::graphTitlesGet(int16_t n) {
  GraphTitles titles;
  if (const SpSettings* s = SpSettingsOf(n)) {
    titles.graph = WvText(s->title);
    titles.x = FftXAxisTitle(*s, *SpDataOf(n));
    titles.y = FftScaleYAxisTitle(*s, *SpDataOf(n));
    titles.xMode = s->xTitleMode;
    titles.yMode = s->yTitleMode;
    titles.vertical = s->vertYLabel != 0;
  }
  return titles;
}

// Only stores the modes. Nothing is redrawn here, so a caller that wants the change to show must
// draw the window itself.
void SpectrumKind::titleModesSet(int16_t xMode, int16_t yMode, int16_t n) {
  if (SpSettings* s = SpSettingsOf(n)) {
    s->xTitleMode = xMode;
    s->yTitleMode = yMode;
  }
}

// The stored flags are numbers and any value but 0 counts as on, so 1 and -1 both give true.
bool SpectrumKind::gridGet(GridSwitch which, int16_t n) {
  const SpView* v = SpViewOf(n);
  if (v == nullptr) return false;
  if (which == GridSwitch::kXGrid) return v->showXGrid != 0;
  if (which == GridSwitch::kYGrid) return v->showYGrid != 0;
  return false;
}

void SpectrumKind::gridSet(GridSwitch which, bool on, int16_t n, bool redraw) {
  if (which == GridSwitch::kXGrid) FftSetXGrid(on, n, redraw);
  if (which == GridSwitch::kYGrid) FftScaleSetYGrid(on, n, redraw);
}

// A QRect made from two points includes both corners: left 10 and right 110 give a width of 101,
// not 100. Without a view the rectangle is null and contains no point, so nothing can be dropped
// on it.
QRect SpectrumKind::dropRect(int16_t n) {
  const SpView* v = SpViewOf(n);
  if (v == nullptr) return {};
  return QRect(QPoint(v->graphRect.left, v->graphRect.top), QPoint(v->graphRect.right, v->graphRect.bottom));
}

bool SpectrumKind::canZoomIn(int16_t n) { return FftScaleCanZoomIn(n); }
bool SpectrumKind::canZoomOut(int16_t n) { return FftScaleCanZoomOut(n); }
bool SpectrumKind::canZoomReset(int16_t n) { return FftScaleIsZoomed(n); }
void SpectrumKind::zoomIn(int16_t n) { FftScaleZoom(n, true); }
void SpectrumKind::zoomOut(int16_t n, bool all) { FftScaleZoomOut(n, all); }
// Having a non-zero index among the spectra is enough; unlike the zoom questions above, this one
// does not ask about the present scale.
bool SpectrumKind::canScale(int16_t n) { return SpIndexOf(n) != 0; }
void SpectrumKind::scaleDialog(int16_t) { FftCmdScaleDialog(); }
void SpectrumKind::moveCursor(int16_t n, int16_t cursor, int16_t direction, bool fast) {
  FftMoveCursor(n, cursor, direction, fast);
}

// A spectrum has no base-size copy: it copies as it is shown.
void SpectrumKind::renderForCopy(int16_t n, PictureBox& box, bool) { FftCopyToPicture(n, box); }
void SpectrumKind::renderForPrint(int16_t n, int16_t item, PictureBox& box) { FftPrintWindow(n, item, box); }
void SpectrumKind::renderForPreview(int16_t n, int16_t item, PictureBox& box) {
  FftPreviewWindow(n, item, box);
}
void SpectrumKind::cursorsDefaultSet(bool shown) { spectrumDefaults().cursors = shown; }

}  // namespace zk::spectrum
