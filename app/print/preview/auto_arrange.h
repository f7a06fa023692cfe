// The preview's Default button: all items in the grid of R items a column
// that covers the most paper, each keeping its aspect in its cell, in the
// order of their places before.
#pragma once

#include <QSize>
#include <cstdint>

#include "page/model/page_layout.h"

namespace zk {

// The spacing between cells of C columns and R rows, inches.
float PrevGridSpacing(int16_t columns, int16_t rows);
// Puts the items into the grid of `rows` items a column; pixel rectangles
// follow for a picture of `picture` size.
void PrevGridLayout(PageLayout& layout, QSize picture, int16_t rows);
// Orders the items by their places in a grid of `rows` a column; the
// selected item then lies on top.
void PrevSortByPosition(PageLayout& layout, int16_t rows);
// The number of rows whose grid covers the most paper (the fewer on a tie);
// the items are sorted and laid out in it. The caller draws the page.
int16_t PrevAutoArrange(PageLayout& layout, QSize picture);

}  // namespace zk
