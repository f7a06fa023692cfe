#include "windows/lifecycle/window_layout.h"

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <vector>

#include "services/core/events/program_events.h"
#include "windows/descr/descr_hooks.h"
#include "windows/forms/form_helpers.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/arrange_geometry.h"
#include "windows/lifecycle/busy_scope.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_host.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// A drag that never ends is laid out after this many ticks of the timer.
constexpr int16_t kDeferredTicksMax = 25;

struct Deferred {
  bool waiting = false;
  int16_t ticks = 0;
};

Deferred& deferred() {
  static Deferred d;
  return d;
}

// The layout guard of a window for a scope, given back as it was, also when
// the scope is left by an exception.
class GuardScope {
 public:
  explicit GuardScope(int16_t n) : n_(n), before_(WindowLayoutGuardGet(n)) { WindowLayoutGuardSet(true, n); }
  ~GuardScope() { WindowLayoutGuardSet(before_, n_); }
  GuardScope(const GuardScope&) = delete;
  GuardScope& operator=(const GuardScope&) = delete;

 private:
  int16_t n_;
  bool before_;
};

// The area the document windows are shown in: the main window's, and at
// least the screen's, since a file may be opened before the main window
// has its size.
QSize displaySize() {
  QSize size;
  const QMdiArea* area = windowHostHooks().mdiArea();
  if (area != nullptr) size = area->viewport()->size();
  const QScreen* screen = area != nullptr ? area->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) size = size.expandedTo(screen->availableVirtualSize());
  return size;
}

QWidget* graphOf(int16_t n) {
  const DocumentForm* form = WindowForm(n);
  return form != nullptr ? form->graph() : nullptr;
}

QWidget* defGraphOf(int16_t n) {
  const DocumentForm* form = WindowForm(n);
  if (form == nullptr) return nullptr;
  return form->defGraph() != nullptr ? form->defGraph() : form->graph();
}

// The area places a new window as it is added, before the window has its
// size: a window it put near the far edge while still small would then
// reach far past it. Placed again with its own size, it opens inside.
void placeInsideArea(int16_t n) {
  QMdiSubWindow* frame = WindowFrame(n);
  QMdiArea* area = WindowArea();
  if (frame == nullptr || area == nullptr || WindowStateGet(n) != kStateNormal) return;
  std::vector<QRect> open;
  for (const QMdiSubWindow* other : area->subWindowList()) {
    if (other != frame && other->isVisible()) open.push_back(other->geometry());
  }
  frame->move(ArrangeNewWindowPlace(area->viewport()->rect(), frame->size(), open));
}

}  // namespace

void WindowOnLoad(int16_t n) { WindowApplyGeometry(n); }

void WindowApplyGeometry(int16_t n) {
  DocumentForm* form = WindowForm(n);
  if (form == nullptr) return;
  const WindowGeometry g = WindowGeometryStored(n);
  int32_t b = g.baseGraphWidth;
  int32_t c = g.baseGraphHeight;
  const bool noBase = b == 0 && c == 0;
  // A graph the window scales is drawn at its base size: a form with an
  // unscaled picture (PbDefGraph) sizes that one and shows the graph from
  // the corner; a graph fitted to the form takes the form's own size.
  const QSize kindBase = WindowBaseGraphSizeDefault(n);
  QWidget* target = nullptr;
  if (!kindBase.isEmpty()) {
    if (noBase) {
      b = kindBase.width();
      c = kindBase.height();
    }
    if (form->defGraph() != nullptr) {
      if (form->graph() != nullptr) form->graph()->move(0, 0);
      target = form->defGraph();
    } else {
      target = form->graph();
    }
  } else if (noBase) {
    const QSize own = WindowFormDesignedSize(n);
    b = own.width();
    c = own.height();
  }
  if (target != nullptr) target->setGeometry(0, 0, b, c);
  WindowBaseGraphSizeSet(b, c, n);
  const bool systemPlaces = g.left == kGeometryNotSet && g.top == kGeometryNotSet;
  if (QMdiSubWindow* frame = WindowFrame(n);
      frame != nullptr && WindowStateGet(n) == kStateNormal && !systemPlaces)
    frame->move(g.left, g.top);
  const bool noGraph = g.graphWidth == 0 && g.graphHeight == 0;
  FmSizeToGraph(form, noGraph ? b : g.graphWidth, noGraph ? c : g.graphHeight);
  if (systemPlaces) placeInsideArea(n);
}

