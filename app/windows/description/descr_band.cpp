/*
 * Joins the line boxes under a window's graph to editor_, which holds the text, caret, selection
 * and focus. A DescrBox does not edit by itself: it hands keys, input method text and mouse events
 * to its DescrBand, which turns them into codes and columns for the editor. apply then copies the
 * editor's state back into the boxes, so input that changes what is shown has to end there. The
 * functions at the end of the class link the editor to the window: its line count, height,
 * modified mark, clipboard and scrolling.
 */
#include "windows/description/descr_band.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

#include "codepage/cp1252.h"
#include "services/ui/status/ready_state.h"
#include "windows/description/descr_services.h"
#include "windows/description/descr_window.h"
#include "windows/description/description_text_ids.h"
#include "windows/forms/form_helpers.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

using namespace descr_key;

// Meta counts as Alt, so one test of kAlt keeps both out of typing.
int modifierBits(Qt::KeyboardModifiers modifiers) {
  int bits = 0;
  if (modifiers & Qt::ShiftModifier) bits |= kShift;
  if (modifiers & Qt::ControlModifier) bits |= kCtrl;
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) bits |= kAlt;
  return bits;
}

// The code of a key that has one of its own; 0 for the others.
int ownCode(int key) {
  switch (key) {
    case Qt::Key_End:
      return kEnd;
    case Qt::Key_Home:
      return kHome;
    case Qt::Key_Left:
      return kLeft;
    case Qt::Key_Up:
      return kUp;
    case Qt::Key_Right:
      return kRight;
    case Qt::Key_Down:
      return kDown;
    case Qt::Key_Insert:
      return kInsert;
    case Qt::Key_Delete:
      return kDelete;
    default:
      return 0;
  }
}

// The code of a character of the 8-bit code page; 0 for a character it
// lacks.
int codeOf(QChar c) {
  // The conversion answers '?' for a character the code page lacks, so '?' is believed only when
  // it went in: a question mark gives 63, a Chinese character 0.
  const unsigned char code = cp1252::fromUnicode(c.unicode());
  return code == '?' && c != u'?' ? 0 : code;
}

}  // namespace

// -- DescrBox ------------------------------------------------------------------------

DescrBox::DescrBox(DescrBand& band, int index, QWidget* form) : QLineEdit(form), band_(band), index_(index) {
  setObjectName(QStringLiteral("TbDescr%1").arg(index));
  setFrame(false);
  setTextMargins(0, 0, 0, 0);
  setContentsMargins(0, 0, 0, 0);
  // The line edit's own menu and drag and drop would change the text without the editor knowing,
  // so they are off.
  setContextMenuPolicy(Qt::NoContextMenu);
  setDragEnabled(false);
  setAcceptDrops(false);
  setMouseTracking(true);
  // A selection shows alike with and without the focus.
  QPalette p = palette();
  p.setColor(QPalette::Inactive, QPalette::Highlight, p.color(QPalette::Active, QPalette::Highlight));
  p.setColor(QPalette::Inactive, QPalette::HighlightedText,
             p.color(QPalette::Active, QPalette::HighlightedText));
  setPalette(p);
  // Stays disabled and hidden until apply finds the line visible in the editor.
  setEnabled(false);
  hide();
}

// Answers whether a key belongs to the box rather than to a menu shortcut. With Ctrl only the
// listed keys do, so Ctrl+S stays with the menus; with Alt or Meta none does. Shift is not looked
// at, and the keypad flag is dropped so that keypad keys count like the others.
bool DescrBox::claims(const QKeyEvent& key) {
  const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
  if (modifiers & (Qt::AltModifier | Qt::MetaModifier)) return false;
  const int k = key.key();
  if (modifiers & Qt::ControlModifier) {
    switch (k) {
      case Qt::Key_C:
      case Qt::Key_V:
      case Qt::Key_X:
      case Qt::Key_Y:
      case Qt::Key_Insert:
      case Qt::Key_Home:
      case Qt::Key_End:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        return true;
      default:
        return false;
    }
  }
  if (ownCode(k) != 0) return true;
  switch (k) {
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      break;
  }
  // Characters; Esc and the function keys stay with the menus.
  return !key.text().isEmpty() && key.text().front() >= u' ';
}

