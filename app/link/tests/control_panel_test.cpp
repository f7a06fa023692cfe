// The control panel and the remote-control panel on the simulated
// instrument: each button sends its command, a click while a command waits
// does nothing, a key is followed by the screen request, and the panels
// close only when idle.
#include <gtest/gtest.h>

#include <QTest>
#include <algorithm>
#include <set>
#include <utility>

#include "link/commands/status/status_commands.h"
#include "link/commands/status/status_reply.h"
#include "link/control/control_commands.h"
#include "link/control/control_hooks.h"
#include "link/control/control_text_ids.h"
#include "link/control/fm_control.h"
#include "link/control/fm_remote.h"
#include "link/control/remote_screen.h"
#include "link/tests/commands_fixture.h"
#include "link/tests/sim_commands.h"
#include "services/core/general/error_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"

namespace {

using namespace zk;
using namespace zk::testing;
using std::chrono::milliseconds;

// Works through two replaceable parts: a simulated instrument on the line and a scripted
// setup-memory dialog. A test steers the dialog by setting chosenMemory and dialogResult before
// the click, then reads back what was sent through commands().
class ControlPanelTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    sim::Profile p = sim::profileFor(int16_t(InstrumentModel::kP59B), "V7.10");
    // Both forms of the key command are answered with a plain acceptance, because one test lowers
    // the firmware and so switches from KY to EX.
    for (const char* word : {"KY", "EX"})
      p.handlers[word] = [](sim::Instrument&, const std::string&) { return sim::accepted(); };
    start(p);
    // Whole screens cross the line: the instrument need not pace it.
    sim->setPacing(false);
    // The key command picks its form from these two values: a P59B at 7.10 gives "KY 12", while
    // below 7.03 it would give "EX 2580, 12".
    linkState().model = InstrumentModel::kP59B;
    linkState().firmware = 7.10;
    hooks->chooseSetupMemory = [this](int16_t action, int16_t& memory) {
      dialogActions.push_back(action);
      memory = chosenMemory;
      return dialogResult;
    };
  }

  // The commands heard, without the screen blocks' requests.
  std::vector<std::string> commands() const {
    std::vector<std::string> out;
    for (const std::string& c : heard()) {
      // How many of these one-digit requests are heard depends on the screen transfer, so leaving
      // them in would tie each expected list to the picture's size. For example "QP 0,12,B", "0",
      // "0", "2" is returned as "QP 0,12,B" alone.
      if (c != "0" && c != "1" && c != "2") out.push_back(c);
    }
    return out;
  }

  ScopedHooks<ControlHooks> hooks{controlHooks()};
  std::vector<int16_t> dialogActions;
  // Comes back as the number in "RS 3" and "SS 3".
  int16_t chosenMemory = 3;
  int16_t dialogResult = kDialogAccepted;
};

TEST_F(ControlPanelTest, EachButtonSendsItsCommandAndPauses) {
  FmControl panel(InstrumentModel::kP59B);
  panel.load();
  // Recall stands before save, and the check of dialogActions after the loop relies on that order.
  const std::vector<std::pair<QPushButton*, std::string>> cases{
      {panel.CmAutoset, "AS"},       {panel.BtArmTrig, "AT"},     {panel.BtDefSetup, "DS"},
      {panel.BtRecallSetup, "RS 3"}, {panel.BtSaveSetup, "SS 3"},
  };
  for (const auto& [button, command] : cases) {
    // The list of heard commands keeps growing, hence back() below, but the pauses are emptied so
    // that the single settle pause expected belongs to this click.
    pauses.clear();
    button->click();
    EXPECT_EQ(commands().back(), command);
    EXPECT_EQ(longPauses(), std::vector<int32_t>{kSettlePauseMs}) << command;
  }
  EXPECT_EQ(dialogActions, (std::vector<int16_t>{kSetupRecall, kSetupSave}));
  EXPECT_EQ(CntrlSetupMemoryNumber(), 3) << "the memory chosen is offered next time";

  // A mode button switches the instrument unless it is in that mode.
  std::size_t switched = 0;
  for (const ModeButton& m : kModeButtons) {
    // Read before the click, since a button for the mode already set has no command to check.
    const int16_t before = InstrCurrentMode();
    pauses.clear();
    panel.BtMode[std::size_t(m.index)]->click();
    if (before == m.mode) continue;
    EXPECT_EQ(commands().back(), "IM " + std::string(InstrModeCode(m.mode))) << m.index;
    EXPECT_EQ(longPauses(), std::vector<int32_t>{kSettlePauseMs}) << m.index;
    EXPECT_EQ(InstrCurrentMode(), m.mode) << m.index;
    ++switched;
  }
  // After the first click the instrument is in the mode of the button before, so with a different
  // mode on every button just the first can match the mode found at the start. That allows for one
  // switch fewer than there are buttons.
  EXPECT_GE(switched, kModeButtons.size() - 1);
  EXPECT_TRUE(questions.empty());
  panel.unload();
}

