// Setups from the simulated instrument into windows and back: one model of
// each family fetches a memory, has its name edited in the window's name
// box and sends it to another memory, which then holds exactly the setup
// with the new name; the fetch dialogs read exactly the memories chosen; a
// send that fails half-way gives the instrument its active setup back; the
// active setup goes last; the first P5x generation takes each other's
// setups; an empty memory is told only when not all were chosen.
#include <gtest/gtest.h>

#include <QTimer>

#include "link/commands/setup/setup_items.h"
#include "setup/commands/setup_fetch.h"
#include "setup/commands/setup_send.h"
#include "setup/dialogs/fm_su_sel_snd.h"
#include "setup/dialogs/memory_dialogs.h"
#include "setup/tests/setup_fixture.h"
#include "zktest/text_fixture.h"

namespace zk::testing {
namespace {

using Strings = std::vector<std::string>;

std::string streamOf(const sim::SetupItems& items) {
  std::string bytes;
  for (const sim::Segment& s : sim::setupStream(items)) bytes += sim::encode(s);
  bytes.pop_back();
  return bytes;
}

// The setup with its name item's data replaced.
sim::SetupItems withName(sim::SetupItems items, const std::string& name) {
  for (auto& [id, data] : items) {
    if (id == kItemName) data = name;
  }
  return items;
}

std::string nul(std::initializer_list<const char*> lines) {
  std::string out;
  for (const char* l : lines) out += std::string(l) + '\0';
  return out;
}

struct Family {
  int16_t model;
  std::string firmware;
  // The name item after "AB" was typed at the start of the name.
  std::string edited;
  Strings heard;  // from the send on
};

// What the instrument heard after the first `mark` commands.
class SetupHeard : public SetupTest {
 protected:
  Strings since(std::size_t mark) const {
    const Strings all = heard();
    return Strings(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
  }
};

class SetupRoundTrip : public SetupHeard, public ::testing::WithParamInterface<Family> {};

TEST_P(SetupRoundTrip, AFetchedSetupWithItsNameEditedArrivesInAnotherMemory) {
  const Family& f = GetParam();
  connectModel(f.model, f.firmware);
  const sim::SetupItems original = content().setups[2];
  setupSelection() = {};
  setupSelection()[2] = true;
  SetFetchSelected();
  ASSERT_EQ(setupWindows().size(), 1u);
  const int16_t n = setupWindows()[0];
  EXPECT_EQ(SetRecord(n).memory, 2);
  EXPECT_EQ(SetRecord(n).setupBlock, bytesOf(streamOf(original)));

  SetupNameEdit& box = *SetForm(n)->TbSetup;
  ASSERT_TRUE(box.isVisible());
  box.setFocus();
  QTest::keyClick(&box, Qt::Key_Home, Qt::ControlModifier);
  QTest::keyClicks(&box, "AB");

  const std::size_t mark = heard().size();
  content().uploads.clear();
  test::onDialog<FmSuSelSnd>([](FmSuSelSnd& d) {
    EXPECT_TRUE(d.cbSetup[0]->isChecked());
    d.ComTo[0]->setCurrentIndex(5);
    emit d.ComTo[0]->activated(5);
    d.BtOk->click();
  });
  SetSendSetupsCommand();
  const sim::SetupItems expected = withName(original, f.edited);
  EXPECT_EQ(content().setups[5], expected);
  ASSERT_FALSE(content().uploads.empty());
  EXPECT_EQ(content().uploads[0].bytes, streamOf(expected)) << "lengths and checksums rebuilt";
  EXPECT_EQ(since(mark), f.heard);
  EXPECT_EQ(SetRecord(n).memory, 5) << "the window shows where its setup went";
  EXPECT_EQ(WindowSourceGet(n), 5);
}

INSTANTIATE_TEST_SUITE_P(
    Families, SetupRoundTrip,
    ::testing::Values(
        // Direct: "PS 5" and the data.
        Family{8,
               "V2.00",
               nul({"ABLINE 1", "LINE 2", "LINE 3", "LINE 4", "LINE 5", "LINE 6", "14/12/2026", "10:30:00"}),
               {"PS 5", "<265 data bytes>"}},
        // Not direct: the active setup read, programmed, saved, and put back.
        Family{24,
               "",
               nul({"ABLINE 1", "LINE 2", "LINE 3", "LINE 4", "14/12/2026", "10:30:00"}),
               {"QS", "PS", "<415 data bytes>", "SS 5", "PS", "<413 data bytes>"}},
        // The R3x keeps the time in front of its name.
        Family{26,
               "",
               std::string("\xA8\xD4\x19\x3C\0\0\0\0", 8) + nul({"ABR3X SETUP"}),
               {"QS", "PS", "<415 data bytes>", "SS 5", "PS", "<413 data bytes>"}}),
    [](const ::testing::TestParamInfo<Family>& info) { return "Model" + std::to_string(info.param.model); });

TEST_F(SetupTest, FetchingAllReadsExactlyTheMemoriesThatHoldASetup) {
  connectModel(26);
  content().setups.erase(2);
  setupSelection().fill(true);  // chosen before: the dialog's choice replaces it
  test::onDialog<FmSuSelDsp>([](FmSuSelDsp& d) {
    EXPECT_EQ(d.CbSuSel->currentIndex(), 0) << "all memories";
    EXPECT_EQ(d.CbSuSel->count(), 1 + 3) << "the active setup and memories 1 and 3";
    d.BtOk->click();
  });
  SetGetSetupsCommand();
  std::vector<int16_t> memories;
  for (int16_t n : setupWindows()) memories.push_back(SetRecord(n).memory);
  std::sort(memories.begin(), memories.end());
  EXPECT_EQ(memories, (std::vector<int16_t>{0, 1, 3}));
  for (int i = 4; i < kSetupMemories; ++i) EXPECT_FALSE(setupSelection()[std::size_t(i)]) << i;
  EXPECT_TRUE(questions.empty()) << "empty memories pass silently";
}

TEST_F(SetupTest, TheGridFetchesTheTickedMemoriesByRecallingThemAndPutsTheActiveSetupBack) {
  connectModel(17);
  const sim::SetupItems active = content().setups[0];
  content().setups[3] = withName(active, "THREE");
  test::onDialog<FmSuSelDsp>([](FmSuSelDsp& d) {
    d.BtClear->click();
    EXPECT_FALSE(d.BtOk->isEnabled());
    d.ChSetup[1]->setChecked(true);
    d.ChSetup[3]->setChecked(true);
    d.BtOk->click();
  });
  SetGetSetupsCommand();
  EXPECT_EQ(heard(), (Strings{"QS", "RS 1", "QS", "RS 3", "QS", "PS", "<371 data bytes>"}));
  EXPECT_EQ(setupWindows().size(), 2u);
  EXPECT_EQ(content().setups[0], active) << "the active setup as it was";
}

TEST_F(SetupHeard, StopDuringAFetchKeepsTheWindowsMadeAndStillPutsTheActiveSetupBack) {
  connectModel(24);
  setupSelection() = {};
  for (int memory : {1, 2, 3}) setupSelection()[std::size_t(memory)] = true;
  setupHooks().transferIsRunning = [this] { return setupWindows().empty(); };
  SetFetchSelected();
  EXPECT_EQ(setupWindows().size(), 1u);
  EXPECT_EQ(since(0), (Strings{"QS", "RS 1", "QS", "PS", "<413 data bytes>"}));
}

// A Stop (or the program's ending) that comes while the fetch waits before
// its next memory recalls no memory more: the user's own setup goes back
// right after the wait.
TEST_F(SetupHeard, AStopInTheWaitBeforeTheNextMemoryRecallsNoMore) {
  connectModel(24);
  setupSelection() = {};
  for (int memory : {1, 2, 3}) setupSelection()[std::size_t(memory)] = true;
  bool stopped = false;
  setupHooks().transferIsRunning = [this, &stopped] {
    // Asked once the first memory stands in its window: the events of the
    // wait before the next memory carry it.
    if (!setupWindows().empty() && !stopped) QTimer::singleShot(0, [&stopped] { stopped = true; });
    return !stopped;
  };
  SetFetchSelected();
  EXPECT_EQ(setupWindows().size(), 1u);
  EXPECT_EQ(since(0), (Strings{"QS", "RS 1", "QS", "PS", "<413 data bytes>"}))
      << "a memory more was recalled";
}

// A Stop (or the program's ending, or its window closed) that comes in the
// pause itself, posted as the pause begins as a click, the signal's
// notifier or the window system post it: the pause hears it at once, and
// no memory more is recalled.
TEST_F(SetupHeard, AStopThatComesInThePauseBeforeTheNextMemoryRecallsNoMore) {
  connectModel(24);
  setupSelection() = {};
  for (int memory : {1, 2, 3}) setupSelection()[std::size_t(memory)] = true;
  bool stopped = false;
  setupHooks().transferIsRunning = [&stopped] { return !stopped; };
  bool posted = false;
  auto inThePause = [this, &stopped, &posted] {
    if (posted || setupWindows().empty()) return;
    posted = true;
    QTimer::singleShot(0, [&stopped] { stopped = true; });
  };
  hooks_->sleepMs = [inThePause, sleep = hooks_->sleepMs](int32_t ms) {
    inThePause();
    sleep(ms);
  };
  hooks_->intervalSlice = [inThePause, slice = hooks_->intervalSlice](int32_t ms) {
    inThePause();
    slice(ms);
  };
  SetFetchSelected();
  EXPECT_TRUE(posted) << "no pause after the first memory";
  EXPECT_EQ(setupWindows().size(), 1u);
  EXPECT_EQ(since(0), (Strings{"QS", "RS 1", "QS", "PS", "<413 data bytes>"}))
      << "a memory more was recalled after the Stop";
}

TEST_F(SetupHeard, ASendFailingHalfWayStillPutsTheActiveSetupBack) {
  connectModel(20);
  const sim::SetupItems active = content().setups[0];
  for (int16_t memory : {1, 2}) {
    setupSelection() = {};
    setupSelection()[std::size_t(memory)] = true;
    SetFetchSelected();
  }
  ASSERT_EQ(setupWindows().size(), 2u);
  content().setups[0] = withName(active, "OWN");
  const sim::SetupItems own = content().setups[0];
  const std::size_t mark = heard().size();
  sim->setFault("SS", refusing('3'));
  test::onDialog<FmSuSelSnd>([](FmSuSelSnd& d) { d.BtOk->click(); });
  SetSendSetupsCommand();
  EXPECT_EQ(questions.size(), 1u) << "the refusal is told";
  EXPECT_EQ(since(mark), (Strings{"QS", "PS", "<413 data bytes>", "SS 1", "PS", "<368 data bytes>"}))
      << "the second window is not sent";
  EXPECT_EQ(content().setups[0], own);
}

// The commands alone, without the data lines between them.
Strings commandsOf(const Strings& heard) {
  Strings out;
  for (const std::string& c : heard) {
    if (c.rfind("<", 0) != 0) out.push_back(c);
  }
  return out;
}

// Memories 1, 0 and 2 fetched one after the other: three windows, the one
// for the active setup in the middle.
class SetupSendOrder : public SetupHeard {
 protected:
  void fetchOneByOne() {
    for (int16_t memory : {1, 0, 2}) {
      setupSelection() = {};
      setupSelection()[std::size_t(memory)] = true;
      SetFetchSelected();
    }
    ASSERT_EQ(setupWindows().size(), 3u);
  }
};

// Whatever the order of the windows, the active setup is programmed last, so
// that saving memories through it does not overwrite it; as it is sent, the
// instrument's own active setup is not read first nor put back.
TEST_F(SetupSendOrder, TheActiveSetupIsSentLast) {
  struct Case {
    int16_t model;
    const char* firmware;
    Strings heard;
  };
  const Case cases[] = {
      {7, "V1.50", {"PS", "SS 1", "PS", "SS 2", "PS"}},
      {8, "V2.00", {"PS 1", "PS 2", "PS"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    connectModel(c.model, c.firmware);
    fetchOneByOne();
    const std::size_t mark = heard().size();
    test::onDialog<FmSuSelSnd>([](FmSuSelSnd& d) {
      for (int row = 0; row < 3; ++row) EXPECT_TRUE(d.cbSetup[std::size_t(row)]->isChecked()) << row;
      d.BtOk->click();
    });
    SetSendSetupsCommand();
    EXPECT_EQ(commandsOf(since(mark)), c.heard);
    TearDown();
    SetUp();
  }
}

// The first P5x generation takes each other's setups: a P52's setup is
// offered ticked and sent to a P56 or P59; a P52B refuses it with a message
// when the user ticks it.
TEST_F(SetupHeard, AP52SetupGoesToAP56OrP59ButNotToAP52B) {
  struct Case {
    int16_t connected;
    bool accepted;
  };
  for (const Case& c : {Case{16, true}, Case{17, true}, Case{18, true}, Case{19, false}}) {
    SCOPED_TRACE(c.connected);
    connectModel(c.connected);
    setupSelection() = {};
    setupSelection()[1] = true;
    SetFetchSelected();
    ASSERT_EQ(setupWindows().size(), 1u);
    // As if read from a P52's file.
    WindowInstrumentSet(static_cast<int16_t>(InstrumentModel::kP52), setupWindows()[0]);
    content().uploads.clear();
    questions.clear();
    test::onDialog<FmSuSelSnd>([&c](FmSuSelSnd& d) {
      EXPECT_EQ(d.cbSetup[0]->isChecked(), c.accepted);
      if (!c.accepted) {
        d.cbSetup[0]->click();  // ticked anyway: told, and unticked
        EXPECT_FALSE(d.cbSetup[0]->isChecked());
      }
      // Start takes only ticked rows: without one there is only Cancel.
      (d.BtOk->isEnabled() ? d.BtOk : d.BtCancel)->click();
    });
    SetSendSetupsCommand();
    EXPECT_EQ(content().uploads.empty(), !c.accepted);
    EXPECT_EQ(std::count(questions.begin(), questions.end(), 13360), c.accepted ? 0 : 1);
    TearDown();
    SetUp();
  }
}

// An empty memory is told only when not every memory was chosen: among all
// of them, empty ones are expected and passed over.
TEST_F(SetupTest, AnEmptyMemoryIsToldOnlyWhenNotEveryMemoryWasChosen) {
  const test::ShippedTexts shipped;
  connectModel(26);
  content().setups.erase(2);
  // The texts of the boxes shown; the hook outlives the test's body.
  const auto told = std::make_shared<QStringList>();
  msgBox_->answer = [this, told](const MsgBoxRequest& r) {
    *told << r.text;
    questions.push_back(r.helpId);
    return answer;
  };
  setupSelection() = {};
  setupSelection()[1] = setupSelection()[2] = true;
  SetFetchSelected();
  EXPECT_EQ(told->join(u'|').toStdString(), "Setup 2 is empty.");
  EXPECT_EQ(setupWindows().size(), 1u);

  told->clear();
  setupSelection() = {};
  for (int16_t memory = 0; memory < linkState().capabilities.setupCount; ++memory)
    setupSelection()[std::size_t(memory)] = true;
  SetFetchSelected();
  EXPECT_EQ(told->join(u'|').toStdString(), "");
  EXPECT_EQ(setupWindows().size(), 1u + 3u) << "and the active setup, memories 1 and 3";
}

// A reply whose closing CR came garbled is no whole setup: the fetch ends
// with the format error and opens no window that could be sent back.
TEST_F(SetupTest, ASetupWhoseClosingCrIsGarbledOpensNoWindow) {
  const test::ShippedTexts shipped;
  connectModel(20);
  const auto told = std::make_shared<QStringList>();
  msgBox_->answer = [this, told](const MsgBoxRequest& r) {
    *told << r.text;
    return answer;
  };
  sim::Fault garbled;
  garbled.lastByte = 'x';
  sim->setFault("QS", garbled);
  setupSelection() = {};
  setupSelection()[0] = true;
  SetFetchSelected();
  EXPECT_EQ(told->join(u'|').toStdString(), "Communication error.") << "the format error";
  EXPECT_TRUE(setupWindows().empty());
  EXPECT_EQ(heard(), (Strings{"QS"}));
}

}  // namespace
}  // namespace zk::testing