bool DescrBox::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::ShortcutOverride: {
      auto* key = static_cast<QKeyEvent*>(event);
      // Set both ways: an accepted override arrives next as a key press, an ignored one is left to
      // the shortcuts.
      key->setAccepted(claims(*key));
      return true;
    }
    case QEvent::KeyPress:
      // Tab too: it types blanks rather than moving the focus.
      keyPressEvent(static_cast<QKeyEvent*>(event));
      return true;
    case QEvent::KeyRelease:
      // Releases belong to the form and the main window (Esc stops, Ctrl+C
      // copies); the editor acted on the press.
      event->ignore();
      return false;
    default:
      return QLineEdit::event(event);
  }
}

void DescrBox::keyPressEvent(QKeyEvent* event) { band_.onKey(*this, *event); }

// Just committed text counts. A composition still under way is not drawn in the box, as the event
// is not passed to QLineEdit.
void DescrBox::inputMethodEvent(QInputMethodEvent* event) {
  if (!event->commitString().isEmpty()) band_.onText(*this, event->commitString());
  event->accept();
}

// The base class is left out here and in the other mouse handlers, so QLineEdit does not move the
// caret or select; the band sets both from the editor.
void DescrBox::mousePressEvent(QMouseEvent* event) {
  band_.onMousePress(*this, event->position().toPoint());
  event->accept();
}

void DescrBox::mouseMoveEvent(QMouseEvent* event) {
  band_.onMouseMove(*this, event->position().toPoint());
  event->accept();
}

void DescrBox::mouseReleaseEvent(QMouseEvent* event) {
  band_.onMouseRelease();
  event->accept();
}

void DescrBox::mouseDoubleClickEvent(QMouseEvent* event) {
  band_.onDoubleClick(*this, event->position().toPoint());
  event->accept();
}

void DescrBox::focusInEvent(QFocusEvent* event) {
  // The base class goes first because it may select the whole text when Tab brings the focus; the
  // band then puts the editor's selection back. Losing the focus can drop a selection, hence the
  // same order there.
  QLineEdit::focusInEvent(event);
  band_.onFocusIn(*this);
}

void DescrBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  band_.restoreSelection(*this);
}

// -- DescrBand --------------------------------------------------------------------------

DescrBand* DescrBand::find(int16_t n) {
  DocumentForm* form = WindowForm(n);
  if (form == nullptr) return nullptr;
  // The band is a child object of the form, so it is found among the children and no table of
  // bands has to be kept in step.
  for (QObject* child : form->children()) {
    if (auto* band = dynamic_cast<DescrBand*>(child)) return band;
  }
  return nullptr;
}

// Makes the band at the first call for a window. The form owns it as its parent and deletes it, so
// callers must not. The answer is null when the window has no form.
DescrBand* DescrBand::of(int16_t n) {
  if (DescrBand* band = find(n)) return band;
  DocumentForm* form = WindowForm(n);
  return form != nullptr ? new DescrBand(form) : nullptr;
}

DescrBand::DescrBand(QWidget* form) : QObject(form), form_(form), rule_(new QWidget(form)) {
  rule_->setObjectName(QStringLiteral("LnDescr"));
  rule_->setAutoFillBackground(true);
  rule_->hide();
  // The boxes are children of the form, since the band itself is no widget. All kDescrLines of
  // them are made now; adding or removing a line later just shows or hides one.
  for (int i = 0; i < kDescrLines; ++i) boxes_[static_cast<size_t>(i)] = new DescrBox(*this, i, form);
  // Until the band is there, the window's entry holds the lines.
  const int16_t n = window();
  editor_.setCount(WindowDescrLineCount(n));
  editor_.setLineWidth(DescrLineWidth(n));
  for (int i = 0; i < kDescrLines; ++i) {
    entryLines_.append(WindowDescrLine(n, static_cast<int16_t>(i + 1)));
    editor_.loadText(i, entryLines_.back());
  }
}

int16_t DescrBand::window() const { return FmSlotOf(form_); }

void DescrBand::updateLineWidth() { editor_.setLineWidth(DescrLineWidth(window())); }

// Only stores the values; the boxes move at the next apply. height is that of one line: with top
// 300 and height 16, box 2 goes to 300 + 2 * 16 = 332.
void DescrBand::place(int top, int width, int height) {
  top_ = top;
  width_ = width;
  height_ = height;
}

