// The scale dialog's fields: typed values with prefixes, units, clock times
// and time words, snapped to the resolution and refused outside the limits
// with the allowed range; the thirteen-character limit; lists cut around the
// present value; Cancel putting back what the dialog found.
#include <QTest>

#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/host/open_dialogs.h"
#include "waveform/data/scale_setters.h"
#include "waveform/dialogs/fm_wv_scale.h"
#include "waveform/dialogs/scale_fields.h"
#include "waveform/tests/waveform_fixture.h"
#include "zktest/dialog_driver.h"

namespace {

using namespace zk;
using namespace zk::testing;

// The window starts without traces; each test adds the ones it needs and works through the window
// number, while the checks read the trace itself.
class ScaleDialog : public WaveformTest {
 protected:
  void SetUp() override {
    WaveformTest::SetUp();
    w = openWindow();
  }
  int16_t addLongTime() {
    // Two hours of one-second points.
    sim::Trace trace = rampTrace(7200);
    trace.xPerPoint = {1, 0};
    trace.xPerDiv = {6, 2};
    return addTrace(w, trace);
  }
  zk::test::ScopedLocale locale{LocaleValues{}};
  int16_t w = 0;
};

// 1000 points of 2 µs, seconds on X.
TEST_F(ScaleDialog, TypedValuesAreSnappedOrRefusedWithTheRange) {
  // The rows form one sequence on one trace, so their order matters: each starts from what the row
  // before left. That is why the refused "2 s", "2 V" and "abc" all expect 3e-4, the value set by
  // "0.3 ms", and "200 V" expects the -1.5 before it.
  const int16_t t = addTrace(w, rampTrace(1000));
  struct Case {
    ScaleField field;
    const char* text;
    int16_t result;
    // A pointer to member lets one loop check X and Y scales and positions alike.
    double WvTrace::*value;
    double expected;
  };
  // clang-format off
  const Case cases[] = {
      {ScaleField::kXScale, "20 us", kScaleChanged, &WvTrace::xPerDiv, 2e-5},
      {ScaleField::kXAt0, "100 us", kScaleChanged, &WvTrace::xLeft, 1e-4},
      {ScaleField::kXScale, "30us", kScaleChanged, &WvTrace::xPerDiv, 3e-5},   // not a step: kept
      {ScaleField::kXScale, "0.3 ms", kScaleChanged, &WvTrace::xPerDiv, 3e-4},
      {ScaleField::kXScale, "2 s", kScaleRefused, &WvTrace::xPerDiv, 3e-4},
      {ScaleField::kXScale, "2 V", kScaleRefused, &WvTrace::xPerDiv, 3e-4},  // another unit
      {ScaleField::kXScale, "abc", kScaleRefused, &WvTrace::xPerDiv, 3e-4},
      {ScaleField::kYScale, "1 V", kScaleChanged, &WvTrace::yPerDiv, 1},
      {ScaleField::kYScale, "250 mV", kScaleChanged, &WvTrace::yPerDiv, 0.25},
      {ScaleField::kYAt50, "-1.5", kScaleChanged, &WvTrace::yCentre, -1.5},
      {ScaleField::kYAt50, "200 V", kScaleRefused, &WvTrace::yCentre, -1.5},
  };
  // clang-format on
  for (const Case& c : cases) {
    const ScaleEntry entry = WavScaleFieldEnter(w, c.field, QString::fromUtf8(c.text));
    EXPECT_EQ(entry.result, c.result) << c.text;
    EXPECT_DOUBLE_EQ(WavTrace(t)->*c.value, c.expected) << c.text;
    if (c.result == kScaleRefused) {
      EXPECT_EQ(entry.arguments.size(), 2) << c.text;
    }
  }
  // The two arguments are the limits as text: one 2 µs point a division at the low end, and at the
  // high end 1 ms, the scale the ramp comes with.
  const ScaleEntry refused = WavScaleFieldEnter(w, ScaleField::kXScale, QStringLiteral("2 s"));
  EXPECT_EQ(refused.messageId, 13530);
  EXPECT_EQ(refused.arguments, (QStringList{QStringLiteral("2 us"), QStringLiteral("1 ms")}));
}

// On this axis "0:01:30" is 60 + 30 = 90 s and "5 m" means minutes, 5 * 60 = 300 s, not a milli
// prefix.
TEST_F(ScaleDialog, LongTimeAxesTakeClockTimesAndTimeWords) {
  const int16_t t = addLongTime();
  struct Case {
    ScaleField field;
    const char* text;
    double WvTrace::*value;
    double expected;
  };
  // clang-format off
  const Case cases[] = {
      {ScaleField::kXAt0, "0:01:30", &WvTrace::xLeft, 90},
      {ScaleField::kXScale, "5 m", &WvTrace::xPerDiv, 300},
      {ScaleField::kXScale, "1 s", &WvTrace::xPerDiv, 1},
      {ScaleField::kXScale, "5 ms", &WvTrace::xPerDiv, 1},  // below one point: the smallest
  };
  // clang-format on
  for (const Case& c : cases) {
    const ScaleEntry entry = WavScaleFieldEnter(w, c.field, QString::fromUtf8(c.text));
    // Only a refusal is ruled out, because the last row asks for 5 ms, is raised to 1 s and finds
    // 1 s already set by the row before.
    EXPECT_NE(entry.result, kScaleRefused) << c.text;
    EXPECT_DOUBLE_EQ(WavTrace(t)->*c.value, c.expected) << c.text;
  }
  EXPECT_TRUE(WavScaleFieldAllowed(w, ScaleField::kXAt0).contains(QLatin1Char(':')));
  EXPECT_TRUE(WavScaleFieldAllowed(w, ScaleField::kXScale).contains(QLatin1Char('h')));
}

// The second argument is the number of selected characters, which the new key replaces: 13 - 1 + 1
// = 13 still fits, 13 + 1 does not. Backspace, character 8, passes in a full field although it is
// not in the allowed set, and "x" fails even in an empty one.
TEST_F(ScaleDialog, TheFourteenthCharacterIsDroppedUnlessTextIsSelected) {
  const QString allowed = QStringLiteral("0123456789");
  EXPECT_TRUE(WavScaleFieldKeyAccepted(QString(12, u'1'), 0, u'2', allowed));
  EXPECT_FALSE(WavScaleFieldKeyAccepted(QString(13, u'1'), 0, u'2', allowed));
  EXPECT_TRUE(WavScaleFieldKeyAccepted(QString(13, u'1'), 1, u'2', allowed));
  EXPECT_TRUE(WavScaleFieldKeyAccepted(QString(13, u'1'), 0, QChar(8), allowed));
  EXPECT_FALSE(WavScaleFieldKeyAccepted(QString(), 0, u'x', allowed));
}

// 7200 points at one second a division: 7200 divisions of X at left, cut to
// 64 each side of the present value.
TEST_F(ScaleDialog, LongRangesGiveAListCutAroundThePresentValue) {
  const int16_t t = addLongTime();
  // The X scale has to be set first, since the positions in the list are counted in divisions of
  // it.
  ASSERT_EQ(WavScaleSetXPerDiv(1, t, false), kScaleChanged);
  double left = 3600;
  ASSERT_EQ(WavScaleSetXLeft(left, t, false), kScaleChanged);
  const ScaleList list = WavScaleFieldList(w, ScaleField::kXAt0);
  EXPECT_FALSE(list.complete);
  // 64 below, 3600 itself and 64 above make 129; 3600 is far enough from both ends for neither
  // side to run short.
  EXPECT_EQ(list.items.size(), 129);
  const ScaleList scales = WavScaleFieldList(w, ScaleField::kXScale);
  EXPECT_TRUE(scales.complete);
  EXPECT_EQ(scales.items.first(), QStringLiteral("1 s"));
}

TEST_F(ScaleDialog, CancelPutsBackTheScalesOfEveryTrace) {
  const int16_t a = addTrace(w, rampTrace(1000));
  const int16_t b = addTrace(w, rampTrace(1000), InstrumentModel::kP59C, 1);
  const SavedScales saved = WavScaleSave(w);
  // The scale goes first: at 1 ms a division ten divisions already span more than the 2 ms record,
  // while at 100 us they span 1 ms and leave room to start at 200 us.
  WavScaleFieldEnter(w, ScaleField::kXScale, QStringLiteral("100 us"));
  WavScaleFieldEnter(w, ScaleField::kXAt0, QStringLiteral("200 us"));
  WavScaleFieldEnter(w, ScaleField::kYScale, QStringLiteral("1 V"));
  // X is shared by the window, so the entry must have reached the second trace too; otherwise its
  // restore would prove nothing.
  ASSERT_DOUBLE_EQ(WavTrace(b)->xPerDiv, 1e-4);
  WavScaleRestore(w, saved);
  for (int16_t t : {a, b}) {
    EXPECT_DOUBLE_EQ(WavTrace(t)->xPerDiv, 1e-3);
    EXPECT_DOUBLE_EQ(WavTrace(t)->xLeft, 0);
  }
  EXPECT_DOUBLE_EQ(WavTrace(a)->yPerDiv, 0.5);
}

// However the dialog closes, it leaves the open dialogs, so the program is
// ready again afterwards.
TEST_F(ScaleDialog, NoWayOutLeavesTheDialogCountedAsOpen) {
  addTrace(w, rampTrace(1000));
  WindowActiveSet(w);
  const std::pair<const char*, std::function<void(FmWvScale&)>> ways[] = {
      {"Close", [](FmWvScale& d) { d.BtClose->click(); }},
      {"Cancel", [](FmWvScale& d) { d.BtCancel->click(); }},
      {"Escape", [](FmWvScale& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
  };
  const int before = DialogStackCount();
  for (const auto& [name, close] : ways) {
    // The closing action is set up before the modal call, which does not return until the dialog
    // is closed.
    zk::test::onDialog<FmWvScale>(close);
    FmWvScale form;
    DialogShowModal(&form);
    // The form still exists here, so the count must have dropped on closing and not through its
    // destructor.
    EXPECT_EQ(DialogStackCount(), before) << name;
  }
}

}  // namespace
