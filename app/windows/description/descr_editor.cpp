/*
 * Edits a description of up to kDescrLines lines of limited width, holding each line's text, caret
 * and selection in boxes_ and reporting effects to the host. Keys enter through keyDown or
 * keyPress and go to dispatch, which handles what spans several lines; what it does not consume
 * falls to boxKeyDown or boxKeyPress for a single box. Text changed by setText or
 * boxReplaceSelection passes onChange, which pushes overflow into the next line unless state_.busy
 * is set. A selection is one range per box, tied together by state_.direction (1 down, -1 up, 0
 * not yet set) and state_.anchor, which shifted keys and mouse drags share.
 */
#include "windows/description/descr_editor.h"

#include <algorithm>

#include "codepage/cp1252.h"

namespace zk {
namespace {

using namespace descr_key;

const QString kLineEnd = QStringLiteral("\r\n");
// A typed Tab is four blanks.
constexpr int kTabBlanks = 4;

// Only the space counts as a blank, so word moves and double clicks treat punctuation as part of a
// word.
bool isBlank(QChar c) { return c == u' '; }

// The composite code of a key of keyDown with its modifiers; 0 when the key
// goes to the box as it is.
int compositeCode(int key, int modifiers) {
  // A result of 0 makes keyDown skip dispatch. Ctrl+Left thus goes straight to boxKeyDown, which
  // moves by a word inside the box and never crosses to another line.
  if ((modifiers & kAlt) != 0) return 0;
  const bool shift = (modifiers & kShift) != 0;
  const bool ctrl = (modifiers & kCtrl) != 0;
  switch (key) {
    case kEnd:
    case kHome:
      return key + (shift && ctrl ? kShiftCtrled : shift ? kShifted : ctrl ? kCtrled : kPlain);
    case kLeft:
    case kUp:
    case kRight:
    case kDown:
      return ctrl ? 0 : key + (shift ? kShifted : kPlain);
    case kInsert:
      return shift == ctrl ? 0 : key + (shift ? kShifted : kCtrled);
    case kDelete:
      return ctrl ? 0 : key + (shift ? kShifted : kPlain);
    default:
      return 0;
  }
}

// The character of a code of the 8-bit code page; a null character for
// the control characters, which no box takes.
QChar charOfCode(int code) {
  // The range check comes before the cast, which would otherwise fold a code such as 321 into 65.
  if (code < kBlank || code > 255 || code == 127) return QChar();
  const char16_t unit = cp1252::toUnicode(static_cast<unsigned char>(code));
  // The five codes the code page leaves undefined read as controls.
  if (unit >= 0x80 && unit <= 0x9F) return QChar();
  return QChar(unit);
}

// Clipboard text as lines of characters a box takes: lines end at CR LF or
// at a lone LF (text from other programs of this system); a Tab becomes
// four blanks, a character the code page lacks "?", other control
// characters go. A NUL inside a line would split it when it is stored.
QStringList pasteLines(const QString& text) {
  // Starting with one empty line means the result is never empty, and a text ending in a line end
  // gives an empty last line: "a", CR, LF becomes "a" and "".
  QStringList lines{QString()};
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // Only the CR of a CR LF pair is skipped here; the LF that follows ends the line.
    if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;
    if (c == u'\n') {
      lines.append(QString());
    } else if (c == u'\t') {
      lines.back().append(QString(kTabBlanks, u' '));
    } else {
      const QChar mapped = charOfCode(cp1252::fromUnicode(c.unicode()));
      if (!mapped.isNull()) lines.back().append(mapped);
    }
  }
  return lines;
}

// Skips blanks first, then the word: in "ab cd" position 5 gives 3, and position 3 gives 0.
int wordLeft(const QString& text, int position) {
  while (position > 0 && isBlank(text[position - 1])) --position;
  while (position > 0 && !isBlank(text[position - 1])) --position;
  return position;
}

// Skips the rest of the word, then the blanks behind it: in "ab cd" position 0 gives 3, the start
// of the next word.
int wordRight(const QString& text, int position) {
  const int length = static_cast<int>(text.size());
  while (position < length && !isBlank(text[position])) ++position;
  while (position < length && isBlank(text[position])) ++position;
  return position;
}

}  // namespace

DescrEditor::DescrEditor(DescrEditorHost& host) : host_(host) {}

// Only stores the limit. Lines already longer are not wrapped until their text next changes.
void DescrEditor::setLineWidth(int characters) { width_ = std::max(characters, 0); }

