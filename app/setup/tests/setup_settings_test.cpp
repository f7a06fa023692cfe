// The "Setup" section: its defaults, and what a start and an exit carry
// through it.
#include <gtest/gtest.h>

#include "link/comm/link_state.h"
#include "link/control/control_commands.h"
#include "setup/data/setup_defaults.h"
#include "setup/data/setup_selection.h"
#include "zktest/settings_file.h"

namespace zk {
namespace {

class SetupSettings : public ::testing::Test {
 protected:
  // The defaults are one object shared by the whole program, so a test that changed them must not
  // pass its values on to the next.
  void TearDown() override { setupDefaults() = SetupDefaults{}; }
  QString write(const char* text) const { return file.write(text); }
  zk::test::ScratchSettingsFile file;
  // Members are initialised in the order they are declared, so this has to stay below the file it
  // asks for its path.
  QString path = file.path();
};

TEST_F(SetupSettings, AMissingSectionGivesTheDefaults) {
  // All four values differ from the defaults, so the read has to replace each of them; ViewDb in
  // another section must not count.
  setupDefaults() = {false, true, 5, 6};
  SetIniRead(write("[Other]\nViewDb=0\n"));
  const SetupDefaults& d = setupDefaults();
  EXPECT_TRUE(d.dataBlock);
  EXPECT_FALSE(d.viewDescr);
  EXPECT_EQ(d.backColor, 0xFFFFFF);
  EXPECT_EQ(d.textColor, 0);
}

TEST_F(SetupSettings, WhatWasReadIsWrittenBackAndAColourBeyondTheRangeIsTheDefault) {
  // 16777216 is 0x1000000, one more than the largest colour 0xFFFFFF, so the text colour falls
  // back to 0 while 255 is taken as it is.
  SetIniRead(write("[Setup]\nViewDb=0\nViewDescr=1\nColBg=255\nColText=16777216\n"));
  SetupDefaults d = setupDefaults();
  EXPECT_FALSE(d.dataBlock);
  EXPECT_TRUE(d.viewDescr);
  EXPECT_EQ(d.backColor, 255);
  EXPECT_EQ(d.textColor, 0);

  setupDefaults().textColor = 0x00FF00;
  SetIniWrite(path);
  // Clearing the values between write and read leaves the file as their only source. The new text
  // colour was not in the file as first written, so it shows that the write took place.
  setupDefaults() = SetupDefaults{};
  SetIniRead(path);
  d = setupDefaults();
  EXPECT_FALSE(d.dataBlock);
  EXPECT_TRUE(d.viewDescr) << "nothing uses it, yet it survives";
  EXPECT_EQ(d.backColor, 255);
  EXPECT_EQ(d.textColor, 0x00FF00);
}

TEST(SetupSelection, AModelChangeChoosesTheActiveSetupAloneAndMemoryOne) {
  setupSelection().fill(true);
  CntrlSetupMemoryNumber() = 7;
  SetResetSelection();
  EXPECT_TRUE(setupSelection()[0]);
  for (int i = 1; i < kSetupMemories; ++i) EXPECT_FALSE(setupSelection()[std::size_t(i)]) << i;
  EXPECT_EQ(CntrlSetupMemoryNumber(), 1);
}

TEST(SetupSelection, DirectModeIsTheM4xFromFirmwareTwo) {
  struct Row {
    InstrumentModel model;
    double firmware;
    bool direct;
  };
  // The link state is shared with other tests. The loop uses EXPECT, which does not leave the
  // test, so the restore below is reached after a mismatch too.
  const LinkState saved = linkState();
  for (const Row& r : {Row{InstrumentModel::kM41, 1.9, false}, Row{InstrumentModel::kM41, 2.0, true},
                       Row{InstrumentModel::kM42, 2.1, true}, Row{InstrumentModel::kM43, 2.0, true},
                       Row{InstrumentModel::kP52B, 7.0, false}, Row{InstrumentModel::kR31C, 2.0, false}}) {
    linkState().model = r.model;
    linkState().firmware = r.firmware;
    EXPECT_EQ(SetDirectMode(), r.direct) << static_cast<int>(r.model) << " " << r.firmware;
  }
  linkState() = saved;
}

}  // namespace
}  // namespace zk
