// What the description lines ask of the program beyond the window layer: the
// clipboard, the beep, and the window's Copy Graphics command. The clipboard
// and the beep are the toolkit's own; Copy Graphics is the clipboard copy of
// the window layer, which is installed by the wiring once it is built (until
// then nothing is copied).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace zk {

struct DescrServiceHooks {
  std::function<QString()> clipboardText;
  std::function<void(const QString& text)> setClipboardText;
  std::function<void()> beep;
  // Ctrl+C in a description without a selection.
  std::function<void(int16_t window)> copyGraphics = [](int16_t) {};
};
DescrServiceHooks& descrServiceHooks();

}  // namespace zk