// Sets the count without telling the host or touching the boxes; addLines is the way that
// notifies.
void DescrEditor::setCount(int count) { count_ = std::clamp(count, 0, kDescrLines); }

void DescrEditor::setVisible(int i, bool visible) { boxes_[clampBox(i)].visible = visible; }

void DescrEditor::setEnabled(int i, bool enabled) { boxes_[clampBox(i)].enabled = enabled; }

// An index out of range means that no box has the focus, kept as -1.
void DescrEditor::setFocus(int i) { focus_ = i < 0 || i >= kDescrLines ? -1 : i; }

// -- Box primitives -----------------------------------------------------------------

void DescrEditor::select(int i, int start, int length) {
  // Leaves the anchor at the left and the caret at the right end; a length of 0 or less gives a
  // bare caret. Both ends are clamped to the text, so a caller may pass a column of a longer line.
  DescrBoxState& b = boxes_[i];
  b.anchor = std::clamp(start, 0, b.length());
  b.caret = std::clamp(b.anchor + std::max(length, 0), 0, b.length());
}

void DescrEditor::collapse(int i) {
  DescrBoxState& b = boxes_[i];
  // The caret lands on the left end of the selection, whichever way it was made.
  b.anchor = b.caret = b.selStart();
}

void DescrEditor::setCaret(int box, int position) { select(clampBox(box), std::max(position, 0), 0); }

void DescrEditor::setSelection(int box, int anchor, int caret) {
  DescrBoxState& b = boxes_[clampBox(box)];
  b.anchor = std::clamp(anchor, 0, b.length());
  b.caret = std::clamp(caret, 0, b.length());
}

void DescrEditor::moveFocus(int i, int caret) {
  setCaret(i, caret);
  focus_ = i;
}

void DescrEditor::setText(int box, const QString& text) {
  DescrBoxState& b = boxes_[clampBox(box)];
  // An unchanged text keeps its caret and selection, while a changed one puts the caret at 0. Code
  // that needs the caret must read it before this call and set it afterwards.
  if (b.text == text) return;
  b.text = text;
  b.anchor = b.caret = 0;
  onChange(box);
}

// Unlike setText it skips onChange, so an overlong text stays in its line instead of spilling into
// the next, and the caret goes to 0 even when the text is the same.
void DescrEditor::loadText(int box, const QString& text) {
  DescrBoxState& b = boxes_[clampBox(box)];
  b.text = text;
  b.anchor = b.caret = 0;
}

// Changes only the number and tells the host; moving the texts and switching boxes on or off is up
// to the caller. A result outside 0 to kDescrLines is ignored.
void DescrEditor::addLines(int delta) {
  const int count = count_ + delta;
  if (count < 0 || count > kDescrLines) return;
  count_ = count;
  host_.lineCountChanged(count_);
}

// -- Keys -------------------------------------------------------------------------

void DescrEditor::keyDown(int box, int key, int modifiers) {
  if (box < 0 || box >= kDescrLines || !host_.ready()) return;
  const int code = compositeCode(key, modifiers);
  // While depth_ is above 0 the queue is left alone, so codes queued by dispatch run only after
  // this key is finished.
  ++depth_;
  const bool consumed = code != 0 && dispatch(box, code);
  if (!consumed) boxKeyDown(box, key, modifiers);
  --depth_;
  drainQueue();
}

void DescrEditor::keyPress(int box, int code) {
  if (box < 0 || box >= kDescrLines) return;
  ++depth_;
  if (!dispatch(box, code)) boxKeyPress(box, code);
  --depth_;
  drainQueue();
}

void DescrEditor::drainQueue() {
  // Each replayed code calls keyPress, which ends here again. The draining_ flag turns that inner
  // call away, and the loop picks up whatever was added meanwhile.
  if (depth_ > 0 || draining_) return;
  draining_ = true;
  while (!queue_.empty()) {
    const int code = queue_.front();
    queue_.pop_front();
    // The focus is read anew for each code, so the blanks of a Tab that wraps go on in the next
    // line.
    keyPress(focus_ >= 0 ? focus_ : 0, code);
  }
  draining_ = false;
}

