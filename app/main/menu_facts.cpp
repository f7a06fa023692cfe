/*
 * Gathers the facts behind the menu rules into plain structs, copying them from the link state or
 * asking the window modules about one window number. Nothing is cached: each result is a snapshot,
 * out of date once the link or window changes.
 */
#include "main/menu_facts.h"

#include "link/comm/link_state.h"
#include "windows/description/descr_window.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/registry/kind_registry.h"
#include "windows/switches/view_switches.h"
#include "windows/table/window_table.h"

namespace zk {

LinkFacts MenuLinkFacts() {
  // Model and capabilities are copied even when connected is false, so a rule that needs a live
  // link must ask for connected as well.
  const LinkState& s = linkState();
  LinkFacts facts;
  facts.connected = s.connected;
  facts.model = static_cast<int16_t>(s.model);
  facts.replayModel = s.capabilities.replayAvailable;
  facts.screenMemories = s.capabilities.screenCount;
  facts.setupMemories = s.capabilities.setupCount;
  return facts;
}

DocumentFacts MenuDocumentFacts(int16_t n) {
  DocumentFacts f;
  // An invalid number does not end the gathering, so every call below must cope with one.
  f.slotValid = WindowSlotValid(n);
  const KindTraits& traits = KindTraitsOf(WindowKindOf(n));
  f.hasGraph = WindowGraphFace(n) != nullptr;
  f.copiesData = traits.copiesData;
  f.hasTraces = traits.hasTraces;
  f.isEmpty = WindowIsEmpty(n);
  f.isMaximized = WindowIsMaximized(n);
  f.isDefaultSize = WindowIsDefaultSize(n);
  f.kindHasScales = WindowKindHasScales(n);
  f.kindHasDataBlock = WindowKindHasDataBlock(n);
  f.isWaveformNotReadings = WindowIsWaveformNotReadings(n);
  f.canZoomIn = WindowCanZoomIn(n);
  f.canZoomOut = WindowCanZoomOut(n);
  f.canZoomReset = WindowCanZoomReset(n);
  // The flag gives the direction: true steps back, false forward.
  f.canStepPrevious = WindowCanStepRecord(n, true);
  f.canStepNext = WindowCanStepRecord(n, false);
  f.canScale = WindowCanScale(n);
  f.hasRecords = WindowHasRecords(n);
  f.descrShown = WindowDescrShown(n);
  f.cursorsShown = WindowCursorsShown(n);
  f.dataBlockShown = WindowDataBlockShown(n);
  f.kind = KindWindowFactsOf(n);
  return f;
}

}  // namespace zk
