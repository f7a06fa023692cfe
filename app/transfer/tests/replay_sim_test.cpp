// Replays against the simulated instrument: the frames selected in order
// and fetched into the pages of one screen window and the records of one
// waveform window, stepped with the keys and the View Replay Screen
// dialog; frames that would fall outside the pages; refusals; and the
// instrument set running again when the replay held it.
#include <gtest/gtest.h>

#include <algorithm>

#include "screen/tests/fetch_fixture.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "transfer/replay/fm_rp_view.h"
#include "transfer/replay/replay_transfer.h"
#include "transfer/state/transfer_state.h"
#include "waveform/data/waveform_store.h"
#include "waveform/document/waveform_kind.h"
#include "windows/kinds/kind_dispatch.h"
#include "zktest/dialog_driver.h"
#include "zktest/text_fixture.h"

namespace zk::testing {
namespace {

class ReplaySim : public ScreenFetchTest {
 protected:
  void SetUp() override {
    ScreenFetchTest::SetUp();
    KindRegister(std::make_shared<WaveformKind>());
    WavStoreReset();
    transferState() = TransferState{};
    msgBoxHooks().answer = [this](const MsgBoxRequest& r) {
      questions.push_back(r.helpId);
      messages.push_back(r.text);
      return answer;
    };
  }
  void TearDown() override {
    ScreenFetchTest::TearDown();
    WavStoreReset();
    transferState() = TransferState{};
  }

  // A P5x or new-generation instrument (in scope mode, as it starts) holding `frames`
  // frames and showing `current`.
  void connectReplay(int16_t model, int frames, int current, const std::string& firmware = "") {
    connectModel(model, firmware);
    content().replay = {frames, current};
  }

  // The frames selected, in order ("RP n"), and the questions asked ("RP").
  std::vector<std::string> replayCommands() const {
    std::vector<std::string> out;
    for (const std::string& c : heard()) {
      if (c.rfind("RP", 0) == 0) out.push_back(c);
    }
    return out;
  }
  static std::vector<std::string> selecting(int from, int to) {
    std::vector<std::string> out;
    for (int f = from;; f += from > to ? -1 : 1) {
      out.push_back("RP " + std::to_string(f));
      if (f == to) break;
    }
    return out;
  }
  QStringList messages;
  zk::test::ShippedTexts shipped;

  std::vector<int16_t> waveformWindows() const {
    std::vector<int16_t> out;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowKindOf(n) == kKindWaveform) out.push_back(n);
    }
    return out;
  }
};

