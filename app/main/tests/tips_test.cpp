// The tool bar's tips: when they come and go tick by tick, what they say and
// where they stand, and when the main window lets them show at all.
#include <gtest/gtest.h>

#include <QHelpEvent>
#include <QTest>
#include <QToolBar>
#include <QToolTip>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "main/main_hooks.h"
#include "main/main_tips.h"
#include "main/mf_main.h"
#include "main/tips/tip_state.h"
#include "main/tips/tool_tips.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/settings/ini_sections.h"
#include "services/ui/commands/command_registry.h"
#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;

// Checks the tips at three levels, from the bare rule to the real window. The first feeds
// TipAdvance a list of text ids, one a tick, with 0 for no button under the pointer. The second
// calls TipTimerTick by hand on a fake host, so no real time passes, and reads the tip window. The
// last asks the real main window and its tool bar. The tip state and the tip window are shared by
// the whole program, so the tests that use them reset both.
constexpr int32_t kA = 16200;
constexpr int32_t kB = 16202;

// One letter a tick: '.' nothing, 'S' shown, 'H' hidden, 'X' hidden and the
// next one shown.
std::string run(const std::vector<int32_t>& found) {
  // A fresh state for each call, so no case inherits the wait or the shown tip of the one before.
  TipState state;
  std::string out;
  for (int32_t id : found) {
    const TipStep step = TipAdvance(state, id);
    // Both at once has to be tested first, or a change of tip would read as a plain 'S'.
    out += step.hide && step.show ? 'X' : step.show ? 'S' : step.hide ? 'H' : '.';
  }
  return out;
}

std::vector<int32_t> ticks(std::initializer_list<std::pair<int32_t, int>> runs) {
  std::vector<int32_t> out;
  // Spreads pairs of id and count into single ticks: {{kA, 10}, {0, 2}} becomes ten times kA, then
  // two zeros. A count must not be negative, as the cast would make it huge.
  for (const auto& [id, count] : runs) out.insert(out.end(), static_cast<std::size_t>(count), id);
  return out;
}

TEST(TipStateTest, TipsComeAfterTenTicksAndAtOnceWhileTheUserLooksAround) {
  struct Case {
    const char* what;
    std::vector<int32_t> found;
    std::string events;
  };
  // The tick that leaves the button hides the tip and is the first of the ticks away. Nine away
  // and the next button shows at once; ten away and the full wait of ten starts again. Five ticks,
  // one away and ten more show the tip on tick 16, so the first five are lost.
  const Case cases[] = {
      {"resting shows the tip on the tenth tick and keeps it", ticks({{kA, 13}}), ".........S..."},
      {"moving to another button shows its tip at once", ticks({{kA, 10}, {kB, 2}}), ".........SX."},
      {"leaving hides the tip", ticks({{kA, 10}, {0, 2}}), ".........SH."},
      {"a return within nine ticks shows the tip at once", ticks({{kA, 10}, {0, 9}, {kA, 1}}),
       ".........S"
       "H........"
       "S"},
      {"a later return waits again", ticks({{kA, 10}, {0, 10}, {kA, 10}}),
       ".........S"
       "H........."
       ".........S"},
      {"leaving before the tip resets the wait", ticks({{kA, 5}, {0, 1}, {kA, 10}}), "...............S"},
      {"hovering over two buttons counts as one wait", ticks({{kA, 5}, {kB, 5}}), ".........S"},
  };
  for (const Case& c : cases) EXPECT_EQ(run(c.found), c.events) << c.what;
}

// A tool bar of two buttons side by side on a 1024 pixel wide screen.
class FakeTipHost : public TipHost {
 public:
  bool tipsAllowed() const override { return allowed; }
  QPoint cursorPos() const override { return cursor; }
  // Wider than the fake screen, so this bound never decides the outcome here.
  bool pointInMain(const QPoint& p) const override { return p.x() < 2000 && p.y() < 2000; }
  bool buttonHit(int16_t number, const QPoint& p) const override {
    const auto it = buttons.find(number);
    return it != buttons.end() && it->second.contains(p);
  }
  int32_t tipTextId(int16_t number) const override { return number == 2 ? kA : number == 3 ? kB : 0; }
  bool buttonEnabled(int16_t number) const override { return !disabled.contains(number); }
  QString unavailableReason(int16_t) const override { return reason; }
  QRect screenAt(const QPoint&) const override { return {0, 0, 1024, 768}; }

  bool allowed = true;
  QPoint cursor{30, 10};
  // Button 2 covers x from 20 to 43 and button 3 from 44 to 67. The pointer at x 30 is thus on the
  // first, and x 50 on the second.
  std::map<int16_t, QRect> buttons{{2, {20, 0, 24, 24}}, {3, {44, 0, 24, 24}}};
  std::set<int16_t> disabled;
  QString reason;
};

class TipTickTest : public ::testing::Test {
 protected:
  // Reset before as well as after, so a tip left by other tests cannot shorten the first wait.
  TipTickTest() { reset(); }
  ~TipTickTest() override { reset(); }
  static void reset() {
    tipState() = TipState{};
    TipHide();
  }
  // The tip on screen after `n` ticks; empty when none.
  QString tipAfter(int n) {
    for (int i = 0; i < n; ++i) TipTimerTick(host);
    const FmTip* tip = TipWindow();
    return tip != nullptr && tip->isVisible() ? tip->LbTip->text() : QString();
  }

