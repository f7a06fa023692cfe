/*
 * Draws a spectrum window somewhere other than its own graph box. Printing and previewing work out
 * a rectangle and hand it to SpGraphToPb, which borrows the window's live records: it saves them,
 * sets the new rectangle and colours, paints, and puts them back. Copying to a picture takes
 * another path and repaints nothing: it copies the graph box as it stands and writes the
 * description lines below it.
 */
#include "spectrum/views/spectrum_render.h"

#include <array>
#include <cmath>
#include <cstring>

#include "page/items/item_bands.h"
#include "page/model/page_layout.h"
#include "page/render/item_render.h"
#include "services/ui/status/run_procedure.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/views/graph_box.h"
#include "spectrum/views/spectrum_paint.h"
#include "waveform/waveform_access.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_box.h"
#include "windows/drawing/picture_fonts.h"
#include "windows/drawing/picture_ops.h"
#include "windows/lifecycle/document_form.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;
constexpr int32_t kGrey = 0x808080;

// The texts of the records whose strings a paint replaces.
std::array<void**, 4> fontNames(SpView& v) {
  return {&v.titleFont.name, &v.blockFont.name, &v.yLabelFont.name, &v.xLabelFont.name};
}
std::array<void**, 5> settingsTexts(SpSettings& s) {
  return {&s.title, &s.yTitleTemplate, &s.yUnit, &s.xTitleTemplate, &s.freqUnit};
}

// A window's view and settings as they were, texts kept by value: the paint
// replaces font names and title templates, and their old strings go.
class Snapshot {
 public:
  // The raw copies bring back the plain fields, but their string pointers may be stale after a
  // paint. The texts are therefore held as QStrings too, in the order of the field lists.
  Snapshot(SpView& view, SpSettings& settings)
      : view_(view), settings_(settings), rawView_(view), rawSettings_(settings) {
    keep(fontNames(view), viewTexts_);
    keep(settingsTexts(settings), settingsTexts_);
  }
  ~Snapshot() {
    restore(view_, rawView_, fontNames, viewTexts_);
    restore(settings_, rawSettings_, settingsTexts, settingsTexts_);
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

 private:
  template <size_t N>
  static void keep(const std::array<void**, N>& fields, std::array<QString, N>& texts) {
    for (size_t i = 0; i < N; ++i) texts[i] = WvText(*fields[i]);
  }
  template <typename Record, size_t N>
  static void restore(Record& live, const Record& raw, std::array<void**, N> (*fields)(Record&),
                      const std::array<QString, N>& texts) {
    std::array<void*, N> strings{};
    const std::array<void**, N> now = fields(live);
    // The live pointers are picked up before the copy below overwrites them. If the paint swapped
    // string A for string B, the raw record still points to A; B's pointer goes back into the
    // field and is then given A's text.
    for (size_t i = 0; i < N; ++i) strings[i] = *now[i];
    std::memcpy(&live, &raw, sizeof live);
    for (size_t i = 0; i < N; ++i) {
      *now[i] = strings[i];
      WvTextSet(*now[i], texts[i]);
    }
  }

  SpView& view_;
  SpSettings& settings_;
  const SpView rawView_;
  const SpSettings rawSettings_;
  std::array<QString, 4> viewTexts_;
  std::array<QString, 5> settingsTexts_;
};

void usePrintColours(SpView& view, SpSettings& settings) {
  view.colBg = kWhite;
  view.colText = kBlack;
  view.cursor[0].colour = view.cursor[1].colour = kBlack;
  // This compares with the bars' own colour, so it must run before barColour turns black. Bars and
  // grid both 0x00FF00 give a black grid; bars 0x00FF00 on a grid 0xC0C0C0 give a grey one.
  view.colGrid = settings.barColour == view.colGrid ? kBlack : kGrey;
  settings.barColour = kBlack;
}

}  // namespace

void SpGraphToPb(int16_t w, PictureBox& target, const GraphRect& rect) {
  SpView* view = SpViewOf(w);
  SpSettings* settings = SpSettingsOf(w);
  SpData* data = SpDataOf(w);
  if (view == nullptr || settings == nullptr || data == nullptr) return;
  // Declared outside the procedure, so the records are restored after the painting has ended, also
  // when an exception passes through here.
  const Snapshot kept(*view, *settings);
  RunProcedure("SpGraphToPb", [&] {
    view->outputRect = rect;
    if (!PrintIsColor()) usePrintColours(*view, *settings);
    FftPaint(target, *view, *settings, *data, true);
  });
}

void FftPrintWindow(int16_t w, int16_t item, PictureBox& target) {
  const PbRect r = PrintItemGraphRect(target, PrintRenderWidth(), PrintRenderHeight(), item);
  SpGraphToPb(w, target, {r.left, r.top, r.right, r.bottom});
}

void FftPreviewWindow(int16_t w, int16_t item, PictureBox& target) {
  const PictureBox* graph = FftGraphBox(w);
  // The negated test below also turns away NaN, which would pass a plain "aspect <= 0". An
  // infinite aspect would give a height of 0.
  const float aspect = PrintItemAspect(pageLayout(), item);
  // An item without proportions has no height to give the picture.
  if (graph == nullptr || !(aspect > 0) || !std::isfinite(aspect)) return;
  const int32_t width = static_cast<int16_t>(graph->width());
  // The aspect is width over height: a graph 600 pixels wide at 1.5 becomes 400 high.
  const int32_t height = static_cast<int32_t>(std::lround(width / aspect));
  const PbRect r = PrevDrawItemBands(target, width, height, item);
  SpGraphToPb(w, target, {r.left, r.top, r.right, r.bottom});
}

void FftCopyToPicture(int16_t w, PictureBox& target) {
  PictureBox* graph = FftGraphBox(w);
  if (graph == nullptr) return;
  int32_t background = kWhite;
  int32_t text = kBlack;
  DescrColors(w, background, text);
  const int32_t width = graph->width();
  const int32_t height = graph->height();
  const int32_t band = DescrHeight(w);
  // The description band is added below the graph: 300 rows with a band of 40 make a picture of
  // 340.
  PbSetSizePixels(target, static_cast<int16_t>(width), static_cast<int16_t>(height + band));
  target.setBackColour(static_cast<uint32_t>(background) & 0xFFFFFF);
  PbClear(target);
  PbCopyPicture(*graph, target, false);
  if (!WindowDescrShown(w)) return;
  const uint32_t ink = static_cast<uint32_t>(text) & 0xFFFFFF;
  {
    // A dotted line on the first row under the graph parts it from the text. The block ends the
    // PictureDc before text is drawn on the same target.
    PictureDc dc(target);
    for (int32_t x = 0; x < width; x += 2) dc->setPixel(x, height, ink);
  }
  DocumentForm* form = WindowForm(w);
  PbFontSet(target, form->font().family(), form->font().pointSizeF());
  // One row below the dotted line: with a graph 300 high the dots are on row 300 and the text
  // starts at 301.
  int32_t y = height + 1;
  for (const QString& line : DescrShownLines(w)) {
    PbTextOutColor(target, 1, y, line, ink);
    y += DescrLineHeight(w);
  }
}

}  // namespace zk::spectrum
