// The page-layout editor's logic, apart from its window: selecting, moving
// and resizing page items with the mouse or the keyboard (a rubber band
// follows the edit, the item is drawn at its new place when the edit ends),
// inserting and deleting windows, the border and title switches and the
// position texts. Events come in as plain calls; what the window shows goes
// out through PreviewView.
#pragma once

#include <QPoint>
#include <QString>
#include <Qt>
#include <array>
#include <cstdint>
#include <vector>

#include "print/preview/preview_page.h"

namespace zk {

// Which edge or corner an edit drags, clockwise from the top, or the move.
enum class EditState : int16_t {
  kNone = 0,
  kTop = 1,
  kTopRight = 2,
  kRight = 3,
  kBottomRight = 4,
  kBottom = 5,
  kBottomLeft = 6,
  kLeft = 7,
  kTopLeft = 8,
  kMove = 9
};

// The window the editor runs in.
class PreviewView {
 public:
  virtual ~PreviewView() = default;
  virtual void setChecks(bool border, bool title) = 0;
  // Left, top, right and bottom edge texts; empty without items.
  virtual void setPositions(const std::array<QString, 4>& texts) = 0;
  // Delete and Default.
  virtual void setEditButtons(bool enabled) = 0;
  virtual void setPointer(Qt::CursorShape shape) = 0;
  // The plain arrow keys move the focus: Left and Up to Help, Right and
  // Down to Print.
  virtual void focusHelp() = 0;
  virtual void focusPrint() = 0;
  // Where the mouse is, in the picture's pixels.
  virtual QPoint pointerPosition() = 0;
  // The windows to insert, from `windows` (all document windows, oldest
  // first), `preselected` chosen at the start; empty on Cancel.
  virtual std::vector<int16_t> chooseWindows(const std::vector<int16_t>& windows, int16_t preselected) = 0;
};

class PreviewEditor {
 public:
  PreviewEditor(PreviewPage& page, PreviewView& view) : page_(page), view_(view) {}

  EditState state() const { return state_; }

  // The page the preview opens with, drawn, the top item selected.
  void open();
  void selectItem(int16_t item);
  // Ctrl with an arrow: the previous (-1) or next (+1) item, wrapping.
  void selectNext(int direction);

  // The item under the point: the selected one first, else from the top of
  // the stack down; -1 for none.
  int16_t hitItem(int32_t x, int32_t y) const;
  EditState hitHandle(int16_t item, int32_t x, int32_t y) const;
  static Qt::CursorShape handleCursor(EditState state);

  void mousePress(int32_t x, int32_t y, Qt::MouseButton button);
  void mouseMove(int32_t x, int32_t y, Qt::MouseButtons buttons);
  void mouseRelease();
  // True when the key was the editor's.
  bool keyPress(int key, Qt::KeyboardModifiers modifiers);
  void keyRelease(int key);

  // One step of the edit; true when the printable area limited it.
  bool applyDrag(int32_t dx, int32_t dy);
  void endDrag();

  void insertWindows();
  void deleteItem();
  void setBorder(bool on);
  void setTitle(bool on);
  void autoArrange();
  // After the page setup or a resize: every item fitted and drawn again.
  void refitAll();

  void syncChecks();
  void showPosition();
  void updateControls();

 private:
  bool clampDrag(int32_t& dx, int32_t& dy) const;
  void resizeByHandle(int32_t dx, int32_t dy);
  void drawRubberBand();
  void keyEdit(EditState state, int32_t dx, int32_t dy);
  bool keepsAspect(int16_t item) const;

  PreviewPage& page_;
  PreviewView& view_;
  EditState state_ = EditState::kNone;
  QPoint last_;
  bool firstStep_ = true;
  bool freshKeyEdit_ = true;
};

}  // namespace zk
