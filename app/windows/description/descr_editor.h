// The description lines of one window as the user edits them: ten one-line
// boxes edited as one text of at most ten lines of a fixed width, with a
// selection that may run across boxes. This is the whole behaviour, boxes
// included (what an edit box does with a key by itself: insert, delete,
// move the caret, extend its own selection), so that tests drive it key by
// key without widgets; the line edits on the form only show it and hand it
// their keys and mouse events (descr_band).
//
// Keys come in two steps, as a keyboard delivers them: keyDown for the
// navigation and editing keys that have a code of their own (End, Home,
// the arrows, Insert, Delete), keyPress for characters and control
// characters (Backspace 8, Tab 9, Enter 13, Esc 27, Ctrl+letter 1..26).
#pragma once

#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <utility>

#include "windows/description/descr_limits.h"

namespace zk {

namespace descr_key {

// Keys with a code of their own (keyDown).
inline constexpr int kEnd = 35;
inline constexpr int kHome = 36;
inline constexpr int kLeft = 37;
inline constexpr int kUp = 38;
inline constexpr int kRight = 39;
inline constexpr int kDown = 40;
inline constexpr int kInsert = 45;
inline constexpr int kDelete = 46;

// Modifier bits of keyDown.
inline constexpr int kShift = 1;
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;

// Characters (keyPress).
inline constexpr int kCopy = 3;  // Ctrl+C
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kCtrlEnter = 10;
inline constexpr int kEnter = 13;
inline constexpr int kPaste = 22;       // Ctrl+V
inline constexpr int kCut = 24;         // Ctrl+X
inline constexpr int kDeleteLine = 25;  // Ctrl+Y
inline constexpr int kEscape = 27;
inline constexpr int kBlank = 32;

// The codes the dispatch gives a key of keyDown: the key's own code plus
// one of these by its modifiers (keys without one go to the box as they
// are).
inline constexpr int kPlain = 8000;
inline constexpr int kShifted = 1000;
inline constexpr int kCtrled = 2000;
inline constexpr int kShiftCtrled = 3000;

}  // namespace descr_key

// One box: its text and selection. The selection runs from the anchor (the
// end that stays) to the caret; setting a text puts the caret at 0.
struct DescrBoxState {
  QString text;
  int anchor = 0;
  int caret = 0;
  bool visible = false;
  bool enabled = false;

  int length() const { return static_cast<int>(text.size()); }
  int selStart() const { return std::min(anchor, caret); }
  int selEnd() const { return std::max(anchor, caret); }
  int selLength() const { return selEnd() - selStart(); }
  bool hasSelection() const { return anchor != caret; }
  QString selectedText() const { return text.mid(selStart(), selLength()); }
};

// The editing state.
struct DescrEditState {
  // A mouse button went down in a box and is not yet released.
  bool selecting = false;
  // Caret position in the box where the selection across boxes began.
  int anchor = 0;
  // 0: no selection across boxes is being built; 1 it grows forward (to
  // the right and downward), -1 backward.
  int direction = 0;
  // The editor sets texts itself: the change handler does nothing.
  bool busy = false;
  // Caret position right after the last character insertChar inserted.
  int lastCaret = 0;
};

// What the editor asks of the window it edits. The defaults do nothing:
// a window that is always ready, without clipboard or sound.
class DescrEditorHost {
 public:
  virtual ~DescrEditorHost() = default;
  // The program is ready and the window not minimized: keys are taken.
  virtual bool ready() { return true; }
  // The line count changed (0 switches the description off).
  virtual void lineCountChanged(int /*count*/) {}
  // The window's height follows the number of lines.
  virtual void fitWindowHeight() {}
  // An editing key: the window is modified.
  virtual void modified() {}
  // Backspace or Delete removed the only, empty line.
  virtual void descriptionRemoved() {}
  virtual void beep() {}
  virtual QString clipboardText() { return QString(); }
  virtual void setClipboardText(const QString& /*text*/) {}
  // Ctrl+C without a selection copies the window's graphics.
  virtual void copyGraphics() {}
  // The box comes into sight in the main window's document area.
  virtual void scrollIntoView(int /*box*/) {}
  // The pointer moves over a box without a drag.
  virtual void showHelp() {}
};

class DescrEditor {
 public:
  explicit DescrEditor(DescrEditorHost& host);

