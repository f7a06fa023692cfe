/*
 * Checks the progress count from the percentage rule down to the painted pixels. The counting
 * tests start, step, pause and enlarge a count and read it back through ProgressCurrent(). The
 * painting tests look at single pixels of a ProgressBox picture, either the panel's own bar or a
 * box made in the test.
 */
#include "services/ui/progress/progress.h"

#include "services/core/errors/run_error.h"
#include "zktest/screen_fixture.h"

namespace zk::testing {
namespace {

// The count is shared by the whole program, so it is stopped after each test, before the base
// class tears down its part.
class ProgressTest : public ScreenTest {
 protected:
  void TearDown() override {
    ProgressStop();
    ScreenTest::TearDown();
  }
  ProgressBox* bar() const { return host->panels()->progressBar(); }
  static int32_t shown() { return ProgressCurrent().lastShown; }
};

TEST_F(ProgressTest, PercentRule) {
  // Halves go to the even number: 1 of 8 is 12.5 and gives 12, 3 of 8 is 37.5 and gives 38.
  // Results are held between 0 and 100, and a total of zero or less gives 0.
  const struct {
    int32_t done, total, percent;
  } cases[] = {{0, 0, 0},   {50, 0, 0},      {1, 8, 12},   {3, 8, 38}, {5, 200, 2},
               {1, 200, 0}, {250, 200, 100}, {-5, 100, 0}, {1, -3, 0}};
  for (const auto& c : cases)
    EXPECT_EQ(ProgressPercent(c.done, c.total), c.percent) << c.done << "/" << c.total;
}

TEST_F(ProgressTest, StepsAdvanceTheBarAndHoldAtAHundred) {
  ProgressStart(200);
  EXPECT_EQ(shown(), 0);
  EXPECT_TRUE(TmProgress().isActive());
  EXPECT_EQ(TmProgress().interval(), 200);
  // Each step is 50 of 200, so 25 percent; the fifth makes 250 of 200 and still shows 100.
  for (const int32_t percent : {25, 50, 75, 100, 100}) {
    ProgressStep(50);
    EXPECT_EQ(shown(), percent);
  }
  ProgressStop();
  EXPECT_FALSE(TmProgress().isActive());
  EXPECT_EQ(ProgressCurrent().active, kProgressOff);
}

TEST_F(ProgressTest, ATotalOfZeroStaysAtZero) {
  ProgressStart(0);
  ProgressStep(1000);
  EXPECT_EQ(shown(), 0);
}

TEST_F(ProgressTest, EnlargingTheEstimateKeepsThePercentage) {
  ProgressStart(100);
  ProgressStep(50);
  ProgrAdjEstim(100);
  EXPECT_EQ(ProgressCurrent().total, 200);
  ProgressUpdate();
  EXPECT_EQ(shown(), 50);
  // The percentage reached stays, and the work left shares the rest: 200 - 50 leaves 150 units for
  // the remaining 50 percent, so 75 units bring 25 percent more.
  ProgressStep(75);
  EXPECT_EQ(shown(), 75);
  ProgressStep(75);
  EXPECT_EQ(shown(), 100);
  ProgrAdjEstim(0);
  EXPECT_EQ(ProgressCurrent().total, 200);
}

TEST_F(ProgressTest, AnEstimateBeyondTheCounterIsReportedAndLeftAlone) {
  ProgressStart(2'000'000'000);
  // The sum, 4'000'000'000, does not fit in int32_t, so the old total must stay.
  ProgrAdjEstim(2'000'000'000);
  ASSERT_EQ(systemBoxes.size(), 1u);
  EXPECT_EQ(systemBoxes[0], "Program Failure: ProgrAdjEstim( )\rError = 6\r -> Overflow");
  EXPECT_EQ(ProgressCurrent().total, 2'000'000'000);
}

TEST_F(ProgressTest, StepsWhilePausedAreIgnored) {
  ProgressStart(100);
  ProgressStep(10);
  // ProgressSetActive returns the state it replaces. The 30 stepped during the pause are dropped,
  // not made up later: 10 + 30 gives 40.
  EXPECT_EQ(ProgressSetActive(kProgressPaused), kProgressCounting);
  ProgressStep(30);
  EXPECT_EQ(ProgressCurrent().done, 10);
  EXPECT_EQ(ProgressSetActive(kProgressCounting), kProgressPaused);
  ProgressStep(30);
  EXPECT_EQ(ProgressCurrent().done, 40);
}

TEST_F(ProgressTest, TheRemotePanelsBarIsUsedWhileRemoteControlIsOn) {
  ProgressBox remote;
  remote.resize(100, 20);
  progressHooks().remoteBar = [&remote] { return &remote; };
  ProgressStart(4);
  ProgressStep(2);
  EXPECT_EQ(remote.picture().pixelColor(10, 5),
            remote.palette().color(QPalette::Active, QPalette::Highlight));
  ProgressStop();
  // TearDown stops the progress again after `remote` is destroyed, so the hook must no longer give
  // out its address.
  progressHooks().remoteBar = [] { return static_cast<ProgressBox*>(nullptr); };
}

// Colours of the painted bar, column by column of the text's rows.
TEST_F(ProgressTest, TheBarIsFilledToThePercentageWithReadableDigits) {
  ProgressBox box;
  box.resize(200, 24);
  const QColor filledColour = box.palette().color(QPalette::Active, QPalette::Highlight);
  const QColor empty = box.palette().color(QPalette::Window);

  ProgressDraw(&box, 0);
  const QImage zero = box.picture();
  for (int x = 0; x < zero.width(); ++x) {
    for (int y = 0; y < zero.height(); ++y) EXPECT_NE(zero.pixelColor(x, y), filledColour);
  }

  // 55 percent of 200 pixels fills 110 columns: 108 is still filled, 112 is not.
  ProgressDraw(&box, 55);
  const QImage& img = box.picture();
  EXPECT_EQ(img.pixelColor(2, 2), filledColour);
  EXPECT_EQ(img.pixelColor(108, 2), filledColour);
  EXPECT_EQ(img.pixelColor(112, 2), empty);
  EXPECT_EQ(img.pixelColor(198, 2), empty);

  // Over the filled part the digits are white, over the empty part black.
  const auto count = [](const QImage& image, QColor colour) {
    int n = 0;
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y) n += image.pixelColor(x, y) == colour ? 1 : 0;
    return n;
  };
  // At 1 percent only 2 columns are filled and the digits lie clear of them; at 45 the edge, at
  // column 90, runs through the digits, so both colours occur.
  const struct {
    int32_t percent;
    bool white, black;
  } cases[] = {{100, true, false}, {1, false, true}, {45, true, true}};
  for (const auto& c : cases) {
    ProgressDraw(&box, c.percent);
    EXPECT_EQ(count(box.picture(), Qt::white) > 0, c.white) << c.percent;
    EXPECT_EQ(count(box.picture(), Qt::black) > 0, c.black) << c.percent;
  }
}

TEST_F(ProgressTest, StopClearsTheBar) {
  bar()->resize(120, 20);
  ProgressStart(10);
  ProgressStep(5);
  EXPECT_EQ(bar()->picture().pixelColor(5, 5), bar()->palette().color(QPalette::Active, QPalette::Highlight));
  ProgressStop();
  EXPECT_EQ(bar()->picture().pixelColor(5, 5), bar()->palette().color(QPalette::Window));
  ProgressStop();  // stopping twice does nothing
}

}  // namespace
}  // namespace zk::testing
