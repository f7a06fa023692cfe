// How an item's height divides into title band, graph and description
// lines, and the proportions of the whole item that follow from it.
#pragma once

#include <cstdint>

#include "page/model/page_layout.h"

namespace zk {

// Title band height when the title font cannot be measured, pixels.
inline constexpr int32_t kTitleBandFallback = 18;

// Sets the item's three fractions from its window's graph and description
// heights and the title font.
void PrintItemBandFractions(PageLayout& layout, int16_t item);

// Width / height of the whole item (title, graph and description) at its
// window's graph size; 1 when the window gives no usable size, so that no
// caller divides by zero.
float PrintItemAspect(const PageLayout& layout, int16_t item);

}  // namespace zk
