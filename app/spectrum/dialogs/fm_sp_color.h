// Options > Color of a spectrum window: background, bars, grid, text and
// the two cursors, always all six.
#pragma once

#include "windows/colours/fm_colour_rows.h"

namespace zk::spectrum {

class FmSpColor : public FmColourRows {
 public:
  explicit FmSpColor(QWidget* parent = nullptr);

 protected:
  bool offersRow(int16_t n, int row, int32_t colour) override;
};

// The colour dialog of the active spectrum window, modal: the colour
// command's dialog hook.
void FmSpColorShow();

}  // namespace zk::spectrum
