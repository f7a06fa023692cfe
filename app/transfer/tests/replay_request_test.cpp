// Replay frames named by position codes and frame numbers against the
// instrument's replay state, and the runs of frames a request fetches, as
// tables; the Replay dialog: what it shows of the request and what it
// writes, and range texts that name no frame refused.
#include <gtest/gtest.h>

#include <QLineEdit>

#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/status/ready_state.h"
#include "transfer/replay/fm_rp_sel.h"
#include "transfer/replay/replay_request.h"
#include "zktest/dialog_driver.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"

namespace zk::test {
namespace {

// An instrument that holds `count` frames and shows `current`, and counts
// the questions; a failing one answers with a link error.
struct FakeReplay {
  int16_t count = 12;
  int16_t current = 0;
  LinkError error = kLinkOk;
  int asked = 0;
  ReplayQuery query() {
    return [this](int16_t& c, int16_t& f) {
      ++asked;
      c = count;
      f = current;
      return error;
    };
  }
};

TEST(ReplayFrames, CodesNameFramesInsideTheMemory) {
  struct Case {
    int16_t code, count, current;
    LinkError error;
    int16_t frame;
  };
  const Case cases[] = {
      {kCodeFirst, 12, 0, kLinkOk, -11},
      {kCodeFirst, 150, 0, kLinkOk, -99},
      {kCodeFirst, -1, 0, kLinkOk, 0},  // a negative count is no answer
      {kCodePrevious, 12, -3, kLinkOk, -4},
      {kCodeCurrent, 12, -3, kLinkOk, -3},
      {kCodeNext, 12, -3, kLinkOk, -2},
      {kCodeNext, 12, 0, kLinkOk, 0},  // newer than the newest
      {kCodeLast, 12, -3, kLinkOk, 0},
      {-7, 12, 0, kLinkOk, -7},
      {9, 12, 0, kLinkOk, 0},
      {kCodeCurrent, 12, -3, 2, 0},  // the instrument cannot tell
      // Never older than the oldest page: a current frame of -99 and a
      // reply far below it stay at -99.
      {kCodePrevious, 100, -99, kLinkOk, -99},
      {kCodeCurrent, 100, -30000, kLinkOk, -99},
      {-120, 12, 0, kLinkOk, -99},
  };
  for (const Case& c : cases) {
    FakeReplay replay{c.count, c.current, c.error};
    EXPECT_EQ(SequenceCodeToFrame(c.code, replay.query()), c.frame)
        << c.code << " " << c.count << " " << c.current;
  }
}

TEST(ReplayFrames, RequestsRunFromTheirFirstToTheirLastFrame) {
  struct Case {
    bool replayModel;
    int16_t mode, from, to;
    int16_t first, last, count;
    int asked;
  };
  const Case cases[] = {
      {true, kReplayAll, 0, 0, 0, -11, 12, 1},
      {true, kReplayRange, kCodeCurrent, kCodeCurrent, 0, 0, 1, 0},
      {true, kReplayRange, kCodeFirst, kCodeLast, -11, 0, 12, 1},
      {true, kReplayRange, -2, kCodePrevious, -2, -5, 4, 1},
      {true, kReplayCurrent, kCodeFirst, kCodeLast, 0, 0, 0, 0},
      {false, kReplayAll, 0, 0, 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    FakeReplay replay{12, -4};
    const FrameRange r = SequenceFrameRange(c.replayModel, c.mode, c.from, c.to, replay.query());
    EXPECT_EQ(r.first, c.first) << c.mode << " " << c.from << " " << c.to;
    EXPECT_EQ(r.last, c.last) << c.mode << " " << c.from << " " << c.to;
    EXPECT_EQ(SequenceFrameCount(c.mode, r), c.count) << c.mode << " " << c.from << " " << c.to;
    EXPECT_EQ(replay.asked, c.asked) << c.mode << " " << c.from << " " << c.to;
  }
}

class ReplayDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    useProgramFolder();
    while (StatBusyDepth() > 0) StatSetReady();
    SequenceResetRequest();
  }
  void TearDown() override { SequenceResetRequest(); }
  static int16_t show() {
    FmRpSel form;
    return DialogShowModal(&form);
  }
  ScriptedMessageBox boxes;
};

void typeInto(QComboBox* combo, const QString& text) {
  combo->setFocus();
  combo->lineEdit()->setText(text);
}

TEST_F(ReplayDialog, ShowsTheRequestAndWritesWhatWasChosen) {
  onDialog<FmRpSel>([](FmRpSel& d) {
    EXPECT_TRUE(d.OpSel[0]->isHidden());
    EXPECT_TRUE(d.OpSel[1]->isChecked()) << "the current frame alone shows as all frames";
    EXPECT_EQ(d.CbFrom->currentText(), QStringLiteral("Last"));
    EXPECT_EQ(d.CbTo->currentText(), QStringLiteral("First"));
    EXPECT_EQ(d.CbFrom->count(), 105);
    for (QCheckBox* box : d.ChScr) EXPECT_TRUE(box->isChecked());
    // Nothing ticked: nothing to start.
    for (QCheckBox* box : d.ChScr) box->setChecked(false);
    EXPECT_FALSE(d.BtOk->isEnabled());
    EXPECT_FALSE(d.OpSel[2]->isEnabled());
    d.ChScr[2]->setChecked(true);
    typeInto(d.CbFrom, QStringLiteral("-5"));
    EXPECT_TRUE(d.OpSel[2]->isChecked()) << "a range box selects the range";
    typeInto(d.CbTo, QStringLiteral("Previous"));
    d.BtOk->click();
  });
  EXPECT_EQ(show(), kDialogAccepted);
  const ReplayRequest& r = replayRequest();
  EXPECT_FALSE(r.screen);
  EXPECT_FALSE(r.inputA);
  EXPECT_TRUE(r.inputB);
  EXPECT_EQ(r.mode, kReplayRange);
  EXPECT_EQ(r.from, -5);
  EXPECT_EQ(r.to, kCodePrevious);
  EXPECT_TRUE(boxes.requests().empty());

  onDialog<FmRpSel>([](FmRpSel& d) {
    EXPECT_EQ(d.CbFrom->currentIndex(), 10) << "frame -5 is item 10";
    EXPECT_TRUE(d.OpSel[2]->isChecked());
    d.BtCancel->click();
  });
  EXPECT_EQ(show(), kDialogCancelled);
}

TEST_F(ReplayDialog, ATextThatNamesNoFrameIsRefusedAndTheDialogStays) {
  const ReplayRequest before = replayRequest();
  for (const char* bad : {"7", "-100", "Newest", "1"}) {
    SCOPED_TRACE(bad);
    bool stayed = false;
    onDialog<FmRpSel>([&](FmRpSel& d) {
      typeInto(d.CbTo, QString::fromLatin1(bad));
      d.BtOk->click();
      stayed = d.isVisible();
      d.BtCancel->click();
    });
    EXPECT_EQ(show(), kDialogCancelled);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(replayRequest().mode, before.mode);
    EXPECT_EQ(replayRequest().to, before.to);
  }
  ASSERT_EQ(boxes.requests().size(), 4u);
  EXPECT_EQ(boxes.requests()[0].helpId, 13330);
}

}  // namespace
}  // namespace zk::test