// Returns whether the key is used up; false lets the box do its own part. The scroll flag decides
// whether the focused box is brought into view afterwards.
bool DescrEditor::dispatch(int b, int code) {
  // Before the host is ready and during a mouse drag keys are swallowed: true keeps the box from
  // acting as well.
  if (!host_.ready() || state_.selecting) return true;
  bool consumed = false;
  bool scroll = true;
  switch (code) {
    case kCopy:
      if (hasSelection()) {
        copySelection();
      } else {
        host_.copyGraphics();
      }
      scroll = false;
      break;
    case kBackspace:
      host_.modified();
      consumed = true;
      if (hasSelection()) {
        deleteSelection(false);
        scroll = false;
        break;
      }
      clearSelection();
      if (removeIfEmpty(b)) {
        scroll = false;
      } else if (caretOf(b) == 0 && b > 0) {
        // At the start of a line, Backspace becomes a join seen from the end of the line above. If
        // that line is full and this one is not empty, joinNext changes no text and the caret just
        // moves up.
        moveFocus(b - 1, boxes_[b - 1].length());
        int key = kBackspace;
        if (!joinNext(b - 1, key)) focus_ = b;
      } else {
        consumed = false;
      }
      break;
    case kTab:
      // The blanks are queued as typed keys, so each one wraps, replaces a selection or is refused
      // like any other character.
      for (int i = 0; i < kTabBlanks; ++i) queue_.push_back(kBlank);
      consumed = true;
      scroll = false;
      break;
    case kCtrlEnter:
    case kEscape:
      consumed = true;
      scroll = false;
      break;
    case kEnter:
      consumed = true;
      if (hasSelection()) {
        deleteSelection(false);
        // The Enter is replayed once the selection is gone and then splits the line at the caret
        // left by the deletion.
        queue_.push_back(kEnter);
        scroll = false;
        break;
      }
      host_.modified();
      if (splitLine(b)) focus_ = b + 1;
      break;
    case kPaste:
    case kShifted + kInsert:
      host_.modified();
      paste();
      consumed = true;
      break;
    case kCut:
    case kShifted + kDelete:
      host_.modified();
      if (hasSelection()) {
        deleteSelection(true);
        consumed = true;
      }
      break;
    case kDeleteLine: {
      host_.modified();
      clearSelection();
      const bool wasLast = b == last();
      // Read before the text is cleared, since setText moves the caret to 0. The column is clamped
      // again to the line that takes this one's place.
      const int position = caretOf(b);
      setText(b, QString());
      deleteLine(b);
      int target = b;
      if (wasLast && b != 0) {
        target = b - 1;
        focus_ = target;
      }
      setCaret(target, position);
      consumed = true;
      break;
    }
    case kCtrled + kEnd:
      clearSelection();
      if (count_ > 0) moveFocus(last(), boxes_[last()].length());
      consumed = true;
      break;
    case kCtrled + kHome:
      clearSelection();
      moveFocus(0, 0);
      consumed = true;
      break;
    case kCtrled + kInsert:
      copySelection();
      consumed = true;
      break;
    case kPlain + kEnd:
    case kPlain + kHome:
      // Drops the selection in all lines and leaves the move itself to the box.
      clearSelection();
      break;
    case kPlain + kLeft:
      // The selection collapses to its start before the box moves: with 3 to 6 selected in this
      // box, Left ends at 2, and Right, handled likewise below, at 4.
      clearSelection();
      if (caretOf(b) == 0 && b > 0) {
        moveFocus(b - 1, boxes_[b - 1].length());
        consumed = true;
      }
      break;
    case kPlain + kUp:
      clearSelection();
      // The column is kept as far as the line above reaches: from column 9 into a line of 5
      // characters the caret lands at 5.
      if (b > 0) moveFocus(b - 1, caretOf(b));
      consumed = true;
      break;
    case kPlain + kRight:
      clearSelection();
      if (caretOf(b) == boxes_[b].length() && b < last()) {
        moveFocus(b + 1, 0);
        consumed = true;
      }
      break;
    case kPlain + kDown:
      clearSelection();
      if (b < last()) moveFocus(b + 1, caretOf(b));
      consumed = true;
      break;
    case kPlain + kDelete: {
      host_.modified();
      if (removeIfEmpty(b)) {
        consumed = true;
        scroll = false;
        break;
      }
      // joinNext sets key to 0 when it has dealt with the key. Otherwise the Delete stays
      // unconsumed and the box removes the character at its caret.
      int key = kDelete;
      joinNext(b, key);
      consumed = key == 0;
      break;
    }
    case kShifted + kEnd:
    case kShifted + kHome:
    case kShifted + kLeft:
    case kShifted + kUp:
    case kShifted + kRight:
    case kShifted + kDown:
    case kShiftCtrled + kEnd:
    case kShiftCtrled + kHome:
      return dispatchShifted(b, code);
    default:
      // Without a selection the code is left to boxKeyPress, whose change then wraps through
      // onChange. With one, the character is inserted here, after the deletion has settled the
      // focus and caret.
      if (code >= kBlank && code <= 255) {
        host_.modified();
        if (hasSelection()) {
          deleteSelection(false);
          consumed = true;
          if (!hasSelection()) insertChar(charOfCode(code));
        }
      }
      break;
  }
  if (scroll) host_.scrollIntoView(focus_);
  return consumed;
}