TEST_F(ReplaySim, AllFramesBecomePagesNewestFirstAndAreSteppedThrough) {
  connectReplay(18, 12, 0);
  RpDispRps({true, false, false, 0, 0, kReplayAll});
  std::vector<std::string> expected{"RP"};
  for (const std::string& c : selecting(0, -11)) expected.push_back(c);
  EXPECT_EQ(replayCommands(), expected);
  ASSERT_EQ(screenWindows().size(), 1u);
  const int16_t n = screenWindows()[0];
  const ScreenRecord& r = *ScrRecordOf(n);
  EXPECT_EQ(r.pageCount, 12);
  EXPECT_EQ(r.firstPage, 88);
  EXPECT_EQ(WindowRecordFirst(n), -11);
  EXPECT_EQ(WindowRecordLast(n), 0);
  EXPECT_EQ(WindowRecordCurrent(n), -11) << "the last frame fetched is shown";
  EXPECT_TRUE(waveformWindows().empty());

  // The picture's keys page, its right button opens the context menu.
  MfSc& form = *ScrFormOf(n);
  EXPECT_EQ(form.property("zkHelpContextId").toInt(), 16700);
  int popups = 0;
  ScopedHooks<ScreenFormHooks> popup(screenFormHooks());
  popup->popupMenu = [&](int16_t w) { popups += w == n; };
  QTest::mouseClick(form.PbGraph, Qt::RightButton);
  EXPECT_EQ(popups, 1);
  QTest::keyClick(form.PbGraph, Qt::Key_PageDown);
  EXPECT_EQ(WindowRecordCurrent(n), -10);
  WindowOnGraphKeyDown(n, Qt::Key_End, Qt::NoModifier);
  EXPECT_EQ(WindowRecordCurrent(n), 0);
  WindowOnGraphKeyDown(n, Qt::Key_Up, Qt::NoModifier);
  EXPECT_EQ(WindowRecordCurrent(n), -1);
  WindowOnGraphKeyDown(n, Qt::Key_Home, Qt::NoModifier);
  EXPECT_EQ(WindowRecordCurrent(n), -11);

  // The stepping dialog from the oldest to the newest; Cancel goes back.
  WindowActiveSet(n);
  test::onDialog<FmRpView>([&](FmRpView& d) {
    EXPECT_EQ(d.LbMin->text(), QStringLiteral("-11"));
    EXPECT_EQ(d.LbMax->text(), QStringLiteral("0"));
    EXPECT_EQ(d.SlShot->tickInterval(), 2);
    EXPECT_FALSE(d.BtFirst->isEnabled());
    d.BtNext->click();
    EXPECT_EQ(WindowRecordCurrent(n), -10);
    d.BtLast->click();
    EXPECT_EQ(d.TbShot->text(), QStringLiteral("0"));
    EXPECT_FALSE(d.BtNext->isEnabled());
    d.SlShot->setValue(-4);
    EXPECT_EQ(WindowRecordCurrent(n), -4);
    d.BtCancel->click();
  });
  FmRpView view;
  EXPECT_EQ(DialogShowModal(&view), kDialogCancelled);
  EXPECT_EQ(WindowRecordCurrent(n), -11);
}

TEST_F(ReplaySim, TheViewDialogRefusesANumberOutsideTheRecordsAndTakesAnEmptyOneAsZero) {
  connectReplay(18, 3, 0);
  RpDispRps({true, false, false, 0, 0, kReplayAll});
  ASSERT_EQ(screenWindows().size(), 1u);
  const int16_t n = screenWindows()[0];
  WindowActiveSet(n);
  test::onDialog<FmRpView>([&](FmRpView& d) {
    for (const char* bad : {"2.5", "-3", "1"}) {
      d.TbShot->setText(QString::fromLatin1(bad));
      d.BtClose->click();
      EXPECT_TRUE(d.isVisible()) << bad;
    }
    d.TbShot->setText(QString());
    d.BtClose->click();
  });
  FmRpView view;
  EXPECT_EQ(DialogShowModal(&view), kDialogAccepted);
  EXPECT_EQ(WindowRecordCurrent(n), 0);
  ASSERT_EQ(messages.size(), 3u);
  EXPECT_TRUE(messages[0].contains("-2")) << messages[0].toStdString();
}

TEST_F(ReplaySim, FramesThatWouldFallOutsideThePagesStayInside) {
  // A frame number below the oldest frame starts at the oldest page.
  connectReplay(18, 150, 0);
  RpDispRps({true, false, false, -120, -97, kReplayRange});
  EXPECT_EQ(replayCommands(), selecting(-99, -97));
  ASSERT_EQ(screenWindows().size(), 1u);
  const ScreenRecord& r = *ScrRecordOf(screenWindows()[0]);
  EXPECT_EQ(r.pageCount, 3);
  EXPECT_EQ(r.firstPage, 0);
  EXPECT_EQ(r.currentPage, 2);

  // A current frame beyond any number: the next and the previous frame
  // would be newer than the newest, so the newest alone is fetched.
  content().replay = {150, 40000};
  RpDispRps({true, false, false, kCodeNext, kCodePrevious, kReplayRange});
  const std::vector<std::string> rp = replayCommands();
  EXPECT_EQ(rp.back(), "RP 0");
  ASSERT_EQ(screenWindows().size(), 2u);
  EXPECT_EQ(ScrRecordOf(screenWindows()[1])->pageCount, 1);
}