  zk::test::FixtureTexts texts{{{kA, "Open"}, {kB, "Save As"}, {16290, "(Disabled)"}}};
  FakeTipHost host;
};

TEST_F(TipTickTest, NoTipWhileTheMainWindowDoesNotAllowThem) {
  host.allowed = false;
  EXPECT_EQ(tipAfter(30), "");
  host.allowed = true;
  // The 30 ticks before did not count towards the wait: it starts from nothing once tips are
  // allowed.
  EXPECT_EQ(tipAfter(9), "");
  EXPECT_EQ(tipAfter(1), "Open");
  // A menu opening (or the window losing the focus) takes the tip away.
  host.allowed = false;
  EXPECT_EQ(tipAfter(1), "");
}

TEST_F(TipTickTest, TheTipSaysWhatTheButtonIsAndWhyItCannotRun) {
  host.disabled = {2};
  EXPECT_EQ(tipAfter(10), "Open (Disabled)");
  host.cursor = {50, 10};
  // A reason goes on a line of its own in place of "(Disabled)". One tick is enough, because a tip
  // was already showing.
  host.reason = QStringLiteral("Not available in this version: needs the printing.");
  EXPECT_EQ(tipAfter(1), "Save As\nNot available in this version: needs the printing.");
}

TEST_F(TipTickTest, TheTipStandsUnderThePointerAndInsideTheScreen) {
  EXPECT_EQ(tipAfter(10), "Open");
  const FmTip* tip = TipWindow();
  // With the pointer at (30, 10) the tip's corner is at (28, 28). The window is 5 pixels wider and
  // 3 higher than its label.
  EXPECT_EQ(tip->geometry(), QRect(30 - 2, 10 + 18, tip->LbTip->width() + 5, tip->LbTip->height() + 3));
  EXPECT_EQ(tip->LbTip->pos(), QPoint(1, 0));

  // Hides the tip and starts the wait again, but the window object stays, so the tip pointer is
  // still good below.
  reset();
  host.buttons[2] = {1000, 0, 24, 24};
  host.cursor = {1010, 10};
  EXPECT_EQ(tipAfter(10), "Open");
  // From x 1008 there would be only 16 pixels to the screen's edge, so the tip is moved left until
  // it ends 4 pixels before it.
  EXPECT_EQ(tip->geometry().left(), 1024 - tip->width() - 4);
}

class MainTipsTest : public ::testing::Test {
 protected:
  MainTipsTest() {
    zk::test::useProgramFolder();
    window.menuInit();
    window.applyBars();
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
  }
  // The window flags are shared by the whole program and would carry a changed tool bar setting
  // into the next test.
  ~MainTipsTest() override { settings::IniWindowFlags() = settings::WindowFlags{}; }

  // Declared before the window, so the window is destroyed first and the hooks are put back after
  // it.
  ScopedHooks<MainWindowHooks> hooks_{mainWindowHooks()};
  zk::test::ShippedTexts texts;
  MfMain window;
};

TEST_F(MainTipsTest, TipsShowOnlyOnTheActiveWindowWithItsToolBar) {
  MainTipHost host;
  // Activation comes through the event loop, so it has to be waited for before the first check.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_TRUE(host.tipsAllowed());
  window.toggleToolBar();
  EXPECT_FALSE(host.tipsAllowed());
  window.toggleToolBar();
  EXPECT_TRUE(host.tipsAllowed());
  window.showMinimized();
  EXPECT_FALSE(host.tipsAllowed());
}

TEST_F(MainTipsTest, TheToolBarsOwnTipsAreOffAndButtonOneNamesWhatItDoes) {
  QWidget* button = window.toolBar()->widgetForAction(window.toolButton(2));
  ASSERT_NE(button, nullptr);
  QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
  QCoreApplication::sendEvent(button, &help);
  EXPECT_FALSE(QToolTip::isVisible());

  EXPECT_EQ(TipTextId(2), 16200);
  EXPECT_EQ(TipTextId(11), 0);
  EXPECT_EQ(TipTextId(1), 16254);
  // The text of button 1 follows the link: the same button gives another id once the hook reports
  // a connected instrument.
  hooks_->linkFacts = [] { return LinkFacts{true, 18, true, 4, 10}; };
  EXPECT_EQ(TipTextId(1), 16255);

  // Only the right and the bottom edge of the main window bound the tips.
  const QPoint origin = window.mapToGlobal(QPoint(0, 0));
  EXPECT_TRUE(TipPointInMain(origin + QPoint(window.width() - 1, window.height() - 1)));
  EXPECT_TRUE(TipPointInMain(origin - QPoint(5, 5)));
  EXPECT_FALSE(TipPointInMain(origin + QPoint(window.width(), 0)));
  EXPECT_FALSE(TipPointInMain(origin + QPoint(0, window.height())));
}

}  // namespace