TEST_F(ControlPanelTest, AClickWhileACommandWaitsDoesNothing) {
  sim::Fault slow;
  // The acknowledge comes 400 ms late and the nested clicks 100 ms in, so they land while the
  // outer click is still waiting for its answer.
  slow.ackDelay = milliseconds(400);
  sim->setFault("AS", slow);
  FmControl panel(InstrumentModel::kP59B);
  panel.load();
  // Starts as true so that the test fails if the delayed block does not run at all.
  bool closedDuringCommand = true;
  later(100, [&] {
    panel.CmAutoset->click();
    panel.BtArmTrig->click();
    panel.BtClose->click();
    // close() is tried just when the Close button has left the panel loaded; a panel already gone
    // counts as closed.
    closedDuringCommand = !panel.isLoaded() || panel.close();
  });
  panel.CmAutoset->click();
  // The nested AS and AT were dropped, not queued: neither turns up after the first command is
  // done.
  EXPECT_EQ(commands(), (std::vector<std::string>{"AS"}));
  EXPECT_FALSE(closedDuringCommand) << "neither Close nor the title bar closes the panel meanwhile";
  EXPECT_TRUE(panel.isLoaded());
  // Once the command is over the panel works and closes again.
  panel.BtArmTrig->click();
  EXPECT_EQ(commands(), (std::vector<std::string>{"AS", "AT"}));
  panel.BtClose->click();
  EXPECT_FALSE(panel.isLoaded());
}

TEST_F(ControlPanelTest, RefusalsAreToldAsThePanelChooses) {
  // Looks up the text id the general error table gives for a link error, so the expectation
  // follows that table instead of repeating an id.
  const auto shownFor = [](LinkError e) {
    TextId id = 0;
    QString text;
    GeneralErrorText(e, id, text);
    return int32_t(id);
  };
  FmControl panel(InstrumentModel::kP59B);
  panel.load();
  // An autoset refused with 1 is told as 2.
  sim::Fault refuse;
  refuse.refuse = '1';
  sim->setFault("AS", refuse);
  panel.CmAutoset->click();
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions.back(), shownFor(2));
  // A recall from an empty memory has its own message.
  refuse.refuse = '2';
  sim->setFault("RS", refuse);
  panel.BtRecallSetup->click();
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions.back(), control_text::kRecallEmpty);
  // A cancelled setup-memory dialog sends nothing. (A refusal 2 is
  // followed by the status query that tells a busy instrument.)
  dialogResult = kDialogCancelled;
  panel.BtSaveSetup->click();
  // The ST belongs to the refused recall. The cancelled save would have added "SS 3".
  EXPECT_EQ(commands(), (std::vector<std::string>{"AS", "RS 3", "ST"}));
  // Not connected: nothing is sent and nothing said.
  CommCloseLink();
  panel.BtArmTrig->click();
  EXPECT_EQ(questions.size(), 2u);
  panel.unload();
}

