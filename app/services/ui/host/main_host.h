// The main window as the services see it: the window that gets the mouse
// pointer while no dialog is open, that is hidden while a dialog stands alone,
// and whose status bar carries the panels and the progress bar. The real main
// window registers itself; until then none is known and the services write
// nowhere.
#pragma once

#include <QMainWindow>

#include "services/ui/widgets/status_bar.h"

namespace zk {

void SetMainHost(QWidget* mainWindow, StatusBar* statusBar);
QWidget* MainHostWindow();
StatusBar* MainHostStatusBar();

// A bare main window with the status bar, registered while it exists.
class StatusHostWindow : public QMainWindow {
 public:
  explicit StatusHostWindow(QWidget* parent = nullptr);
  ~StatusHostWindow() override;
  StatusBar* panels() const { return bar_; }

 private:
  StatusBar* bar_;
};

}  // namespace zk
