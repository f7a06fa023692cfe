// The description band on a document form: the rule under the graph and the
// ten one-line boxes, bound to the window's editor (descr_editor). The boxes
// only show the editor's state and hand it their keys and mouse events; they
// take no key themselves, have no context menu, no undo of their own and no
// text drag, and keep their part of a selection when they lose the focus.
#pragma once

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <array>
#include <cstdint>

#include "windows/description/descr_editor.h"

namespace zk {

class DescrBand;

// One box of the band (index 0 to 9).
class DescrBox : public QLineEdit {
 public:
  DescrBox(DescrBand& band, int index, QWidget* form);
  int index() const { return index_; }

  // Whether the box takes the key rather than leaving it to the menus'
  // shortcuts: the keys that edit, move and select in the description.
  static bool claims(const QKeyEvent& key);

 protected:
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  DescrBand& band_;
  int index_;
};

class DescrBand : public QObject, public DescrEditorHost {
 public:
  // The band of a window's form, made when the form has none; null when the
  // window has no form.
  static DescrBand* of(int16_t n);
  // The band the window's form has; null when it has none yet.
  static DescrBand* find(int16_t n);

  explicit DescrBand(QWidget* form);

  int16_t window() const;
  QWidget* form() const { return form_; }
  DescrEditor& editor() { return editor_; }
  DescrBox* box(int i) const { return boxes_[static_cast<size_t>(i)]; }
  QWidget* rule() const { return rule_; }

  // Where the boxes go: the first one's top, their width and height.
  void place(int top, int width, int height);
  // The boxes show the editor's state: texts, selections, visibility and
  // the focus.
  void apply();
  // The line width of the window, as the editor knows it.
  void updateLineWidth();
  // The window's entry lines (1 to 10) as the band last took them from the
  // entry or gave them to it: an entry that differs was written since by
  // another hand (a file's loader writes the entry directly).
  const QStringList& entryLines() const { return entryLines_; }
  void setEntryLines(const QStringList& lines) { entryLines_ = lines; }

  // Events of the boxes.
  void onKey(DescrBox& box, QKeyEvent& event);
  void onText(DescrBox& box, const QString& text);
  void onMousePress(DescrBox& box, const QPoint& at);
  void onMouseMove(DescrBox& box, const QPoint& at);
  void onMouseRelease();
  void onDoubleClick(DescrBox& box, const QPoint& at);
  void onFocusIn(DescrBox& box);
  // Puts a box's part of the selection back after the toolkit changed it.
  void restoreSelection(DescrBox& box);

  // DescrEditorHost.
  bool ready() override;
  void lineCountChanged(int count) override;
  void fitWindowHeight() override;
  void modified() override;
  void descriptionRemoved() override;
  void beep() override;
  QString clipboardText() override;
  void setClipboardText(const QString& text) override;
  void copyGraphics() override;
  void scrollIntoView(int box) override;
  void showHelp() override;

 private:
  QWidget* form_;
  QWidget* rule_;
  std::array<DescrBox*, kDescrLines> boxes_{};
  DescrEditor editor_{*this};
  QStringList entryLines_;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  int appliedFocus_ = -1;
  bool applying_ = false;
  bool scrolling_ = false;
};

}  // namespace zk
