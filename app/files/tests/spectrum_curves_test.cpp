// A spectrum made from a waveform trace saved with its waveform window into
// a container: opened again, it holds the same copy of its source and is
// made from the trace read back, not from whatever trace now has its old id.
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/tests/files_fixture.h"
#include "spectrum/axes/spectrum_axis_titles.h"
#include "spectrum/axes/spectrum_scale_setters.h"
#include "spectrum/axes/spectrum_value_texts.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_window.h"
#include "spectrum/spectrum_file_face.h"

namespace zk::testing {
namespace {

using spectrum::SpDataOf;
using spectrum::SpSettingsOf;

class SpectrumCurvesTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    spectrum::SpStoreReset();
    KindRegister(std::make_shared<spectrum::SpectrumFilingKind>());
  }
  void TearDown() override {
    closeAll();
    spectrum::SpStoreReset();
    FilesTest::TearDown();
  }
};

TEST_F(SpectrumCurvesTest, ASpectrumComesBackWithItsCopyAndItsSourceTrace) {
  // A window whose traces take the lowest ids, so that the reloaded
  // waveform's traces get other ids than the saved ones.
  const int16_t filler = waveformWindow({rampTrace(50)});
  const int16_t w = waveformWindow({rampTrace(1000), rampTrace(800)});
  WavSetActiveTrace(WavTrace(WavWindow(w)->firstTrace)->nextTrace);
  const int16_t s = spectrum::FftNewWindow(w);
  ASSERT_NE(s, 0);
  SpSettingsOf(s)->barColour = 0x123456;
  const int32_t points = SpDataOf(s)->record.points;
  const int32_t lines = SpDataOf(s)->lines;
  QString path = pathOf("spectrum.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf({w, s}), false));
  ASSERT_EQ(path, pathOf("spectrum.zkf"));
  WindowModifiedSet(false, filler);
  closeAll();
  const int16_t keep = waveformWindow({rampTrace(60), rampTrace(70)});

  EXPECT_EQ(FileOpenByExt(pathOf("spectrum.zkf"), true), -1);
  const std::vector<int16_t> spectra = windowsOfKind(kKindSpectrum);
  ASSERT_EQ(spectra.size(), 1u);
  const int16_t loaded = spectra[0];
  int16_t waveform = 0;
  for (const int16_t n : windowsOfKind(kKindWaveform)) {
    if (n != keep) waveform = n;
  }
  ASSERT_NE(waveform, 0);
  const int16_t second = WavTrace(WavWindow(waveform)->firstTrace)->nextTrace;
  EXPECT_EQ(SpSettingsOf(loaded)->sourceTrace, second);
  EXPECT_EQ(SpSettingsOf(loaded)->barColour, 0x123456);
  EXPECT_EQ(SpDataOf(loaded)->record.points, points);
  EXPECT_EQ(SpDataOf(loaded)->lines, lines);
  EXPECT_TRUE(WindowSavedInFile(loaded));
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// The axis titles are written as shown; read back, a title that shows the
// default in parentheses is a template again and follows the scales, and a
// title of the user's own stays as typed.
TEST_F(SpectrumCurvesTest, AxisTitlesStoredAsShownBecomeTemplatesAgain) {
  struct Case {
    const char* name;
    QString xTitle, yTitle;  // empty: the default
    // What the axes show once the scales changed, from the new defaults.
    QString (*x)(const QString& def);
    QString (*y)(const QString& def);
  };
  const std::vector<Case> cases{
      {"defaults", "", "", [](const QString& d) { return d; }, [](const QString& d) { return d; }},
      {"templates", "Axis (%s)", "Level (%s) of A", [](const QString& d) { return "Axis (" + d + ")"; },
       [](const QString& d) { return "Level (" + d + ") of A"; }},
      {"own titles", "Harmonics", "Volts (peak)", [](const QString&) { return QString("Harmonics"); },
       [](const QString&) { return QString("Volts (peak)"); }},
  };
  const int16_t w = waveformWindow({rampTrace(1000)});
  std::vector<int16_t> saved{w};
  for (const Case& c : cases) {
    const int16_t s = spectrum::FftNewWindow(w);
    ASSERT_NE(s, 0) << c.name;
    SpSettings& settings = *SpSettingsOf(s);
    spectrum::FftScaleSetYScale(SP_Y_SCALE_AMPLITUDE, settings, false);
    spectrum::FftScaleSetXTitle(c.xTitle, s, false);
    spectrum::FftScaleSetYTitle(c.yTitle, settings, false);
    spectrum::FftPrepareTitles(settings, *SpDataOf(s));
    saved.push_back(s);
  }
  QString path = pathOf("titles.zkf");
  ASSERT_TRUE(FileSaveByExt(path, 0, listOf(saved), false));
  closeAll();

  ASSERT_EQ(FileOpenByExt(pathOf("titles.zkf"), true), -1);
  const std::vector<int16_t> spectra = windowsOfKind(kKindSpectrum);
  ASSERT_EQ(spectra.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SpSettings& settings = *SpSettingsOf(spectra[i]);
    const SpData& data = *SpDataOf(spectra[i]);
    spectrum::FftScaleSetYScale(SP_Y_SCALE_RMS, settings, false);
    spectrum::FftScaleSetXScale(SP_X_SCALE_BARS, settings, false);
    spectrum::FftPrepareTitles(settings, data);
    EXPECT_EQ(spectrum::FftXAxisTitle(settings, data), c.x(spectrum::FftScaleDefaultXTitle(settings, data)))
        << c.name;
    EXPECT_EQ(spectrum::FftScaleYAxisTitle(settings, data),
              c.y(spectrum::FftScaleDefaultYTitle(settings, data)))
        << c.name;
  }
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

}  // namespace
}  // namespace zk::testing
