// Options > Color of a waveform window: background, one row per trace the
// window has, grid, text and the two cursors. Rows of traces the window
// lacks are left out and the rows below close up.
#pragma once

#include "windows/colours/fm_colour_rows.h"

namespace zk {

class FmWvColor : public FmColourRows {
 public:
  explicit FmWvColor(QWidget* parent = nullptr);

  // The colour number of a row: the row itself for rows 0 to 8, else 0.
  static int16_t RowColor(int row);

 protected:
  bool offersRow(int16_t n, int row, int32_t colour) override;
};

// The colour dialog of the active waveform window.
void WavCmdColorDialog();

}  // namespace zk
