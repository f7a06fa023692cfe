/*
 * Runs the mouse and keyboard work of a waveform window's graph. Events on the graph box reach the
 * form's event filter, which hands mouse events to press, move and release and deals with keys
 * itself. A press chooses a drag state, move acts on it, and release finishes the job and returns
 * to idle. With no button down, move calls hover, which sets the pointer shape and help line by
 * the same hit tests as press.
 */
#include "waveform/document/waveform_form.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "services/core/events/program_events.h"
#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "services/ui/whatsthis/help_ids.h"
#include "waveform/data/trace_lifecycle.h"
#include "waveform/data/waveform_store.h"
#include "waveform/data/waveform_text_ids.h"
#include "waveform/document/trace_copy.h"
#include "waveform/views/cursors.h"
#include "waveform/views/graph_hits.h"
#include "waveform/views/scroll_bars.h"
#include "windows/clipboard/drop_target.h"
#include "windows/description/descr_band.h"
#include "windows/description/descr_limits.h"
#include "windows/description/descr_window.h"
#include "windows/graph/graph_mouse.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/switches/view_switches.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr TextId kDragCursor = 16928;
constexpr TextId kDragTrace = 16929;
constexpr TextId kSelectTrace = 16930;
constexpr TextId kDropTrace = 16931;

// Gives an empty name when the trace shows no record, so the help texts can still be built.
QString recordName(int16_t t) {
  const WvRecord* rec = WavTraceShownRecord(t);
  return rec ? WvText(rec->name) : QString();
}

}  // namespace

// The single instance is made on first use. Its default handlers do nothing, so the form calls
// them without checking whether the main window has set its own.
WaveformFormHooks& waveformFormHooks() {
  static WaveformFormHooks hooks;
  return hooks;
}

// The scroll bars are children of the graph box, so they lie over the picture and go with it. The
// mouse callbacks capture this form, which also owns mouse_, so they can't outlive it.
WaveformForm::WaveformForm(QWidget* parent)
    : DocumentForm(parent),
      graph_(new PictureBox(this)),
      yScroll_(new QScrollBar(Qt::Vertical, graph_)),
      xScroll_(new QScrollBar(Qt::Horizontal, graph_)),
      mouse_({.press = [this](Qt::MouseButton b, QPoint p) { press(b, p); },
              .move = [this](Qt::MouseButtons b, QPoint p) { move(b, p); },
              .release = [this](Qt::MouseButton b, QPoint p) { release(b, p); }}) {
  setObjectName(QStringLiteral("MfWv"));
  graph_->setObjectName(QStringLiteral("PbGraph"));
  // Without tracking, Qt sends moves only while a button is down, and the hover branch of move
  // would not run.
  graph_->setMouseTracking(true);
  graph_->setFocusPolicy(Qt::ClickFocus);
  graph_->installEventFilter(this);
  yScroll_->setObjectName(QStringLiteral("VsY"));
  xScroll_->setObjectName(QStringLiteral("HsX"));
  yScroll_->hide();
  xScroll_->hide();
  setGraph(graph_);
  // A step or a released thumb moves the view; a dragged thumb previews.
  auto connectBar = [this](QScrollBar* bar, void (*scrolled)(PictureBox&, QScrollBar&, int16_t, bool)) {
    connect(bar, &QScrollBar::valueChanged, this, [this, bar, scrolled] {
      // valueChanged also fires while the thumb is held. Those changes are left to sliderMoved, or
      // a preview would move the view as well.
      if (!bar->isSliderDown()) RunProcedure("MfWv_Scroll", [&] { scrolled(*graph_, *bar, window(), true); });
    });
    connect(bar, &QScrollBar::sliderMoved, this, [this, bar, scrolled] {
      RunProcedure("MfWv_Scroll", [&] { scrolled(*graph_, *bar, window(), false); });
    });
    // By the release the value has usually reached the thumb, so valueChanged need not fire again;
    // this handler does the final move.
    connect(bar, &QScrollBar::sliderReleased, this, [this, bar, scrolled] {
      RunProcedure("MfWv_Scroll", [&] { scrolled(*graph_, *bar, window(), true); });
    });
  };
  connectBar(xScroll_, WavScaleHScrolled);
  connectBar(yScroll_, WavScaleVScrolled);
}

void WaveformForm::formLoad() { MfWvSetHelpIds(window()); }

// The drop hit test answers with this window's own number when the point lies in its own drop
// area.
bool WaveformForm::inPlot(QPoint p) const { return WindowHitTestDrop(window(), p) == window(); }