TEST_F(ControlPanelTest, TheModeButtonsFollowTheModelsFamily) {
  struct Case {
    InstrumentModel model;
    std::vector<int> shown;
  };
  // The numbers are slots in BtMode. An empty list means that the whole mode frame is hidden, not
  // just its buttons.
  const Case cases[] = {
      {InstrumentModel::kP52, {0, 1, 5, 6, 7}},
      {InstrumentModel::kR31C, {0, 1, 5, 6, 7}},
      {InstrumentModel::kM42, {}},
      {InstrumentModel::kM43, {}},
      {InstrumentModel{3}, {0, 1}},
  };
  // A reference panel with a visible mode frame: its x is where the control frame must move on
  // models without one. It stays loaded until the loop is over.
  FmControl wide(InstrumentModel::kP52);
  wide.load();
  wide.show();
  for (const Case& c : cases) {
    FmControl panel(c.model);
    panel.load();
    // Qt reports a child as visible only once its window is shown, so without this every
    // isVisible() below would be false.
    panel.show();
    std::vector<int> shown;
    for (std::size_t i = 0; i < kModeButtonSlots; ++i) {
      // A slot may hold no button for a model, which counts the same as a hidden one.
      if (panel.BtMode[i] != nullptr && panel.BtMode[i]->isVisible()) shown.push_back(int(i));
    }
    EXPECT_EQ(shown, c.shown) << int(c.model);
    EXPECT_EQ(panel.FrMode->isVisible(), !c.shown.empty()) << int(c.model);
    EXPECT_TRUE(panel.FrControl->isVisible());
    if (c.shown.empty()) {
      // The control frame stands where the mode frame would.
      EXPECT_EQ(panel.FrControl->x(), wide.FrMode->x()) << int(c.model);
    } else {
      // Stacked without gaps: every step from one shown button to the next
      // is the first one's.
      const int step = panel.BtMode[1]->y() - panel.BtMode[0]->y();
      // For the slots 0, 1, 5, 6, 7 this compares 1 to 5, 5 to 6 and 6 to 7 with the step from 0
      // to 1, so button 5 has to close up directly under button 1.
      for (std::size_t k = 1; k < c.shown.size(); ++k) {
        EXPECT_EQ(panel.BtMode[std::size_t(c.shown[k])]->y() - panel.BtMode[std::size_t(c.shown[k - 1])]->y(),
                  step)
            << int(c.model) << " button " << c.shown[k];
      }
    }
    panel.unload();
  }
  wide.unload();
}

// Samples every third pixel in both directions, so the result is a lower bound: a 320 by 240 image
// is judged by 107 x 80 = 8560 pixels. A null image gives 0.
std::size_t distinctColours(const QImage& image) {
  std::set<QRgb> colours;
  for (int y = 0; y < image.height(); y += 3) {
    for (int x = 0; x < image.width(); x += 3) colours.insert(image.pixel(x, y));
  }
  return colours.size();
}

// Wraps the screen fetch to see the panel in the middle of its work: the caption is noted first,
// then onFetch runs, then the real fetch goes over the line. A test must point `panel` at its own
// panel, or the captions are recorded as empty.
class RemotePanelTest : public ControlPanelTest {
 protected:
  void SetUp() override {
    ControlPanelTest::SetUp();
    hooks->fetchScreen = [this](QSize size, QImage& picture) {
      captions.push_back(panel != nullptr ? panel->windowTitle() : QString());
      // onFetch is emptied before it is called, so a fetch started from inside it would not run it
      // again.
      if (onFetch) std::exchange(onFetch, nullptr)();
      return CntrlFetchScreen(size, picture);
    };
  }

  // Not owned: it points at a local of the test and has to be set anew when the test makes a
  // second panel.
  FmRemote* panel = nullptr;
  std::vector<QString> captions;  // the caption while each screen was fetched
  std::function<void()> onFetch;  // runs during the next fetch only
};

TEST_F(RemotePanelTest, AKeyIsPressedThenTheScreenIsFetched) {
  FmRemote remote(false);
  panel = &remote;
  remote.load();
  EXPECT_TRUE(RemoteControlActive());
  EXPECT_EQ(RemoteControlProgressBox(), remote.ProgressBar);
  EXPECT_EQ(remote.windowTitle(), LangText(control_text::kRemoteIdle));

  QTest::mouseClick(&remote, Qt::LeftButton, {}, QPoint(120, 330));         // key 35 on the function row
  // The position is relative to PbGraph, not to the panel, and must still give the key that the
  // key map has at (300, 230).
  QTest::mouseClick(remote.PbGraph, Qt::LeftButton, {}, QPoint(300, 230));  // key 32 on the screen's labels
  QTest::keyClick(&remote, Qt::Key_F3);
  QTest::keyClick(&remote, Qt::Key_Escape);                          // nothing
  QTest::mouseClick(&remote, Qt::LeftButton, {}, QPoint(395, 400));  // nothing
  // Three keys give three pairs, the key always ahead of its screen request. Escape and the point
  // (395, 400) map to no key and so add neither.
  EXPECT_EQ(commands(),
            (std::vector<std::string>{"KY 35", "QP 0,12,B", "KY 32", "QP 0,12,B", "KY 31", "QP 0,12,B"}));
  ASSERT_EQ(captions.size(), 3u);
  EXPECT_EQ(captions[0], LangText(18602));
  EXPECT_EQ(captions[2], LangText(18604));
  EXPECT_EQ(remote.windowTitle(), LangText(control_text::kRemoteIdle));
  // The instrument's screen fills the box inside a black frame.
  const QImage& shown = remote.PbGraph->picture();
  EXPECT_EQ(shown.size(), remote.PbGraph->size());
  EXPECT_EQ(shown.pixelColor(0, 0), QColor(Qt::black));
  // The sampling includes the black corner pixel, so a second colour can only come from inside the
  // frame.
  EXPECT_GT(distinctColours(shown), 1u);
  EXPECT_TRUE(remote.isLoaded()) << "Escape does not close the panel";

  remote.BtClose->click();
  EXPECT_FALSE(remote.isLoaded());
  EXPECT_FALSE(RemoteControlActive());
  // The box is a widget of the panel, so the shared pointer must be cleared on closing or it would
  // outlive what it points at.
  EXPECT_EQ(RemoteControlProgressBox(), nullptr);
}