void DescrBand::apply() {
  // Changing focus or visibility below can raise focus events that lead back into the band. The
  // flag stops a nested apply and also tells onFocusIn that the move is not the user's.
  if (applying_) return;
  applying_ = true;
  for (int i = 0; i < kDescrLines; ++i) {
    DescrBox* box = boxes_[static_cast<size_t>(i)];
    const DescrBoxState& state = editor_.box(i);
    if (box->text() != state.text) box->setText(state.text);
    // Has to follow setText, which drops the selection and puts the cursor at the end.
    restoreSelection(*box);
    if (state.visible) box->setGeometry(1, top_ + i * height_, width_, height_);
    box->setEnabled(state.enabled);
    box->setVisible(state.visible);
  }
  // The focus moves when the editor moved it, not whenever it is elsewhere:
  // the user may have gone to another control meanwhile.
  const int focus = editor_.focus();
  if (focus != appliedFocus_ && focus >= 0 && editor_.box(focus).visible)
    box(focus)->setFocus(Qt::OtherFocusReason);
  appliedFocus_ = focus;
  applying_ = false;
}

void DescrBand::restoreSelection(DescrBox& box) {
  const DescrBoxState& state = editor_.box(box.index());
  if (state.hasSelection()) {
    // The length may be negative, which keeps the direction: anchor 5 and caret 2 give
    // setSelection(5, -3), with the cursor at 2.
    box.setSelection(state.anchor, state.caret - state.anchor);
  } else {
    box.setCursorPosition(state.caret);
  }
}

// Translates one key press for the editor. Keys with a code of their own go to keyDown, the rest
// to keyPress, and the first branch that fits wins; so Enter, Tab and Backspace are caught before
// their text could be typed as characters.
void DescrBand::onKey(DescrBox& box, QKeyEvent& event) {
  updateLineWidth();
  const int i = box.index();
  const int bits = modifierBits(event.modifiers() & ~Qt::KeypadModifier);
  const int key = event.key();
  // Shift is allowed here, so Shift+Backspace still works as Backspace.
  const bool plain = (bits & (kCtrl | kAlt)) == 0;
  if (const int own = ownCode(key); own != 0) {
    editor_.keyDown(i, own, bits);
  } else if (key == Qt::Key_Backspace && plain) {
    editor_.keyPress(i, kBackspace);
  } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && (bits & kAlt) == 0) {
    editor_.keyPress(i, (bits & kCtrl) != 0 ? kCtrlEnter : kEnter);
  } else if (key == Qt::Key_Escape && plain) {
    editor_.keyPress(i, kEscape);
  } else if ((key == Qt::Key_Tab || key == Qt::Key_Backtab) && plain) {
    editor_.keyPress(i, kTab);
  } else if ((bits & (kCtrl | kAlt)) == kCtrl && key >= Qt::Key_A && key <= Qt::Key_Z) {
    // Ctrl with a letter becomes a control code from 1 to 26: Ctrl+C gives 3, Ctrl+V gives 22.
    editor_.keyPress(i, key - Qt::Key_A + 1);
  } else if ((bits & (kCtrl | kAlt)) == 0) {
    // If a character moves the editor's focus to another line, the next one follows it there; the
    // box that got the key serves only while the editor has no focus.
    for (const QChar c : event.text()) {
      if (const int code = codeOf(c); code >= kBlank)
        editor_.keyPress(editor_.focus() >= 0 ? editor_.focus() : i, code);
    }
  }
  // Accepted even when no branch used the key, so it does not travel on to the form.
  event.accept();
  apply();
}

// Takes the same way as typed characters: codes below kBlank are dropped, among them the 0 of a
// character outside the code page.
void DescrBand::onText(DescrBox& box, const QString& text) {
  updateLineWidth();
  for (const QChar c : text) {
    if (const int code = codeOf(c); code >= kBlank)
      editor_.keyPress(editor_.focus() >= 0 ? editor_.focus() : box.index(), code);
  }
  apply();
}

void DescrBand::onMousePress(DescrBox& box, const QPoint& at) {
  updateLineWidth();
  editor_.mouseDown(box.index(), box.cursorPositionAt(at));
  apply();
}

void DescrBand::onMouseMove(DescrBox& box, const QPoint& at) {
  // Without a selection being drawn the editor is told that no line is under the pointer, and
  // there is nothing to apply.
  if (!editor_.state().selecting) {
    editor_.mouseMove(-1, 0);
    return;
  }
  // The pointer in the form's pixels: the first line box that holds it.
  const QPoint p = at + box.pos();
  // While the button is held, Qt sends the moves to the box that was pressed, so the box under the
  // pointer is searched for. Neighbours share an edge and the upper one wins: with tops 300 and
  // 316 and height 16, y = 316 belongs to the first.
  int pointer = -1;
  for (int i = 0; i < editor_.count() && pointer < 0; ++i) {
    const QRect r = boxes_[static_cast<size_t>(i)]->geometry();
    if (r.top() <= p.y() && p.y() <= r.top() + r.height() && r.left() <= p.x() &&
        p.x() <= r.left() + r.width())
      pointer = i;
  }
  // Outside the lines the selection stays as the last move left it.
  if (pointer < 0) return;
  int column = 0;
  if (pointer == box.index()) {
    column = box.cursorPositionAt(at);
  } else {
    const DescrBox* over = boxes_[static_cast<size_t>(pointer)];
    // At least 1, so that a line width of 0 does not lead to a division by zero.
    const int w = std::max(editor_.lineWidth(), 1);
    // Reckons with columns of equal width: a box of 400 pixels and 80 columns has 5 pixels a
    // column, so x = 52 gives 10.4 and column 10.
    column = static_cast<int>(std::nearbyint(p.x() / (over->width() / static_cast<double>(w))));
  }
  editor_.mouseMove(pointer, column);
  apply();
}