bool WindowShow(int16_t n) {
  if (!WindowSlotUsed(n)) return false;
  WindowShownSet(true, n);
  return WindowRedraw(n, true);
}

// -- Layout ---------------------------------------------------------------------

void WindowOnResize(int16_t n) {
  if (!WindowSlotValid(n) || WindowLayoutGuardGet(n)) return;
  if (WindowShownGet(n) && WindowArrangingGet() == kArrangingIdle && windowHostHooks().leftButtonDown()) {
    WindowLayoutPendingSet(true, n);
    deferred().waiting = true;
    return;
  }
  WindowLayout(n);
}

void WindowLayout(int16_t n) {
  if (!WindowSlotUsed(n) || WindowLayoutGuardGet(n)) return;
  WindowLayoutPendingSet(false, n);
  if (WindowIsMinimized(n)) return;
  const uint32_t serial = WindowSerial(n);
  {
    GuardScope guard(n);
    if (WindowDescrShown(n)) {
      descrHooks().show(n);
    } else {
      descrHooks().hide(n);
    }
    if (WindowBaseGraphSizeDefault(n).isEmpty()) {
      FmFitGraph(n);
      WindowRedraw(n, true);
    } else {
      WindowKindResize(n);
    }
    // A drawing that failed closes the window; what is left is not ours.
    if (WindowSerial(n) != serial) return;
    descrHooks().layout(n);
  }
  emit programEvents().commandStatesChanged();
}

void WindowDeferredLayout() {
  Deferred& d = deferred();
  if (!d.waiting) {
    d.ticks = 0;
    return;
  }
  if (windowHostHooks().leftButtonDown()) {
    ++d.ticks;
    if (d.ticks < kDeferredTicksMax) return;
  }
  d.ticks = 0;
  d.waiting = false;
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    if (!WindowLayoutPendingGet(n)) continue;
    WindowLayout(n);
    // A resize during the layout waits for the next tick.
    if (WindowLayoutPendingGet(n)) d.waiting = true;
  }
}

bool WindowLayoutDeferred() { return deferred().waiting; }

void WindowDeferredLayoutReset() { deferred() = Deferred{}; }

// -- States -------------------------------------------------------------------------

int16_t WindowStateGet(int16_t n) {
  const QMdiSubWindow* frame = WindowFrame(n);
  if (frame == nullptr) return kStateNormal;
  if (frame->windowState() & Qt::WindowMinimized) return kStateMinimized;
  if (frame->windowState() & Qt::WindowMaximized) return kStateMaximized;
  return kStateNormal;
}

void WindowStateSet(int16_t state, int16_t n, bool unguarded) {
  QMdiSubWindow* frame = WindowFrame(n);
  if (frame == nullptr || state == WindowStateGet(n)) return;
  const auto change = [frame, state] {
    if (state == kStateMinimized) {
      frame->showMinimized();
    } else if (state == kStateMaximized) {
      frame->showMaximized();
    } else {
      frame->showNormal();
    }
  };
  if (unguarded) {
    change();
    return;
  }
  GuardScope guard(n);
  change();
}

bool WindowIsMinimized(int16_t n) { return WindowStateGet(n) == kStateMinimized; }

bool WindowIsMaximized(int16_t n) { return WindowStateGet(n) == kStateMaximized; }

bool WindowAnyMinimized() {
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    if (WindowIsMinimized(n)) return true;
  }
  return false;
}

bool WindowAnyNotMinimized() {
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    if (!WindowIsMinimized(n)) return true;
  }
  return false;
}

// -- Sizes --------------------------------------------------------------------------

int32_t WindowGraphWidth(int16_t n) {
  const QWidget* graph = graphOf(n);
  return graph != nullptr ? graph->width() : 0;
}

int32_t WindowGraphHeight(int16_t n) {
  const QWidget* graph = graphOf(n);
  return graph != nullptr ? graph->height() : 0;
}

int32_t WindowDefGraphWidth(int16_t n) {
  const QWidget* picture = defGraphOf(n);
  return picture != nullptr ? picture->width() : 0;
}

