// Openers and writers of file types whose document kind is not part of this
// build yet: they say so and do nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "windows/lists/window_list.h"
#include "zktexts.h"

namespace zk {

// Shows that the part (a kPart text) is missing; opens nothing (0).
std::function<int16_t(const QString& path)> FilePlaceholderOpener(TextId part);
// Shows that the part is missing; writes nothing and empties the path.
std::function<void(QString& path, const WindowList& list, bool render)> FilePlaceholderWriter(TextId part);

}  // namespace zk
