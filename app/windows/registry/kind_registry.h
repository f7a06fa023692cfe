// The registry of document kinds by their codes. Each kind registers itself
// once at start-up from its module's install function (KindRegister, in
// kinds/document_kind.h); the window table, the window layer and everything
// above it find a kind's traits here and its operations through
// DocumentKindFor.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "windows/registry/kind_traits.h"

namespace zk {

class DocumentKind;

struct KindEntry {
  KindTraits traits;
  std::shared_ptr<DocumentKind> kind;
};

struct KindRegistry {
  std::map<int16_t, KindEntry> kinds;
};
KindRegistry& kindRegistry();

// The traits of a code; empty traits (capacity 0) when none registered.
const KindTraits& KindTraitsOf(int16_t code);
// The registered codes, lowest first.
std::vector<int16_t> KindCodes();

}  // namespace zk
