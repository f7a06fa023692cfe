// Windows of every kind that has files, beside the files fixture's waveform
// windows: spectra, instrument screens of pages, pictures, HPGL drawings
// and setups, for the tests that save and open whole workspaces. The kinds'
// defaults for new windows are put back afterwards.
#pragma once

#include <QFile>
#include <algorithm>
#include <string>
#include <vector>

#include "files/dispatch/file_types.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/tests/files_fixture.h"
#include "screen/data/screen_defaults.h"
#include "screen/data/screen_records.h"
#include "screen/screen_kind.h"
#include "services/core/binding/zkbase_exports.h"
#include "setup/data/setup_defaults.h"
#include "setup/kind/setup_kind.h"
#include "setup/views/setup_window.h"
#include "spectrum/data/spectrum_store.h"
#include "spectrum/document/spectrum_window.h"
#include "spectrum/spectrum_file_face.h"

namespace zk::testing {

class EveryKindTest : public FilesTest {
 protected:
  void SetUp() override {
    FilesTest::SetUp();
    spectrum::SpStoreReset();
    screenDefaults() = ScreenDefaults{};
    setupDefaults() = SetupDefaults{};
    KindRegister(std::make_shared<ScreenKind>());
    KindRegister(std::make_shared<spectrum::SpectrumFilingKind>());
    KindRegister(std::make_shared<SetupKind>());
  }
  void TearDown() override {
    closeAll();
    spectrum::SpStoreReset();
    screenDefaults() = ScreenDefaults{};
    setupDefaults() = SetupDefaults{};
    FilesTest::TearDown();
  }

  void writeFile(const QString& name, const QByteArray& bytes) {
    QFile f(pathOf(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  int16_t lastOfKind(int16_t kind) {
    const std::vector<int16_t> windows = windowsOfKind(kind);
    return windows.empty() ? int16_t{0} : windows.back();
  }

  // The screen window that `open` made; 0, and one failure of the test
  // saying `what`, when it made none. Every maker gives 0 for a window it
  // could not make, and what is made of it gives 0 in turn, so that a
  // refused open fails the test instead of crashing it; the tests check
  // what they are given.
  template <typename Open>
  int16_t openedScreen(const char* what, Open open) {
    const std::vector<int16_t> before = windowsOfKind(kKindScreen);
    const bool opened = open();
    int16_t made = 0;
    for (const int16_t n : windowsOfKind(kKindScreen)) {
      if (std::find(before.begin(), before.end(), n) == before.end()) made = n;
    }
    if (!opened || made == 0) {
      ADD_FAILURE() << what << " did not open";
      return 0;
    }
    return made;
  }

  // The picture window of a BMP that window `of` was saved as.
  int16_t pictureScreen(int16_t of) {
    return openedScreen("the picture", [&] {
      QString bmp = pathOf("shot.bmp");
      return FileSaveByExt(bmp, kFileTypePicture, listOf({of}), false) && FileOpenByExt(bmp, true) == -1;
    });
  }

  // An instrument screen of `pages` pages of 240 x 240, the second shown.
  int16_t pagesScreen(int16_t of, int16_t pages) {
    const int16_t n = pictureScreen(of);
    if (n == 0) return 0;
    ScreenRecord& r = *ScrRecordOf(n);
    r.type = SCR_TYPE_SCREEN;
    r.firstPage = 0;
    r.pageCount = pages;
    r.currentPage = pages > 1 ? 1 : 0;
    for (int16_t p = 0; p < pages; ++p) {
      ScreenPage& page = r.pages[p];
      page.width = 240;
      page.height = 240;
      page.colourMode = 0;
      EXPECT_EQ(libzkbase::GenElemsAlloc(&page.pixels, 240 * 240, 1, 0), 0);
      auto* pixels = static_cast<uint8_t*>(libzkbase::GenElemsLock(&page.pixels));
      for (int i = 0; i < 240 * 240; ++i) pixels[i] = static_cast<uint8_t>((i / 240 + i % 240 + p) % 3);
      libzkbase::GenElemsUnlock(&page.pixels);
    }
    return n;
  }

  // An HPGL drawing of `lines` strokes.
  int16_t hpglScreen(int lines = 2) {
    std::string drawing = "IN;SP1;PU0,0;";
    for (int i = 0; i < lines; ++i)
      drawing += "PD" + std::to_string(i * 7 % 4000) + "," + std::to_string(i * 13 % 3000) + ";";
    writeFile("plot.hgl", QByteArray::fromStdString(drawing));
    const int16_t n =
        openedScreen("the drawing", [&] { return FileOpenByExt(pathOf("plot.hgl"), true) != 0; });
    QFile::remove(pathOf("plot.hgl"));
    return n;
  }

  // A setup window of memory `memory`, modified.
  int16_t setupWindow(int16_t memory = 3) {
    const int16_t n = SuWinGet(
        memory,
        [&](SetupRecord& r, int16_t) {
          r.memory = memory;
          r.date = 46370.4375;
          // "#0" and one item (id 45, one byte 2, its checksum), the last.
          r.setupBlock = {'#', '0', 0xA0, 45, 0, 1, 2, 2};
          r.name = QStringLiteral("BENCH");
        },
        true);
    EXPECT_NE(n, 0) << "the setup did not open";
    return n;
  }

  int16_t spectrumOf(int16_t w) {
    const int16_t s = spectrum::FftNewWindow(w);
    EXPECT_NE(s, 0) << "the spectrum did not open";
    return s;
  }
};

}  // namespace zk::testing
