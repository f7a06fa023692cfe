/*
 * Divides an item's height among title band, graph and description in proportion to their pixel
 * heights, and derives the proportions of the whole item from the graph's share. PrintItemAspect
 * reads the graphFraction that PrintItemBandFractions stored, so the fractions must be set again
 * first when the window or the title switch has changed.
 */
#include "page/items/item_bands.h"

#include <cmath>

#include "page/items/window_facts.h"
#include "services/core/settings/ini_numbers.h"
#include "windows/drawing/picture_fonts.h"
#include "windows/drawing/picture_ops.h"
#include "windows/registry/kind_registry.h"

namespace zk {
namespace {

// The title band is measured in the system font at its one size.
constexpr char kSystemFace[] = "System";
constexpr double kSystemPoints = 10;

float titleBandHeight() {
  static PictureBox* box = new PictureBox;  // hidden, lives for the run
  PbFontSet(*box, QString::fromLatin1(kSystemFace), kSystemPoints);
  // The height is that of one character plus 2 pixels; a measured 15 gives a band of 17.
  const int32_t height = PbTextHeight(*box, QStringLiteral("|"));
  return height > 0 ? static_cast<float>(height + 2) : static_cast<float>(kTitleBandFallback);
}

}  // namespace

void PrintItemBandFractions(PageLayout& layout, int16_t item) {
  PageItem& it = layout.item(item);
  const WindowFacts facts = PageWindowFacts(it.window);
  const PageTraits& page = KindTraitsOf(facts.kind).page;
  const float t = (it.title ? titleBandHeight() : 0.0f) * page.titleShare;
  const auto g = static_cast<float>(facts.graphHeight);
  const float d = static_cast<float>(facts.descrHeight) * page.descrShare;
  const float total = t + g + d;
  if (!(total > 0)) {
    // A window without a graph or bands: all of the item is graph.
    it.titleFraction = 0;
    it.graphFraction = 1;
    it.descrFraction = 0;
    return;
  }
  // With heights of 18, 270 and 72 the total is 360 and the fractions are 0.05, 0.75 and 0.2.
  it.titleFraction = t / total;
  it.graphFraction = g / total;
  it.descrFraction = d / total;
}

float PrintItemAspect(const PageLayout& layout, int16_t item) {
  const PageItem& it = layout.item(item);
  const WindowFacts facts = PageWindowFacts(it.window);
  if (facts.graphWidth <= 0 || facts.graphHeight <= 0 || !(it.graphFraction > 0)) return 1.0f;
  // Scales the graph's height up to the whole item: a graph of 600 by 300 with fraction 0.75
  // belongs to an item 400 high, so the aspect is 1.5.
  const int32_t whole = settings::toInt32(facts.graphHeight / static_cast<double>(it.graphFraction));
  if (whole <= 0) return 1.0f;
  return static_cast<float>(facts.graphWidth) / static_cast<float>(whole);
}

}  // namespace zk
