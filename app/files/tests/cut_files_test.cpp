// The files of several windows the program writes, cut short at points
// spread over their length and with the type of each of their sections
// changed, opened as the user opens them: none opens as whole without a
// word. Each opens with a message or is refused, and none becomes the
// current file or the name Save As proposes.
#include <array>
#include <functional>

#include "files/curve/cur_save.h"
#include "files/paths/last_path.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/tests/file_bytes.h"
#include "files/tests/workspace_fixture.h"
#include "windows/lifecycle/lifecycle_text_ids.h"

namespace zk::testing {
namespace {

constexpr int16_t kCurveFile = 1;
constexpr int16_t kSheetFile = 2;
constexpr int kCuts = 40;

std::vector<Damage> cutsOf(const QByteArray& good) {
  std::vector<Damage> out;
  for (int k = 0; k < kCuts; ++k) {
    const qsizetype at = good.size() * k / kCuts;
    out.push_back({QString("cut at %1 of %2").arg(at).arg(good.size()), good.left(at)});
  }
  return out;
}

// The type of each section in a container's directory (entries of 16
// bytes from 28, the type at 8; an entry left free lists none) made free,
// the other section type, and one no reader takes.
std::vector<Damage> retypedSections(const QByteArray& container) {
  std::vector<Damage> out;
  const int16_t entries = qFromLittleEndian<int16_t>(container.constData() + 22);
  for (int i = 0; i < entries; ++i) {
    const qsizetype at = 28 + 16 * i + 8;
    const int16_t type = qFromLittleEndian<int16_t>(container.constData() + at);
    if (type == 0) continue;
    for (const int16_t other : {int16_t{0}, int16_t(type == 1 ? 2 : 1), int16_t{7}})
      out.push_back(
          {QString("section %1 of type %2").arg(i).arg(other), with<int16_t>(container, at, other)});
  }
  return out;
}

// The tag of each section of a sheet file (blocks of a tag and a 32-bit
// length from 12, up to the end byte) made each other section's tag.
std::vector<Damage> retypedSheetSections(const QByteArray& sheet) {
  static constexpr std::array<uint8_t, 3> kSectionTags{16, 24, 25};
  std::vector<Damage> out;
  for (qsizetype at = 12; at + 5 <= sheet.size();) {
    const auto tag = static_cast<uint8_t>(sheet.at(at));
    if (std::find(kSectionTags.begin(), kSectionTags.end(), tag) == kSectionTags.end()) break;
    for (const uint8_t other : kSectionTags) {
      if (other != tag)
        out.push_back(
            {QString("section at %1 tagged %2").arg(at).arg(other), with<uint8_t>(sheet, at, other)});
    }
    at += 5 + qFromLittleEndian<uint32_t>(sheet.constData() + at + 1);
  }
  return out;
}

class CutFilesTest : public WorkspaceTest {
 protected:
  // The screens (a picture, a drawing, pages) and the setup: the windows
  // of a sheet.
  std::vector<int16_t> sheetWindows() {
    std::vector<int16_t> out = screens(waveformWindow({rampTrace(50)}));
    out.push_back(describedSetup());
    return out;
  }

  // Writes the file, and closes the windows it was written from.
  QByteArray written(const QString& name, const std::function<bool(const QString&)>& write) {
    const bool done = write(pathOf(name));
    EXPECT_TRUE(done) << name.toStdString();
    WindowModifiedSet(false, 0);
    closeAll();
    return done ? bytesOf(pathOf(name)) : QByteArray();
  }

  // Opens each damaged file through File > Open, no window open before.
  void expectNoneWholeInSilence(const QString& name, const std::vector<Damage>& damages) {
    for (const Damage& d : damages) {
      SCOPED_TRACE((name + ": " + d.name).toStdString());
      writeFile(name, d.bytes);
      ZkfSetCurrentFile(QString());
      const std::size_t before = box.requests().size();
      FileOpenPaths({pathOf(name)});
      EXPECT_GT(box.requests().size(), before) << "opened as whole without a word";
      for (std::size_t i = before; i < box.requests().size(); ++i) {
        EXPECT_NE(box.requests()[i].text, LangText(lifecycle_text::kSaveOne))
            << "asked to save a window never seen whole";
      }
      EXPECT_NE(ZkfCurrentFileName(), name);
      EXPECT_EQ(FileLastPath().name, QString()) << "Save As would propose it";
      for (const int16_t n : openWindows()) EXPECT_FALSE(WindowSavedInFile(n)) << n;
      WindowModifiedSet(false, 0);
      closeAll();
    }
  }
};

// A window of every kind: a waveform, its spectrum, the screens, a setup
// and a trend, in runs that make a curve, a sheet and a curve section.
TEST_F(CutFilesTest, AContainerOfEveryKind) {
  const QByteArray container = written("every.zkf", [this](QString path) {
    const int16_t wave = waveformWindow({rampTrace(300), rampTrace(200)});
    std::vector<int16_t> all{wave, spectrumOf(wave)};
    for (const int16_t n : sheetWindows()) all.push_back(n);
    all.push_back(trendWindow());
    return std::find(all.begin(), all.end(), 0) == all.end() && FileSaveByExt(path, 0, listOf(all), false);
  });
  ASSERT_FALSE(container.isEmpty());
  std::vector<Damage> damages = cutsOf(container);
  const std::vector<Damage> retyped = retypedSections(container);
  ASSERT_EQ(retyped.size(), 3u * 3u) << "three sections";
  damages.insert(damages.end(), retyped.begin(), retyped.end());
  expectNoneWholeInSilence("every.zkf", damages);
}

TEST_F(CutFilesTest, ASheetOfEveryScreenAndASetup) {
  const QByteArray sheet = written("every.zks", [this](const QString& path) {
    const std::vector<int16_t> windows = sheetWindows();
    ZkFileObject file(kSheetFile);
    return std::find(windows.begin(), windows.end(), 0) == windows.end() &&
           ZksSave(file.get(), path, listOf(windows));
  });
  ASSERT_FALSE(sheet.isEmpty());
  std::vector<Damage> damages = cutsOf(sheet);
  const std::vector<Damage> retyped = retypedSheetSections(sheet);
  ASSERT_EQ(retyped.size(), 4u * 2u) << "four sections";
  damages.insert(damages.end(), retyped.begin(), retyped.end());
  expectNoneWholeInSilence("every.zks", damages);
}

TEST_F(CutFilesTest, ACurveFileOfAWaveformItsSpectrumAndATrend) {
  const QByteArray curves = written("every.cur", [this](const QString& path) {
    const int16_t wave = waveformWindow({rampTrace(300), rampTrace(200)});
    const int16_t spectrum = spectrumOf(wave);
    const int16_t trend = trendWindow();
    ZkFileObject file(kCurveFile);
    return spectrum != 0 && trend != 0 && CurSaveWindows(file.get(), path, listOf({wave, spectrum, trend}));
  });
  ASSERT_FALSE(curves.isEmpty());
  expectNoneWholeInSilence("every.cur", cutsOf(curves));
}

}  // namespace
}  // namespace zk::testing
