// Shift+F1 starts What's-This help anywhere in the program. An application
// event filter watches every key: Shift pressed arms it, the release of any
// key disarms it, and the first press of F1 while armed starts What's-This
// mode and is swallowed (a held F1 repeating does not start it again).
#pragma once

#include <QObject>
#include <QWhatsThis>
#include <functional>

namespace zk {

struct KeyboardHooks {
  // The main window's What's-This command; until the menus land it enters
  // the toolkit's What's-This mode.
  std::function<void()> menuWhatsThis = [] { QWhatsThis::enterWhatsThisMode(); };
};
KeyboardHooks& keyboardHooks();

class KeyboardHookFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool shiftDown_ = false;
};

// Start-up installs the filter on the application, shut-down removes it.
void KeyboardHookInstall();
void KeyboardHookRemove();

}  // namespace zk