bool WaveformForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched != graph_) return DocumentForm::eventFilter(watched, event);
  // Mouse events are taken here first; the switch below sees only what the router did not consume.
  if (mouse_.route(event)) return true;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* e = static_cast<QKeyEvent*>(event);
      // A key pressed on the form ends what the Delete that removed the
      // description's last line told its own release.
      DescrDeleteHandledSet(false);
      RunProcedure("PbGraph_KeyDown", [&] { WindowOnGraphKeyDown(window(), e->key(), e->modifiers()); });
      return true;
    }
    case QEvent::KeyRelease: {
      auto* e = static_cast<QKeyEvent*>(event);
      RunProcedure("PbGraph_KeyUp", [&] { graphKeyUp(e->key(), e->modifiers()); });
      // The main window's hook runs after the form's own key handling, for every key released on
      // the graph.
      waveformFormHooks().keyUp(e->key(), e->modifiers());
      return true;
    }
    default:
      return false;
  }
}

// Hit tests go from cursor to trace to empty plot, so a cursor lying over a trace wins. A press
// that hits nothing outside the plot leaves the state idle. While one drag is running, another
// left press is ignored.
void WaveformForm::press(Qt::MouseButton button, QPoint p) {
  const int16_t w = window();
  if (!WindowProjIsReady() || !WindowSlotValid(w)) return;
  if (button == Qt::RightButton) waveformFormHooks().popupMenu(w);
  if (button != Qt::LeftButton || WavWindowIsEmpty(w) || drag_ != DragState::kIdle) return;
  pressPoint_ = p;
  const bool plot = inPlot(p);
  if (const int16_t c = MfWvCursorHit(w, p, plot); c != 0) {
    // Cursor numbers start at 1 and the array at 0: a hit on cursor 2 marks cursors[1].
    WavWindow(w)->cursors[c - 1].dragging = kWvTrue;
    drag_ = DragState::kCursor;
    graph_->setCursor(Qt::SizeHorCursor);
    return;
  }
  if (const int16_t t = MfWvTraceHit(w, p, plot); t != 0) {
    // dragTrace asks for the window's active trace and is not told which one was hit, so the hit
    // trace must become active before the drag starts.
    WavSetActiveTrace(t);
    emit programEvents().commandStatesChanged();
    drag_ = DragState::kTrace;
    graph_->setCursor(Qt::SizeVerCursor);
    StatShowHelp(LangText1(kDragTrace, recordName(t)));
    return;
  }
  if (plot) {
    zoomStart_ = zoomEnd_ = p;
    drag_ = DragState::kZoom;
  }
}

void WaveformForm::move(Qt::MouseButtons buttons, QPoint p) {
  const int16_t w = window();
  if (!WindowProjIsReady() || !WindowSlotValid(w) || WindowKindIndex(w) < 1) return;
  if (buttons == Qt::NoButton) {
    hover(p);
    return;
  }
  switch (drag_) {
    case DragState::kZoom: {
      // The rectangle for the old end corner is passed first, before zoomEnd_ changes. Moving the
      // assignment up would lose the old position.
      MfWvDrawZoomRect(*graph_, MfWvZoomRect(w, zoomStart_, zoomEnd_));
      zoomEnd_ = p;
      const QRect r = MfWvZoomRect(w, zoomStart_, zoomEnd_);
      MfWvDrawZoomRect(*graph_, r);
      graph_->setCursor(MfWvZoomRectUsable(r) ? Qt::CrossCursor : Qt::ArrowCursor);
      graph_->update();
      break;
    }
    case DragState::kCursor:
      // The drag state doesn't say which cursor is held; the dragging flags set by press do.
      for (int16_t c = 1; c <= 2; ++c) {
        if (WavWindow(w)->cursors[c - 1].dragging != 0) WavDragCursor(*graph_, w, c, p.x());
      }
      break;
    case DragState::kTrace:
      dragTrace(p, false);
      break;
    case DragState::kIdle:
      break;
  }
}

void WaveformForm::release(Qt::MouseButton button, QPoint p) {
  const int16_t w = window();
  // Releasing another button during a left drag doesn't end the drag.
  if (!WindowProjIsReady() || !WindowSlotValid(w) || button != Qt::LeftButton) return;
  switch (drag_) {
    case DragState::kZoom: {
      // The rectangle is taken before zoomEnd_ is put back to the start, since the zoom below
      // still needs it.
      const QRect r = MfWvZoomRect(w, zoomStart_, zoomEnd_);
      MfWvDrawZoomRect(*graph_, r);
      zoomEnd_ = zoomStart_;
      graph_->unsetCursor();
      if (MfWvZoomRectUsable(r)) MfWvZoomToRect(w, r);
      break;
    }
    case DragState::kCursor:
      if (WvWindow* win = WavWindow(w)) win->cursors[0].dragging = win->cursors[1].dragging = kWvFalse;
      break;
    case DragState::kTrace:
      dragTrace(p, true);
      break;
    case DragState::kIdle:
      break;
  }
  drag_ = DragState::kIdle;
  // Dropping a trace can run a copy command, so the slot is checked again before hover uses the
  // window.
  if (WindowSlotValid(w)) hover(p);
}

