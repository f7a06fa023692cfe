/*
 * Collects what the page shows of a window into one value, so the page code does not call the
 * window layer itself. Queries pass through a replaceable hook that starts out as
 * windowLayerFacts.
 */
#include "page/items/window_facts.h"

#include "windows/description/descr_window.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The description band's face on every window.
constexpr char kDescrFace[] = "Courier New";

WindowFacts windowLayerFacts(int16_t n) {
  WindowFacts f;
  // An unused number yields kind 0 and sizes of 0, which the band code treats as an item that is
  // all graph.
  if (!WindowSlotUsed(n)) return f;
  f.kind = WindowKindOf(n);
  f.graphWidth = WindowGraphWidth(n);
  f.graphHeight = WindowGraphHeight(n);
  f.descrShown = WindowDescrShown(n);
  f.descrHeight = DescrHeight(n);
  // A shown description's boxes hold the live text.
  if (f.descrShown) DescrStoreLines(n);
  // Counted after the store above so that edited text is included; lines are numbered from 1.
  const int16_t count = DescrLineCount(n);
  for (int16_t line = 1; line <= count; ++line) f.descrLines.append(WindowDescrLine(n, line));
  f.descrLineWidth = DescrLineWidth(n);
  f.descrFace = QString::fromLatin1(kDescrFace);
  f.caption = WindowCaptionGet(n);
  int32_t back = 0;
  int32_t text = 0;
  DescrColors(n, back, text);
  f.backColour = static_cast<uint32_t>(back) & 0x00FFFFFFu;
  f.textColour = static_cast<uint32_t>(text) & 0x00FFFFFFu;
  return f;
}

}  // namespace

PageWindowHooks& pageWindowHooks() {
  static PageWindowHooks hooks{windowLayerFacts};
  return hooks;
}

WindowFacts PageWindowFacts(int16_t window) {
  auto& facts = pageWindowHooks().facts;
  // Calling an empty std::function would throw, so a cleared hook gives empty facts instead.
  return facts ? facts(window) : WindowFacts{};
}

}  // namespace zk
