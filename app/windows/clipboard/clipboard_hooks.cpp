/*
 * Holds one shared hooks object, built at the first call; callers change it through the reference.
 */
#include "windows/clipboard/clipboard_hooks.h"

namespace zk {

ClipboardHooks& clipboardHooks() {
  static ClipboardHooks hooks;
  return hooks;
}

}  // namespace zk