// Tests in the same order as press, so the pointer shape tells what a left press here would pick:
// a cursor, the active trace to drag, or another trace to select.
void WaveformForm::hover(QPoint p) {
  const int16_t w = window();
  const bool plot = inPlot(p);
  if (const int16_t c = MfWvCursorHit(w, p, plot); c != 0) {
    graph_->setCursor(Qt::SizeHorCursor);
    StatShowHelp(LangText1(kDragCursor, QString::number(c)));
    return;
  }
  const int16_t t = MfWvTraceHit(w, p, plot);
  if (t == 0) {
    graph_->unsetCursor();
    StatShowHelp(QString());
  } else if (t == WavWindowActiveTrace(w)) {
    graph_->setCursor(Qt::SizeVerCursor);
    StatShowHelp(LangText1(kDragTrace, recordName(t)));
  } else {
    graph_->setCursor(Qt::CrossCursor);
    StatShowHelp(LangText1(kSelectTrace, recordName(t)));
  }
}

// Called with drop false for each move and true once at release. Inside its own window the trace
// follows the pointer vertically; elsewhere the drag stands for a copy.
void WaveformForm::dragTrace(QPoint p, bool drop) {
  const int16_t w = window();
  const int16_t t = WavWindowActiveTrace(w);
  if (t == 0) return;
  const int16_t target = WindowHitTestDrop(w, p);
  // Positive upwards, since y grows downwards: pressed at 200 and now at 150 gives 50.
  const int32_t offset = pressPoint_.y() - p.y();
  if (target == w) {
    WavDragTrace(*graph_, t, offset, drop);
    graph_->setCursor(Qt::SizeVerCursor);
    if (!drop) StatShowHelp(LangText1(kDragTrace, recordName(t)));
    return;
  }
  // Outside its own window the trace is sent back to offset 0, without a drop, so a copy doesn't
  // also shift the source trace.
  WavDragTrace(*graph_, t, 0, false);
  if (!drop) {
    graph_->setCursor(target == kDropNowhere ? Qt::ForbiddenCursor : Qt::DragCopyCursor);
    StatShowHelp(LangText1(target == kDropNowhere ? kDragTrace : kDropTrace, recordName(t)));
    return;
  }
  if (target == kDropNowhere) return;
  // A drop on the main window's background becomes target 0, which asks the copy command for a new
  // window.
  WavCmdCopyTrace(t, target == kDropOnBackground ? int16_t{0} : target);
}

void WaveformForm::graphKeyUp(int key, Qt::KeyboardModifiers modifiers) {
  if (!WindowProjIsReady()) return;
  const bool shift = (modifiers & Qt::ShiftModifier) != 0;
  // Both forms are accepted because a layout may report the shifted key as the sign itself or as
  // the comma or period with Shift.
  if (key == Qt::Key_Less || (shift && key == Qt::Key_Comma)) WindowCmdZoomOut();
  if (key == Qt::Key_Greater || (shift && key == Qt::Key_Period)) WindowCmdZoomIn();
  // The flag is cleared by a key press on the graph. If it is still set, this release belongs to a
  // Delete already used by the description, and no trace is removed.
  if (key == Qt::Key_Delete && modifiers == Qt::NoModifier && !DescrDeleteHandledGet())
    WavCmdDeleteActive(true);
}

void MfWvSetHelpIds(int16_t w) {
  WaveformForm* form = WavFormOf(w);
  if (form == nullptr) return;
  const bool readings = WavWindowShowsReadings(w);
  const int32_t context = readings ? waveform_text::kHelpReadings : waveform_text::kHelpWaveform;
  SetHelpContextId(form, context);
  SetWhatsThisHelpId(&form->graphBox(), context);
  // A window may have no description band; then only the form and graph get their ids.
  if (DescrBand* band = DescrBand::of(w)) {
    for (int i = 0; i < kDescrLines; ++i)
      SetWhatsThisHelpId(band->box(i),
                         readings ? waveform_text::kHelpReadingsDescr : waveform_text::kHelpWaveformDescr);
  }
}

// The cast gives null both for a window without a form and for a form of another class.
WaveformForm* WavFormOf(int16_t w) { return dynamic_cast<WaveformForm*>(WindowForm(w)); }

}  // namespace zk