TEST_F(RemotePanelTest, WhileBusyKeysClicksAndCloseAreIgnored) {
  FmRemote remote(false);
  panel = &remote;
  remote.load();
  bool closed = true;
  // Runs inside the fetch that follows the Up key. The two buttons are disabled by then, but the
  // mouse, the keyboard and close() reach the panel itself, which has to turn them down on its
  // own.
  onFetch = [&] {
    EXPECT_FALSE(remote.BtClose->isEnabled());
    EXPECT_FALSE(remote.UpdateScreen->isEnabled());
    QTest::mouseClick(&remote, Qt::LeftButton, {}, QPoint(120, 330));
    QTest::keyClick(&remote, Qt::Key_F1);
    remote.UpdateScreen->click();
    remote.BtClose->click();
    closed = remote.close();
  };
  QTest::keyClick(&remote, Qt::Key_Up);
  EXPECT_EQ(commands(), (std::vector<std::string>{"KY 25", "QP 0,12,B"}));
  EXPECT_FALSE(closed);
  EXPECT_TRUE(remote.isLoaded());
  EXPECT_TRUE(remote.BtClose->isEnabled());

  // Update Screen fetches alone, under its own caption.
  remote.UpdateScreen->click();
  // The last request has no KY in front of it.
  EXPECT_EQ(commands(), (std::vector<std::string>{"KY 25", "QP 0,12,B", "QP 0,12,B"}));
  EXPECT_EQ(captions.back(), LangText(control_text::kRemoteUpdating));
  remote.unload();
}

TEST_F(RemotePanelTest, AFailedFetchKeepsThePictureAndAFailedKeyStillFetches) {
  FmRemote remote(true);
  panel = &remote;
  remote.load();
  remote.pressKey(23);
  EXPECT_EQ(captions.back(), LangText(control_text::kKey23Tomo));
  const QImage before = remote.PbGraph->picture();
  // Two null images compare equal, so without a picture here the comparison after the failed fetch
  // would prove nothing.
  ASSERT_FALSE(before.isNull());
  sim::Fault refuse;
  // A refusal of 2 would bring a status query, and with it an ST among the commands expected
  // below.
  refuse.refuse = '1';
  sim->setFault("KY", refuse);
  sim->setFault("QP", refuse);
  remote.pressKey(5);
  EXPECT_EQ(commands(), (std::vector<std::string>{"KY 23", "QP 0,12,B", "KY 5", "QP 0,12,B"}));
  EXPECT_EQ(remote.PbGraph->picture(), before);
  EXPECT_TRUE(questions.empty()) << "the panel tells no key failure";
  remote.unload();

  FmRemote p5x(false);
  panel = &p5x;
  p5x.load();
  p5x.pressKey(23);
  // The caption is noted before the fetch begins, so this holds whatever becomes of the key
  // command or the fetch.
  EXPECT_EQ(captions.back(), LangText(control_text::kKey23P5x));
  p5x.unload();
}

TEST_F(RemotePanelTest, TheKeyCommandNeedsTheLinkAndAFreeExchange) {
  EXPECT_EQ(CntrlSendKey(12), kLinkOk);
  // Below 7.03 the P59B takes the long form, which puts the access number 2580 ahead of the key.
  linkState().firmware = 7.01;
  EXPECT_EQ(CntrlSendKey(12), kLinkOk);
  ASSERT_TRUE(CommBeginExchange());
  EXPECT_EQ(CntrlSendKey(7), kLinkExchangeRunning);
  // The exchange is given back before the link closes, so that the next error comes from the
  // closed link and not from a running exchange.
  CommEndExchange();
  CommCloseLink();
  EXPECT_EQ(CntrlSendKey(7), kLinkNotConnected);
  // Key 7 is missing because both of its attempts were turned down before anything reached the
  // line.
  EXPECT_EQ(commands(), (std::vector<std::string>{"KY 12", "EX 2580, 12"}));
}

}  // namespace
