// What the start-up wiring puts behind the services' hooks.
#include "wiring.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>

#include "failure/failure_report.h"
#include "hooks/scoped_hooks.h"
#include "libcheck/library_check.h"
#include "settings/ini_sections.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"

namespace {

using namespace zk;

// Each test wires the services and puts every hook back afterwards.
class WiringTest : public ::testing::Test {
 protected:
  WiringTest() { WireServices(); }
  ~WiringTest() override { settings::IniResetSections(); }

  ScopedHooks<FailureHooks> failure_{failureHooks()};
  ScopedHooks<libcheck::LibCheckHooks> libCheck_{libcheck::libCheckHooks()};
};

TEST_F(WiringTest, AFailureReportShowsTheSystemBoxWithAnOkButtonOnly) {
  QString shown;
  int buttons = 0;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown = box->text();
    buttons = static_cast<int>(box->buttons().size());
    box->button(QMessageBox::Ok)->click();
  });
  MsgProgramFailure("WvDraw", 9);
  EXPECT_EQ(shown, "Program Failure: WvDraw( )\nError = 9\n -> Index out of range");
  EXPECT_EQ(buttons, 1);
}

TEST_F(WiringTest, AMissingLibraryIsText12950InTheProgramsMessageBox) {
  zk::test::LinkedProgramFolder folder;
  zk::test::ScriptedMessageBox boxes;
  std::filesystem::remove(folder.file("libzkpict.so"));
  EXPECT_FALSE(libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kPictureFiles));
  EXPECT_EQ(
      boxes.shown(),
      QStringList{"12950: The library LIBZKPICT.SO can not be loaded. This function is not available."});
}

}  // namespace
