// The spectrum scale dialog on a real spectrum window: what it shows on each
// status, the keys each box takes, values refused with their range, focus
// moves that validate (not towards Cancel), and what Cancel puts back.
#include <QApplication>
#include <QTest>

#include "services/core/texts/lang.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "spectrum/axes/spectrum_bars.h"
#include "spectrum/axes/spectrum_scale_setters.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/axes/spectrum_y_scale.h"
#include "spectrum/dialogs/fm_sp_scale.h"
#include "spectrum/document/spectrum_window.h"
#include "spectrum/tests/spectrum_windows.h"
#include "zktest/dialog_driver.h"

namespace zk::spectrum::testing {
namespace {

// With kDt this sets the figures used below: 100 samples a period last 1 ms, which gives 1 kHz and
// ten periods, while 2000 samples last 20 ms, twice the record.
constexpr int32_t kPoints = 1001;
constexpr double kDt = 1e-5;  // 10 ms of record

// Builds a real waveform window and a spectrum window on it, then works the dialog either directly
// through withDialog or modally through FmSpScaleShow.
class ScaleDialogTest : public SpectrumWindows {
 protected:
  // A spectrum of a sine of `samplesPerPeriod` samples.
  int16_t spectrum(double samplesPerPeriod, bool overload = false) {
    // The trace must be in the waveform window before the spectrum window is made from it.
    const int16_t w = waveformWindow();
    sineTrace(w, sineLevels(kPoints, samplesPerPeriod, overload), kDt);
    const int16_t n = FftNewWindow(w);
    WindowActiveSet(n);
    return n;
  }
  // The dialog loaded (not shown modally) on window n; `act` works on it.
  void withDialog(int16_t n, const std::function<void(FmSpScale&)>& act) {
    // The dialog is loaded for the active window, so n is made active first, even if the test has
    // made others since.
    WindowActiveSet(n);
    FmSpScale form;
    form.load();
    form.show();
    // Qt gives keyboard focus to widgets of the active window, and the tests rely on hasFocus()
    // and on focus moves.
    QApplication::setActiveWindow(&form);
    act(form);
    // Unloaded as a modal show would: the dialog leaves the dialog stack.
    form.unload();
  }
  // Types into a box as the keyboard does; the box has the focus.
  static void type(QLineEdit* box, const QString& text) {
    // Selecting the old text lets the first key replace it. Real key events pass the box's key
    // filter, which setText() would go round.
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
  }
};

TEST_F(ScaleDialogTest, OpeningOnAValidSpectrumShowsItsScales) {
  test::ScriptedMessageBox boxes;
  const int16_t n = spectrum(100);
  ASSERT_EQ(SpDataOf(n)->status, SP_STATUS_VALID);
  withDialog(n, [&](FmSpScale& f) {
    const SpSettings& s = *SpSettingsOf(n);
    EXPECT_TRUE(f.FrYAxis->isEnabled());
    EXPECT_TRUE(f.FrXAxis->isEnabled());
    // The setting's value is the index of its option button, here and for the X scale and the bar
    // type.
    EXPECT_TRUE(f.OpYMax[s.yScale]->isChecked());
    EXPECT_TRUE(f.OpXScale[s.xScale]->isChecked());
    EXPECT_TRUE(f.OpSpecType[s.barType]->isChecked());
    EXPECT_FALSE(f.TbYMax->text().isEmpty());
    EXPECT_FALSE(f.TbFirstComp->text().isEmpty());
    EXPECT_FALSE(f.TbLastComp->text().isEmpty());
    // 100 samples of 10 us make 1 ms, so 1 kHz.
    EXPECT_EQ(f.TbFundFreq->text(), QStringLiteral("1.000"));
    EXPECT_EQ(f.LbFundFreqUnit->text(), QStringLiteral("kHz"));
  });
}

TEST_F(ScaleDialogTest, AFailedSpectrumLetsOnlyTheFundamentalBeEnteredUntilItSucceeds) {
  test::ScriptedMessageBox boxes;
  // Half a period in the record.
  const int16_t n = spectrum(2000);
  ASSERT_EQ(SpDataOf(n)->status, SP_STATUS_TOO_FEW_PERIODS);
  withDialog(n, [&](FmSpScale& f) {
    EXPECT_FALSE(f.FrYAxis->isEnabled());
    EXPECT_FALSE(f.FrXAxis->isEnabled());
    for (QRadioButton* b : f.OpYMax) EXPECT_FALSE(b->isChecked());
    for (QRadioButton* b : f.OpSpecType) EXPECT_FALSE(b->isEnabled());
    // The bar type stays marked although its buttons are disabled, unlike the Y options, where
    // none is checked.
    EXPECT_TRUE(f.OpSpecType[SpSettingsOf(n)->barType]->isChecked());
    EXPECT_TRUE(f.TbYMax->text().isEmpty());
    EXPECT_TRUE(f.TbFirstComp->text().isEmpty());
    EXPECT_TRUE(f.TbLastComp->text().isEmpty());
    EXPECT_TRUE(f.TbFundFreq->text().trimmed().isEmpty());
    EXPECT_TRUE(f.TbFundFreq->isEnabled());
    // Leaving the empty box changes nothing.
    const size_t told = boxes.requests().size();
    EXPECT_TRUE(f.validate(ScaleBox::kFundamental));
    EXPECT_EQ(boxes.requests().size(), told);

    // Two periods of a 200 Hz fundamental compute.
    type(f.TbFundFreq, QStringLiteral("200"));
    // The number goes with the unit shown beside it. In kHz it would lie far above half the sample
    // rate of 100 kHz.
    f.LbFundFreqUnit->setText(QStringLiteral("Hz"));
    EXPECT_TRUE(f.validate(ScaleBox::kFundamental));
    // Validating the box has recalculated the spectrum in the window itself, and the dialog then
    // fills in what it had left empty.
    EXPECT_EQ(SpDataOf(n)->status, SP_STATUS_VALID);
    EXPECT_TRUE(f.FrYAxis->isEnabled());
    EXPECT_TRUE(f.FrXAxis->isEnabled());
    EXPECT_FALSE(f.TbYMax->text().isEmpty());
    EXPECT_FALSE(f.TbFirstComp->text().isEmpty());
    EXPECT_TRUE(f.OpYMax[SpSettingsOf(n)->yScale]->isChecked());
  });
}

// A bar number takes digits alone, so the letter, separator and minus of the first case fall out
// and leave 12. On the frequency scale the same box keeps a minus and a separator. The Y maximum
// keeps a plus too.
TEST_F(ScaleDialogTest, KeysEachBoxTakes) {
  test::ScriptedMessageBox boxes;
  const int16_t n = spectrum(100);
  struct Case {
    ScaleBox box;
    int16_t xScale;
    QString typed;
    QString shown;
  };
  const QString sep(localeValues().decimalSep);
  const Case cases[] = {
      {ScaleBox::kFirst, SP_X_SCALE_BARS, "1a" + sep + "2-", "12"},
      {ScaleBox::kLast, SP_X_SCALE_BARS, "+3x4", "34"},
      {ScaleBox::kFirst, SP_X_SCALE_FREQUENCY, "-1" + sep + "5k", "-1" + sep + "5"},
      {ScaleBox::kYMax, SP_X_SCALE_BARS, "+2" + sep + "5V", "+2" + sep + "5"},
      {ScaleBox::kFundamental, SP_X_SCALE_BARS, "1" + sep + "2Hz", "1" + sep + "2"},
  };
  withDialog(n, [&](FmSpScale& f) {
    for (const Case& c : cases) {
      // Written straight into the settings while the dialog is open: the filter has to follow the
      // scale in force when the key comes, not the one at loading.
      SpSettingsOf(n)->xScale = c.xScale;
      QLineEdit* box = f.box(c.box);
      box->setFocus();
      box->clear();
      QTest::keyClicks(box, c.typed);
      EXPECT_EQ(box->text(), c.shown) << c.typed.toStdString();
    }
  });
}

// The first bar may run from 0 to the last one shown, so one more than that is the smallest
// refused value. The last bar may run from the first one shown to 1000000.
TEST_F(ScaleDialogTest, RefusedValuesNameTheirRangeAndKeepTheFocus) {
  const int16_t n = spectrum(100);
  SpSettings& s = *SpSettingsOf(n);
  FftScaleSetXScale(SP_X_SCALE_BARS, s, false);
  const SpData& d = *SpDataOf(n);
  const QString lastShown = QString::number(FftScaleLastShownBar(s, d));
  const QString firstShown = QString::number(FftScaleFirstShownBar(s, d));
  struct Case {
    ScaleBox box;
    QString text;
    QString message;
  };
  const Case cases[] = {
      {ScaleBox::kFirst, QString::number(FftScaleLastShownBar(s, d) + 1), LangText2(13460, "0", lastShown)},
      {ScaleBox::kLast, QStringLiteral("2000000"), LangText2(13460, firstShown, QStringLiteral("1000000"))},
  };
  withDialog(n, [&](FmSpScale& f) {
    for (const Case& c : cases) {
      // A new one for each case, so that the count of 1 below covers this refusal alone.
      test::ScriptedMessageBox boxes;
      // A copy, as s refers to the live settings that an accepted value would change.
      const SpSettings before = s;
      const QString shown = f.box(c.box)->text();
      type(f.box(c.box), c.text);
      EXPECT_FALSE(f.validate(c.box));
      ASSERT_EQ(boxes.requests().size(), 1u) << boxes.shown().join("|").toStdString();
      EXPECT_EQ(boxes.requests()[0].text, c.message);
      EXPECT_EQ(s.firstBar, before.firstBar);
      EXPECT_EQ(s.lastBar, before.lastBar);
      EXPECT_EQ(f.box(c.box)->text(), c.text) << "the refused text stays";
      EXPECT_TRUE(f.box(c.box)->hasFocus());
      f.box(c.box)->setText(shown);  // so that leaving it is no refusal
    }
  });
}

// 0 dB is the highest top allowed, so 10 is refused. The message gives the floor as its lower end,
// formatted by the same function as the scale's own values.
TEST_F(ScaleDialogTest, InDecibelsATopAboveZeroIsRefusedWithTheFloor) {
  const int16_t n = spectrum(100);
  SpSettings& s = *SpSettingsOf(n);
  FftScaleSetYScale(SP_Y_SCALE_DB, s, false);
  withDialog(n, [&](FmSpScale& f) {
    test::ScriptedMessageBox boxes;
    type(f.TbYMax, QStringLiteral("10"));
    EXPECT_FALSE(f.validate(ScaleBox::kYMax));
    ASSERT_EQ(boxes.requests().size(), 1u);
    QString unit;
    const QString floor = FftScaleYValueText(FftScaleYLowerBound(s, *SpDataOf(n)), s, *SpDataOf(n), unit, 0);
    EXPECT_EQ(boxes.requests()[0].text, LangText2(13450, floor, QStringLiteral("0 dB")));
  });
}

// A stored maximum of 0 stands for the automatic top. The box shows the value this leads to, so
// after 50 and then 0 it reads as it did at the start, not "0".
TEST_F(ScaleDialogTest, ZeroReturnsToTheAutomaticTopAndShowsIt) {
  test::ScriptedMessageBox boxes;
  const int16_t n = spectrum(100);
  SpSettings& s = *SpSettingsOf(n);
  FftScaleSetYScale(SP_Y_SCALE_PERCENT, s, false);
  withDialog(n, [&](FmSpScale& f) {
    const QString automatic = f.TbYMax->text();
    type(f.TbYMax, QStringLiteral("50"));
    EXPECT_TRUE(f.validate(ScaleBox::kYMax));
    EXPECT_EQ(s.yMaxPerc, 50);
    type(f.TbYMax, QStringLiteral("0"));
    EXPECT_TRUE(f.validate(ScaleBox::kYMax));
    EXPECT_EQ(s.yMaxPerc, 0);
    EXPECT_EQ(f.TbYMax->text(), automatic);
    EXPECT_NE(automatic, QStringLiteral("0"));
  });
  EXPECT_TRUE(boxes.requests().empty());
}

TEST_F(ScaleDialogTest, TabToCancelSkipsTheValidationAndCancelPutsTheScalesBack) {
  const int16_t n = spectrum(100);
  SpSettings& s = *SpSettingsOf(n);
  // A copy of the settings before the dialog opens, to compare with after Cancel.
  const SpSettings before = s;
  test::ScriptedMessageBox boxes;
  // Set before FmSpScaleShow, which does not return until the dialog is closed; the handler does
  // the user's part meanwhile.
  test::onDialog<FmSpScale>([&](FmSpScale& f) {
    // A click takes effect in the settings at once, so Cancel has something to undo.
    f.OpYMax[SP_Y_SCALE_RMS]->click();
    EXPECT_EQ(s.yScale, SP_Y_SCALE_RMS);
    type(f.TbYMax, QStringLiteral("1"));
    QTest::keyClick(f.TbYMax, Qt::Key_Tab);  // accepted: a new RMS top
    // A value that would bring up a box if it were validated; the empty request list below shows
    // that the move to Cancel left it unread.
    type(f.TbFirstComp, QStringLiteral("999999"));
    f.BtCancel->setFocus();  // Tab to Cancel
    QTest::keyClick(f.BtCancel, Qt::Key_Space);
  });
  EXPECT_EQ(FmSpScaleShow(n), kDialogCancelled);
  EXPECT_TRUE(boxes.requests().empty()) << "no validation on the way to Cancel";
  EXPECT_EQ(s.yScale, before.yScale);
  EXPECT_EQ(s.firstBar, before.firstBar);
  EXPECT_EQ(s.firstFreq, before.firstFreq);
  // Cancel does not restore the settings as a whole: the scale choice and the range go back, the
  // RMS top typed above stays.
  EXPECT_NE(s.yMaxRms, before.yMaxRms) << "Cancel keeps a changed Y maximum";
}

// Putting back first bar 10 while the last is still 5 would break the rule that the first may not
// pass the last. Both must return to 10 and 20 without a refusal.
TEST_F(ScaleDialogTest, CancelPutsBackARangeNarrowedBelowTheOldFirstBar) {
  const int16_t n = spectrum(100);
  SpSettings& s = *SpSettingsOf(n);
  FftScaleSetXScale(SP_X_SCALE_BARS, s, false);
  FftScaleSetFirstBar(10, s, *SpDataOf(n), false);
  FftScaleSetLastBar(20, s, *SpDataOf(n), false);
  test::ScriptedMessageBox boxes;
  test::onDialog<FmSpScale>([&](FmSpScale& f) {
    // The first bar goes down to 2 before the last goes to 5, since a last bar of 5 would be
    // refused while the first is still 10.
    type(f.TbFirstComp, QStringLiteral("2"));
    QTest::keyClick(f.TbFirstComp, Qt::Key_Tab);
    type(f.TbLastComp, QStringLiteral("5"));
    QTest::keyClick(f.TbLastComp, Qt::Key_Tab);
    EXPECT_EQ(s.lastBar, 5);
    f.BtCancel->click();
  });
  EXPECT_EQ(FmSpScaleShow(n), kDialogCancelled);
  EXPECT_TRUE(boxes.requests().empty());
  EXPECT_EQ(s.firstBar, 10);
  EXPECT_EQ(s.lastBar, 20);
}

TEST_F(ScaleDialogTest, AnOptionClickedWhileARefusalIsShownIsUndone) {
  const int16_t n = spectrum(100);
  SpSettings& s = *SpSettingsOf(n);
  FftScaleSetXScale(SP_X_SCALE_BARS, s, false);
  const int16_t yScale = s.yScale;
  withDialog(n, [&](FmSpScale& f) {
    // Puts the message box hooks back when the block ends, as the answer below refers to local
    // variables.
    ScopedHooks<MsgBoxHooks> hooks{msgBoxHooks()};
    int shown = 0;
    msgBoxHooks().answer = [&](const MsgBoxRequest&) {
      ++shown;
      // The click comes while the refusal is still being answered. Modulo 4 picks a neighbouring Y
      // option that differs from the current one, going from the last back to the first.
      f.OpYMax[(yScale + 1) % 4]->click();
      return kMsgOk;
    };
    type(f.TbLastComp, QStringLiteral("2000000"));
    EXPECT_FALSE(f.validate(ScaleBox::kLast));
    // The click must not start a second validation, which would show another box from inside this
    // one.
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(s.yScale, yScale);
    EXPECT_TRUE(f.OpYMax[yScale]->isChecked());
  });
}

}  // namespace
}  // namespace zk::spectrum::testing
