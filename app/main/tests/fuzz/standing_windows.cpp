#include "main/tests/fuzz/standing_windows.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "windows/drawing/picture_box.h"
#include "windows/lifecycle/document_form.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/table/window_table.h"

namespace zk::fuzz {
namespace {

constexpr int kDisplaysPerSide = 2;

QImage pictureOf(QWidget* widget) {
  auto* box = dynamic_cast<PictureBox*>(widget);
  return box != nullptr ? box->picture().convertToFormat(QImage::Format_RGB32) : QImage();
}

}  // namespace

std::vector<StandingWindow> StandingWindows() {
  std::vector<StandingWindow> windows;
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    if (!WindowSlotUsed(n)) continue;
    StandingWindow w;
    w.number = n;
    w.kind = WindowKindOf(n);
    w.caption = WindowCaptionGet(n);
    if (const QMdiSubWindow* frame = WindowFrame(n)) w.frame = frame->geometry();
    w.shown = WindowShownGet(n);
    w.modified = WindowIsModified(n);
    if (const DocumentForm* form = WindowForm(n)) {
      w.graph = pictureOf(form->graph());
      w.unscaled = pictureOf(form->defGraph());
    }
    w.curves = CurveValuesOf(n);
    windows.push_back(std::move(w));
  }
  return windows;
}

bool SameWindows(const std::vector<StandingWindow>& a, const std::vector<StandingWindow>& b,
                 WindowsCompared compared) {
  const bool sizes = compared != WindowsCompared::kDrawing;
  const bool drawing = compared != WindowsCompared::kSizesAndPictures;
  return std::equal(
      a.begin(), a.end(), b.begin(), b.end(), [&](const StandingWindow& x, const StandingWindow& y) {
        return x.kind == y.kind && x.caption == y.caption && x.unscaled == y.unscaled &&
               (drawing ? x.graph == y.graph : x.graph.size() == y.graph.size()) &&
               (!sizes || x.frame.size() == y.frame.size()) && !FirstValueDifference(x.curves, y.curves);
      });
}

QSize LargestFrame(const QMdiArea& area) {
  QSize display = area.viewport()->size();
  if (const QScreen* screen = area.screen()) display = display.expandedTo(screen->availableVirtualSize());
  return display * kDisplaysPerSide;
}

}  // namespace zk::fuzz
