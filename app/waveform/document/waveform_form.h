// MfWv, the form of a waveform window: its graph picture box PbGraph, with
// the vertical and horizontal scroll bars over its right and bottom edges.
// The form keeps no document data; every handler starts from its window
// number. On the graph: a press picks a cursor, a trace or empty plot area
// and drags it (a cursor along X, a trace up and down or onto another
// window, a zoom rectangle); the right button opens the context menu; a
// left double click the scale dialog; keys zoom, delete and step.
#pragma once

#include <QPoint>
#include <QScrollBar>
#include <functional>

#include "windows/drawing/picture_box.h"
#include "windows/graph/graph_mouse.h"
#include "windows/lifecycle/document_form.h"

namespace zk {

// What the form asks of the main window above it.
struct WaveformFormHooks {
  std::function<void(int16_t w)> popupMenu = [](int16_t) {};
  std::function<void(int key, Qt::KeyboardModifiers modifiers)> keyUp = [](int, Qt::KeyboardModifiers) {};
};
WaveformFormHooks& waveformFormHooks();

enum class DragState : int16_t { kIdle = 0, kZoom = 1, kCursor = 2, kTrace = 3 };

class WaveformForm : public DocumentForm {
 public:
  explicit WaveformForm(QWidget* parent = nullptr);

  PictureBox& graphBox() { return *graph_; }
  QScrollBar& yScroll() { return *yScroll_; }
  QScrollBar& xScroll() { return *xScroll_; }
  DragState dragState() const { return drag_; }

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void press(Qt::MouseButton button, QPoint p);
  void move(Qt::MouseButtons buttons, QPoint p);
  void release(Qt::MouseButton button, QPoint p);
  void hover(QPoint p);
  void dragTrace(QPoint p, bool drop);
  void graphKeyUp(int key, Qt::KeyboardModifiers modifiers);
  bool inPlot(QPoint p) const;

  PictureBox* graph_;
  QScrollBar* yScroll_;
  QScrollBar* xScroll_;
  DragState drag_ = DragState::kIdle;
  QPoint pressPoint_;
  QPoint zoomStart_;
  QPoint zoomEnd_;
  GraphMouse mouse_;
};

// The help context of the form and its graph, and the What's This ids of
// its description boxes, by what the window shows (waveforms or logged
// readings); whoever turns a window into a readings window calls it again.
void MfWvSetHelpIds(int16_t w);

// The form of window w when it has one.
WaveformForm* WavFormOf(int16_t w);

}  // namespace zk
