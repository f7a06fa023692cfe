/*
 * Makes callables that only show a warning and then report failure as other openers and writers
 * do: 0, or an emptied path. Each keeps its own copy of the TextId.
 */
#include "files/dispatch/type_placeholder.h"

#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {

std::function<int16_t(const QString& path)> FilePlaceholderOpener(TextId part) {
  return [part](const QString&) {
    MsgShowWarning(LangNotAvailable(part), 0);
    return int16_t{0};
  };
}

std::function<void(QString& path, const WindowList& list, bool render)> FilePlaceholderWriter(TextId part) {
  return [part](QString& path, const WindowList&, bool) {
    MsgShowWarning(LangNotAvailable(part), 0);
    path.clear();
  };
}

}  // namespace zk
