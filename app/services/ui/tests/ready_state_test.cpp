/*
 * Checks the busy and ready state together with the status bar texts and the mouse pointer that go
 * with it. The tests call the Stat functions and read the panels of the fixture's host, while
 * menuRefreshes tells how often the menus were refreshed. Busy calls nest, and a held command
 * message keeps help lines out of panel 1.
 */
#include "services/ui/status/ready_state.h"

#include "services/ui/status/mouse_pointer.h"
#include "zktest/screen_fixture.h"

namespace zk::testing {
namespace {

class ReadyStateTest : public ScreenTest {
 protected:
  QString panel(int i) const { return host->panels()->panelText(i); }
};

// A ready call without its busy call is no change of state, so the message stays and the menus are
// left alone.
TEST_F(ReadyStateTest, EndBusyWithoutBeginBusyTouchesNothing) {
  StatShowMessage("Reading");
  StatSetReady();
  EXPECT_TRUE(StatIsReady());
  EXPECT_EQ(panel(1), " Reading");
  EXPECT_EQ(menuRefreshes, 0);
}

TEST_F(ReadyStateTest, NestedBusyStaysBusyUntilTheOutermostReadyWithOneRefreshPerChange) {
  int captions = 0;
  QObject heard;
  // `heard` is the connection's context object. Declared after `captions`, it is destroyed first
  // and ends the connection, so the lambda cannot run on a counter that is gone.
  QObject::connect(&programEvents(), &ProgramEvents::captionFactsChanged, &heard, [&] { ++captions; });
  StatSetBusy();
  StatSetBusy();
  EXPECT_EQ(menuRefreshes, 1);
  StatShowMessage("Reading");
  StatSetReady();
  // Two busy calls need two ready calls; after the first the depth is still 1, so the message and
  // the menus stay as they are.
  EXPECT_FALSE(StatIsReady());
  EXPECT_EQ(panel(1), " Reading");
  EXPECT_EQ(menuRefreshes, 1);
  StatSetReady();
  EXPECT_TRUE(StatIsReady());
  EXPECT_EQ(panel(1), " ");
  EXPECT_EQ(menuRefreshes, 2);
  EXPECT_EQ(captions, 1);
  EXPECT_EQ(StatBusyDepth(), 0);
}

TEST_F(ReadyStateTest, BeginBusyClearsTheHelpLineAndTheCounter) {
  StatShowHelp("Help on a button");
  StatShowCounter("12");
  StatSetBusy();
  EXPECT_EQ(panel(1), " ");
  EXPECT_EQ(panel(4), "");
  StatSetReady();
}

TEST_F(ReadyStateTest, PanelOneAlwaysStartsWithOneBlank) {
  // A blank is put in front only where none stands: "" becomes " ", and the two blanks of "  two"
  // are kept.
  const struct {
    const char* text;
    const char* shown;
  } cases[] = {{" Reading", " Reading"}, {"Reading", " Reading"}, {"", " "}, {"  two", "  two"}};
  for (const auto& c : cases) {
    StatSetPanel1(c.text);
    EXPECT_EQ(panel(1), c.shown) << c.text;
    EXPECT_EQ(StatPanel1Text(), c.shown) << c.text;
  }
}

TEST_F(ReadyStateTest, HelpLinesShowOnlyWhileNoCommandMessageIsHeld) {
  StatShowMessage("Reading");
  EXPECT_TRUE(StatIsWorking());
  StatShowHelp("Help");
  EXPECT_EQ(panel(1), " Reading");
  StatClearHelp();
  EXPECT_EQ(panel(1), " Reading");
  StatClearMessage();
  EXPECT_FALSE(StatIsWorking());
  StatShowHelp("Help");
  EXPECT_EQ(panel(1), " Help");
}

TEST_F(ReadyStateTest, WithAnotherApplicationInFrontOnlyAnEmptyHelpLineIsWritten) {
  StatShowHelp("Help");
  appActive = false;
  // With the application in the background a help text is dropped, but the empty line still goes
  // through, so an old help line can be cleared.
  StatShowHelp("Other help");
  EXPECT_EQ(panel(1), " Help");
  StatClearHelp();
  EXPECT_EQ(panel(1), " ");
}

TEST_F(ReadyStateTest, FixedHelpLinesComeFromTheirIds) {
  setTexts({{11701, "Close dialog box."},
            {11702, "Cancel dialog box. Changes will have no effect."},
            {11705, "Show help information."},
            {10310, "Select colors."}});
  const std::pair<void (*)(), const char*> cases[] = {
      {StatHelpBtOk, " Close dialog box."},
      {StatHelpBtCancel, " Cancel dialog box. Changes will have no effect."},
      {StatHelpBtHelp, " Show help information."},
      {StatHelpColor, " Select colors."}};
  for (const auto& [show, shown] : cases) {
    show();
    EXPECT_EQ(panel(1), shown);
  }
}

TEST_F(ReadyStateTest, IntervalTextShowsTheWaitingMessageOnlyWhenItChanges) {
  setTexts({{10100, "Waiting for interval timer."}});
  StatShowInterval("00:10");
  EXPECT_EQ(panel(3), "00:10");
  EXPECT_EQ(panel(1), " Waiting for interval timer.");
  EXPECT_TRUE(StatIsWorking());
  // Overwrites panel 1 so that a second waiting message would be seen. The same "00:10" again must
  // leave "Reading" in place.
  StatSetPanel1("Reading");
  StatShowInterval("00:10");
  EXPECT_EQ(panel(1), " Reading");
  StatClearInterval();
  EXPECT_EQ(panel(3), "");
  EXPECT_EQ(panel(1), " ");
  EXPECT_FALSE(StatIsWorking());
}

TEST_F(ReadyStateTest, TheHourglassFollowsTheCommandMessage) {
  StatShowMessage("Reading");
  EXPECT_EQ(host->cursor().shape(), Qt::WaitCursor);
  StatClearMessage();
  EXPECT_EQ(host->cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
}  // namespace zk::testing