bool DescrEditor::dispatchShifted(int b, int code) {
  const bool forward = code == kShifted + kEnd || code == kShifted + kRight || code == kShifted + kDown ||
                       code == kShiftCtrled + kEnd;
  // The first shifted key fixes where the selection starts and which way it grows. Later keys
  // compare themselves with this direction to tell growing from shrinking.
  if (state_.direction == 0) {
    state_.anchor = caretOf(b);
    state_.direction = forward ? 1 : -1;
  }
  // A reference, so that a change of direction below lasts beyond this key.
  int& direction = state_.direction;
  // At the top prev is box 0 itself, and on the last line next is b itself, so the cases below
  // also test b before they move.
  const int prev = b > 0 ? b - 1 : 0;
  const int next = b < last() ? b + 1 : std::max(last(), 0);
  bool consumed = true;
  bool scroll = true;
  DescrBoxState& here = boxes_[b];
  switch (code) {
    case kShifted + kEnd:
      consumed = false;
      break;
    case kShifted + kHome:
      if (direction == 1 && !boxes_[prev].hasSelection()) direction = -1;
      consumed = false;
      break;
    case kShifted + kLeft:
      if (direction == -1) {
        // The box still gets the key afterwards, but its caret is already at 0 and stays. Crossing
        // into the line above therefore takes one key press that selects nothing.
        if (caretOf(b) == 0 && b > 0) moveFocus(prev, boxes_[prev].length());
      } else if (!boxes_[prev].hasSelection() && !here.hasSelection()) {
        direction = 0;
      } else if (boxes_[prev].hasSelection() && caretOf(b) == 0 && !here.hasSelection() && b > 0) {
        // Shrinking a downward selection back past the start of this line: the focus returns to
        // the line above, whose own part shrinks with the next key.
        focus_ = prev;
      }
      consumed = false;
      break;
    case kShifted + kRight:
      if (direction == -1) {
        if (!here.hasSelection()) {
          if (boxes_[next].hasSelection() && next != b) {
            focus_ = next;
          } else if (!boxes_[next].hasSelection()) {
            direction = 1;
          }
        }
      } else if (here.selEnd() == here.length() && b < last()) {
        moveFocus(next, 0);
      }
      consumed = false;
      break;
    case kShifted + kUp:
      if (direction == -1) {
        // Growing upward at the same column: with the caret at 4 and 10 characters in the line
        // above, this line is selected from 0 to 4 and the one above from 4 to 10.
        const int s = here.selStart();
        select(b, 0, here.selEnd());
        if (b > 0) {
          const int c = std::min(s, boxes_[prev].length());
          select(prev, c, boxes_[prev].length() - c);
          focus_ = prev;
        }
      } else if (b > 0 && boxes_[prev].hasSelection()) {
        // Shrinking upward: this line gives up its part and the line above ends at the same
        // column. With its part starting at 3, column 8 leaves 3 to 8, while column 2 leaves only
        // a caret at 2.
        const int e = here.selEnd();
        collapse(b);
        const int start = boxes_[prev].selStart();
        if (e < start) {
          select(prev, e, 0);
        } else {
          select(prev, start, e - start);
        }
        focus_ = prev;
      } else {
        direction = 0;
        collapse(b);
      }
      break;
    case kShifted + kDown:
      if (direction == -1) {
        if (boxes_[next].hasSelection()) {
          // The mirror of shrinking upward: the line below keeps its part from this column to its
          // old end, or nothing when the column lies beyond that end.
          const int s = here.selStart();
          collapse(b);
          const int end = boxes_[next].selEnd();
          select(next, s, std::max(end - s, 0));
          focus_ = next;
        } else {
          direction = 0;
          setCaret(b, state_.anchor);
        }
      } else {
        // Growing downward: from column 4 of a 10 character line, 4 to 10 is selected here and 0
        // to 4 below, less if that line is shorter. On the last line only the rest of the line is
        // taken.
        const int e = here.selEnd();
        select(b, here.selStart(), here.length() - here.selStart());
        if (b < last()) {
          select(next, 0, std::min(e, boxes_[next].length()));
          focus_ = next;
        }
      }
      break;
    case kShiftCtrled + kEnd:
      if (direction == -1) {
        scroll = false;
        break;
      }
      // From where this box's selection starts: the anchor in the box where
      // the selection began, the start of a box it already runs through.
      select(b, here.selStart(), here.length() - here.selStart());
      for (int i = b + 1; i < count_; ++i) selectWhole(i);
      if (count_ > 0) focus_ = last();
      break;
    case kShiftCtrled + kHome: {
      if (direction == 1) {
        scroll = false;
        break;
      }
      // Up to where this box's selection ends, likewise.
      const int end = here.selEnd();
      if (b > 0) {
        select(b, 0, end);
        for (int i = 1; i < b; ++i) selectWhole(i);
      }
      // Box 0 selected with the caret at its start.
      DescrBoxState& first = boxes_[0];
      first.anchor = b > 0 ? first.length() : std::min(end, first.length());
      first.caret = 0;
      focus_ = 0;
      break;
    }
    default:
      break;
  }
  if (scroll) host_.scrollIntoView(focus_);
  return consumed;
}

