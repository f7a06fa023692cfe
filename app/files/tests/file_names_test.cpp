// A path is the file system's name: Save As and File > Open take it whole
// from the dialog to the file, whatever characters it holds (Greek,
// Cyrillic, CJK beside the code page's own, blanks at its ends), the
// settings keep the last one from run to run, and a file whose name only
// looks alike ("??.zkf", "trail.zkf" for "trail.zkf ") is never touched.
#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <functional>

#include "files/container/current_file.h"
#include "files/dispatch/open_by_ext.h"
#include "files/paths/last_path.h"
#include "files/saveas/file_save_as.h"
#include "files/tests/every_kind_fixture.h"
#include "services/core/failure/failure_report.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/settings/ini_sections.h"
#include "services/core/texts/lang.h"
#include "services/ui/savedlg/save_as_dialog.h"

namespace zk::testing {
namespace {

const QByteArray kEarlier = "earlier contents";

class FileNamesTest : public EveryKindTest {
 protected:
  void SetUp() override {
    EveryKindTest::SetUp();
    savedlg::registerSaveAsDialog();
    // A dialog that cannot go to the folder it is given starts here: what
    // it writes then stays in the test's own folder.
    workingFolder = QDir::currentPath();
    QDir::setCurrent(dir.path());
  }
  void TearDown() override {
    QDir::setCurrent(workingFolder);
    libzkbase::GenSaveDlgSetProvider(nullptr);
    FileSplitLastPath(QStringLiteral("/"));
    settings::IniLastUsedFile() = settings::LastUsedFile{};
    EveryKindTest::TearDown();
  }

  // Plays the user on the file dialog about to be shown, once it is up. A
  // dialog still up afterwards is cancelled, so that a failed step does not
  // leave the test waiting.
  static void onDialog(const std::function<void(QFileDialog&)>& user, int waited = 0) {
    QTimer::singleShot(waited == 0 ? 0 : 20, [user, waited] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr || !dialog->isVisible()) {
        if (waited < 500) {
          onDialog(user, waited + 1);
        } else {
          QWidget* modal = QApplication::activeModalWidget();
          ADD_FAILURE() << "no file dialog: " << (modal ? modal->metaObject()->className() : "nothing modal");
          if (modal != nullptr) modal->close();
        }
        return;
      }
      user(*dialog);
      if (dialog->isVisible()) dialog->reject();
    });
  }
  static QLineEdit* nameField(QFileDialog& d) {
    return d.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  }
  // Types the name and presses the dialog's Save or Open button.
  static void type(QFileDialog& d, const QString& name) {
    QLineEdit* field = nameField(d);
    auto* buttons = d.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(field, nullptr);
    ASSERT_NE(buttons, nullptr);
    field->setText(name);
    for (QAbstractButton* b : buttons->buttons()) {
      if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) b->click();
    }
  }

  // Windows read from a table are stored nowhere yet: closed unasked.
  void closeUnasked() {
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSlotUsed(n)) WindowModifiedSet(false, n);
    }
    closeAll();
  }

  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QString workingFolder;
};

TEST_F(FileNamesTest, SaveAsAndOpenKeepANameOutsideTheCodePageWhole) {
  const QString folder = pathOf(QStringLiteral("日本dir"));
  ASSERT_TRUE(QDir().mkpath(folder));
  // What "日本.zkf" becomes in the code page: another file.
  const QString lookalike = folder + QStringLiteral("/??.zkf");
  writeFile(QStringLiteral("日本dir/??.zkf"), kEarlier);

  struct Case {
    QString typed;
    QString saved;  // completed by the first type, the container, when typed without one
    int16_t openedKind;
  };
  const Case cases[] = {
      {QStringLiteral("日本"), QStringLiteral("日本.zkf"), kKindWaveform},
      {QStringLiteral("Ωμέγα.csv"), QStringLiteral("Ωμέγα.csv"), kKindWaveform},
      {QStringLiteral("Данные.txt"), QStringLiteral("Данные.txt"), kKindWaveform},
      {QStringLiteral("日本.bmp"), QStringLiteral("日本.bmp"), kKindScreen},
      {QStringLiteral("Ωμέγα Данные.pcx"), QStringLiteral("Ωμέγα Данные.pcx"), kKindScreen},
      // The code page's capitals are lowered, in the name's own bytes.
      {QStringLiteral("ÄRGER Ω"), QStringLiteral("ärger Ω.zkf"), kKindWaveform},
  };
  QStringList written{QStringLiteral("??.zkf")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    closeUnasked();
    const int16_t n = waveformWindow({rampTrace(200)});
    // Save As starts in the folder of the last path.
    FileSplitLastPath(folder + u'/');
    onDialog([&](QFileDialog& d) {
      EXPECT_EQ(d.directory().absolutePath().toStdString(), folder.toStdString());
      type(d, c.typed);
    });
    EXPECT_TRUE(FileSaveAsDialog(n));
    const QString path = folder + u'/' + c.saved;
    EXPECT_GT(QFileInfo(path).size(), 0);
    EXPECT_EQ((FileLastPath().folder + FileLastPath().name).toStdString(), path.toStdString());
    written << c.saved;

    // The next Save As proposes it whole.
    onDialog([&](QFileDialog& d) {
      EXPECT_EQ(d.directory().absolutePath().toStdString(), folder.toStdString());
      ASSERT_NE(nameField(d), nullptr);
      EXPECT_EQ(nameField(d)->text().toStdString(), c.saved.toStdString());
      d.reject();
    });
    EXPECT_FALSE(FileSaveAsDialog(n));

    // File > Open takes it back.
    closeUnasked();
    onDialog([&](QFileDialog& d) {
      EXPECT_EQ(d.directory().absolutePath().toStdString(), folder.toStdString());
      type(d, c.saved);
    });
    FileOpenSelected();
    EXPECT_EQ(windowsOfKind(c.openedKind).size(), 1u);
    if (c.saved.endsWith(QLatin1String(".zkf"))) {
      EXPECT_EQ(ZkfCurrentFileName().toStdString(), c.saved.toStdString());
    }
  }
  EXPECT_EQ(bytesOf(lookalike), kEarlier);
  written.sort();
  QStringList there = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  there.sort();
  EXPECT_EQ(there.join(u'|').toStdString(), written.join(u'|').toStdString());
  for (const MsgBoxRequest& r : box.requests()) ADD_FAILURE() << r.text.toStdString();
}

