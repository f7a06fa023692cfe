// The form helpers: window numbers in tags, sizes in pixels, font steps and
// the server mode's minimized main window.
#include "windows/forms/form_helpers.h"

#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QScreen>

#include "windows/descr/descr_hooks.h"
#include "windows/tests/lifecycle_fixture.h"

namespace zk::test {
namespace {

// Calls the form helpers on bare widgets and reads the outcome back from the widget: its tag,
// size, font, position, flags or window state. The server mode test adds a scripted message box,
// because that helper can raise a warning. Fitting the graph needs a real window in the table, so
// it has its own fixture at the end, with the height of the description band supplied through a
// hook.
TEST(FormHelpers, TheWindowNumberInATag) {
  const struct {
    const char* tag;
    int16_t number;
  } cases[] = {{"12", 12}, {" 7 ", 7}, {"2.5", 2}, {"3.5", 4}, {"x", 0}, {"", 0}, {"99999", 0}};
  QObject form;
  EXPECT_EQ(FmSlotOf(&form), 0) << "no tag";
  EXPECT_EQ(FmSlotOf(nullptr), 0);
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Text that is no number, an
  // empty tag and 99999, which int16_t cannot hold, all give 0.
  for (const auto& c : cases) {
    form.setProperty("tag", QString::fromLatin1(c.tag));
    EXPECT_EQ(FmSlotOf(&form), c.number) << c.tag;
  }
  FmSetSlot(&form, 88);
  EXPECT_EQ(form.property("tag").toString(), "88");
  EXPECT_TRUE(FmIsPositive(1));
  EXPECT_FALSE(FmIsPositive(0));
}

TEST(FormHelpers, SizeToGraph) {
  QWidget form;
  form.resize(300, 200);
  // A width of 0 is raised to 1, while the height is taken as it is.
  FmSizeToGraph(&form, 0, 150);
  EXPECT_EQ(form.size(), QSize(1, 150));
  form.show();
  form.setWindowState(Qt::WindowMaximized);
  const QSize maximized = form.size();
  FmSizeToGraph(&form, 100, 100);
  EXPECT_EQ(form.size(), maximized) << "a maximized form is left alone";
}

TEST(FormHelpers, FontStepsFindTheNextSizeThatShows) {
  QWidget form;
  QFont font = form.font();
  font.setPointSizeF(9.0);
  form.setFont(font);
  // The pixel size is compared because a small step in points can round to the same pixels and
  // show no change.
  const int pixels = QFontInfo(form.font()).pixelSize();
  EXPECT_TRUE(FmFontGrow(&form));
  EXPECT_GT(QFontInfo(form.font()).pixelSize(), pixels);
  EXPECT_LE(form.font().pointSizeF(), 9.0 + 5.0);
  EXPECT_TRUE(FmFontShrink(&form));
  EXPECT_EQ(QFontInfo(form.font()).pixelSize(), pixels);

  // Below one point there is nothing left to try.
  font.setPointSizeF(1.05);
  form.setFont(font);
  EXPECT_FALSE(FmFontShrink(&form));
  EXPECT_FALSE(FmFontGrow(nullptr));
}

TEST(FormHelpers, CentreOnScreen) {
  QWidget form;
  form.resize(200, 100);
  FmCenterOnScreen(&form);
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The frame is centred, not the client area: x() and frameGeometry() both include the window
  // frame.
  EXPECT_EQ(form.x(), screen.x() + screen.width() / 2 - form.frameGeometry().width() / 2);
  EXPECT_EQ(form.y(), screen.y() + screen.height() / 2 - form.frameGeometry().height() / 2);
}

TEST(FormHelpers, ADialogWithoutItsCloseButton) {
  QWidget dialog(nullptr, Qt::Dialog);
  FmRemoveSysMenuItems(&dialog, true);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
  // The same dialog gets its button back, so false has to set the flag again, not just leave the
  // flags alone.
  FmRemoveSysMenuItems(&dialog, false);
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
}

TEST(FormHelpers, TheServerKeepsItsMainWindowMinimized) {
  FixtureTexts texts;
  ScriptedMessageBox box;
  QWidget main;
  main.show();
  FmMainResize(&main, false, true);
  EXPECT_FALSE(main.isMinimized()) << "interactive: left alone";
  // Minimizing depends on the second argument alone; the warning needs the third one as well.
  FmMainResize(&main, true, false);
  EXPECT_TRUE(main.isMinimized());
  EXPECT_TRUE(box.requests().empty()) << "no warning before start-up is done";
  main.showNormal();
  FmMainResize(&main, true, true);
  EXPECT_TRUE(main.isMinimized());
  ASSERT_EQ(box.requests().size(), 1u);
  EXPECT_EQ(box.requests()[0].helpId, 12910);
}

class FitGraph : public LifecycleTest {};

TEST_F(FitGraph, TheGraphTakesTheFormAboveTheDescriptionBand) {
  int32_t band = 40;
  ScopedHooks<DescrHooks> descr{descrHooks()};
  // The band is captured by reference, so the later change to 500 reaches the next call. The graph
  // gets 150 - 40 = 110 rows first; 150 - 500 would be negative and becomes 1.
  descr->height = [&band](int16_t) { return band; };
  const int16_t n = openWindow(kKindWaveform, WindowGeometryMake(0, 0, 0, 0, 200, 150, 0, 0));
  FmFitGraph(n);
  EXPECT_EQ(WindowForm(n)->graph()->geometry(), QRect(0, 0, 200, 110));
  band = 500;
  FmFitGraph(n);
  EXPECT_EQ(WindowForm(n)->graph()->geometry(), QRect(0, 0, 200, 1)) << "a graph of one pixel at least";
}

}  // namespace
}  // namespace zk::test
