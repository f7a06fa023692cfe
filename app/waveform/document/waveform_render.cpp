/*
 * Paints a waveform window into pictures other than its own graph, for printing, preview and
 * copying. The painter works from the live window, so WvGraphToPbError first takes a snapshot,
 * then changes the output rectangle and perhaps the colours, paints, and lets the snapshot put
 * everything back. WavCopyToPicture either renders anew at the base size through that path, or
 * copies the picture on screen and adds the description below it.
 */
#include "waveform/document/waveform_render.h"

#include <QPainter>
#include <array>
#include <cstring>

#include "page/render/item_render.h"
#include "services/ui/status/run_procedure.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/waveform_form.h"
#include "waveform/views/waveform_paint.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_fonts.h"
#include "windows/drawing/picture_ops.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0;
constexpr int32_t kGrey = 0x808080;

// A window and its traces as they were, texts kept by value: the paint
// replaces titles and font names, and their old strings go.
class Snapshot {
 public:
  // The raw copies carry string pointers that may be stale after the paint, so the texts are also
  // kept as QStrings. The window must exist.
  explicit Snapshot(int16_t w) : w_(w) {
    const WvWindow& win = *WavWindow(w);
    std::memcpy(&window_, &win, sizeof window_);
    for (size_t i = 0; i < fonts_.size(); ++i) fonts_[i] = WvText(win.fonts[i].name);
    WavForEachTrace(w, [this](int16_t t, WvTrace& tr) {
      Trace& s = traces_[count_++];
      s.id = t;
      std::memcpy(&s.raw, &tr, sizeof s.raw);
      s.texts = {WvText(tr.title), WvText(tr.yTitle), WvText(tr.yUnitLocal), WvText(tr.xTitle),
                 WvText(tr.xUnitLocal)};
    });
  }
  ~Snapshot() {
    WvWindow* win = WavWindow(w_);
    if (win == nullptr) return;
    std::array<void*, 5> names{};
    // The current name pointers are set aside before the copy back. Restoring the old ones would
    // bring back pointers to strings already replaced; instead the current ones are kept and given
    // the old text.
    for (size_t i = 0; i < names.size(); ++i) names[i] = win->fonts[i].name;
    std::memcpy(win, &window_, sizeof *win);
    for (size_t i = 0; i < names.size(); ++i) {
      win->fonts[i].name = names[i];
      WvTextSet(win->fonts[i].name, fonts_[i]);
    }
    for (int i = 0; i < count_; ++i) {
      Trace& s = traces_[static_cast<size_t>(i)];
      WvTrace* tr = WavTrace(s.id);
      // Same order as for the fonts: save the live pointers, copy the raw trace, put the pointers
      // back, then set the texts. The order of fields must match the texts list in the
      // constructor.
      void* texts[5] = {tr->title, tr->yTitle, tr->yUnitLocal, tr->xTitle, tr->xUnitLocal};
      std::memcpy(tr, &s.raw, sizeof *tr);
      void** fields[5] = {&tr->title, &tr->yTitle, &tr->yUnitLocal, &tr->xTitle, &tr->xUnitLocal};
      for (size_t k = 0; k < 5; ++k) {
        *fields[k] = texts[k];
        WvTextSet(*fields[k], s.texts[k]);
      }
    }
  }
  Snapshot(const Snapshot&) = delete;
  Snapshot& operator=(const Snapshot&) = delete;

 private:
  struct Trace {
    int16_t id = 0;
    WvTrace raw{};
    std::array<QString, 5> texts;
  };
  int16_t w_;
  WvWindow window_{};
  std::array<QString, 5> fonts_;
  std::array<Trace, kWvTracesPerWindow> traces_{};
  int count_ = 0;
};

void usePrintColours(int16_t w) {
  WvWindow& win = *WavWindow(w);
  bool traceOnGrid = false;
  // Compared before any colour changes, since both sides are overwritten below. If a trace shared
  // the grid's colour, the grid turns black like the traces; otherwise it turns grey.
  WavForEachTrace(w, [&](int16_t, WvTrace& tr) { traceOnGrid = traceOnGrid || tr.colour == win.colGrid; });
  win.colBg = kWhite;
  win.colText = kBlack;
  win.cursors[0].colour = win.cursors[1].colour = kBlack;
  win.colGrid = traceOnGrid ? kBlack : kGrey;
  WavForEachTrace(w, [](int16_t, WvTrace& tr) { tr.colour = kBlack; });
}

}  // namespace

void WvGraphToPbError(int16_t w, PictureBox& box, const GraphRect& rect, bool printColours) {
  // Checked before the snapshot, which reads the window without a test of its own.
  if (WavWindow(w) == nullptr || !WindowShownGet(w)) return;
  // Declared outside the procedure, so it is destroyed after the paint and restores the window
  // even when the body returns early.
  Snapshot kept(w);
  RunProcedure("WvGraphToPbError", [&] {
    WvWindow& win = *WavWindow(w);
    win.outputRect = rect;
    if (printColours && !PrintIsColor()) usePrintColours(w);
    // Fills only the given rectangle, so bands or other items already in the picture stay.
    PbFillRect(box, {rect.left, rect.top, rect.right, rect.bottom},
               static_cast<uint32_t>(win.colBg) & 0xFFFFFF);
    WavPaint(box, w, true);
  });
}

void WavCopyToPicture(int16_t w, PictureBox& box, bool atBaseSize) {
  // Looks up an existing form only; a copy never makes one.
  WaveformForm* form = WavFormOf(w);
  if (form == nullptr || WavWindow(w) == nullptr) return;
  int32_t background = kWhite;
  int32_t text = kBlack;
  DescrColors(w, background, text);
  PictureBox& graph = form->graphBox();
  // A copy at base size holds the graph alone, without the description.
  const bool descr = !atBaseSize && WindowDescrShown(w);
  int32_t width = graph.width();
  int32_t height = graph.height() + (descr ? DescrHeight(w) : 0);
  if (atBaseSize) {
    // A window without a base size copies at the size it is shown.
    width = WindowBaseGraphWidth(w) > 0 ? WindowBaseGraphWidth(w) : graph.width();
    height = WindowBaseGraphHeight(w) > 0 ? WindowBaseGraphHeight(w) : graph.height();
  }
  PbSetSizePixels(box, static_cast<int16_t>(width), static_cast<int16_t>(height));
  box.setBackColour(static_cast<uint32_t>(background) & 0xFFFFFF);
  PbClear(box);
  if (atBaseSize) {
    // The rectangle's edges are inclusive: a width of 640 gives a right edge of 639.
    WvGraphToPbError(w, box, {0, 0, width - 1, height - 1}, false);
    return;
  }
  {
    PictureDc dc(box);
    dc.painter().drawImage(0, 0, graph.picture());
  }
  if (!descr) return;
  const uint32_t ink = static_cast<uint32_t>(text) & 0xFFFFFF;
  {
    PictureDc dc(box);
    // Every second pixel on the row just below the graph makes a dotted line. For a graph 300 high
    // that is row 300, and the text starts at 301.
    for (int32_t x = 0; x < width; x += 2) dc->setPixel(x, graph.height(), ink);
  }
  PbFontSet(box, form->font().family(), form->font().pointSizeF());
  int32_t y = graph.height() + 1;
  for (const QString& line : DescrShownLines(w)) {
    PbTextOutColor(box, 1, y, line, ink);
    y += DescrLineHeight(w);
  }
}

}  // namespace zk
