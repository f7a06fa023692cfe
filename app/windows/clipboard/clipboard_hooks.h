// What the clipboard copies ask of the parts of the program built apart from
// the window layer. The defaults are neutral; the wiring installs the real
// ones, tests their own.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace zk {

struct ClipboardHooks {
  // Writes the numbers of the window as the tab-separated table of the
  // table export to the file at `path`; false when nothing was written (the
  // writer has said why).
  std::function<bool(const QString& path, int16_t window)> saveTable = [](const QString&, int16_t) {
    return false;
  };
};
ClipboardHooks& clipboardHooks();

}  // namespace zk
