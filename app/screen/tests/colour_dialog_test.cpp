// The screen colour dialog: the rows it offers by screen type, a picture
// screen's pixels repainted from the picture as it was at opening, Cancel
// bringing that picture back, Close reading the colours from it, and an
// HPGL drawing's pens changed through it.
#include <QColorDialog>
#include <QTest>

#include "screen/dialogs/fm_sc_color.h"
#include "screen/hpgl/hgl_load.h"
#include "screen/tests/hpgl_window_fixture.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/kind_dispatch.h"
#include "zktest/dialog_driver.h"
#include "zktest/golden_image.h"

namespace zk::test {
namespace {

// Drives the colour dialog by clicking its buttons, then compares the window's unscaled picture
// and its record with what the clicks should have done. The windows come from small HGL files; for
// the picture tests one is turned into a picture window by changing its record and painting its
// pixels. In each test the window is made active before the form loads. Cancel is judged against a
// copy of the picture taken before the form opened.
constexpr int32_t kWhite = 0xFFFFFF;
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kBlue = 0xFF0000;
constexpr int32_t kGreen = 0x00FF00;

// Red is in the lowest byte, the reverse of QRgb: 0xFF0000 gives 255 for blue and 0 for the
// others.
QRgb rgbOf(int32_t colour) { return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

class ScreenColourDialog : public HpglWindowTest {
 protected:
  // A screen window of a two-colour picture: white with a black block.
  int16_t pictureWindow() {
    // The drawing only serves to get a window with a form and a record; the steps below replace
    // its type, colours and pixels.
    const int16_t n = HglLoadFile(file("base.hgl", "IN;SP1;PD10,10;"));
    ScreenRecord& r = *ScrRecordOf(n);
    r.type = SCR_TYPE_PICTURE;
    r.colBg = kWhite;
    r.colFg = kBlack;
    // -1 stands for no middle colour, and the dialog then leaves out the row for it.
    r.colMg = -1;
    r.coloursKnown = -1;
    MfSc& form = *ScrFormOf(n);
    PbSetSizePixels(*form.PbDefGraph, 40, 30);
    form.PbDefGraph->setBackColour(kWhite);
    PbClear(*form.PbDefGraph);
    // The block covers x 10 to 19 and y 5 to 14, so (15, 10) lies inside it and (0, 0) outside; a
    // later test probes both.
    PbFillRect(*form.PbDefGraph, {10, 5, 19, 14}, kBlack);
    WindowRedraw(n, true);
    WindowActiveSet(n);
    return n;
  }
  static void pick(FmColourRows& form, int row, int32_t colour) {
    // The handler has to be in place before the click, because the picker opens and is answered
    // while click() runs.
    onDialog<QColorDialog>([colour](QColorDialog& picker) {
      picker.setCurrentColor(QColor(rgbOf(colour)));
      picker.accept();
    });
    form.BtColor[static_cast<std::size_t>(row)]->click();
  }
  static QStringList shownButtons(const FmColourRows& form) {
    QStringList texts;
    for (std::size_t row = 0; row < form.BtColor.size(); ++row) {
      if (form.rowShown(static_cast<int>(row))) texts << form.BtColor[row]->text();
    }
    return texts;
  }
  // A deep copy, so that later painting in the window cannot change an image kept for comparison.
  static QImage unscaled(int16_t n) { return ScrFormOf(n)->PbDefGraph->picture().copy(); }
};

TEST_F(ScreenColourDialog, APictureIsRepaintedFromItsPixelsAtOpeningAndCancelBringsItBack) {
  const int16_t n = pictureWindow();
  const QImage before = unscaled(n);
  FmScColor form(n);
  form.load();
  form.show();
  EXPECT_EQ(shownButtons(form), QStringList({"&Background", "&Foreground"})) << "no grey in two colours";
  // Two picks on the same row: after the first no pixel is white any more, so the second works
  // only if it starts from the pixels as they were at opening.
  pick(form, 0, kRed);
  pick(form, 0, kBlue);
  const QImage blue = unscaled(n);
  for (int y = 0; y < blue.height(); ++y) {
    for (int x = 0; x < blue.width(); ++x) {
      const QRgb was = before.pixel(x, y);
      EXPECT_EQ(blue.pixel(x, y), was == rgbOf(kWhite) ? rgbOf(kBlue) : was) << x << "," << y;
    }
  }
  EXPECT_EQ(ScrRecordOf(n)->colBg, kBlue);
  form.BtCancel->click();
  EXPECT_EQ(unscaled(n), before);
  EXPECT_EQ(ScrRecordOf(n)->colBg, kWhite);
}

TEST_F(ScreenColourDialog, ChangesToTwoColoursOfAPictureAddUpAndCloseReadsThemFromIt) {
  const int16_t n = pictureWindow();
  FmScColor form(n);
  form.load();
  form.show();
  // Row numbers count hidden rows too: the foreground is row 2 although it is the second button
  // shown.
  pick(form, 2, kGreen);
  pick(form, 0, kRed);
  const QImage changed = unscaled(n);
  EXPECT_EQ(changed.pixel(0, 0), rgbOf(kRed));
  EXPECT_EQ(changed.pixel(15, 10), rgbOf(kGreen));
  // The record as Close reads it from the picture, not as the picks set it.
  ScrRecordOf(n)->colFg = kWhite;
  form.BtClose->click();
  const ScreenRecord& r = *ScrRecordOf(n);
  EXPECT_EQ(r.colBg, kRed);
  EXPECT_EQ(r.colFg, kGreen);
  // The text colour follows the foreground when the colours are read back.
  EXPECT_EQ(r.colTx, kGreen);
  EXPECT_EQ(r.colMg, -1);
  EXPECT_EQ(r.coloursKnown, -1);
}

TEST_F(ScreenColourDialog, ADrawingOffersItsPensAndShrinksByTheRowsItLeavesOut) {
  const int16_t three = HglLoadFile(file("three.hgl", "IN;SP1;PD0,0,100,0;SP2;PD100,100;SP3;PD0,100;"));
  const int16_t five =
      HglLoadFile(file("five.hgl", "IN;SP1;PD0,0,100,0;SP2;PD100,100;SP3;PD0,100;SP4;PD0,0;SP5;PD50,50;"));
  ASSERT_GT(three, 0);
  ASSERT_GT(five, 0);
  FmScColor threeForm(three);
  WindowActiveSet(three);
  threeForm.load();
  EXPECT_EQ(shownButtons(threeForm), QStringList({"&Background", "Color &1", "Color &2", "Color &3"}));
  FmScColor fiveForm(five);
  WindowActiveSet(five);
  fiveForm.load();
  EXPECT_EQ(fiveForm.RowCount, 5);
  // Five pens against three make two more rows: 2 x 525 = 1050 twips, which is 70 pixels at 15
  // twips each.
  EXPECT_EQ(fiveForm.height() - threeForm.height(), 70) << "two row pitches of 525 twips";
  // Loaded dialogs stand on the dialog stack until they are unloaded.
  fiveForm.unload();
  threeForm.unload();
}

TEST_F(ScreenColourDialog, ADrawingsPenIsRedrawnInItsNewColourAndCancelPutsItBack) {
  const int16_t n = HglLoadFile(file("wide.hgl",
                                     "IN;SP1;PU0,0;PD0,0,2000,0,2000,1000,0,1000,0,0;SP2;PU0,0;"
                                     "PD2000,1000;PU2000,0;PD0,1000;"));
  ASSERT_GT(n, 0);
  WindowActiveSet(n);
  const QImage before = unscaled(n);
  FmScColor form(n);
  form.load();
  form.show();
  // In a drawing row 0 is the background and the pens follow, so row 2 is pen 2, the one that
  // draws the two diagonals.
  pick(form, 2, kRed);
  EXPECT_TRUE(MatchesGolden(unscaled(n), QStringLiteral("hpgl-wide-pen2-red")));
  form.BtCancel->click();
  EXPECT_EQ(unscaled(n), before);
}

}  // namespace
}  // namespace zk::test
