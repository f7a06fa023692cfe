// The input selection dialogs on real widgets against the simulated
// instrument of each family: the P5x under a multiple-transfer request, its
// range boxes taking "-7" and refusing "abc"; the R3x memory list and its
// recall of the chosen memory once per input; the M41 probe offering only
// the waveforms that answer; and a fetch from the Instrument menu through
// the dialog into a waveform window.
#include <QLineEdit>

#include "link/comm/link_hooks.h"
#include "services/ui/commands/command_registry.h"
#include "services/ui/controls/check_state.h"
#include "waveform/commands/source_selection.h"
#include "waveform/selection/fm_wv_sel_m41.h"
#include "waveform/selection/fm_wv_sel_p5x.h"
#include "waveform/selection/fm_wv_sel_r3x.h"
#include "waveform/tests/fetch_fixture.h"
#include "waveform/tests/waveform_fixture.h"
#include "waveform/waveform_install.h"
#include "zktest/dialog_driver.h"
#include "zktest/scripted_message_box.h"

namespace {

using namespace zk;
using namespace zk::testing;
using zk::test::onDialog;

constexpr int16_t kP59 = 18;
constexpr int16_t kR31C = 26;
constexpr int16_t kP52B = 19;
constexpr int16_t kM41 = 7;

class SelectionDialog : public FetchTest {
 protected:
  void SetUp() override {
    FetchTest::SetUp();
    WavSourcesReset();
  }
  // How often the instrument heard the command since the last mark.
  int count(const std::string& command) const {
    const std::vector<std::string> all = heard();
    return static_cast<int>(std::count(all.begin() + static_cast<std::ptrdiff_t>(mark), all.end(), command));
  }
  void markLog() { mark = heard().size(); }
  std::size_t mark = 0;
  static void typeInto(QComboBox* combo, const char* text) {
    combo->setFocus();
    combo->lineEdit()->clear();
    QTest::keyClicks(combo->lineEdit(), QString::fromLatin1(text));
  }
};

TEST_F(SelectionDialog, P5xUnderAMultipleRequestOffersTheLiveInputsOnly) {
  startWith(kP59, rampTrace(100));
  wavSources()[0].rangeOption = kRangeTrendPlot;
  FmWvSelP5x form(true);
  form.load();
  form.show();
  EXPECT_TRUE(GeneralGetCheck(*form.OpRange[kRangeLive]));
  EXPECT_FALSE(form.FrReplay->isEnabled());
  EXPECT_FALSE(form.FrTrendPlot->isEnabled());
  EXPECT_TRUE(form.ChChannel[0]->isEnabled());
  EXPECT_TRUE(form.BtOk->isEnabled()) << "input A is remembered";
  form.ChChannel[0]->click();
  EXPECT_FALSE(form.BtOk->isEnabled()) << "no box ticked";
  form.BtCancel->click();
  EXPECT_EQ(wavSources()[0].rangeOption, kRangeTrendPlot) << "Cancel leaves the selection as it was";
  EXPECT_TRUE(wavSources()[0].selected);
}

TEST_F(SelectionDialog, P5xRangeBoxesTakeAFrameNumberAndRefuseOtherText) {
  startWith(kP59, rampTrace(100));
  zk::test::ScriptedMessageBox boxes;
  FmWvSelP5x form(false);
  form.load();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  EXPECT_FALSE(form.CbFrom->isEnabled()) << "the live option is remembered";
  form.OpRange[kRangeAllReplays]->click();
  typeInto(form.CbFrom, "abc");
  EXPECT_TRUE(GeneralGetCheck(*form.OpRange[kRangeReplaysFromTo])) << "the range option follows the focus";
  // Leaving the box with a click on a box: refused, and the click does not
  // count.
  const bool before = GeneralGetCheck(*form.ChRpChannel[1]);
  QTest::mouseClick(form.ChRpChannel[1], Qt::LeftButton);
  QTest::qWait(10);
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].helpId, 14140);
  EXPECT_EQ(GeneralGetCheck(*form.ChRpChannel[1]), before);
  EXPECT_TRUE(form.CbFrom->hasFocus() || form.CbFrom->lineEdit()->hasFocus());
  // Start refuses it too and keeps the dialog open.
  form.BtOk->click();
  QTest::qWait(10);
  EXPECT_EQ(boxes.requests().size(), 2u);
  EXPECT_TRUE(form.isLoaded());

  form.ChRpChannel[0]->setChecked(true);
  typeInto(form.CbFrom, "-7");
  typeInto(form.CbTo, "Last");
  form.BtOk->click();
  EXPECT_FALSE(form.isLoaded());
  EXPECT_EQ(boxes.requests().size(), 2u);
  const WvSelection& s = wavSources();
  EXPECT_TRUE(s[0].selected);
  EXPECT_EQ(s[0].rangeOption, kRangeReplaysFromTo);
  EXPECT_EQ(s[0].replayFrom, -7);
  EXPECT_EQ(s[0].replayTo, 5);
}

