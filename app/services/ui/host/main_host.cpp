/*
 * Holds the registered main window and status bar in QPointers, so the getters return null before
 * registration and after the widget is destroyed.
 */
#include "services/ui/host/main_host.h"

#include <QPointer>

namespace zk {
namespace {
QPointer<QWidget> g_mainWindow;
QPointer<StatusBar> g_statusBar;
}  // namespace

void SetMainHost(QWidget* mainWindow, StatusBar* statusBar) {
  g_mainWindow = mainWindow;
  g_statusBar = statusBar;
}

QWidget* MainHostWindow() { return g_mainWindow.data(); }
StatusBar* MainHostStatusBar() { return g_statusBar.data(); }

StatusHostWindow::StatusHostWindow(QWidget* parent) : QMainWindow(parent), bar_(new StatusBar(this)) {
  setStatusBar(bar_);
  SetMainHost(this, bar_);
}

StatusHostWindow::~StatusHostWindow() {
  // Only the window still registered clears the entry; one replaced by a later SetMainHost must
  // not remove its successor.
  if (g_mainWindow == this) SetMainHost(nullptr, nullptr);
}

}  // namespace zk
