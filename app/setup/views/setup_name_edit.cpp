/*
 * Keeps the text of the name box within the grid of the setup. Typed and pasted characters are
 * tested one by one in typeChar before they are inserted. Each resulting change of the text then
 * arrives in textChanged, which flows the text into the grid, reports the name and writes the
 * flowed text and caret back. Qt holds line breaks as a single LF while the grid functions work on
 * CR LF, so text and caret are converted on the way in and out. The grid has to be set before text
 * is, because without a name textChanged does nothing.
 */
#include "setup/views/setup_name_edit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

#include "services/ui/status/ready_state.h"
#include "setup/data/setup_names.h"
#include "setup/data/setup_text_ids.h"

namespace zk {
namespace {

const QString kCrLf = QStringLiteral("\r\n");
constexpr QChar kCr(u'\r');
constexpr QChar kLf(u'\n');
constexpr QChar kTab(u'\t');
const QString kTabBlanks = QStringLiteral("    ");

bool isEnter(QChar c) { return c == kCr || c == kLf; }

}  // namespace

SetupNameEdit::SetupNameEdit(QWidget* parent) : QPlainTextEdit(parent) {
  setObjectName(QStringLiteral("TbSetup"));
  setFrameShape(QFrame::NoFrame);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setTabChangesFocus(false);
  // An undo would bring back text that never passed the rules.
  setUndoRedoEnabled(false);
  setMouseTracking(true);
  document()->setDocumentMargin(0);
  clipboardText = [] { return QGuiApplication::clipboard()->text(); };
  // This connection also brings text set by setPlainText and edits by Backspace or Delete to the
  // reflow, which typeChar never sees.
  connect(this, &QPlainTextEdit::textChanged, this, [this] { textChanged(); });
}

void SetupNameEdit::setGrid(int16_t lines, int16_t width, bool named) {
  lines_ = lines;
  width_ = width;
  named_ = named;
}

QString SetupNameEdit::boxText() const {
  QString text = toPlainText();
  text.replace(kLf, kCrLf);
  return text;
}

void SetupNameEdit::setBoxText(const QString& text) {
  QString plain = text;
  plain.replace(kCrLf, QString(kLf));
  if (plain != toPlainText()) {
    setPlainText(plain);
  } else {
    // The same text set again counts as a change, as every text set does.
    textChanged();
  }
}

// Each break before the caret counts one more in the CR LF text: in AB, break, C the end is Qt
// position 4 and caret 5.
int32_t SetupNameEdit::caret() const {
  const int position = textCursor().position();
  return position + static_cast<int32_t>(toPlainText().left(position).count(kLf));
}

void SetupNameEdit::setCaret(int32_t caret) {
  const QString text = boxText();
  caret = std::clamp<int32_t>(caret, 0, static_cast<int32_t>(text.size()));
  // The reverse of caret(): 5 holds one CR and becomes position 4. A caret between CR and LF, here
  // 3, becomes 2, the end of the first line.
  const auto breaks = static_cast<int32_t>(QStringView(text).left(caret).count(kCr));
  QTextCursor cursor = textCursor();
  cursor.setPosition(caret - breaks);
  setTextCursor(cursor);
}

void SetupNameEdit::typeText(const QString& text) {
  for (const QChar c : text) typeChar(c);
}

bool SetupNameEdit::typeChar(QChar c) {
  if (c == kTab) {
    // The blanks go through the rules singly, so near the end of the grid fewer than four may be
    // taken.
    typeText(kTabBlanks);
    return false;
  }
  if (isEnter(c)) {
    // The caret goes to the start of the next line; no line is inserted.
    if (named_ && SetCaretLine(boxText(), caret()) < lines_) {
      moveCursor(QTextCursor::StartOfLine);
      moveCursor(QTextCursor::Down);
    }
    return false;
  }
  const bool selection = textCursor().hasSelection();
  if (!SetNameTakesChar(boxText(), caret(), selection, c, lines_, width_)) return false;
  // Line breaks count as two characters here, since boxText has CR LF. A selection is exempt, as
  // the typed character replaces it.
  if (!selection && boxText().size() >= kTypingLimit) return false;
  insertPlainText(QString(c));
  return true;
}

void SetupNameEdit::keyPressEvent(QKeyEvent* event) {
  // While the program is busy the key is dropped here, before Qt's own editing could change the
  // text.
  if (isReady && !isReady()) return;
  const int key = event->key();
  const Qt::KeyboardModifiers mods =
      event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key == Qt::Key_Insert && mods == Qt::ShiftModifier) {
    typeText(SetClipboardTextOf(clipboardText()));
    return;
  }
  // Dropped, as the base class would move the caret by a page.
  if (key == Qt::Key_PageUp || key == Qt::Key_PageDown) return;
  if (event->matches(QKeySequence::Paste) || (key == Qt::Key_V && mods == Qt::ControlModifier)) {
    if (named_) typeText(SetClipboardTextOf(clipboardText()));
    return;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) {
    typeChar(key == Qt::Key_Tab ? kTab : kCr);
    return;
  }
  const QString text = event->text();
  // Keys that edit or move (Backspace, Delete, the arrows, Ctrl+A, ...)
  // keep their meaning; characters pass the rules.
  const bool character = text.size() == 1 && text[0].unicode() >= u' ' && text[0].unicode() != 0x7F &&
                         !(mods & (Qt::ControlModifier | Qt::AltModifier));
  if (character) {
    if (named_) typeChar(text[0]);
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

void SetupNameEdit::mouseMoveEvent(QMouseEvent* event) {
  StatShowHelpById(setup_text::kNameHelp);
  QPlainTextEdit::mouseMoveEvent(event);
}

bool SetupNameEdit::canInsertFromMimeData(const QMimeData* source) const { return source->hasText(); }

void SetupNameEdit::insertFromMimeData(const QMimeData* source) {
  if (named_ && (!isReady || isReady())) typeText(SetClipboardTextOf(source->text()));
}

void SetupNameEdit::textChanged() {
  // setPlainText below raises the signal again; the flag stops that second call from flowing the
  // text and reporting the name once more.
  if (changing_ || !named_ || (isReady && !isReady())) return;
  changing_ = true;
  const ReflowedName flowed = SetReflowName(boxText(), caret(), lines_, width_);
  if (nameChanged) nameChanged(SetNameFromBoxText(flowed.text, lines_));
  QString plain = flowed.text;
  plain.replace(kCrLf, QString(kLf));
  if (plain != toPlainText()) setPlainText(plain);
  // Set last, because setPlainText puts the caret back at the start.
  setCaret(flowed.caret);
  changing_ = false;
}

}  // namespace zk
