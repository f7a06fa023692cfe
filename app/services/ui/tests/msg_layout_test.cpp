#include "services/ui/msgbox/msg_layout.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

// The form's design: buttons 80 by 25 pixels, the text 58 pixels in, icons
// 32 pixels high, on a screen 800 pixels wide.
MsgLayoutInput designInput(MsgButtonSet buttons, int labelWidth, int labelHeight) {
  MsgLayoutInput in;
  in.buttons = buttons;
  in.okWidth = in.yesWidth = in.noWidth = in.cancelWidth = in.helpWidth = 80;
  in.helpHeight = 25;
  in.labelLeft = 58;
  in.labelWidth = labelWidth;
  in.labelHeight = labelHeight;
  in.iconHeight = 32;
  in.screenWidth = 800;
  return in;
}

TEST(MsgLayout, ButtonRowsAndWidths) {
  // A button the box does not have stands at -1.
  const struct {
    MsgButtonSet buttons;
    int labelWidth;
    int clientWidth;
    int okLeft = -1, yesLeft = -1, noLeft = -1, cancelLeft = -1, helpLeft = -1;
  } cases[] = {
      // A short text gives the narrowest box, at least 3000 twips, with OK
      // and Help each side of the middle.
      {.buttons = MsgButtonSet::Ok, .labelWidth = 20, .clientWidth = 208, .okLeft = 16, .helpLeft = 112},
      {.buttons = MsgButtonSet::YesNo,
       .labelWidth = 20,
       .clientWidth = 304,
       .yesLeft = 16,
       .noLeft = 112,
       .helpLeft = 208},
      {.buttons = MsgButtonSet::YesNoCancel,
       .labelWidth = 20,
       .clientWidth = 400,
       .yesLeft = 16,
       .noLeft = 112,
       .cancelLeft = 208,
       .helpLeft = 304},
      // A wider text widens the box; the buttons stay centred.
      {.buttons = MsgButtonSet::Ok, .labelWidth = 400, .clientWidth = 474, .okLeft = 149, .helpLeft = 245},
  };
  for (const auto& c : cases) {
    const MsgLayout l = MsgBoxLayout(designInput(c.buttons, c.labelWidth, 13));
    EXPECT_EQ(l.clientWidth, c.clientWidth) << c.labelWidth;
    EXPECT_EQ(l.okLeft, c.okLeft);
    EXPECT_EQ(l.yesLeft, c.yesLeft);
    EXPECT_EQ(l.noLeft, c.noLeft);
    EXPECT_EQ(l.cancelLeft, c.cancelLeft);
    EXPECT_EQ(l.helpLeft, c.helpLeft);
    EXPECT_FALSE(l.wordWrap);
  }
}

TEST(MsgLayout, TheMinimumWidthIsThreeThousandTwips) {
  MsgLayoutInput in = designInput(MsgButtonSet::Ok, 10, 13);
  in.okWidth = in.helpWidth = 40;  // narrow buttons: the row alone needs less
  const MsgLayout l = MsgBoxLayout(in);
  EXPECT_EQ(l.clientWidth, 200);
  EXPECT_EQ(l.okLeft + 40 + 16, l.helpLeft);
  EXPECT_EQ(l.okLeft + (l.helpLeft + 40), 200);  // the pair is centred
}

TEST(MsgLayout, AnOverWideTextWrapsAtTheScreenLimitAndTheBoxGrows) {
  MsgLayoutInput in = designInput(MsgButtonSet::Ok, 1500, 13);
  int askedWidth = 0;
  in.wrappedHeight = [&](int width) {
    askedWidth = width;
    return 52;
  };
  const MsgLayout l = MsgBoxLayout(in);
  EXPECT_TRUE(l.wordWrap);
  EXPECT_EQ(askedWidth, 800 - 274);
  EXPECT_EQ(l.labelWidth, 526);
  EXPECT_EQ(l.labelHeight, 52);
  EXPECT_EQ(l.clientWidth, 526 + 58 + 16);
  EXPECT_EQ(l.buttonTop, 52 + 32);
  EXPECT_EQ(l.clientHeight, 52 + 32 + 25 + 16);
}

TEST(MsgLayout, LabelAndIconAreCentredOnEachOther) {
  const struct {
    int labelHeight;
    int labelTop, iconTop, buttonTop;
  } cases[] = {
      {13, 25, 16, 64},  // a line lower than the icon sits on its middle
      {64, 16, 32, 96},  // the icon sits on the middle of a taller text
      {32, 16, 16, 64},
  };
  for (const auto& c : cases) {
    const MsgLayout l = MsgBoxLayout(designInput(MsgButtonSet::YesNo, 100, c.labelHeight));
    EXPECT_EQ(l.labelTop, c.labelTop) << c.labelHeight;
    EXPECT_EQ(l.iconTop, c.iconTop) << c.labelHeight;
    EXPECT_EQ(l.buttonTop, c.buttonTop) << c.labelHeight;
  }
}

}  // namespace
}  // namespace zk
