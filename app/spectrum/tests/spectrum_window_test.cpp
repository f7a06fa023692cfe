// Spectrum windows made from waveform windows: what Tools > Spectrum makes
// and refuses, the limit of 15 windows with its question, and how a spectrum
// follows its trace (computed again when it is fetched again, kept from its
// own copy once the trace is gone).
#include "spectrum/document/spectrum_window.h"
#include "services/core/texts/lang.h"
#include "spectrum/calc/spectrum_reads.h"
#include "spectrum/data/spectrum_records.h"
#include "spectrum/tests/spectrum_windows.h"
#include "windows/choice/choice_text_ids.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk::spectrum::testing {
namespace {

using Windows = SpectrumWindows;

// 10 periods of 100 samples, 10 microseconds apart: 1 kHz.
constexpr int32_t kPoints = 1001;
// 1001 points span 1000 intervals or 10 ms, which holds whole periods for the sines used here. 100
// samples a period give 1 / (100 * 1e-5) = 1000 Hz, 50 give 2000 Hz and 25 give 4000 Hz, so a
// fundamental tells which levels were computed.
constexpr double kDt = 1e-5;

TEST_F(Windows, ToolsSpectrumMakesAComputedWindowFromTheActiveTrace) {
  test::ScriptedMessageBox boxes;
  const int16_t w = waveformWindow();
  // A second trace at 2 kHz stands in the same window. If the wrong one were taken, the
  // fundamental would be 2000 and not 1000.
  sineTrace(w, sineLevels(kPoints, 50), kDt);
  const int16_t t = sineTrace(w, sineLevels(kPoints, 100), kDt);
  WavSetActiveTrace(t);

  const int16_t n = FftNewWindow(w);
  ASSERT_NE(n, 0);
  EXPECT_EQ(WindowKindOf(n), kKindSpectrum);
  const SpData& data = *SpDataOf(n);
  const SpSettings& settings = *SpSettingsOf(n);
  EXPECT_EQ(data.status, SP_STATUS_VALID);
  EXPECT_NEAR(data.fundamental, 1000, 1);
  EXPECT_EQ(settings.sourceTrace, t);
  EXPECT_EQ(data.record.traceId, t);
  EXPECT_EQ(data.record.slot, WavTraceNewestSlot(t));
  EXPECT_EQ(WvText(settings.title), QStringLiteral("Sine %1").arg(t));
  EXPECT_EQ(WvText(settings.yUnit), QStringLiteral("V"));
  EXPECT_TRUE(WindowShownGet(n));
  EXPECT_TRUE(WindowIsModified(n));
  EXPECT_TRUE(boxes.requests().empty());
  // The copy is the spectrum's own: the waveform may change under it.
  EXPECT_NE(data.record.curves[0].levelArray, WavTraceShownRecord(t)->curves[0].levelArray);
  // A window of 1001 points computes in arrays of 1024.
  EXPECT_EQ(FftArraySize(data), 1024);
}

// The three refusals are a waveform window without traces, a spectrum window and window number 0.
// Each returns 0 without a message box and leaves no window behind, so one spectrum remains from
// the one valid call.
TEST_F(Windows, OnlyAWaveformWindowWithAnActiveTraceMakesASpectrum) {
  test::ScriptedMessageBox boxes;
  const int16_t empty = waveformWindow();
  EXPECT_EQ(FftNewWindow(empty), 0);
  const int16_t w = waveformWindow();
  sineTrace(w, sineLevels(kPoints, 100), kDt);
  const int16_t n = FftNewWindow(w);
  ASSERT_NE(n, 0);
  EXPECT_EQ(FftNewWindow(n), 0);  // a spectrum of a spectrum
  EXPECT_EQ(FftNewWindow(0), 0);
  EXPECT_EQ(spectra().size(), 1u);
  EXPECT_TRUE(boxes.requests().empty());
}

// A failed calculation is not a refusal: the window number is returned and the reason is kept in
// the status, while the window counts as empty.
TEST_F(Windows, AFailedCalculationKeepsTheWindowAndSaysWhyOnce) {
  test::ScriptedMessageBox boxes;
  const int16_t w = waveformWindow();
  // The overload level goes to index 1001 / 2 = 500, which splits the valid levels in two and
  // makes the record not continuous.
  sineTrace(w, sineLevels(kPoints, 100, true), kDt);
  const int16_t n = FftNewWindow(w);
  ASSERT_NE(n, 0);
  EXPECT_EQ(SpDataOf(n)->status, SP_STATUS_NOT_CONTINUOUS);
  EXPECT_TRUE(WindowIsEmpty(n));
  ASSERT_EQ(boxes.requests().size(), 1u);
  EXPECT_EQ(boxes.requests()[0].text, LangText(13430));
}

// The store is filled to kSpWindows with spectra of the first trace, then one more is asked for
// twice, once answered No and once Yes. The active trace is changed in between, so a reused window
// can be told from an untouched one.
TEST_F(Windows, TheSixteenthSpectrumAsksToReuseTheOldest) {
  const int16_t w = waveformWindow();
  const int16_t first = sineTrace(w, sineLevels(kPoints, 100), kDt);
  const int16_t second = sineTrace(w, sineLevels(kPoints, 50), kDt);
  WavSetActiveTrace(first);
  std::vector<int16_t> made;
  {
    // Each scripted box lives in its own block, so its list of requests holds just the questions
    // asked in that step.
    test::ScriptedMessageBox boxes;
    for (int i = 0; i < kSpWindows; ++i) made.push_back(FftNewWindow(w));
    EXPECT_TRUE(boxes.requests().empty());
  }
  ASSERT_EQ(spectra().size(), size_t(kSpWindows));
  WavSetActiveTrace(second);
  {
    // No returns 0 and leaves the number of spectra as it was.
    test::ScriptedMessageBox no({kMsgNo});
    EXPECT_EQ(FftNewWindow(w), 0);
    ASSERT_EQ(no.requests().size(), 1u);
    EXPECT_EQ(no.requests()[0].text, LangText(choice_text::kOverwriteOldest));
  }
  EXPECT_EQ(spectra().size(), size_t(kSpWindows));
  {
    test::ScriptedMessageBox yes({kMsgYes});
    const int16_t n = FftNewWindow(w);
    // Yes gives back the number of the window made first, now computed from the second trace: its
    // fundamental goes from 1000 to 2000 Hz and the number of windows does not grow.
    EXPECT_EQ(n, made.front());
    ASSERT_NE(n, 0);
    EXPECT_EQ(SpSettingsOf(n)->sourceTrace, second);
    EXPECT_NEAR(SpDataOf(n)->fundamental, 2000, 2);
    EXPECT_EQ(SpDataOf(n)->status, SP_STATUS_VALID);
  }
  EXPECT_EQ(spectra().size(), size_t(kSpWindows));
}

// Spectra a and b come from trace t, c from another trace of the same window. A change to t has to
// reach both of the former and leave c at 1 kHz, even when the update is asked for the whole
// window.
TEST_F(Windows, AFetchedTraceRecomputesEverySpectrumMadeFromIt) {
  test::ScriptedMessageBox boxes;
  const int16_t w = waveformWindow();
  const int16_t other = sineTrace(w, sineLevels(kPoints, 100), kDt);
  const int16_t t = sineTrace(w, sineLevels(kPoints, 100), kDt);
  WavSetActiveTrace(t);
  const int16_t a = FftNewWindow(w);
  const int16_t b = FftNewWindow(w);
  WavSetActiveTrace(other);
  const int16_t c = FftNewWindow(w);
  // A new spectrum starts out modified, so the flags are cleared first. Otherwise the checks on
  // them would prove nothing.
  for (int16_t n : {a, b, c}) WindowModifiedSet(false, n);
  WindowModifiedSet(false, w);

  // showLevels replaces the levels in the record and tells no one, so the spectra follow only with
  // the call after it.
  showLevels(t, sineLevels(kPoints, 25), kDt);
  WavWindowUpdateSpectra(w);
  EXPECT_NEAR(SpDataOf(a)->fundamental, 4000, 4);
  EXPECT_NEAR(SpDataOf(b)->fundamental, 4000, 4);
  EXPECT_NEAR(SpDataOf(c)->fundamental, 1000, 1);
  // Not modified while the waveform window is not.
  EXPECT_FALSE(WindowIsModified(a));

  // With the waveform window modified, the same recalculation marks a and b as modified. The flag
  // of c stays clear because its source is not t.
  WindowModifiedSet(true, w);
  showLevels(t, sineLevels(kPoints, 50), kDt);
  FftRecalcForTrace(t);
  EXPECT_NEAR(SpDataOf(a)->fundamental, 2000, 2);
  EXPECT_TRUE(WindowIsModified(a));
  EXPECT_TRUE(WindowIsModified(b));
  EXPECT_FALSE(WindowIsModified(c));
}

TEST_F(Windows, ADetachedSpectrumRecomputesFromItsKeptCopy) {
  test::ScriptedMessageBox boxes;
  const int16_t w = waveformWindow();
  const int16_t t = sineTrace(w, sineLevels(kPoints, 100), kDt);
  const int16_t n = FftNewWindow(w);
  ASSERT_NE(n, 0);
  // The fixture connects traceClosing to FftDetachTrace. Deleting the trace thus sets the source
  // to 0, but the window and its copied record stay.
  WavDeleteTrace(t);
  EXPECT_EQ(SpSettingsOf(n)->sourceTrace, 0);
  EXPECT_TRUE(WindowSlotUsed(n));

  // A new trace takes the freed id; the orphan does not follow it.
  const int16_t again = sineTrace(w, sineLevels(kPoints, 25), kDt);
  EXPECT_EQ(again, t);
  // The new trace has the old id but runs at 4 kHz. A spectrum still tied to the id would show
  // 4000 here, while the kept copy gives 1000.
  FftRecalcForTrace(again);
  FftRecalc(n);
  EXPECT_EQ(SpDataOf(n)->status, SP_STATUS_VALID);
  EXPECT_NEAR(SpDataOf(n)->fundamental, 1000, 1);
  // Without a source the default title is the copy's name.
  FftSetTitle(QString(), *SpSettingsOf(n), false);
  EXPECT_EQ(WvText(SpSettingsOf(n)->title), QStringLiteral("Sine %1").arg(t));
}

TEST_F(Windows, ClosingFreesTheArraysAndTheCopy) {
  test::ScriptedMessageBox boxes;
  const int16_t w = waveformWindow();
  sineTrace(w, sineLevels(kPoints, 100), kDt);
  const int16_t n = FftNewWindow(w);
  ASSERT_NE(n, 0);
  // The index has to be fetched while the window still exists; after closing, it is the way to
  // reach the data that belonged to it.
  const int16_t k = WindowKindIndex(n);
  // The new spectrum counts as modified, so the flag is cleared before closing, as TearDown does
  // for the windows left over.
  WindowModifiedSet(false, n);
  WindowClose(n);
  EXPECT_FALSE(WindowSlotUsed(n));
  // The slot in the store outlives its window. Its handles must be 0, both for the computed arrays
  // and for the copied levels.
  const SpData& data = SpDataAt(k);
  EXPECT_EQ(data.re, 0u);
  EXPECT_EQ(data.im, 0u);
  EXPECT_EQ(data.mag, 0u);
  EXPECT_EQ(data.record.curves[0].levelArray, 0u);
}

}  // namespace
}  // namespace zk::spectrum::testing