TEST_F(SelectionDialog, R3xListsTheMemoriesAndRecallsTheChosenOneForEachInput) {
  startWith(kR31C, rampTrace(100));
  const struct {
    const char* what;
    int position;
    int recalls;
    int16_t rangeOption;
    std::vector<int16_t> list;
  } cases[] = {
      {"memory 3", 4, 2, kRangeLive, {}},
      {"all memories", 0, 0, kRangeMemoryList, {99, 0, 1, 2, 3, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    markLog();
    wavMemoryList() = WvMemoryList{};
    FmWvSelR3x form(false);
    form.load();
    ASSERT_EQ(form.CbWvSel->count(), 5) << "all, memories 0 to 3; the empty ones left out";
    EXPECT_EQ(form.CbWvSel->currentIndex(), 1) << "memory 0";
    EXPECT_EQ(form.CbWvSel->itemText(4).left(10), "Waveform 3");
    form.CbWvSel->setCurrentIndex(c.position);
    GeneralSetCheck(*form.ChChannel[1], true);
    form.BtOk->click();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(count("RS 3"), c.recalls);
    const WvSelection& s = wavSources();
    EXPECT_TRUE(s[0].selected);
    EXPECT_TRUE(s[1].selected);
    EXPECT_EQ(s[0].rangeOption, c.rangeOption);
    EXPECT_EQ(s[1].rangeOption, c.rangeOption);
    const WvMemoryList& list = wavMemoryList();
    if (!c.list.empty()) {
      EXPECT_EQ(std::vector<int16_t>(list.begin(), list.begin() + 6), c.list);
    }
  }

  // A memory the instrument no longer recalls leaves the inputs unselected.
  FmWvSelR3x form(false);
  form.load();
  content().setups.erase(2);
  form.CbWvSel->setCurrentIndex(3);
  form.BtOk->click();
  EXPECT_FALSE(wavSources()[0].selected);
  EXPECT_FALSE(wavSources()[1].selected);
}

// What the R3x dialog offers is what comes out: memory 0 is named as the
// instrument's active setup, the trend plot boxes fetch traces of their own
// captions, and the extra trace an input A read adds is no trend plot.
TEST_F(SelectionDialog, R3xOffersItsSourcesUnderTheNamesTheyComeOutWith) {
  startWith(kP52B, rampTrace(100));
  ScopedHooks<CommandHooks> commands{commandHooks()};
  ScopedHooks<LinkHooks> link{linkHooks()};
  WaveformInstall();
  KindRegister(std::make_shared<WaveformKind>());
  QString actual;
  QStringList trendCaptions;
  onDialog<FmWvSelR3x>([&](FmWvSelR3x& form) {
    actual = form.CbWvSel->itemText(1);
    form.OpRange[kRangeTrendPlot]->click();
    for (QCheckBox* box : form.ChTpChannel) {
      if (!box->isChecked()) box->click();
      trendCaptions << box->text();
    }
    form.BtOk->click();
    if (form.isLoaded()) form.BtCancel->click();
  });
  CommandRun(Cmd::kDisplayWaveforms);
  EXPECT_TRUE(actual.startsWith("Active ") && !actual.contains("Selection"))
      << actual.toStdString();  // and the time
  const auto traceNames = [](int16_t w) {
    QStringList names;
    WavForEachTrace(w, [&names](int16_t t, WvTrace&) { names << WvText(WavTraceShownRecord(t)->name); });
    return names;
  };
  std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_EQ(traceNames(windows[0]), trendCaptions);

  // The instrument's setup announces an extra trace of kind 2.
  sim::putExtraTrace(content(), kP52B);
  const int16_t w = WavCmdReadInputs(kReadInputA);
  ASSERT_NE(w, 0);
  const QStringList names = traceNames(w);
  ASSERT_EQ(names.size(), 2);
  EXPECT_EQ(names[0], "Input A");
  EXPECT_FALSE(trendCaptions.contains(names[1])) << names[1].toStdString();
}

TEST_F(SelectionDialog, M41OffersOnlyTheWaveformsThatAnswer) {
  startWith(kM41, rampTrace(100));
  content().waveforms.erase(11);
  content().waveforms.erase(21);
  FmWvSelM41 form;
  form.load();
  EXPECT_EQ(count("QW10") + count("QW20") + count("QW11") + count("QW21"), 4) << "each asked once";
  ASSERT_EQ(form.CbWvSel->count(), 3);
  EXPECT_EQ(form.CbWvSel->itemText(2), "Input B");
  EXPECT_EQ(form.CbWvSel->currentIndex(), 0);
  form.BtOk->click();
  const WvSelection& s = wavSources();
  EXPECT_TRUE(s[0].selected);
  EXPECT_TRUE(s[1].selected);
  EXPECT_FALSE(s[2].selected);
  EXPECT_FALSE(s[3].selected);
}

// Instrument > Waveforms on a P59: the dialog comes, B is ticked beside the
// remembered A, and both are fetched into one new waveform window.
TEST_F(SelectionDialog, TheMenuFetchesWhatTheDialogChose) {
  startWith(kP59, rampTrace(200));
  ScopedHooks<CommandHooks> commands{commandHooks()};
  ScopedHooks<LinkHooks> link{linkHooks()};
  WaveformInstall();
  KindRegister(std::make_shared<WaveformKind>());
  bool shown = false;
  onDialog<FmWvSelP5x>([&shown](FmWvSelP5x& form) {
    shown = true;
    form.ChChannel[1]->click();
    form.BtOk->click();
  });
  markLog();
  CommandRun(Cmd::kDisplayWaveforms);
  EXPECT_TRUE(shown);
  EXPECT_EQ(count("QW10"), 1);
  EXPECT_EQ(count("QW20"), 1);
  const std::vector<int16_t> windows = waveformWindows();
  ASSERT_EQ(windows.size(), 1u);
  EXPECT_GE(WavWindowTraceCount(windows[0]), 2) << "A and B, and any trace the instrument adds";

  // Cancel fetches nothing.
  onDialog<FmWvSelP5x>([](FmWvSelP5x& form) { form.BtCancel->click(); });
  markLog();
  CommandRun(Cmd::kDisplayWaveforms);
  EXPECT_EQ(count("QW10"), 0);
  EXPECT_EQ(waveformWindows().size(), 1u);
}

}  // namespace
