/*
 * Keeps the generation numbers in one process-wide map keyed by curve address.
 */
#include "waveform/data/level_generation.h"

#include <unordered_map>

namespace zk {
namespace {

struct Generations {
  uint64_t last = 0;
  std::unordered_map<const WvCurve*, uint64_t> of;
};

Generations& generations() {
  static Generations g;
  return g;
}

}  // namespace

uint64_t WavLevelsGeneration(const WvCurve& curve) {
  const Generations& g = generations();
  const auto it = g.of.find(&curve);
  // 0 stands for a curve with no rewrite noted; the count is raised before it is stored, so
  // numbers start at 1.
  return it == g.of.end() ? 0 : it->second;
}

void WavLevelsRewritten(const WvCurve& curve) {
  Generations& g = generations();
  g.of[&curve] = ++g.last;
}

void WavLevelsRewritten(const WvRecord& rec) {
  for (const WvCurve& c : rec.curves) WavLevelsRewritten(c);
}

}  // namespace zk
