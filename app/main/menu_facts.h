// What the menu rules read of the link and of one document window, gathered
// from the modules that know it.
#pragma once

#include <cstdint>

#include "services/ui/commands/command_facts.h"

namespace zk {

LinkFacts MenuLinkFacts();
// All false for a number that is no window.
DocumentFacts MenuDocumentFacts(int16_t n);

}  // namespace zk