  // -- Set-up -----------------------------------------------------------------
  int lineWidth() const { return width_; }
  void setLineWidth(int characters);
  // Characters a box takes by typing; 0 for no limit.
  void setMaxLength(int characters) { maxLength_ = characters; }
  int count() const { return count_; }
  // Takes the count as stored; nothing is told.
  void setCount(int count);
  const DescrBoxState& box(int i) const { return boxes_[clampBox(i)]; }
  void setVisible(int i, bool visible);
  void setEnabled(int i, bool enabled);
  // The box with the keyboard focus (the form's active control); -1 none.
  int focus() const { return focus_; }
  void setFocus(int i);
  const DescrEditState& state() const { return state_; }

  // -- Events -----------------------------------------------------------------
  // A key with a code of its own and the modifier bits. The key goes
  // through the dispatch as its composite code; what it leaves, the box
  // does.
  void keyDown(int box, int key, int modifiers);
  // A character or control character.
  void keyPress(int box, int code);
  // A button went down at a character position of a box.
  void mouseDown(int box, int position);
  // Selects the word at the position (a double click).
  void selectWord(int box, int position);
  // The pointer while the button is held: the box under it (-1 none) and
  // its column there.
  void mouseMove(int pointerBox, int column);
  void mouseUp();

  // -- Editing ------------------------------------------------------------------
  // Sets a box's text, caret at 0, as the program does; the change handler
  // runs when the text changed.
  void setText(int box, const QString& text);
  // The change handler: a line longer than the width passes its end on to
  // the next line, or a new one.
  void onChange(int box);
  bool isFull(int box) const;
  bool insertChar(QChar character);
  bool splitLine(int box);
  // Backspace (kBackspace) or Delete (kDelete) at the end of a line joins
  // the next one to it; true when it joined. The key becomes 0 when it is
  // done with (else the box handles it).
  bool joinNext(int box, int& key);
  void deleteLine(int box);
  bool removeIfEmpty(int box);
  void paste();
  void setCaret(int box, int position);
  // Sets a box's selection from the anchor to the caret.
  void setSelection(int box, int anchor, int caret);

  // -- Selection ----------------------------------------------------------------
  bool hasSelection() const;
  void clearSelection();
  void copySelection();
  // First and last box of the selection; the caret's box widens it.
  std::pair<int, int> selectedRange() const;
  // Deletes the selection; with `copy` its text goes to the clipboard.
  void deleteSelection(bool copy);
  void trimSelection(int anchorBox, int pointerBox);

  // -- Band -----------------------------------------------------------------------
  // The band is shown: boxes 0 to count - 1 are visible and enabled, box 0
  // has the focus and its caret at 0.
  void show();
  // The band is hidden: no selection, every box hidden and disabled.
  void hide();
  // Texts as stored, without the change handler (the lines fit).
  void loadText(int box, const QString& text);

 private:
  static int clampBox(int i) { return i < 0 ? 0 : i >= kDescrLines ? kDescrLines - 1 : i; }
  int last() const { return count_ - 1; }
  int caretOf(int i) const { return boxes_[i].selStart(); }
  void select(int i, int start, int length);
  void selectWhole(int i) { select(i, 0, boxes_[i].length()); }
  void collapse(int i);
  void addLines(int delta);
  void moveFocus(int i, int caret);

  bool dispatch(int box, int code);
  bool dispatchShifted(int box, int code);
  void boxKeyDown(int box, int key, int modifiers);
  void boxKeyPress(int box, int code);
  void boxReplaceSelection(int box, const QString& with);
  void drainQueue();

  DescrEditorHost& host_;
  DescrBoxState boxes_[kDescrLines];
  int width_ = 0;
  int maxLength_ = 0;
  int count_ = 0;
  int focus_ = -1;
  int mouseBox_ = -1;
  DescrEditState state_;
  // Keystrokes queued by Tab and by Enter over a selection, handled when
  // the present key is done.
  std::deque<int> queue_;
  int depth_ = 0;
  bool draining_ = false;
};

}  // namespace zk
