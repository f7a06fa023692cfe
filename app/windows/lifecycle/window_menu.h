// The list of open windows at the end of the main window's Window menu:
// one item per window in number order, the first nine with the digits 1 to
// 9 as their keys, a tick at the active window; choosing one brings that
// window to the front (restored when it was minimized).
#pragma once

#include <QMenu>
#include <QString>
#include <cstdint>
#include <vector>

namespace zk {

struct WindowMenuEntry {
  int16_t window;
  QString text;
  bool active;
};
std::vector<WindowMenuEntry> WindowMenuEntries();
// The menu lists the windows each time it opens; attaching twice does no
// more than once.
void WindowMenuAttach(QMenu* menu);
// Brings the listed window to the front.
void WindowMenuChoose(int16_t n);

}  // namespace zk
