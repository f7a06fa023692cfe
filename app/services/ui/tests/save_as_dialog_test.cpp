/*
 * Checks the Save As dialog by way of libzkbase::GenFileSaveDlg, for which registerSaveAsDialog
 * provides the dialog. The call is modal, so each test hands over a function that plays the user
 * while the dialog is open. The chosen path comes back as a system name, which takeSysName turns
 * into a QString, empty after a cancel. The filter conversion is checked without a dialog.
 */
#include "services/ui/savedlg/save_as_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>

#include "services/core/binding/library_binder.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/texts/ansi_text.h"

namespace {

using zk::savedlg::SaveAsDialog;

// Labels and patterns alternate between bars, with semicolons between the patterns of one type.
// The index given to run() counts types from 1, so 2 is Bitmaps and 3 is Cuts.
const char kFilter[] = "Curves|*.HGL|Bitmaps|*.BMP|Cuts|*.PCX;*.pcc|";

TEST(SaveAsFilters, BothSpellingsOfEachPatternMatch) {
  // The spelling given comes first and the other case after it: "*.PCX *.pcx", but "*.pcc *.PCC".
  // The closing bar adds no entry.
  EXPECT_EQ(zk::savedlg::nameFiltersOf(kFilter),
            QStringList({"Curves (*.HGL *.hgl)", "Bitmaps (*.BMP *.bmp)", "Cuts (*.PCX *.pcx *.pcc *.PCC)"}));
}

// Plays the user on the dialog once it is up, then reads what zkbase returns.
class SaveAsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zk::binding::setProgramFolder(ZK_TEST_PROGRAM_DIR);
    ASSERT_TRUE(dir_.isValid());
    zk::savedlg::registerSaveAsDialog();
  }
  void TearDown() override { libzkbase::GenSaveDlgSetProvider(nullptr); }

  // GenFileSaveDlg does not return until the dialog closes, so the user's steps are queued
  // beforehand with a zero timer, which the dialog's own event loop then fires.
  QString run(const char* name, int16_t index, std::function<void(SaveAsDialog&)> user) {
    QTimer::singleShot(0, [user] {
      auto* dialog = dynamic_cast<SaveAsDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      user(*dialog);
      if (dialog->isVisible()) dialog->reject();  // a failed step must not leave the test waiting
    });
    // Held in a variable because the call gets a bare pointer into these bytes.
    const QByteArray folder = QFile::encodeName(dir_.path());
    void* result = libzkbase::GenFileSaveDlg(0, "Save As", kFilter, index, 0x80816, "zkdesk.hlp", 11900,
                                             folder.constData(), name);
    return zk::takeSysName(result);
  }

  QTemporaryDir dir_;
};

TEST_F(SaveAsDialogTest, ATypedNameGetsTheTypesExtensionAndKeepsItsFolder) {
  QDir(dir_.path()).mkdir("sub");
  const QString path = run("", 3, [](SaveAsDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Save As");
    d.nameField()->setText("sub/Data");
    d.accept();
  });
  // The first pattern of Cuts, *.PCX, gives the extension .pcx, and "Data" comes back in small
  // letters.
  EXPECT_EQ(path, dir_.path() + "/sub/data.pcx");
}

// Folder, proposed name and chosen path are the file system's names: a
// name the code page cannot hold comes back whole.
TEST_F(SaveAsDialogTest, ANameOutsideTheCodePageComesBackWhole) {
  QDir(dir_.path()).mkdir(QStringLiteral("日本dir"));
  // The temporary QByteArray lives until the whole run() expression ends, so its pointer stays
  // valid while the dialog is open.
  const QString path =
      run(QFile::encodeName(QStringLiteral("Ωμέγα.bmp")).constData(), 2, [](SaveAsDialog& d) {
        EXPECT_EQ(d.nameField()->text(), QStringLiteral("Ωμέγα.bmp"));
        d.nameField()->setText(QStringLiteral("日本dir/Данные"));
        d.accept();
      });
  EXPECT_EQ(path, dir_.path() + QStringLiteral("/日本dir/Данные.bmp"));
}

TEST_F(SaveAsDialogTest, AChangeOfTypeRewritesTheName) {
  const QString path = run("report.bmp", 2, [](SaveAsDialog& d) {
    auto* types = d.findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    // What the combo box sends when the user picks an entry.
    types->setCurrentIndex(2);
    // Setting the index from code sends neither signal, so both are sent by hand. Rows count from
    // 0, which makes row 2 the third type, Cuts.
    emit types->activated(2);
    emit types->textActivated(types->currentText());
    EXPECT_EQ(d.nameField()->text(), "report.pcx");
    d.accept();
  });
  EXPECT_EQ(path, dir_.path() + "/report.pcx");
}

TEST_F(SaveAsDialogTest, HelpOpensTheGivenContext) {
  QString helpFile;
  int16_t context = 0;
  zk::ScopedHooks hooks(zk::savedlg::saveAsHooks());
  hooks->help = [&](const QString& file, int16_t id) {
    helpFile = file;
    context = id;
  };
  run("", 1, [](SaveAsDialog& d) {
    QPushButton* help = nullptr;
    // The button is found by its label, including the & of its mnemonic.
    for (QPushButton* b : d.findChildren<QPushButton*>()) {
      if (b->text() == "&Help") help = b;
    }
    ASSERT_NE(help, nullptr);
    help->click();
    d.reject();
  });
  EXPECT_EQ(helpFile, "zkdesk.hlp");
  EXPECT_EQ(context, 11900);
}

TEST_F(SaveAsDialogTest, CancelGivesNothing) {
  EXPECT_EQ(run("report.bmp", 2, [](SaveAsDialog& d) { d.reject(); }), "");
}

}  // namespace