int32_t WindowDefGraphHeight(int16_t n) {
  const QWidget* picture = defGraphOf(n);
  return picture != nullptr ? picture->height() : 0;
}

WindowGeometry WindowGeometryGet(int16_t n) {
  if (WindowForm(n) == nullptr) return WindowGeometry{};
  const QRect normal = WindowNormalRect(n);
  return WindowGeometryMake(normal.x(), normal.y(), normal.width(), normal.height(), WindowGraphWidth(n),
                            WindowGraphHeight(n), WindowBaseGraphWidth(n), WindowBaseGraphHeight(n));
}

void WindowGeometryApply(const WindowGeometry& geometry, int16_t n) {
  QMdiSubWindow* frame = WindowFrame(n);
  if (frame == nullptr) return;
  const WindowGeometry g = WindowGeometryBounded(geometry);
  const QRect normal(g.left, g.top, g.width, g.height);
  const int16_t state = WindowStateGet(n);
  if (state == kStateNormal) {
    frame->setGeometry(normal);
    return;
  }
  // The frame keeps the rectangle it had when it left the normal state and
  // goes back there on a restore: it takes the new one in the normal state,
  // without a layout, since its size in its present state does not change.
  GuardScope guard(n);
  WindowStateSet(kStateNormal, n);
  frame->setGeometry(normal);
  WindowStateSet(state, n);
}

void WindowGeometryRestore(const WindowGeometry& geometry, int16_t n) {
  if (WindowForm(n) == nullptr) return;
  const QMdiSubWindow* frame = WindowFrame(n);
  const QSize smallest = frame != nullptr ? frame->minimumSizeHint() : QSize();
  GuardScope guard(n);
  WindowGeometryApply(WindowGeometryRestorable(geometry, displaySize(), smallest), n);
  if (WindowIsMinimized(n)) return;
  if (WindowDescrShown(n)) {
    descrHooks().show(n);
  } else {
    descrHooks().hide(n);
  }
  FmFitGraph(n);
  descrHooks().layout(n);
}

WindowGeometry WindowGeometryFromFile(const WindowGeometry& geometry) {
  // The frame the window will have needs what any frame of the area needs
  // for its title bar (a frame without a parent has none).
  QWidget area;
  const QMdiSubWindow* frame = new QMdiSubWindow(&area);
  return WindowGeometryRestorable(geometry, displaySize(), frame->minimumSizeHint());
}

QSize WindowGraphSizeOnDisplay(QSize size) {
  const QSize display = displaySize();
  if (display.isEmpty() || (size.width() <= display.width() && size.height() <= display.height()))
    return size;
  return size.scaled(display, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
}

void WindowSetGraphSize(int16_t n, int32_t w, int32_t h) {
  DocumentForm* form = WindowForm(n);
  if (form == nullptr) return;
  WindowStateSet(kStateNormal, n);
  descrHooks().fitFontToWidth(n, w);
  const int32_t d = descrHooks().height(n);
  FmSizeToGraph(form, w, h + d);
  if (!WindowSizeMatches(n, w, h + d)) WindowLayout(n);
}

void WindowSetGraphSizeBase(int16_t n) {
  WindowSetGraphSize(n, WindowBaseGraphWidth(n), WindowBaseGraphHeight(n));
}

bool WindowSizeMatches(int16_t n, int32_t w, int32_t h) {
  return WindowForm(n) != nullptr && WindowStateGet(n) == kStateNormal && WindowGraphWidth(n) == w &&
         WindowGraphHeight(n) == h;
}

bool WindowIsDefaultSize(int16_t n) {
  return WindowForm(n) != nullptr && WindowSizeMatches(n, WindowBaseGraphWidth(n), WindowBaseGraphHeight(n));
}

void WindowCmdDefaultSize() {
  BusyScope busy;
  WindowSetGraphSizeBase(WindowActiveGet());
}

void FmFitGraph(int16_t n) {
  DocumentForm* form = WindowForm(n);
  if (form == nullptr || form->graph() == nullptr) return;
  const int width = form->width();
  descrHooks().fitFontToWidth(n, width);
  const int32_t band = descrHooks().height(n);
  form->graph()->setGeometry(0, 0, width, std::max(1, form->height() - band));
}

}  // namespace zk
