// What the description lines ask of the toolkit: the clipboard and the beep.
// Tests put their own in.
#pragma once

#include <QString>
#include <functional>

namespace zk {

struct DescrServiceHooks {
  std::function<QString()> clipboardText;
  std::function<void(const QString& text)> setClipboardText;
  std::function<void()> beep;
};
DescrServiceHooks& descrServiceHooks();

}  // namespace zk
