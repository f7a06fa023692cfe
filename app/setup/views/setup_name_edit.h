// The name box of a setup window: a borderless text box over the picture
// that holds the name's grid lines and lets only what fits the grid in.
// Every character, typed, pasted, dropped or typed for the user (Tab's four
// blanks, the clipboard of Ctrl+V and Shift+Insert), passes the same rules;
// after every change the text is flowed into the grid again and handed on.
// The limit of 64 characters holds for typing only: a name set from a
// record is never cut.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstdint>
#include <functional>

namespace zk {

class SetupNameEdit : public QPlainTextEdit {
 public:
  explicit SetupNameEdit(QWidget* parent = nullptr);

  static constexpr int32_t kTypingLimit = 64;

  // The grid of the window's setup; `named`: the setup has a name.
  void setGrid(int16_t lines, int16_t width, bool named);
  // Whether the program takes keys now (no command running, no dialog).
  std::function<bool()> isReady = [] { return true; };
  // The name after an accepted change: the grid lines each ended by NUL.
  std::function<void(const QString& name)> nameChanged;
  // The clipboard's text for pastes.
  std::function<QString()> clipboardText;

  // The text with its lines separated by CR LF, and the caret counted in it.
  QString boxText() const;
  void setBoxText(const QString& text);
  int32_t caret() const;
  void setCaret(int32_t caret);
  // Types the text as keystrokes, each character through the rules.
  void typeText(const QString& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void insertFromMimeData(const QMimeData* source) override;
  bool canInsertFromMimeData(const QMimeData* source) const override;

 private:
  // One character as the key of that code; false when discarded.
  bool typeChar(QChar c);
  void textChanged();

  int16_t lines_ = 0;
  int16_t width_ = 0;
  bool named_ = false;
  bool changing_ = false;
};

}  // namespace zk
