/*
 * Handles the mouse and keys on a spectrum window's graph, above all the dragging of its two
 * cursors. Events reach eventFilter, which offers them to mouse_ first; that calls press, move and
 * release. A press on a cursor starts a drag, moves shift that cursor by whole bars, and releasing
 * the left button ends it. The drag lives in two places that must change together: dragState_ in
 * the form and the dragging marks in the window's view record.
 */
#include "spectrum/form/mf_sp.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>

#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "services/ui/whatsthis/help_ids.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/views/cursor_figure.h"
#include "spectrum/views/cursors.h"
#include "windows/clipboard/drop_target.h"
#include "windows/graph/graph_mouse.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/switches/view_switches.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"

namespace zk::spectrum {
namespace {

// The form's own size before the window layer sizes it.
constexpr int kDesignWidth = 400;
constexpr int kDesignHeight = 250;
constexpr int32_t kHelpId = 16800;
constexpr int32_t kDescrHelpId = 16860;
constexpr TextId kDragCursor = 16870;
// A cursor is hit within this many pixels of its column.
constexpr int32_t kHitDistance = 5;

}  // namespace

// One set of hooks shared by all spectrum forms, created on first use.
SpectrumFormHooks& spectrumFormHooks() {
  static SpectrumFormHooks hooks;
  return hooks;
}

MfSp::MfSp(QWidget* parent)
    : DocumentForm(parent),
      PbGraph(new PictureBox(this)),
      mouse_({.press = [this](Qt::MouseButton b, QPoint p) { press(b, p); },
              .move = [this](Qt::MouseButtons b, QPoint p) { move(b, p); },
              .release = [this](Qt::MouseButton b, QPoint) { release(b); }}) {
  setObjectName(QStringLiteral("MfSp"));
  resize(kDesignWidth, kDesignHeight);
  PbGraph->setObjectName(QStringLiteral("PbGraph"));
  // Without tracking, Qt sends moves only while a button is down, and hover would not run.
  PbGraph->setMouseTracking(true);
  PbGraph->setFocusPolicy(Qt::ClickFocus);
  PbGraph->installEventFilter(this);
  setGraph(PbGraph);
}

void MfSp::formLoad() {
  SetHelpContextId(this, kHelpId);
  SetWhatsThisHelpId(PbGraph, kHelpId);
  for (QWidget* box : findChildren<QWidget*>(QRegularExpression(QStringLiteral("^TbDescr\\d$"))))
    SetWhatsThisHelpId(box, kDescrHelpId);
}

bool MfSp::eventFilter(QObject* watched, QEvent* event) {
  if (watched != PbGraph) return DocumentForm::eventFilter(watched, event);
  // Returning true keeps a routed mouse event from the picture box itself. Key presses are
  // consumed in the same way further down, while other graph events pass on.
  if (mouse_.route(event)) return true;
  if (event->type() != QEvent::KeyPress) return false;
  auto* e = static_cast<QKeyEvent*>(event);
  RunProcedure("PbGraph_KeyDown", [&] { WindowOnGraphKeyDown(window(), e->key(), e->modifiers()); });
  return true;
}

void MfSp::keyReleaseEvent(QKeyEvent* event) {
  // Qt also sends release events while a held key repeats; only the real release reaches the hook.
  if (!event->isAutoRepeat()) spectrumFormHooks().keyUp(event->key(), event->modifiers());
  DocumentForm::keyReleaseEvent(event);
}

void MfSp::press(Qt::MouseButton button, QPoint p) {
  const int16_t w = window();
  if (!WindowProjIsReady() || !WindowSlotValid(w)) return;
  if (button == Qt::RightButton) spectrumFormHooks().popupMenu(w);
  // A further left press during a drag is ignored, so two cursors are not dragged at once.
  if (button != Qt::LeftButton || dragState_ != SpDragState::kIdle) return;
  pressPoint_ = p;
  const int16_t c = MfSpCursorHit(w, p);
  SpView* view = SpViewOf(w);
  if (c == 0 || view == nullptr) return;
  FftCursor(*view, c).dragging = -1;
  dragState_ = SpDragState::kCursor;
  PbGraph->setCursor(Qt::SizeHorCursor);
}

void MfSp::move(Qt::MouseButtons buttons, QPoint p) {
  const int16_t w = window();
  if (!WindowProjIsReady() || !WindowSlotValid(w) || WindowKindIndex(w) < 1) return;
  if (buttons == Qt::NoButton) {
    hover(p);
    return;
  }
  if (dragState_ != SpDragState::kCursor) return;
  // The view is looked up again for each cursor instead of being held across MfSpMoveCursor.
  for (int16_t c = 1; c <= 2; ++c) {
    const SpView* view = SpViewOf(w);
    if (view != nullptr && view->cursor[c - 1].dragging != 0) MfSpMoveCursor(w, c, p.x());
  }
}

void MfSp::release(Qt::MouseButton button) {
  const int16_t w = window();
  if (!WindowProjIsReady() || !WindowSlotValid(w) || button != Qt::LeftButton ||
      dragState_ != SpDragState::kCursor)
    return;
  // Both marks are cleared, whichever cursor was dragged.
  if (SpView* view = SpViewOf(w)) view->cursor[0].dragging = view->cursor[1].dragging = 0;
  PbGraph->unsetCursor();
  dragState_ = SpDragState::kIdle;
}

void MfSp::hover(QPoint p) {
  const int16_t c = MfSpCursorHit(window(), p);
  if (c != 0) {
    PbGraph->setCursor(Qt::SizeHorCursor);
    StatShowHelp(LangText1(kDragCursor, QString::number(c)));
    return;
  }
  PbGraph->unsetCursor();
  StatShowHelp(QString());
}

MfSp* SpFormOf(int16_t w) { return dynamic_cast<MfSp*>(WindowForm(w)); }

int16_t MfSpCursorHit(int16_t w, QPoint point) {
  const SpView* view = SpViewOf(w);
  if (view == nullptr || !WindowCursorsShown(w) || WindowHitTestDrop(w, point) != w) return 0;
  // The comparison below is strict, so a cursor 4 pixels away is hit and one 5 pixels away is not.
  // The nearer cursor wins, and at equal distance cursor 1 does, because cursor 2 has to be
  // strictly closer.
  int32_t best = kHitDistance;
  int16_t hit = 0;
  for (int16_t c = 1; c <= 2; ++c) {
    const SpCursor& cursor = view->cursor[c - 1];
    if (cursor.drawn == 0) continue;
    const int32_t d = cursor.x - point.x();
    if (std::abs(d) < std::abs(best)) {
      best = d;
      hit = c;
    }
  }
  return hit;
}

void MfSpMoveCursor(int16_t w, int16_t c, int32_t x) {
  const SpView* view = SpViewOf(w);
  const SpSettings* settings = SpSettingsOf(w);
  const SpData* data = SpDataOf(w);
  if (view == nullptr || settings == nullptr || data == nullptr) return;
  const GraphRect& g = view->graphRect;
  const SpCursor& cursor = view->cursor[c - 1];
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp
  // requires.
  x = std::clamp(x, g.left, std::max(g.left, g.right));
  // At least 1, so a graph without width does not cause a division by zero.
  const int64_t span = std::max(g.right - g.left, 1);
  // Whole bars of the pointer's offset from the drawn cursor, towards zero.
  int64_t bar = cursor.bar + int64_t{x - cursor.x} * settings->shownBars / span;
  // Keeps the cursor among the shown bars; the upper limit is applied last and would prevail if
  // the two conflicted.
  bar = std::max<int64_t>(bar, FftScaleFirstShownBar(*settings, *data));
  bar = std::min<int64_t>(bar, FftScaleLastShownBar(*settings, *data));
  int32_t target = static_cast<int32_t>(bar);
  FftSetCursorBar(w, c, target);
  if (MfSp* form = SpFormOf(w)) form->PbGraph->update();
}

}  // namespace zk::spectrum
