// The About box and the version window: Enter and Esc open the version
// window, which finds the versions the build writes into the program's files
// and those of the system libraries, and "?.?.?.?" where a file tells none.
#include <gtest/gtest.h>

#include <gnu/libc-version.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "main/about/component_versions.h"
#include "main/about/fm_about.h"
#include "main/about/fm_info.h"
#include "main/help/help_index.h"
#include "services/ui/whatsthis/help_ids.h"
#include "zktest/program_folder.h"
#include "zktest/screen_fixture.h"

namespace {

using namespace zk;

// The fixtures give this as text 18114, so a row showing it proves the code took the no-version
// text from the table.
constexpr char kNone[] = "?.?.?.?";

// The version the build writes into every file of the program.
QString builtVersion() {
  return QStringLiteral("%1.%2.0.0").arg(ZK_TEST_VERSION_MAJOR).arg(ZK_TEST_VERSION_MINOR);
}

// A version of up to four numbers as the window shows it.
QString fourParts(const QString& version) {
  QStringList parts = version.split(u'.');
  while (parts.size() < 4) parts << QStringLiteral("0");
  return parts.join(u'.');
}

class AboutTest : public zk::testing::ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    // The box fills its version into the first text, which is how "4.5" becomes "Version: 4.5" in
    // the test below.
    setTexts({{10016, "Version: %s"}, {18114, kNone}});
  }
};

TEST_F(AboutTest, EnterAndEscOpenTheVersionWindowAndCloseEndsTheBox) {
  QStringList seen;
  // Notes whatever dialog is on top but closes only an FmInfo, so a wrong window would show up by
  // name in the list.
  auto closeInfo = [&seen](QWidget* top) {
    seen << top->objectName();
    if (auto* info = dynamic_cast<FmInfo*>(top)) info->BtClose->click();
  };
  // This must be set before AboutShow, which returns only after the box has closed; the whole
  // conversation with the box runs inside the callback.
  onTopDialog(
      [&](QWidget* top) {
        auto* about = dynamic_cast<FmAbout*>(top);
        ASSERT_NE(about, nullptr);
        seen << about->LbVers->text();
        // The closer is set anew before each key, because the key press itself opens the version
        // window and the next line runs only once that window is gone.
        onTopDialog(closeInfo, 2);
        QTest::keyClick(about, Qt::Key_Return);
        onTopDialog(closeInfo, 2);
        QTest::keyClick(about, Qt::Key_Escape);
        // Depth 1 shows that both version windows are gone while the box itself is still open:
        // neither Enter nor Esc closed it.
        seen << QStringLiteral("depth %1").arg(DialogStackCount());
        about->BtClose->click();
      },
      1);
  const QString program = QStringLiteral(ZK_TEST_PROGRAM_DIR "/");
  AboutShow(AboutFacts{QStringLiteral("4.5"), program, program + QStringLiteral("help/")});
  EXPECT_EQ(seen, (QStringList{"Version: 4.5", "FmInfo", "FmInfo", "depth 1"}));
  EXPECT_EQ(DialogStackCount(), 0);
}

TEST_F(AboutTest, TheVersionWindowNamesItsControlsForHelp) {
  FmInfo info{QString(), QString()};
  IniSetInfoHelpIds(&info);
  EXPECT_EQ(HelpContextId(&info), 18100);
  // The samples take in both ends of a column: eleven program rows run from 18143 to 18153, six
  // system rows from 18185 to 18190.
  const std::pair<QWidget*, int32_t> ids[] = {
      {info.BtClose, 18103},      {info.BtHelp, 18105},       {info.LbProdTitle, 18112},
      {info.LbName[0], 18120},    {info.LbFile[10], 18141},   {info.LbProd[0], 18143},
      {info.LbProd[10], 18153},   {info.LbSysName[5], 18175}, {info.LbSysFile[0], 18177},
      {info.LbSysProd[0], 18185}, {info.LbSysProd[5], 18190},
  };
  for (const auto& [control, id] : ids)
    EXPECT_EQ(WhatsThisHelpId(control), id) << control->objectName().toStdString();
  // The product columns take their captions one below their help ids.
  setTexts({{18142, "product 0"}, {18184, "system product 0"}});
  IniLocalizeInfo(&info);
  EXPECT_EQ(info.LbProd[0]->text(), "product 0");
  EXPECT_EQ(info.LbSysProd[0]->text(), "system product 0");
}

// Gives each test a program folder it may change and a help folder holding a single file, the help
// contexts file, which is enough for the help row to show a version.
class ComponentVersionsTest : public ::testing::Test {
 protected:
  ComponentVersionsTest() {
    std::filesystem::create_symlink(ZK_TEST_PROGRAM_DIR "/zkdesk", program.file("zkdesk"));
    const QString help = helpDir.path() + QStringLiteral("/");
    QFile::copy(QStringLiteral(ZK_TEST_PROGRAM_DIR "/help/") + kHelpContextsFile, help + kHelpContextsFile);
  }

