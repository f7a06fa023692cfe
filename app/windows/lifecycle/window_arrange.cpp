/*
 * Moves the document windows' frames to rectangles that ArrangeRects and ArrangeIconRects compute;
 * minimized windows are moved only by kArrangeIcons. WindowArrange publishes its code for the
 * duration, and WindowOnResize reads it to decide whether to lay a window out now or later. The
 * menu commands add a busy scope, while AutoTile calls WindowArrange directly.
 */
#include "windows/lifecycle/window_arrange.h"

#include <algorithm>

#include "services/core/events/program_events.h"
#include "services/core/settings/ini_sections.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Without the code set, WindowOnResize would put off the layout of a shown window while the left
// button is held. The end sets idle, not the earlier code, so an inner scope would end an outer
// one.
class ArrangingScope {
 public:
  explicit ArrangingScope(int16_t code) { WindowArrangingSet(code); }
  ~ArrangingScope() { WindowArrangingSet(kArrangingIdle); }
  ArrangingScope(const ArrangingScope&) = delete;
  ArrangingScope& operator=(const ArrangingScope&) = delete;
};

bool minimized(const QMdiSubWindow* frame) { return (frame->windowState() & Qt::WindowMinimized) != 0; }

// The frames of the open windows: bottom of the z-order first.
QList<QMdiSubWindow*> framesByStacking() {
  QList<QMdiSubWindow*> frames;
  QMdiArea* area = WindowArea();
  if (area == nullptr) return frames;
  for (QMdiSubWindow* frame : area->subWindowList(QMdiArea::StackingOrder)) {
    // The table is searched for each frame, so a subwindow without a window number is left out, as
    // is a hidden one.
    for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
      if (WindowFrame(n) == frame && frame->isVisible()) frames << frame;
    }
  }
  return frames;
}

QList<QMdiSubWindow*> iconsByNumber() {
  QList<QMdiSubWindow*> icons;
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    QMdiSubWindow* frame = WindowFrame(n);
    if (frame != nullptr && frame->isVisible() && minimized(frame)) icons << frame;
  }
  return icons;
}

void arrange(QMdiArea* area, int16_t code) {
  QRect client = area->viewport()->rect();
  const QList<QMdiSubWindow*> icons = iconsByNumber();
  const QSize iconSize = icons.isEmpty() ? QSize() : icons.front()->size();
  if (code == kArrangeIcons) {
    const std::vector<QRect> places = ArrangeIconRects(client, iconSize, static_cast<int>(icons.size()));
    for (qsizetype i = 0; i < icons.size(); ++i) icons[i]->setGeometry(places[static_cast<std::size_t>(i)]);
    return;
  }
  // With windows A, B, C stacked from bottom to top, a cascade gives A the first rectangle, while
  // a tiling reverses the list and gives it to C.
  QList<QMdiSubWindow*> frames;
  for (QMdiSubWindow* frame : framesByStacking()) {
    if (!minimized(frame)) frames << frame;
  }
  if (frames.isEmpty()) return;
  // The arrangements leave the icons' rows free.
  client.setHeight(client.height() -
                   ArrangeIconRows(client, iconSize, static_cast<int>(icons.size())) * iconSize.height());
  // The tilings start with the window in front; a cascade ends with it.
  if (code != kArrangeCascade) std::reverse(frames.begin(), frames.end());
  const int step = frames.front()->contentsMargins().top();
  const std::vector<QRect> places = ArrangeRects(code, client, static_cast<int>(frames.size()), step);
  // Without exactly one rectangle for each frame nothing moves, which also keeps the index below
  // in range.
  if (places.size() != static_cast<std::size_t>(frames.size())) return;
  for (qsizetype i = 0; i < frames.size(); ++i) {
    QMdiSubWindow* frame = frames[i];
    // A maximized frame leaves that state first, so that the rectangle becomes its visible size.
    if (frame->windowState() & Qt::WindowMaximized) frame->showNormal();
    frame->setGeometry(places[static_cast<std::size_t>(i)]);
  }
}

}  // namespace

void WindowArrange(int16_t code) {
  QMdiArea* area = WindowArea();
  if (area == nullptr) return;
  ArrangingScope arranging(code);
  arrange(area, code);
}

void WindowCmdArrange(int16_t code) {
  BusyScope busy;
  WindowArrange(code);
}

void WindowAutoTileApply() {
  if (settings::IniWindowFlags().autoTile && WindowCountOfKind(0) > 1) WindowArrange(kArrangeTileHorizontal);
}

void WindowToggleAutoTile() {
  settings::IniWindowFlags().autoTile = !settings::IniWindowFlags().autoTile;
  emit programEvents().autoTileChanged();
  // Switching AutoTile off leaves the windows where they are.
  WindowAutoTileApply();
}

void WindowCmdToggleAutoTile() {
  BusyScope busy;
  WindowToggleAutoTile();
}

}  // namespace zk
