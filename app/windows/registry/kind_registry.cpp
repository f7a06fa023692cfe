/*
 * Holds the one kind registry, made on first use; looking up an unknown code answers shared empty
 * traits and adds no entry to the map.
 */
#include "windows/registry/kind_registry.h"

namespace zk {

KindRegistry& kindRegistry() {
  static KindRegistry registry;
  return registry;
}

const KindTraits& KindTraitsOf(int16_t code) {
  static const KindTraits none;
  const auto& kinds = kindRegistry().kinds;
  const auto it = kinds.find(code);
  return it != kinds.end() ? it->second.traits : none;
}

std::vector<int16_t> KindCodes() {
  std::vector<int16_t> codes;
  for (const auto& [code, entry] : kindRegistry().kinds) codes.push_back(code);
  return codes;
}

}  // namespace zk
