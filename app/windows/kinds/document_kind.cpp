/*
 * Stores kinds by code and looks them up for the window layer's calls.
 */
#include "windows/kinds/document_kind.h"

namespace zk {

void KindRegister(std::shared_ptr<DocumentKind> kind) {
  if (!kind) return;
  const KindTraits traits = kind->traits();
  // The traits are a copy, so they outlast the move of the pointer.
  kindRegistry().kinds[traits.code] = KindEntry{traits, std::move(kind)};
}

std::shared_ptr<DocumentKind> DocumentKindFor(int16_t code) {
  static const std::shared_ptr<DocumentKind> neutral = std::make_shared<DocumentKind>();
  const auto& kinds = kindRegistry().kinds;
  const auto it = kinds.find(code);
  return it != kinds.end() && it->second.kind ? it->second.kind : neutral;
}

}  // namespace zk
