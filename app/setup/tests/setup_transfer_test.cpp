// Setups from the simulated instrument into windows and back: one model of
// each family fetches a memory, has its name edited in the window's name
// box and sends it to another memory, which then holds exactly the setup
// with the new name; the fetch dialogs read exactly the memories chosen; a
// send that fails half-way gives the instrument its active setup back.
#include <gtest/gtest.h>

#include "link/commands/setup/setup_items.h"
#include "setup/commands/setup_fetch.h"
#include "setup/commands/setup_send.h"
#include "setup/dialogs/fm_su_sel_snd.h"
#include "setup/dialogs/memory_dialogs.h"
#include "setup/tests/setup_fixture.h"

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

}  // namespace
}  // namespace zk::testing
