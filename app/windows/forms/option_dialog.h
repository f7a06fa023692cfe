// What the option dialogs of the document windows (titles, window
// selection, palette, grid) share: their buttons, their fixed frame, the help
// lines of the buttons every one of them has, and Escape as Cancel.
#pragma once

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>

#include "services/ui/dialogs/zk_dialog.h"

namespace zk {

// A push button with the object name that tests and help ids find it by.
// Never an automatic default: Enter presses the dialog's default button only.
QPushButton* OptionButton(QWidget* form, const char* name, const char* caption);
// A fixed border and a title bar with only the close button; modal; mouse
// moves reach the form for its help lines.
void OptionDialogFrame(QDialog* form);
// A form laid out to its controls' size that is narrower than its title:
// `widen` grows so that the title bar shows the title whole, in the bold
// face window managers use, beside the frame, the icon and the buttons.
// Call it once the captions are in place.
void OptionDialogRoomForTitle(QDialog* form, QWidget* widen);
// Shows the common help line of the Close, Cancel or Help button when
// `watched` is one of them (a null button is none).
void ShowCommonButtonHelp(const QObject* watched, const QObject* close, const QObject* cancel,
                          const QObject* help);
// Escape without Shift, Ctrl or Alt.
bool IsPlainEscape(const QKeyEvent* event);

// A dialog in which Escape without Shift, Ctrl or Alt does what its Cancel
// button does, and the mouse over the form itself, away from any control,
// clears the help line unless the dialog keeps it.
class OptionDialog : public ZkDialog {
 public:
  enum class FormMouse { kClearsHelp, kLeavesHelp };
  explicit OptionDialog(QWidget* parent = nullptr, FormMouse mouse = FormMouse::kClearsHelp)
      : ZkDialog(parent), mouse_(mouse) {}

 protected:
  // What Cancel does; unless the dialog says more, it closes cancelled.
  virtual void cancelClicked();
  // The dialog leaves the open dialogs its load (DialogOnLoad) put it on.
  void formUnload() override;

  void keyPressEvent(QKeyEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  FormMouse mouse_;
};

}  // namespace zk
