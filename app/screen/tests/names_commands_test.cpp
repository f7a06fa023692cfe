// Screen names as messages show them, and the colour command's choice of
// dialog by what the window holds.
#include <gtest/gtest.h>

#include "link/comm/link_state.h"
#include "screen/commands/screen_colour_command.h"
#include "screen/data/screen_names.h"
#include "screen/tests/screen_fixture.h"
#include "zktest/scripted_message_box.h"

namespace zk::test {
namespace {

// Register 0 is the live screen and any other number a stored one, but the words depend on the
// register count too: with a count of 1 the name is plain "Screen", with 21 register 0 becomes
// "Active Screen". The frame is written with at least two digits after its sign, so -5 gives
// [-05], and frame 0 is still shown as [00] when asked for.
TEST(ScreenNames, ByRegisterCountRegisterAndFrame) {
  useProgramFolder();
  struct Case {
    int16_t registers;
    int16_t reg;
    int16_t frame;
    bool withFrame;
    const char* name;
  };
  const Case cases[] = {
      {1, 0, 0, false, "Screen"},
      {21, 0, 0, false, "Active Screen"},
      {21, 7, 0, false, "Saved Screen 7"},
      {1, 0, -5, true, "Screen [-05]"},
      {18, 3, 0, true, "Saved Screen 3 [00]"},
      {1, 0, -99, true, "Screen [-99]"},
  };
  for (const Case& c : cases) {
    linkState().capabilities.screenCount = c.registers;
    EXPECT_EQ(ScrScreenName(c.reg, c.frame, c.withFrame), QString::fromLatin1(c.name));
  }
  // This test has no fixture to put the shared link state back, so it does so itself.
  linkState() = LinkState{};
}

using ColourCommand = ScreenRecordsTest;

TEST_F(ColourCommand, APictureOfManyColoursSaysSoAndTheDialogFitsThePalette) {
  ScriptedMessageBox boxes;
  int colourDialogs = 0;
  ScopedHooks<ScreenColourHooks> colours(screenColourHooks());
  // Counting calls here stands in for the dialog, so the test can tell which way the command went.
  colours->showColourDialog = [&](int16_t) { ++colourDialogs; };
  const int16_t n = open();
  ScreenRecord& r = *ScrRecordOf(n);
  r.type = SCR_TYPE_PICTURE;
  r.coloursKnown = 0;
  ScrColorsCommand(n);
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].helpId, 13250);
  EXPECT_EQ(colourDialogs, 0);

  r.type = SCR_TYPE_SCREEN;
  r.paletteMode = SCR_PALETTE_NONE;
  ScrColorsCommand(n);
  EXPECT_EQ(colourDialogs, 1) << "a print-dump screen opens the colour dialog";
}

}  // namespace
}  // namespace zk::test
