// The main window's section read and written with the others of the
// settings file, as the wiring registers it.
#include "services/ui/host/main_window_section.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <cmath>

#include "services/core/settings/ini_file.h"
#include "services/core/settings/ini_sections.h"
#include "zktest/data_folder.h"

namespace {

using namespace zk::settings;

// The registered sections, the main window, the flags and the last used file live behind functions
// and outlast a test, so SetUp gives them known values before each one.
class SettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    path_ = IniFileName();
    IniResetSections();
    IniRegisterSection("Zenkora", IniReadMainWindow, IniWriteMainWindow);
    IniSetMainWindow(nullptr);
    IniSetServerMode(false);
    IniWindowFlags() = WindowFlags{};
    IniLastUsedFile() = LastUsedFile{};
  }
  void TearDown() override {
    IniResetSections();
    // The window a test registered is a local of its body and is already destroyed when TearDown
    // runs.
    IniSetMainWindow(nullptr);
  }

  void put(const QByteArray& bytes) {
    // WriteOnly replaces what an earlier call wrote, and the file is closed, and so flushed, when
    // `f` goes out of scope.
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }

  zk::test::ScopedDataFolder dir_;
  QString path_;
};

TEST_F(SettingsTest, AFirstStartWithoutAFileGivesTheDefaults) {
  QWidget window;
  IniSetMainWindow(&window);
  // Differs from the defaults expected below, so these can only come from the load.
  IniWindowFlags() = WindowFlags{false, false, true};
  IniLoadAll();

  QScreen* screen = QGuiApplication::primaryScreen();
  // Twips per pixel: 1440 to the inch, so 15 at 96 dots per inch.
  const double tpp = 1440.0 / screen->logicalDotsPerInchX();
  const MainWindowPlacement& p = IniMainWindowAtStart();
  EXPECT_EQ(p.state, kWinMaximized);
  EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
  EXPECT_DOUBLE_EQ(p.width, screen->geometry().width() * tpp);
  EXPECT_DOUBLE_EQ(p.height, screen->geometry().height() * tpp);
  EXPECT_EQ(p.left, 0);
  EXPECT_EQ(p.top, 0);
  EXPECT_TRUE(IniWindowFlags().toolbar);
  EXPECT_TRUE(IniWindowFlags().statusbar);
  EXPECT_FALSE(IniWindowFlags().autoTile);
  EXPECT_EQ(IniLastUsedFile().folder, IniFirstFileFolder());
  EXPECT_EQ(IniLastUsedFile().name, "");
  EXPECT_FALSE(QFile::exists(path_));  // reading never creates the file
}

// The file dialogs first open in the user's documents folder (the home
// folder when there is none), never beside the program.
TEST_F(SettingsTest, TheFileDialogsFirstOpenInTheUsersDocuments) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const QByteArray savedHome = qgetenv("HOME");
  // Qt takes the home folder from HOME on Unix. The temporary one has no Documents folder yet, so
  // the first load gives the home itself; once the folder is made, a new load finds it.
  qputenv("HOME", QFile::encodeName(home.path()));
  IniLoadAll();
  EXPECT_EQ(IniLastUsedFile().folder, home.path() + "/");
  ASSERT_TRUE(QDir(home.path()).mkdir("Documents"));
  IniLoadAll();
  EXPECT_EQ(IniLastUsedFile().folder, home.path() + "/Documents/");
  // A stored but empty Path counts as no folder, while the Name beside it is still taken.
  put("[File]\nPath=\nName=a.zkf\n");
  IniLoadAll();
  EXPECT_EQ(IniLastUsedFile().folder, home.path() + "/Documents/") << "an empty stored folder";
  EXPECT_EQ(IniLastUsedFile().name, "a.zkf");
  qputenv("HOME", savedHome);
}

TEST_F(SettingsTest, WindowValuesRoundTripAndServerModeKeepsTheStateReadAtStart) {
  put("[Zenkora]\nWinState=0\nWinLeft=1500\nWinTop=3000\nWinWidth=9000\nWinHeight=6000\n"
      "[Window]\nToolbar=0\nAutoTile=1\n[File]\nPath=/data/\nName=run.hgl\n");
  QWidget window;
  IniSetMainWindow(&window);
  IniLoadAll();
  const double tpp = 1440.0 / window.screen()->logicalDotsPerInchX();
  // At 96 dots per inch a pixel is 15 twips, which makes this (100, 200, 600, 400).
  EXPECT_EQ(window.geometry(), QRect(std::lround(1500 / tpp), std::lround(3000 / tpp),
                                     std::lround(9000 / tpp), std::lround(6000 / tpp)));
  EXPECT_FALSE(IniWindowFlags().toolbar);
  EXPECT_TRUE(IniWindowFlags().autoTile);
  EXPECT_EQ(IniLastUsedFile().folder, "/data/");
  EXPECT_EQ(IniLastUsedFile().name, "run.hgl");

  // Now the window's state differs from the WinState=0 that was read, so the two saves below show
  // which of them is written.
  window.setWindowState(Qt::WindowMinimized);
  IniSetServerMode(true);
  IniSaveAll();
  // In server mode the state read at the start is kept, though the window is minimized; the width
  // is still taken from the window.
  EXPECT_EQ(IniReadInt(path_, "Zenkora", "WinState", -1), kWinNormal);
  // The value is stored in single precision, so the expected one is narrowed the same way to
  // compare exactly. normalGeometry gives the size the window has when it is not minimized.
  EXPECT_EQ(IniReadSingle(path_, "Zenkora", "WinWidth", -1),
            static_cast<float>(window.normalGeometry().width() * tpp));
  IniSetServerMode(false);
  IniSaveAll();
  EXPECT_EQ(IniReadInt(path_, "Zenkora", "WinState", -1), kWinMinimized);
  EXPECT_TRUE(IniReadBool(path_, "Window", "AutoTile", false));
  EXPECT_FALSE(IniReadBool(path_, "Window", "Toolbar", true));
}

}  // namespace
