// What the start-up wiring puts behind the services' hooks.
#include "wiring.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <filesystem>

#include "binding/zkbase_exports.h"
#include "failure/failure_report.h"
#include "hooks/scoped_hooks.h"
#include "host/window_handles.h"
#include "libcheck/library_check.h"
#include "msgbox/message_box.h"
#include "settings/ini_sections.h"
#include "zktest/program_folder.h"

namespace {

using namespace zk;

// Each test wires the services and puts every hook back afterwards.
class WiringTest : public ::testing::Test {
 protected:
  WiringTest() { WireServices(); }
  ~WiringTest() override { settings::IniResetSections(); }

  ScopedHooks<FailureHooks> failure_{failureHooks()};
  ScopedHooks<libcheck::LibCheckHooks> libCheck_{libcheck::libCheckHooks()};
  ScopedHooks<MsgBoxHooks> msgBox_{msgBoxHooks()};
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
  QStringList boxes;
  msgBoxHooks().answer = [&boxes](const MsgBoxRequest& r) {
    boxes << QString::number(r.helpId) + ": " + r.text;
    return kMsgOk;
  };
  std::filesystem::remove(folder.file("libzkpict.so"));
  EXPECT_FALSE(libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kPictureFiles));
  EXPECT_EQ(boxes, QStringList{
                       "12950: The library LIBZKPICT.SO can not be loaded. This function is not available."});
}

// zkbase finds the window under a point through the program: the widget
// there, by the handle the program gives it.
TEST(WiringLibraries, TheWindowUnderAPointIsTheWidgetThere) {
  zk::test::useProgramFolder();
  WireLibraries();
  QWidget window;
  window.setGeometry(120, 80, 200, 100);
  auto* plot = new QWidget(&window);
  plot->setGeometry(10, 10, 50, 50);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const QPoint onPlot = plot->mapToGlobal(QPoint(25, 25));
  const QPoint beside = window.mapToGlobal(QPoint(150, 50));
  EXPECT_EQ(libzkbase::GenWindowFromPoint(onPlot.x(), onPlot.y()), WindowHandleOf(plot));
  EXPECT_EQ(libzkbase::GenWindowFromPoint(beside.x(), beside.y()), WindowHandleOf(&window));
  EXPECT_NE(WindowHandleOf(plot), 0u);
  libzkbase::ZkSetWindowFromPointProvider(nullptr);
  libzkbase::ZkSetDoEventsProvider(nullptr);
  libzkbase::GenSaveDlgSetProvider(nullptr);
}

}  // namespace
