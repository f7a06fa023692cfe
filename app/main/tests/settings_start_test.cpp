// The settings file across a close and the next start, and a file that
// cannot be used.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "main/settings_check.h"
#include "main/tests/lifecycle_fixture.h"
#include "services/core/settings/ini_file.h"
#include "services/core/settings/ini_sections.h"
#include "zktest/data_folder.h"

namespace {

using namespace zk;

class SettingsStartTest : public zk::test::LifecycleTest {
 protected:
  // Loading and saving go to the real functions, so these tests work on an actual file. The flags
  // are shared by the whole process and are put back both here and in the destructor.
  SettingsStartTest() {
    lifecycleHooks().iniLoadAll = [] { LoadSettingsChecked(); };
    lifecycleHooks().iniSaveAll = [] { settings::IniSaveAll(); };
    texts_.set(13800, "The file %s cannot be read.");
    settings::IniWindowFlags() = settings::WindowFlags{};
  }
  ~SettingsStartTest() override {
    settings::IniResetSections();
    settings::IniWindowFlags() = settings::WindowFlags{};
  }

  // Opening with WriteOnly empties an existing file, and the QFile destructor flushes and closes
  // it. A failed ASSERT leaves only this helper, not the test that called it.
  void writeSettings(const QByteArray& bytes) {
    QFile file(settings::IniFileName());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  zk::test::ScopedDataFolder data_;
};

TEST_F(SettingsStartTest, TheSettingsWrittenAtCloseAreReadAtTheNextStart) {
  ASSERT_EQ(start({}), kStartupRunning);
  settings::IniWindowFlags().toolbar = false;
  settings::IniWindowFlags().statusbar = false;
  bool mayAsk = true;
  // The close query is the step that saves the settings, so it has to come before the shut-down.
  ASSERT_TRUE(ProjQueryClose(mayAsk));
  ProjShutdown();

  // Back to the defaults in memory, so that the values checked below can only come from the file.
  settings::IniWindowFlags() = settings::WindowFlags{};
  ASSERT_EQ(start({}), kStartupRunning);
  EXPECT_FALSE(settings::IniWindowFlags().toolbar);
  EXPECT_FALSE(settings::IniWindowFlags().statusbar);
  EXPECT_TRUE(trace.filter("Msg(").isEmpty());
}

TEST_F(SettingsStartTest, AnUnusableFileGivesTheDefaultsAndAMessageAndIsKeptAside) {
  const QString path = settings::IniFileName();
  struct Case {
    const char* name;
    std::function<void()> spoil;
  };
  // The explicit length 22 (9 + 10 characters for the two lines, then 3 bytes) keeps the embedded
  // zero, where a plain C string would end. The last case puts a folder at the file's path.
  const Case cases[] = {
      {"binary", [this] { writeSettings(QByteArray("[Window]\nToolbar=0\n\0\x01\x02", 22)); }},
      {"not text", [this] { writeSettings("[Window]\nToolbar=0\nName=\xff\xfe\n"); }},
      {"not a file", [&path] { ASSERT_TRUE(QDir().mkpath(path)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    trace.clear();
    // What an earlier case left aside would satisfy the existence check below. It may be a file or
    // a folder, and each call removes only its own kind.
    QFile::remove(SettingsAsidePath(path));
    QDir(SettingsAsidePath(path)).removeRecursively();
    c.spoil();
    // Starting from false, a true afterwards shows that the load put the default back, rather than
    // leaving the flag untouched.
    settings::IniWindowFlags().toolbar = false;
    ASSERT_EQ(start({}), kStartupRunning);
    EXPECT_TRUE(trace.contains("Msg(The file " + path + " cannot be read.)"));
    EXPECT_TRUE(settings::IniWindowFlags().toolbar) << "the default, not the value in the damaged file";
    EXPECT_TRUE(QFileInfo::exists(SettingsAsidePath(path)));
    // The damaged file is moved, not copied, which leaves the path free for the save made by the
    // close query below.
    EXPECT_FALSE(QFileInfo::exists(path));
    bool mayAsk = true;
    ASSERT_TRUE(ProjQueryClose(mayAsk));
    EXPECT_EQ(CheckSettingsFile(path), SettingsFileState::kUsable) << "the next save writes a sound file";
    // The folder case needs the path free: mkpath fails where a file already exists.
    QFile::remove(path);
  }
}

}  // namespace
