// MfSp, the form of a spectrum window: the graph picture box PbGraph the
// spectrum is drawn into; the description band below it belongs to the
// window layer. The form keeps no document data; its window number names
// the records. On the graph a left press near a drawn cursor drags it along
// the bars, the right button opens the context menu, a left double click
// the scale dialog, and the arrow keys move the cursors.
#pragma once

#include <QPoint>
#include <functional>

#include "windows/drawing/picture_box.h"
#include "windows/graph/graph_mouse.h"
#include "windows/lifecycle/document_form.h"

namespace zk::spectrum {

// What the form asks of the main window above it.
struct SpectrumFormHooks {
  std::function<void(int16_t w)> popupMenu = [](int16_t) {};
  std::function<void(int key, Qt::KeyboardModifiers modifiers)> keyUp = [](int, Qt::KeyboardModifiers) {};
};
SpectrumFormHooks& spectrumFormHooks();

enum class SpDragState : int16_t { kIdle = 0, kCursor = 2 };

class MfSp : public DocumentForm {
 public:
  explicit MfSp(QWidget* parent = nullptr);

  PictureBox* PbGraph;
  SpDragState dragState() const { return dragState_; }

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  void press(Qt::MouseButton button, QPoint p);
  void move(Qt::MouseButtons buttons, QPoint p);
  void release(Qt::MouseButton button);
  void hover(QPoint p);

  SpDragState dragState_ = SpDragState::kIdle;
  QPoint pressPoint_;
  GraphMouse mouse_;
};

// The form of window w when it has one.
MfSp* SpFormOf(int16_t w);

// The drawn cursor (1 or 2) within 4 pixels of the point's column, the
// nearer one and cursor 1 on a tie; 0 when none, when the window hides its
// cursors or the point lies outside its plot.
int16_t MfSpCursorHit(int16_t w, QPoint point);
// Cursor c follows the pointer to column x by whole bars within the shown
// ones.
void MfSpMoveCursor(int16_t w, int16_t c, int32_t x);

}  // namespace zk::spectrum