void DescrEditor::boxReplaceSelection(int box, const QString& with) {
  DescrBoxState& b = boxes_[box];
  // The copy serves to build the new text and to tell whether anything changed.
  const QString before = b.text;
  const int start = b.selStart();
  b.text = before.left(start) + with + before.mid(b.selEnd());
  // Set before onChange, which works out from the caret where it belongs after a wrap.
  b.anchor = b.caret = start + static_cast<int>(with.size());
  if (b.text != before) onChange(box);
}

void DescrEditor::boxKeyDown(int box, int key, int modifiers) {
  if ((modifiers & kAlt) != 0) return;
  const bool extend = (modifiers & kShift) != 0;
  const bool ctrl = (modifiers & kCtrl) != 0;
  DescrBoxState& b = boxes_[box];
  int target = b.caret;
  switch (key) {
    case kEnd:
      target = b.length();
      break;
    case kHome:
      target = 0;
      break;
    case kLeft:
      target = ctrl ? wordLeft(b.text, b.caret) : std::max(b.caret - 1, 0);
      break;
    case kRight:
      target = ctrl ? wordRight(b.text, b.caret) : std::min(b.caret + 1, b.length());
      break;
    case kDelete:
      if (ctrl || extend) return;
      if (!b.hasSelection()) {
        if (b.caret >= b.length()) return;
        // Selects the one character after the caret, so that a single replacement serves both
        // cases.
        b.anchor = b.caret + 1;
      }
      boxReplaceSelection(box, QString());
      return;
    default:
      return;
  }
  b.caret = target;
  // With Shift the anchor stays behind and the selection stretches to the new caret; without it
  // both move together.
  if (!extend) b.anchor = target;
}

void DescrEditor::boxKeyPress(int box, int code) {
  DescrBoxState& b = boxes_[box];
  if (code == kBackspace) {
    if (!b.hasSelection()) {
      if (b.caret == 0) return;
      b.anchor = b.caret - 1;
    }
    boxReplaceSelection(box, QString());
    return;
  }
  const QChar c = charOfCode(code);
  if (c.isNull()) return;
  // Selected characters do not count towards the limit because the typed one replaces them. A
  // maxLength_ of 0 means no limit.
  if (maxLength_ > 0 && b.length() - b.selLength() >= maxLength_) return;
  boxReplaceSelection(box, QString(c));
}

// -- Editing ---------------------------------------------------------------------------

void DescrEditor::onChange(int k) {
  // A busy edit is moving lines itself, and wrapping in the middle of it would shift texts it has
  // yet to read.
  if (state_.busy || boxes_[k].length() <= width_) return;
  const int p = caretOf(k);
  if (isFull(k)) {
    // The character just typed is taken back.
    const int q = p > 0 ? p : state_.lastCaret > 0 ? state_.lastCaret : 1;
    const QString text = boxes_[k].text;
    state_.busy = true;
    setText(k, text.left(q - 1) + text.mid(q));
    state_.busy = false;
    setCaret(k, q - 1);
    host_.beep();
    return;
  }
  const QString overflow = boxes_[k].text.mid(width_);
  state_.busy = true;
  setText(k, boxes_[k].text.left(width_));
  state_.busy = false;
  // With busy off again, setText on the next line runs onChange there in turn. On the last line a
  // new one is split off at the width first; isFull above has made sure there is room for it.
  if (k < last()) {
    // Ripples down until a line has room.
    setText(k + 1, overflow + boxes_[k + 1].text);
  } else {
    setCaret(k, width_);
    if (splitLine(k)) setText(k + 1, overflow);
  }
  // The caret follows its character: with a width of 10, an 11th one typed at the end moves to the
  // next line with the caret behind it at 1. Typed further left, the caret stays in this line.
  if (p > width_ && k < last()) {
    moveFocus(k + 1, 1);
  } else {
    setCaret(k, p);
  }
}

