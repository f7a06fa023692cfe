// The base of every dialog form. A form is loaded once before it is shown and
// unloaded once when it closes; the load and unload steps are where a form
// registers with the dialog stack. A close request from the window manager
// (title bar, Alt+F4) asks the form first, and Escape closes nothing: a form
// that wants Escape to cancel handles the key itself.
#pragma once

#include <QDialog>

namespace zk {

class ZkDialog : public QDialog {
 public:
  using QDialog::QDialog;

  // Runs formLoad once; showing a form loads it.
  void load();
  // Runs formUnload once and ends the form's modal show.
  void unload();
  bool isLoaded() const { return loaded_; }

 protected:
  virtual void formLoad() {}
  // False refuses a close request that did not come from the form itself.
  virtual bool formQueryUnload() { return true; }
  virtual void formUnload() {}

  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  bool loaded_ = false;
};

}  // namespace zk