TEST_F(ReplaySim, WaveformsOfInputBGoIntoOneRecordPerFrameWithoutAnExtraTrace) {
  connectReplay(16, 3, 0);
  RpDispRps({false, false, true, kCodeLast, kCodeFirst, kReplayRange});
  EXPECT_EQ(replayCommands(), (std::vector<std::string>{"RP", "RP 0", "RP -1", "RP -2"}));
  const std::vector<std::string> all = heard();
  EXPECT_EQ(std::count(all.begin(), all.end(), "QW20"), 3);
  EXPECT_TRUE(std::none_of(all.begin(), all.end(), [](const std::string& c) {
    return c.rfind("QS", 0) == 0;
  })) << "only input A may have an extra trace";
  ASSERT_EQ(waveformWindows().size(), 1u);
  const int16_t w = waveformWindows()[0];
  const WvTrace& t = *WavTrace(WavWindow(w)->firstTrace);
  EXPECT_EQ(t.runCount, 3);
  EXPECT_EQ(WindowRecordFirst(w), -2);
  EXPECT_EQ(WindowRecordLast(w), 0);
  EXPECT_TRUE(screenWindows().empty());
}

// Input A of a first-generation instrument that shows an extra trace (its
// setup's flag and kind 2): the first frame asks for it once, after input A,
// and every frame reads it into a trace of its own beside input A's.
TEST_F(ReplaySim, TheFirstFrameAsksForTheExtraTraceAndEveryFrameReadsIt) {
  connectReplay(16, 3, 0);
  sim::putExtraTrace(content(), 16);
  RpDispRps({false, true, false, kCodeLast, kCodeFirst, kReplayRange});
  const std::vector<std::string> all = heard();
  std::vector<std::string> fetched;
  std::copy_if(all.begin(), all.end(), std::back_inserter(fetched), [](const std::string& c) {
    return c.rfind("RP ", 0) == 0 || c.rfind("QW", 0) == 0 || c == "QS";
  });
  EXPECT_EQ(fetched, (std::vector<std::string>{"RP 0", "QW10", "QS", "QW30", "RP -1", "QW10", "QW30", "RP -2",
                                               "QW10", "QW30"}));
  ASSERT_EQ(waveformWindows().size(), 1u);
  const int16_t w = waveformWindows()[0];
  const WvTrace& a = *WavTrace(WavWindow(w)->firstTrace);
  ASSERT_NE(a.nextTrace, 0);
  const WvTrace& extra = *WavTrace(a.nextTrace);
  EXPECT_EQ(extra.nextTrace, 0);
  EXPECT_EQ(a.runCount, 3);
  EXPECT_EQ(extra.runCount, 3);
  EXPECT_EQ(WindowRecordFirst(w), -2);
  EXPECT_EQ(WindowRecordLast(w), 0);
}

TEST_F(ReplaySim, AFrameTheInstrumentRefusesEndsTheReplayWithItsNumberAndKeepsWhatCame) {
  connectReplay(18, 3, 0);
  RpDispRps({true, false, false, kCodeLast, -5, kReplayRange});
  EXPECT_EQ(replayCommands(), selecting(0, -3));
  ASSERT_EQ(screenWindows().size(), 1u);
  EXPECT_EQ(ScrRecordOf(screenWindows()[0])->pageCount, 3);
  ASSERT_FALSE(messages.empty());
  EXPECT_TRUE(messages.back().contains("-03")) << messages.back().toStdString();
}

TEST_F(ReplaySim, AnInstrumentThatCannotReplayIsToldAndNeverHeld) {
  connectModel(8);
  RpDispRps({true, true, true, kCodeLast, kCodeFirst, kReplayAll});
  const std::vector<std::string> all = heard();
  EXPECT_EQ(std::count(all.begin(), all.end(), "HO"), 0);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_TRUE(screenWindows().empty());
}

TEST_F(ReplaySim, TheInstrumentRunsAgainWhenTheReplayHeldIt) {
  connectReplay(18, 2, 0);
  RpDispRps({true, false, false, 0, 0, kReplayAll});
  const std::vector<std::string> all = heard();
  const auto held = std::find(all.begin(), all.end(), "HO");
  ASSERT_NE(held, all.end());
  EXPECT_EQ(all.back(), "AT");
}

}  // namespace
}  // namespace zk::testing