// Save As writes the name chosen, blanks and all, or refuses it before
// anything is written; never another file. A name that ends in a blank or
// a tab has no type the program writes: the type's message, and the dialog
// again (the file of the trimmed name, which the dialog did not ask about,
// was replaced). Blanks and tabs before a name are part of it, and it
// stays the last name and the current file whole. A line break, which the
// settings could not keep as the last name, is refused with its reason.
TEST_F(FileNamesTest, TheNameChosenIsTheNameSavedBlanksAtItsEndsToo) {
  const QByteArray unrelated = "10 bytes!\n";
  writeFile(QStringLiteral("trail.zkf"), unrelated);
  QStringList failures;
  ScopedHooks<FailureHooks> failureBox(failureHooks());
  failureBox->systemBox = [&failures](const QString&, const QString& text) { failures << text; };
  struct Case {
    QString typed;
    QString saved;  // empty: refused
    TextId message;
  };
  const Case cases[] = {
      {QStringLiteral("trail.zkf "), QString(), 13600},
      {QStringLiteral("trail.zkf\t"), QString(), 13600},
      {QStringLiteral(" trail.zkf"), QStringLiteral(" trail.zkf"), 0},
      {QStringLiteral("\t trail.csv"), QStringLiteral("\t trail.csv"), 0},
      {QStringLiteral("tr\nail.zkf"), QString(), 0},
  };
  QStringList written{QStringLiteral("trail.zkf")};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed.toStdString());
    closeUnasked();
    const int16_t n = waveformWindow({rampTrace(200)});
    FileSplitLastPath(dir.path() + u'/');
    const std::size_t messages = box.requests().size();
    const qsizetype failed = failures.size();
    onDialog([&](QFileDialog& d) { type(d, c.typed); });
    // Refused by its type, the name is asked for again.
    if (c.message != 0) onDialog([](QFileDialog& d) { d.reject(); });
    EXPECT_EQ(FileSaveAsDialog(n), !c.saved.isEmpty());
    if (!c.saved.isEmpty()) {
      const QString path = dir.path() + u'/' + c.saved;
      EXPECT_GT(QFileInfo(path).size(), 0);
      EXPECT_EQ((FileLastPath().folder + FileLastPath().name).toStdString(), path.toStdString());
      if (c.saved.endsWith(QLatin1String(".zkf"))) {
        EXPECT_EQ(ZkfCurrentFileName().toStdString(), c.saved.toStdString());
      }
      written << c.saved;
      EXPECT_EQ(box.requests().size(), messages);
    } else if (c.message != 0) {
      ASSERT_EQ(box.requests().size(), messages + 1);
      EXPECT_EQ(box.requests().back().text, LangText(c.message));
    } else {
      ASSERT_EQ(failures.size(), failed + 1);
      EXPECT_TRUE(failures.back().endsWith(QStringLiteral(" -> The file name holds a line break")))
          << failures.back().toStdString();
    }
    EXPECT_EQ(bytesOf(pathOf(QStringLiteral("trail.zkf"))), unrelated);
  }
  written.sort();
  QStringList there = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  there.sort();
  EXPECT_EQ(there.join(u'|').toStdString(), written.join(u'|').toStdString());
}

// The settings file is the program's own UTF-8: the last folder and name
// come back whole at the next start, however long (a path cut short would
// name another file), with the blanks at their ends.
TEST_F(FileNamesTest, TheLastPathComesBackWholeFromTheSettings) {
  const QString ini = pathOf(QStringLiteral("zkdesk.ini"));
  const QString paths[] = {
      pathOf(QStringLiteral("Ωμέγα Данные 日本/日本 Ωμέγα.zkf")),
      pathOf(QString(300, u'f') + u'/' + QString(251, u'n') + QStringLiteral(".zkf")),
      // Blanks at the ends of a name are part of it.
      pathOf(QStringLiteral(" report.csv")),
      pathOf(QStringLiteral("report.csv ")),
      pathOf(QStringLiteral(" folder /\treport.csv")),
  };
  for (const QString& path : paths) {
    FileSplitLastPath(path);
    settings::IniWriteFileDefaults(ini);
    settings::IniLastUsedFile() = settings::LastUsedFile{};
    settings::IniReadFileDefaults(ini);
    EXPECT_EQ((FileLastPath().folder + FileLastPath().name).toStdString(), path.toStdString());
  }
}

}  // namespace
}  // namespace zk::testing
