// The file commands' dispatch: which types a choice of windows may be saved
// as, what an extension opens or writes, the write probe, and the link keys
// that carry window links through a container.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include "files/dispatch/file_types.h"
#include "files/dispatch/files_hooks.h"
#include "files/dispatch/open_by_ext.h"
#include "files/dispatch/save_by_ext.h"
#include "files/paths/file_helpers.h"
#include "files/paths/last_path.h"
#include "files/saveas/save_as_offer.h"
#include "files/sheet/link_keys.h"
#include "files/texts/files_text_ids.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/ui/savedlg/save_as_dialog.h"
#include "windows/tests/table_fixture.h"
#include "zktest/dialog_driver.h"
#include "zktest/scripted_message_box.h"

namespace zk {
namespace {

using test::ScriptedMessageBox;

// The tests open windows through the table fixture, pass window lists and file names to the open
// and save functions, and check the results against the files on disk and the messages kept in
// `box`. File names point into `dir`, a temporary folder. Some inputs travel through program-wide
// state instead of arguments: the last path, the remembered message answer, the hooks and the link
// keys. Tests set that state before the call that reads it, so the order of their lines matters.
class FileDispatchTest : public test::TableTest {
 protected:
  WindowList listOf(std::initializer_list<int16_t> windows) {
    WindowList list;
    for (const int16_t n : windows) list.append(n);
    return list;
  }
  // The filter alternates label and pattern, split by bars, so the patterns sit at odd indexes.
  // "All|*.ZKF|" splits into "All", "*.ZKF" and an empty last part; the loop takes index 1 and
  // passes over the empty one at index 2.
  QStringList typesOf(const SaveAsOffer& offer) {
    QStringList types;
    const QStringList parts = offer.filter.split(u'|');
    for (int i = 1; i < parts.size(); i += 2) types << parts.at(i);
    return types;
  }
  ScriptedMessageBox box;
  QTemporaryDir dir;
};

TEST_F(FileDispatchTest, SaveAsOffersTheTypesThatSuitTheChoice) {
  const int16_t wave = open(kKindWaveform);
  const int16_t empty = open(kKindWaveform);
  // An empty waveform window loses the CSV and TXT types but keeps the container and the two
  // picture types.
  kinds.of(kKindWaveform).window(empty).empty = true;
  const int16_t screen = open(kKindScreen);
  const int16_t setup = open(kKindSetup);
  struct Case {
    WindowList list;
    QString lastName;
    QStringList types;
    // Counts from 1 within the offered types, with 0 for no match: "run.csv" gives 2 because *.CSV
    // comes second. When the last name's type is not on offer, as with "shot.pcx" for two windows,
    // the name is dropped as well.
    int16_t preselect;
    QString name;
  };
  const std::vector<Case> cases{
      {listOf({wave}), "run.csv", {"*.ZKF", "*.CSV", "*.TXT", "*.BMP", "*.PCX"}, 2, "run.csv"},
      {listOf({empty}), "run.csv", {"*.ZKF", "*.BMP", "*.PCX"}, 0, ""},
      {listOf({wave, screen}), "shot.pcx", {"*.ZKF"}, 0, ""},
      {listOf({setup}), "all.zkf", {"*.ZKF", "*.BMP", "*.PCX"}, 1, "all.zkf"},
      {listOf({setup}), "mine.set", {"*.ZKF", "*.BMP", "*.PCX"}, 0, ""},
      {listOf({wave}), "plot.hgl", {"*.ZKF", "*.CSV", "*.TXT", "*.BMP", "*.PCX"}, 0, ""},
  };
  for (const Case& c : cases) {
    // Must come before the offer is made, which reads the last path back through FileLastPath().
    FileSplitLastPath(dir.path() + "/" + c.lastName);
    const SaveAsOffer offer = FileSaveAsOffer(c.list, FileLastPath());
    EXPECT_EQ(typesOf(offer), c.types) << c.lastName.toStdString();
    EXPECT_EQ(offer.preselect, c.preselect) << c.lastName.toStdString();
    EXPECT_EQ(offer.name, c.name) << c.lastName.toStdString();
  }
}

TEST_F(FileDispatchTest, NamesWithoutAThreeLetterTypeOpenNothing) {
  // "data.zkq" does have three letters after the dot; a type that is not known is refused with the
  // same message as a missing, shorter or longer one.
  for (const QString name : {"ab", "a.jpeg", "a.z", "data.zkq", "noext"}) {
    EXPECT_EQ(FileOpenByExt(dir.path() + "/" + name, true), 0) << name.toStdString();
  }
  ASSERT_EQ(box.requests().size(), 5u);
  for (const MsgBoxRequest& r : box.requests()) EXPECT_EQ(r.text, LangText(13600));
}

TEST_F(FileDispatchTest, AnswerNoToTheOverwriteQuestionOpensNothingMoreInTheCommand) {
  // With false as second argument the call continues a command, so the remembered No holds and no
  // message appears. The same name with true brings one.
  msgBoxRequest().rememberedAnswer = kMsgNo;
  EXPECT_EQ(FileOpenByExt(dir.path() + "/x.abc", false), 0);
  EXPECT_TRUE(box.requests().empty());
  // A new command asks anew.
  EXPECT_EQ(FileOpenByExt(dir.path() + "/x.abc", true), 0);
  EXPECT_EQ(box.requests().size(), 1u);
}

// Files chosen together, one of which does not open: those before it open,
// it says why (here it is a log that restores nothing, told by its
// restore), and the open stops there, saying which files chosen after it
// were not opened; a last file that does not open leaves nothing to say.
TEST_F(FileDispatchTest, AMultipleOpenStopsAtTheFirstFileThatDoesNotOpenAndNamesTheOthers) {
  const struct {
    QStringList chosen;
    const char* refused;
    QStringList tried;
    const char* notOpened;  // none: no message
  } cases[] = {
      {{"a.zkr", "b.zkr", "c.zkr"}, "b.zkr", {"a.zkr", "b.zkr"}, "c.zkr"},
      {{"b.zkr", "c.zkr", "d.zkr"}, "b.zkr", {"b.zkr"}, "c.zkr, d.zkr"},
      {{"a.zkr", "c.zkr", "b.zkr"}, "b.zkr", {"a.zkr", "c.zkr", "b.zkr"}, nullptr},
      {{"b.zkr"}, "b.zkr", {"b.zkr"}, nullptr},
      {{"a.zkr", "c.zkr"}, "none", {"a.zkr", "c.zkr"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen.join(u' ').toStdString());
    ScopedHooks<FilesHooks> hooks(filesHooks());
    int16_t helpContext = 0;
    // Takes the place of the dialog and returns full paths in the order chosen, which is the order
    // the open must follow.
    hooks->openDialog = [&](const QString& title, int16_t help, const QString&, const QString&,
                            const QString&) {
      EXPECT_EQ(title, LangText(11800));
      helpContext = help;
      QStringList paths;
      for (const QString& name : c.chosen) paths << dir.path() + "/" + name;
      return paths;
    };
    QStringList tried;
    // The name is noted before the result is given, so the refused file counts as tried. 0 means
    // nothing was restored, -1 success; "none" matches no path, so that case has no refusal.
    hooks->zkrRestoreLog = [&](const QString& path) {
      tried << QFileInfo(path).fileName();
      return path.endsWith(c.refused) ? int16_t{0} : int16_t{-1};
    };
    // `box` keeps its messages from case to case, so each case compares with the count before its
    // own open.
    const std::size_t messages = box.requests().size();
    FileOpenSelected();
    EXPECT_EQ(tried, c.tried);
    EXPECT_EQ(helpContext, 11800);
    if (c.notOpened == nullptr) {
      EXPECT_EQ(box.requests().size(), messages);
    } else {
      // Stops here if no message was added, since back() would otherwise read an earlier case's
      // message or an empty list.
      ASSERT_EQ(box.requests().size(), messages + 1);
      EXPECT_EQ(box.requests().back().text,
                LangText2(files_text::kFilesNotOpened, QString::fromLatin1(c.refused),
                          QString::fromLatin1(c.notOpened)));
    }
  }
}

// The Open dialog's Help button opens the help of the dialog's context.
TEST_F(FileDispatchTest, TheOpenDialogHasAHelpButton) {
  ScopedHooks<savedlg::SaveAsHooks> help(savedlg::saveAsHooks());
  int16_t context = 0;
  help->help = [&](const QString&, int16_t id) { context = id; };
  bool found = false;
  // Set up before openDialog is called, because that call does not return until the dialog is
  // closed. The reject at the end closes it and makes the returned list empty.
  test::onDialog<QFileDialog>([&](QFileDialog& d) {
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
      if (b->text() != "&Help") continue;
      found = true;
      b->click();
    }
    d.reject();
  });
  EXPECT_TRUE(filesHooks().openDialog("Open", 11800, "All|*.ZKF|", dir.path(), "").isEmpty());
  EXPECT_TRUE(found);
  EXPECT_EQ(context, 11800);
}

TEST_F(FileDispatchTest, ATypeTheWindowsMayNotTakeWritesNothing) {
  const WindowList two = listOf({open(kKindSetup), open(kKindSetup)});
  for (const QString name : {"two.bmp", "two.pcx", "two.csv", "two.hgl", "two.doc"}) {
    // Not const, because FileSaveByExt may change the path it is given.
    QString path = dir.path() + "/" + name;
    EXPECT_FALSE(FileSaveByExt(path, 0, two, false)) << name.toStdString();
    EXPECT_FALSE(QFile::exists(path));
  }
  EXPECT_EQ(box.requests().size(), 5u);
}

TEST_F(FileDispatchTest, TheWriteProbeLeavesAnExistingFileAsItWas) {
  const QString path = dir.path() + "/old.zkf";
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("earlier contents");
  file.close();
  EXPECT_TRUE(FileCanWrite(path));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("earlier contents"));
  file.close();
  // Root is not bound by permission bits, so the save below would succeed. The probe's own checks
  // have already run by then.
  if (geteuid() == 0) GTEST_SKIP() << "root writes read-only files";
  file.setPermissions(QFile::ReadOwner);
  QString target = path;
  const WindowList one = listOf({open(kKindSetup)});
  // True does not mean that a file was written: for a read-only file the call returns true and
  // empties `target`, whereas a type the windows may not take returns false.
  EXPECT_TRUE(FileSaveByExt(target, 0, one, false));
  EXPECT_TRUE(target.isEmpty()) << "nothing written";
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("earlier contents"));
}