bool DescrEditor::isFull(int box) const {
  if (count_ < kDescrLines) return false;
  // Only this line and those below count, since text flows downward and room above is of no use.
  for (int i = std::max(box, 0); i < kDescrLines; ++i) {
    if (boxes_[i].length() < width_) return false;
  }
  return true;
}

// Inserts at the caret of the focused box and returns false when nothing went in, which makes
// paste stop.
bool DescrEditor::insertChar(QChar character) {
  int k = focus_;
  if (k < 0 || character.isNull()) return false;
  if (isFull(k)) {
    host_.beep();
    return false;
  }
  const int p = caretOf(k);
  const QString text = boxes_[k].text;
  // Noted before setText, because onChange may need it once the caret has been reset to 0.
  state_.lastCaret = p + 1;
  setText(k, text.left(p) + character + text.mid(p));
  int position = p + 1;
  if (p + 1 > width_ && k < kDescrLines - 1) {
    // onChange has already pushed the overflow down, so the caret goes behind the first character
    // of the next line.
    k += 1;
    focus_ = k;
    position = 1;
  }
  setCaret(k, position);
  return true;
}

bool DescrEditor::splitLine(int k) {
  // With all lines in use nothing is split: the caret goes to the start of the next line, or the
  // host beeps on the last. False tells the caller that there is no new line to fill.
  if (count_ >= kDescrLines) {
    if (k >= kDescrLines - 1) {
      host_.beep();
    } else {
      moveFocus(k + 1, 0);
    }
    return false;
  }
  // A plain flag that ends as false below, so this must not be called while another edit holds it.
  state_.busy = true;
  const int c = caretOf(k);
  const QString text = boxes_[k].text;
  setText(k, text.left(c));
  // Runs from the bottom up so that no line is overwritten before it is copied: with 4 lines and k
  // at 1, box 4 takes box 3 and box 3 takes box 2, which then receives the tail.
  for (int i = count_; i > k + 1; --i) setText(i, boxes_[i - 1].text);
  setText(k + 1, text.mid(c));
  boxes_[count_].visible = true;
  boxes_[count_].enabled = true;
  addLines(1);
  host_.fitWindowHeight();
  state_.busy = false;
  return true;
}

bool DescrEditor::joinNext(int k, int& key) {
  // Deleting the selection is the whole effect of the key, hence key 0 although no lines were
  // joined.
  if (hasSelection()) {
    deleteSelection(false);
    key = 0;
    return false;
  }
  const int length = boxes_[k].length();
  const bool atEnd = caretOf(k) == length;
  if (k >= last()) {
    if (atEnd) host_.beep();
    return false;
  }
  if (!atEnd) return false;
  // Only what fits moves up. With a width of 10 and 8 characters here, "12345" gives "12" to this
  // line and keeps "345"; five characters or more of room would take it whole and remove its line.
  const int room = width_ - length;
  const QString next = boxes_[k + 1].text;
  if (room > 0) {
    setText(k, boxes_[k].text + next.left(room));
    if (next.size() <= room) {
      deleteLine(k + 1);
    } else {
      setText(k + 1, next.mid(room));
    }
  } else if (next.isEmpty()) {
    deleteLine(k + 1);
    key = 0;
    return true;
  } else if (key == kDelete) {
    // This line is full, so Delete takes the first character of the next line instead of pulling
    // text up.
    setText(k + 1, next.mid(1));
  }
  // Back to the seam between the two texts, since setText has moved the caret to 0.
  setCaret(k, length);
  key = 0;
  return true;
}

void DescrEditor::deleteLine(int k) {
  if (count_ == 0) return;
  // Runs from the top down, each line taking the text below it, so the box to switch off is the
  // last one, not box k.
  for (int i = k; i < count_ - 1; ++i) setText(i, boxes_[i + 1].text);
  DescrBoxState& old = boxes_[count_ - 1];
  old.enabled = false;
  old.visible = false;
  setText(count_ - 1, QString());
  addLines(-1);
  host_.fitWindowHeight();
}

bool DescrEditor::removeIfEmpty(int k) {
  // Applies only when a single empty line is left; the key that would delete in it removes the
  // description itself.
  if (k != 0 || count_ != 1 || !boxes_[0].text.isEmpty()) return false;
  deleteLine(0);
  host_.descriptionRemoved();
  return true;
}

