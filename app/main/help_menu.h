// The Help menu's items: the help window on its Contents, Index or Find tab,
// the Getting Started, How To and Technical Support topics, and the About
// box.
#pragma once

#include <cstdint>

namespace zk {

// By the item's text id; other ids do nothing.
void HelpMenuCommand(int32_t textId);
// The About box with this program's version and folders.
void AboutShow();

}  // namespace zk