TEST_F(FileDispatchTest, LinkedWindowsShareTheirKeyAndAreLinkedAgainAfterLoading) {
  std::vector<int16_t> n;
  // The window numbers written out below rely on these eight windows being open.
  for (int i = 0; i < 8; ++i) n.push_back(open(kKindWaveform));
  WindowLink(3, 7);
  // Both ends give the same key, the higher number times 256 plus the lower: 7 * 256 + 3 = 1795.
  // Window 5 has no partner, so its key is 5 * 256 + 0 = 1280. Number 60 is not open and gives 0.
  EXPECT_EQ(ZkfLinkKey(3), 1795);
  EXPECT_EQ(ZkfLinkKey(7), 1795);
  EXPECT_EQ(ZkfLinkKey(5), 1280);
  EXPECT_EQ(ZkfLinkKey(60), 0);
  // The link and the keys are both removed first, so that the links checked at the end can come
  // only from the keys set here.
  WindowUnlink(3);
  ZkfClearLinkKeys();
  // Windows 2 and 6 are paired because their keys are equal, although 1795 was made from 3 and 7;
  // a loaded window may thus have another number than when it was saved. Key 1280 is held by
  // window 5 alone, which stays unlinked.
  ZkfSetLinkKey(2, 1795);
  ZkfSetLinkKey(6, 1795);
  ZkfSetLinkKey(5, 1280);
  ZkfRelinkWindows();
  EXPECT_EQ(WindowLinkedGet(2), 6);
  EXPECT_EQ(WindowLinkedGet(6), 2);
  EXPECT_EQ(WindowLinkedGet(5), 0);
}

TEST(FilePaths, NamesAndTypes) {
  EXPECT_FALSE(FileNameCharsValid(""));
  EXPECT_FALSE(FileNameCharsValid("a:b"));
  EXPECT_FALSE(FileNameCharsValid("what?"));
  EXPECT_TRUE(FileNameCharsValid("my data\\1"));
  // The type comes back in capitals, and the dot in the folder "dir.x" is not taken for the start
  // of one. FileNameOf keeps the name's case.
  EXPECT_EQ(FileExtensionOf("/tmp/dir.x/Run.zkf"), "ZKF");
  EXPECT_EQ(FileExtensionOf("/tmp/dir.x/Run"), "");
  EXPECT_EQ(FileNameOf("/tmp/dir/Run.zkf"), "Run.zkf");
}

}  // namespace
}  // namespace zk