void DescrEditor::paste() {
  const QString text = host_.clipboardText();
  if (text.isEmpty()) return;
  // Comes after the test for an empty clipboard, so pasting nothing leaves the selection in place.
  if (hasSelection()) deleteSelection(false);
  const QStringList lines = pasteLines(text);
  for (qsizetype i = 0; i < lines.size(); ++i) {
    for (const QChar c : lines[i]) {
      // Each character wraps as if typed. When the description is full the rest is dropped and
      // what went in so far stays.
      if (!insertChar(c)) return;
    }
    if (i + 1 == lines.size()) break;
    if (focus_ < 0 || !splitLine(focus_)) return;
    moveFocus(focus_ + 1, 0);
  }
}

// -- Selection -------------------------------------------------------------------------

bool DescrEditor::hasSelection() const {
  for (int i = 0; i < count_; ++i) {
    if (boxes_[i].hasSelection()) return true;
  }
  return false;
}

void DescrEditor::clearSelection() {
  for (int i = 0; i < count_; ++i) {
    if (boxes_[i].hasSelection()) collapse(i);
  }
  // The next shifted key then starts a new selection with its own anchor.
  state_.direction = 0;
}

void DescrEditor::copySelection() {
  QStringList parts;
  for (int i = 0; i < count_; ++i) {
    if (boxes_[i].hasSelection()) parts.append(boxes_[i].selectedText());
  }
  const QString text = parts.join(kLineEnd);
  if (!text.isEmpty()) host_.setClipboardText(text);
}

std::pair<int, int> DescrEditor::selectedRange() const {
  int first = -1;
  int lastBox = -1;
  for (int i = 0; i < count_; ++i) {
    if (boxes_[i].hasSelection()) {
      if (first == -1) first = i;
      // The focused box belongs to the range even with nothing selected, as when a selection ends
      // at column 0 of the next line: box 2 selected and the focus in box 3 gives 2 and 3. Without
      // any selection the second number is -1.
      lastBox = i;
    } else if (i == focus_) {
      if (lastBox != -1) lastBox = i;
      if (first == -1) first = i;
    }
  }
  return {first, lastBox};
}

void DescrEditor::deleteSelection(bool copy) {
  const auto [first, lastBox] = selectedRange();
  if (first == -1) return;
  // Read before the texts change; this is where the caret goes at the end.
  const int s = boxes_[first].selStart();
  state_.busy = true;
  QString clip;
  bool emptied[kDescrLines] = {};
  bool allEmptied = lastBox >= first;
  for (int i = first; i <= lastBox; ++i) {
    DescrBoxState& b = boxes_[i];
    if (copy) {
      if (!clip.isEmpty()) clip += kLineEnd;
      clip += b.selectedText();
    }
    if (b.selLength() == b.length()) {
      setText(i, QString());
      emptied[i] = true;
    } else {
      setText(i, b.text.left(b.selStart()) + b.text.mid(b.selEnd()));
      allEmptied = false;
    }
    collapse(i);
  }
  // Boxes emptied whole go, the lines below move up; when the whole range
  // went, its first line stays as an empty one. A box only partly selected
  // always stays, even between boxes that went.
  if (allEmptied) emptied[first] = false;
  // The remaining texts are gathered first and then written back from the top, so lines may go
  // from several places at once. Busy is still set, which keeps these moves from wrapping.
  QStringList kept;
  for (int i = 0; i < count_; ++i) {
    if (!emptied[i]) kept.append(boxes_[i].text);
  }
  const int oldCount = count_;
  if (kept.size() < oldCount) {
    for (int i = 0; i < oldCount; ++i) {
      setText(i, i < kept.size() ? kept[i] : QString());
      if (i >= kept.size() && i != 0) {
        boxes_[i].enabled = false;
        boxes_[i].visible = false;
      }
    }
    addLines(static_cast<int>(kept.size()) - oldCount);
  }
  host_.fitWindowHeight();
  for (int i = std::min(first, count_ - 1); i >= 0; --i) {
    if (boxes_[i].visible || i == 0) {
      moveFocus(i, s);
      break;
    }
  }
  if (copy && !clip.isEmpty()) host_.setClipboardText(clip);
  state_.busy = false;
}

