/*
 * Keeps one process-wide registry of fact readers, in one map for windows and one for the program,
 * and calls them afresh for each snapshot.
 */
#include "services/ui/commands/command_facts.h"

namespace zk {

KindFactRegistry& kindFactRegistry() {
  static KindFactRegistry registry;
  return registry;
}

// Registering a key again replaces its earlier reader.
void KindWindowFactRegister(std::string key, std::function<int32_t(int16_t n)> read) {
  kindFactRegistry().window[std::move(key)] = std::move(read);
}

void KindProgramFactRegister(std::string key, std::function<int32_t()> read) {
  kindFactRegistry().program[std::move(key)] = std::move(read);
}

// Passes n unchecked to each reader, which must cope with it.
KindFacts KindWindowFactsOf(int16_t n) {
  KindFacts facts;
  for (const auto& [key, read] : kindFactRegistry().window) facts.set(key, read(n));
  return facts;
}

KindFacts KindProgramFacts() {
  KindFacts facts;
  for (const auto& [key, read] : kindFactRegistry().program) facts.set(key, read());
  return facts;
}

}  // namespace zk