void DescrBand::onMouseRelease() {
  editor_.mouseUp();
  apply();
}

void DescrBand::onDoubleClick(DescrBox& box, const QPoint& at) {
  editor_.selectWord(box.index(), box.cursorPositionAt(at));
  apply();
}

void DescrBand::onFocusIn(DescrBox& box) {
  // Tells the editor of a focus the user moved, but not of one that apply moved, as that came from
  // the editor. appliedFocus_ is set along with it, or the next apply would take it for a new move
  // and set the focus again.
  if (!applying_ && editor_.focus() != box.index() && editor_.box(box.index()).visible) {
    editor_.setFocus(box.index());
    appliedFocus_ = box.index();
  }
  restoreSelection(box);
}

// -- The window behind the editor ---------------------------------------------------

bool DescrBand::ready() { return StatIsReady() && !WindowIsMinimized(window()); }

void DescrBand::lineCountChanged(int count) { DescrSetLineCount(static_cast<int16_t>(count), window()); }

void DescrBand::fitWindowHeight() {
  // Boxes added or removed take their place before the window's size
  // follows.
  apply();
  DescrFitWindowHeight(window());
}

void DescrBand::modified() { WindowModifiedSet(true, window()); }

void DescrBand::descriptionRemoved() { DescrDeleteHandledSet(true); }

void DescrBand::beep() {
  // The services may be unset: then there is no sound, the clipboard reads as empty and copying
  // does nothing.
  if (descrServiceHooks().beep) descrServiceHooks().beep();
}

QString DescrBand::clipboardText() {
  return descrServiceHooks().clipboardText ? descrServiceHooks().clipboardText() : QString();
}

void DescrBand::setClipboardText(const QString& text) {
  if (descrServiceHooks().setClipboardText) descrServiceHooks().setClipboardText(text);
}

// Ctrl+C without a selection copies the graphics when the key is released
// (the main window's key-up, which also copies a selection): once, not on
// the press as well.
void DescrBand::copyGraphics() {}

void DescrBand::scrollIntoView(int i) {
  // scrolling_ keeps a call that arrives during the scrolling from starting a second loop.
  if (scrolling_ || editor_.count() < 1 || i < 0) return;
  QMdiArea* area = WindowArea();
  if (area == nullptr) return;
  scrolling_ = true;
  // Brings the boxes to their present places first, since the target may be a line that was just
  // added.
  apply();
  QWidget* target = box(i);
  QWidget* viewport = area->viewport();
  QScrollBar* bar = area->verticalScrollBar();
  // One line at a time, while the edge watched still moves and the step
  // does not undo the one before.
  int previous = 0;
  // The count is a last limit; normally the loop ends when both edges are inside, the bar stops or
  // the direction would turn.
  for (int guard = 0; guard < 10000; ++guard) {
    const QRect r(target->mapTo(viewport, QPoint(0, 0)), target->size());
    int step = 0;
    if (r.bottom() > viewport->rect().bottom()) {
      // The bottom edge is tested first. For a box taller than the viewport the two edges would
      // ask for down and up in turn, so a step against the one before becomes 0 and ends the loop.
      step = previous == -1 ? 0 : 1;
    } else if (r.top() < viewport->rect().top()) {
      step = previous == 1 ? 0 : -1;
    }
    if (step == 0) break;
    const int before = bar->value();
    bar->triggerAction(step > 0 ? QAbstractSlider::SliderSingleStepAdd
                                : QAbstractSlider::SliderSingleStepSub);
    // The bar is at its end, and further steps would change nothing.
    if (bar->value() == before) break;
    previous = step;
  }
  scrolling_ = false;
}

void DescrBand::showHelp() { StatShowHelpById(description_text::kBoxHelp); }

}  // namespace zk