void DescrEditor::trimSelection(int anchorBox, int pointerBox) {
  // When a drag turns back, the lines it has left lose their part: started in box 1, gone to 4 and
  // back to 2, boxes 3 and 4 collapse. The direction must be set before the call.
  const int low = state_.direction == 1 ? anchorBox : pointerBox;
  const int high = state_.direction == 1 ? pointerBox : anchorBox;
  for (int i = 0; i < count_; ++i) {
    if ((i < low || i > high) && boxes_[i].hasSelection()) collapse(i);
  }
}

// -- Mouse -----------------------------------------------------------------------------

void DescrEditor::mouseDown(int box, int position) {
  if (box < 0 || box >= count_) return;
  setCaret(box, position);
  focus_ = box;
  mouseBox_ = box;
  if (hasSelection()) clearSelection();
  state_.anchor = caretOf(box);
  // From here until mouseUp dispatch swallows the keys, and mouseMove extends the selection from
  // this anchor.
  state_.selecting = true;
  state_.direction = 0;
  host_.scrollIntoView(focus_);
}

void DescrEditor::selectWord(int box, int position) {
  mouseDown(box, position);
  // mouseDown returns silently for a box outside the lines in use, so the index is tested again
  // before it is used.
  if (box < 0 || box >= count_) return;
  const QString& text = boxes_[box].text;
  int start = std::clamp(position, 0, boxes_[box].length());
  int end = start;
  while (start > 0 && !isBlank(text[start - 1])) --start;
  while (end < text.size() && !isBlank(text[end])) ++end;
  // The direction is still 0, so mouseUp leaves the word selected. In "ab cd" position 1 selects 0
  // to 2.
  select(box, start, end - start);
}

void DescrEditor::mouseMove(int k, int column) {
  if (!state_.selecting) {
    host_.showHelp();
    return;
  }
  const int b = mouseBox_;
  if (k < 0 || k >= count_ || b < 0 || b >= count_) return;
  const int c = std::clamp(column, 0, boxes_[k].length());
  if (k == b) {
    // The pointer is back in the box where the drag began, so the other lines give up their parts.
    for (int i = 0; i < count_; ++i) {
      if (i != b && boxes_[i].hasSelection()) collapse(i);
    }
    if (state_.direction != 0) {
      setCaret(b, state_.anchor);
      state_.direction = 0;
    }
    focus_ = b;
    // The box's own drag: from where the button went down to the pointer.
    boxes_[b].anchor = std::min(state_.anchor, boxes_[b].length());
    boxes_[b].caret = c;
  } else {
    const int d = k > b ? 1 : -1;
    // The pointer has crossed to the other side of the starting line, and the parts selected on
    // the old side must go first.
    if (state_.direction == -d) clearSelection();
    state_.direction = d;
    // Pressed in box 3 at column 4 and moved to box 5 at column 2, box 3 is selected from 4 to its
    // end, box 4 whole and box 5 up to 2. Moving up mirrors this, with box 3 selected from 0 to 4.
    const int anchor = std::min(state_.anchor, boxes_[b].length());
    if (d == 1) {
      select(b, anchor, boxes_[b].length() - anchor);
      for (int i = b + 1; i < k; ++i) selectWhole(i);
      select(k, 0, c);
    } else {
      select(b, 0, anchor);
      for (int i = k + 1; i < b; ++i) selectWhole(i);
      select(k, c, boxes_[k].length() - c);
    }
    trimSelection(b, k);
    focus_ = k;
  }
  host_.scrollIntoView(k);
}

void DescrEditor::mouseUp() {
  // Cleared before the range test, so keys work again even if the starting line no longer exists.
  state_.selecting = false;
  const int b = mouseBox_;
  if (b < 0 || b >= count_) return;
  const int anchor = std::min(state_.anchor, boxes_[b].length());
  // Sets the starting line's part once more from the anchor. The direction is kept, so shifted
  // keys can carry on from the drag; a drag within one box has direction 0 and stays as it is.
  if (state_.direction == -1) {
    select(b, 0, anchor);
  } else if (state_.direction == 1) {
    select(b, anchor, boxes_[b].length() - anchor);
  }
}

// -- Band ------------------------------------------------------------------------------

void DescrEditor::show() {
  for (int i = 0; i < count_; ++i) {
    boxes_[i].visible = true;
    boxes_[i].enabled = true;
  }
  // Puts the focus and caret at the start of the first line.
  moveFocus(0, 0);
}

void DescrEditor::hide() {
  // Covers only the lines in use, while the loop below switches off all boxes. Texts and line
  // count stay, so show can bring the same description back.
  clearSelection();
  for (DescrBoxState& b : boxes_) {
    b.visible = false;
    b.enabled = false;
  }
}

}  // namespace zk
