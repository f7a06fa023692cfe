/*
 * Rejoins spectra with their source traces after a container load. The loader clears the map, each
 * curve window shown fills in its half of an entry, and the links are set once the sections have
 * had their turn, so trace and spectrum may arrive in either order.
 */
#include "files/curve/register_ids.h"

#include <algorithm>
#include <array>

#include "windows/kinds/document_kind.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int16_t kRegisterIds = 100;

struct IdEntry {
  int16_t traceId = 0;
  int16_t spectrum = 0;
};

std::array<IdEntry, kRegisterIds>& idMap() {
  static std::array<IdEntry, kRegisterIds> map{};
  return map;
}

IdEntry* entryOf(int16_t registerId) {
  // Ids 1 to 100 use places 0 to 99; the setters drop others silently.
  if (registerId < 1 || registerId > kRegisterIds) return nullptr;
  return &idMap()[static_cast<std::size_t>(registerId - 1)];
}

FileFace* faceOf(int16_t n) { return DocumentKindFor(WindowKindOf(n))->file(); }

}  // namespace

std::vector<int16_t> ZkfSourceTraces() {
  std::vector<int16_t> traces;
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    FileFace* face = faceOf(n);
    const int16_t t = face ? face->curveSourceTrace(n) : int16_t{0};
    if (t > 0) traces.push_back(t);
  }
  return traces;
}

void ZkfClearIdMap() { idMap().fill(IdEntry{}); }

void ZkfIdMapTrace(int16_t registerId, int16_t traceId) {
  if (IdEntry* e = entryOf(registerId)) e->traceId = traceId;
}

void ZkfIdMapSpectrum(int16_t registerId, int16_t window) {
  if (IdEntry* e = entryOf(registerId)) e->spectrum = window;
}

void ZkfApplyIdMap() {
  for (const IdEntry& e : idMap()) {
    // A half-filled entry links nothing, and the spectrum's window may have closed since it was
    // noted.
    if (e.traceId == 0 || e.spectrum == 0 || !WindowSlotUsed(e.spectrum)) continue;
    if (FileFace* face = faceOf(e.spectrum)) face->curveSourceSet(e.spectrum, e.traceId);
  }
}

}  // namespace zk
