// The screen colour dialog, for screen windows without a palette: the
// background, and the grey and foreground of an instrument screen or a
// picture, or the pens an HPGL drawing uses. A picture screen's colours are
// its pixels: a changed colour repaints them, Cancel brings the picture
// back as it was, Close reads the colours back from the picture.
#pragma once

#include <QImage>

#include "windows/colours/fm_colour_rows.h"

namespace zk {

class FmScColor : public FmColourRows {
 public:
  // The rows fit the type of screen window n (the active window).
  explicit FmScColor(int16_t n, QWidget* parent = nullptr);

  int16_t ScreenType;
  int16_t RowCount;

 protected:
  bool offersRow(int16_t n, int row, int32_t colour) override;
  void colourChanged(int16_t n, int row, int32_t before, int32_t after) override;
  void coloursRestored(int16_t n, bool setBack) override;
  void closing(int16_t n) override;
  void formLoad() override;

 private:
  QImage kept_;
};

// Shows the dialog on screen window n.
void ScrShowColourDialog(int16_t n);

}  // namespace zk