  static void writeFile(const std::filesystem::path& path, const QByteArray& bytes) {
    // The old entry has to go first: it may be a symbolic link, as zkdesk is, and opening it for
    // writing would follow the link and overwrite the built file itself.
    std::filesystem::remove(path);
    QFile file(QString::fromStdString(path.string()));
    // A failure here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Callers append names such as "gone/" directly, so the result has to end in a slash.
  QString programFolder() const { return QString::fromStdString(program.file("").string()); }

  zk::test::FixtureTexts texts{{{18114, kNone}}};
  zk::test::LinkedProgramFolder program;
  QTemporaryDir helpDir;
};

TEST_F(ComponentVersionsTest, EachRowShowsItsFilesVersionsOrTheNoVersionText) {
  // One library is missing and another has no marker; both must end up with the same text.
  std::filesystem::remove(program.file("libzktrace.so"));
  writeFile(program.file("libzkpict.so"), "a file without a version");

  const ComponentVersions rows = ComponentVersionRows(programFolder(), helpDir.path() + QStringLiteral("/"));
  const QString v = builtVersion();
  const std::array<std::array<QString, 3>, kProgramRows> expected = {{
      {"zkdesk", v, v},
      {"help", v, v},
      {"libzktable.so", v, v},
      {"libzktrace.so", kNone, kNone},
      {"libzkspectrum.so", v, v},
      {"libzksections.so", v, v},
      {"libzksheet.so", v, v},
      {"libzkbase.so", v, v},
      {"libzkpict.so", kNone, kNone},
      {"libzktexts.so", v, v},
      {"libzksignal.so", v, v},
  }};
  for (std::size_t i = 0; i < kProgramRows; ++i) {
    const VersionRow& row = rows.program.at(i);
    // Comparing the three columns as one array also pins the order of the rows.
    EXPECT_EQ((std::array<QString, 3>{row.name, row.file, row.product}), expected.at(i)) << i;
  }

  const auto sys = [&rows](std::size_t i) { return rows.system.at(i); };
  EXPECT_EQ(sys(0).name, "libQt6Core.so.6");
  // qVersion() tells the version of the Qt library loaded at run time, which is the file the row
  // describes, not that of the headers compiled against.
  EXPECT_EQ(sys(0).file, fourParts(QString::fromLatin1(qVersion())));
  EXPECT_EQ(sys(2).file, fourParts(QString::fromLatin1(qVersion())));
  EXPECT_EQ(sys(5).name, "libc.so.6");
  EXPECT_EQ(sys(5).file, fourParts(QString::fromLatin1(gnu_get_libc_version())));
  for (std::size_t i = 0; i < kSystemRows; ++i) {
    // The other libraries' versions depend on the machine, so here it only matters that one was
    // found and that both columns agree.
    EXPECT_NE(sys(i).file, kNone) << sys(i).name.toStdString();
    EXPECT_EQ(sys(i).file, sys(i).product) << sys(i).name.toStdString();
  }
}

TEST_F(ComponentVersionsTest, AMissingHelpFolderShowsNoVersion) {
  const ComponentVersions rows =
      ComponentVersionRows(programFolder(), programFolder() + QStringLiteral("gone/"));
  // The row keeps its name even when there is nothing to read.
  EXPECT_EQ(rows.program.at(kHelpRow).name, "help");
  EXPECT_EQ(rows.program.at(kHelpRow).file, kNone);
  EXPECT_EQ(rows.program.at(kHelpRow).product, kNone);
}

TEST_F(ComponentVersionsTest, TheMarkerIsReadOnlyWhereItIsWhole) {
  struct Case {
    const char* what;
    QByteArray bytes;
    bool found;
    const char* file;
    const char* product;
  };
  // Kept as a byte array of length one, because a NUL inside a plain literal would end the text
  // there.
  const QByteArray kNul(1, '\0');
  const Case cases[] = {
      {"within other bytes",
       QByteArray("\x7f"
                  "ELF..ZKVERSION file=1.2.3.4 product=5.6.7.8") +
           kNul + "..",
       true, "1.2.3.4", "5.6.7.8"},
      {"short versions are padded", "ZKVERSION file=3.1 product=12", true, "3.1.0.0", "12.0.0.0"},
      {"a first broken place is passed over",
       QByteArray("ZKVERSION file=") + kNul + "ZKVERSION file=2.0 product=2.1", true, "2.0.0.0", "2.1.0.0"},
      {"no product", "ZKVERSION file=1.2.3.4", false, kNone, kNone},
      {"cut after the product key", "ZKVERSION file=1.2.3.4 product=", false, kNone, kNone},
      {"a number too long", "ZKVERSION file=1234567.1 product=1", false, kNone, kNone},
      {"an empty file", "", false, kNone, kNone},
  };
  for (const Case& c : cases) {
    writeFile(program.file("probe"), c.bytes);
    // Fresh strings for each case, so that an earlier result cannot pass for this one.
    QString file;
    QString product;
    EXPECT_EQ(InfoFileVersion(QString::fromStdString(program.file("probe").string()), file, product), c.found)
        << c.what;
    // Checked for failures too: both outputs are then set to the no-version text, not left empty.
    EXPECT_EQ(file, c.file) << c.what;
    EXPECT_EQ(product, c.product) << c.what;
  }
  QString file;
  QString product;
  // A bare library name that the system cannot find fails in the same way as a path to a missing
  // file.
  EXPECT_FALSE(InfoFileVersion(QStringLiteral("libzk-not-installed.so.3"), file, product));
  EXPECT_EQ(file, kNone);
  EXPECT_FALSE(InfoFileVersion(programFolder() + QStringLiteral("missing"), file, product));
}

}  // namespace
