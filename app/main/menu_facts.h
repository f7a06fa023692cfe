// What the menu rules read of the link and of one document window, gathered
// from the modules that know it.
#pragma once

#include <cstdint>

#include "main/menu_rules.h"

namespace zk {

LinkFacts MenuLinkFacts();
// All false for a number that is no window.
DocumentFacts MenuDocumentFacts(int16_t n);

}  // namespace zk
