// The description band on real forms offscreen: its layout under the graph,
// the font fitted to the graph, the window's height following the lines,
// and the boxes taking keys and mouse drags through the editor.
#include <gtest/gtest.h>

#include <QAction>
#include <QFontInfo>
#include <QScrollBar>
#include <QTest>

#include "windows/description/descr_band.h"
#include "windows/description/descr_services.h"
#include "windows/description/descr_window.h"
#include "windows/forms/form_helpers.h"
#include "windows/switches/view_switches.h"
#include "windows/table/window_geometry.h"
#include "windows/tests/lifecycle_fixture.h"

namespace zk {
namespace {

// Runs the band with the lifecycle fixture's windows and puts the clipboard and beep services into
// members, so that a test can read what the editor copied.
class DescrBandTest : public test::LifecycleTest {
 public:
  DescrBandTest() {
    DescrInstallBandHooks();  // the fixture puts descrHooks() back
    // Every kind's drawing ends with the description's refresh.
    for (test::TestKind* kind :
         {kinds.waveform.get(), kinds.spectrum.get(), kinds.screen.get(), kinds.setup.get()})
      kind->onDraw = [](int16_t n) { DescrRefresh(n); };
    services_->clipboardText = [this] { return clipboard; };
    services_->setClipboardText = [this](const QString& text) { clipboard = text; };
    services_->beep = [this] { ++beeps; };
    // The flag lives outside the fixture, so it is cleared here: a value left by an earlier test
    // would satisfy the check for it.
    DescrDeleteHandledSet(false);
  }

  // A waveform window with a graph of 400 x 150 pixels (unless given) showing
  // `lines`.
  int16_t windowWith(const QStringList& lines, int graphWidth = 400, int graphHeight = 150) {
    const int16_t n =
        openWindow(kKindWaveform, WindowGeometryMake(0, 0, 0, 0, graphWidth, graphHeight, 0, 0));
    for (qsizetype i = 0; i < lines.size(); ++i)
      WindowDescrLineStore(lines[i], n, static_cast<int16_t>(i + 1));
    WindowDescrLineCountStore(static_cast<int16_t>(lines.size()), n);
    DescrLoadLines(n);
    WindowDescrSet(true, n);
    return n;
  }
  DescrBox* box(int16_t n, int i) { return DescrBand::of(n)->box(i); }
  QWidget* graph(int16_t n) { return WindowForm(n)->graph(); }

  // The point of a box where a click puts the caret before `column`.
  static QPoint at(DescrBox* box, int column) {
    // Asks the box for one x after another from the left and takes the first that gives the
    // column, so the tests need no font widths. With no match the test is marked as failed but
    // goes on with the point (0, 0).
    for (int x = 0; x < box->width(); ++x) {
      const QPoint p(x, box->height() / 2);
      if (box->cursorPositionAt(p) == column) return p;
    }
    ADD_FAILURE() << "no point for column " << column;
    return QPoint();
  }

  QString clipboard;
  int beeps = 0;

 private:
  // Initialised before the constructor body replaces the hooks. Declared after clipboard and
  // beeps, it is destroyed before them, and the installed lambdas write to both.
  ScopedHooks<DescrServiceHooks> services_{descrServiceHooks()};
};

TEST_F(DescrBandTest, TheBandLiesUnderTheGraphAndTheWindowHoldsGraphAndBand) {
  const int16_t n = windowWith({"first", "second", "third"});
  const int h = DescrLineHeight(n);
  ASSERT_GT(h, 0);
  // One pixel row goes to the rule above the lines and one stays below them. With a line height of
  // 14 the band is 44 high, its boxes start at 151, 165 and 179, and the window is 194 high.
  EXPECT_EQ(DescrHeight(n), 3 * h + 2);
  const int g = graph(n)->height();
  EXPECT_EQ(g, 150);
  EXPECT_EQ(DescrBand::of(n)->rule()->geometry().top(), g);
  EXPECT_TRUE(DescrBand::of(n)->rule()->isVisible());
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(box(n, i)->isVisible()) << i;
    EXPECT_EQ(box(n, i)->geometry(), QRect(1, g + 1 + i * h, WindowForm(n)->width(), h)) << i;
  }
  EXPECT_EQ(box(n, 1)->text(), QStringLiteral("second"));
  EXPECT_FALSE(box(n, 3)->isVisible());
  EXPECT_EQ(WindowForm(n)->height(), g + 3 * h + 2);
  EXPECT_TRUE(box(n, 0)->hasFocus());
  EXPECT_EQ(box(n, 0)->contextMenuPolicy(), Qt::NoContextMenu);

  // Shown again, nothing changes; switched off, the window shrinks to the
  // graph and keeps its lines.
  DescrShow(n);
  EXPECT_EQ(WindowForm(n)->height(), g + 3 * h + 2);
  WindowDescrSet(false, n);
  EXPECT_FALSE(box(n, 0)->isVisible());
  EXPECT_FALSE(DescrBand::of(n)->rule()->isVisible());
  EXPECT_EQ(WindowForm(n)->height(), g);
  // Switching off hides the band without touching the count, which is how the same three lines
  // come back below.
  EXPECT_EQ(DescrLineCount(n), 3);
  WindowDescrSet(true, n);
  EXPECT_EQ(box(n, 2)->text(), QStringLiteral("third"));
  EXPECT_EQ(WindowForm(n)->height(), g + 3 * h + 2);
}

TEST_F(DescrBandTest, TheFontMakesALineAsWideAsTheGraph) {
  const int16_t n = windowWith({"x"});
  QWidget* form = WindowForm(n);
  // The fit rests on a fixed-width font; if this one is not installed, Qt substitutes another and
  // this check names the cause.
  EXPECT_EQ(QFontInfo(form->font()).family(), QStringLiteral("Liberation Mono"));
  for (const int width : {300, 500, 720}) {
    WindowSetGraphSize(n, width, 150);
    EXPECT_EQ(graph(n)->width(), width);
    // The line must fit and also be the widest that does. Neighbouring sizes can draw the same
    // width, so the loop grows the font until the width changes, and that width has to exceed the
    // graph. If the font cannot grow, the loop ends with the width unchanged and the last check
    // fails.
    const int line = DescrLineWidthPixels(n);
    EXPECT_LE(line, width) << width;
    // The next size that draws a line of another width draws it too wide.
    while (DescrLineWidthPixels(n) == line && FmFontGrow(form)) {
    }
    EXPECT_GT(DescrLineWidthPixels(n), width) << width;
  }
}

TEST_F(DescrBandTest, ALineHoldsAsManyCharactersAsTheKindOfWindowGives) {
  EXPECT_EQ(DescrLineWidth(openWindow(kKindWaveform)), 72);
  EXPECT_EQ(DescrLineWidth(openWindow(kKindSpectrum)), 72);
  EXPECT_EQ(DescrLineWidth(openWindow(kKindSetup)), 50);
  EXPECT_EQ(DescrLineWidth(88), 0) << "a free entry";

  const int16_t n = openWindow(kKindScreen);
  QWidget* image = WindowForm(n)->defGraph();
  ASSERT_NE(image, nullptr);
  struct Case {
    const char* name;
    bool pictureFile;
    QSize image;
    int16_t width;
  };
  const int32_t screenWidth = windowHooks().connectedScreenWidth();
  // Only a picture file that is neither square nor as wide as the connected screen gets 72
  // columns; the other cases break one of these conditions each and get 36.
  const Case cases[] = {
      {"an instrument's screen", false, QSize(400, 300), 36},
      {"a picture file", true, QSize(400, 300), 72},
      {"a square picture file", true, QSize(300, 300), 36},
      {"a picture file as wide as the screen", true, QSize(screenWidth, 300), 36},
  };
  for (const Case& c : cases) {
    kinds.screen->window(n).picture = c.pictureFile;
    image->resize(c.image);
    EXPECT_EQ(DescrLineWidth(n), c.width) << c.name;
  }
}

TEST_F(DescrBandTest, TheCountStaysWithinTenAndNoneSwitchesTheDescriptionOff) {
  const int16_t n = windowWith({"a", "b"});
  const int refreshes = menuRefreshes;
  // 11 and -1 lie just outside the accepted range of 0 to 10 and are ignored, not brought back to
  // its ends.
  DescrSetLineCount(11, n);
  DescrSetLineCount(-1, n);
  EXPECT_EQ(DescrLineCount(n), 2);
  EXPECT_EQ(menuRefreshes, refreshes) << "an ignored count changes nothing";
  DescrAddLines(1, n);
  EXPECT_EQ(DescrLineCount(n), 3);
  EXPECT_GT(menuRefreshes, refreshes);
  DescrSetLineCount(0, n);
  EXPECT_FALSE(WindowDescrShown(n));
  EXPECT_EQ(DescrHeight(n), 0);
  EXPECT_EQ(DescrLineCount(99), 0);
}

TEST_F(DescrBandTest, LinesPassBetweenBoxesEntryAndStoredForm) {
  const int16_t n = windowWith({"first", "second"});
  QTest::keyClick(box(n, 0), Qt::Key_End);
  QTest::keyClicks(box(n, 0), QStringLiteral("!"));
  // The typed character is in the box only; DescrStoreLines writes the boxes back to the window's
  // lines before they are packed.
  DescrStoreLines(n);
  // A NUL ends each line: 6 + 1 + 6 + 1 = 14 bytes. The length is given because the text would
  // otherwise end at the first NUL.
  EXPECT_EQ(DescrPack(n), QByteArray("first!\0second\0", 14));

  // A stored form read into a setup window: a line too long flows into the
  // next one; the switch stays and lines past the count keep their texts.
  const int16_t setup = openWindow(kKindSetup);
  WindowDescrLineStore(QStringLiteral("kept"), setup, 5);
  const QString digits = QStringLiteral("0123456789").repeated(12);
  // The 120 digits fill two setup lines of 50, and the remaining 20 go in front of the next stored
  // line, giving 20 + 3 = 23 characters. Two stored lines so become three.
  DescrUnpack(setup, digits.toLatin1() + QByteArray("\0xyz\0", 5));
  EXPECT_EQ(DescrLineCount(setup), 3);
  EXPECT_EQ(WindowDescrLine(setup, 1), digits.left(50));
  EXPECT_EQ(WindowDescrLine(setup, 2), digits.mid(50, 50));
  EXPECT_EQ(WindowDescrLine(setup, 3), digits.mid(100) + QStringLiteral("xyz"));
  EXPECT_EQ(WindowDescrLine(setup, 5), QStringLiteral("kept"));
  EXPECT_FALSE(WindowDescrShown(setup));
  DescrUnpack(setup, QByteArray("no line end"));
  EXPECT_EQ(DescrLineCount(setup), 1);

  // Loading trims trailing blanks and cuts to the width, into every box.
  WindowDescrLineStore(QStringLiteral("trailing   "), n, 1);
  WindowDescrLineStore(QString(80, u'w'), n, 2);
  WindowDescrLineStore(QStringLiteral("past the count"), n, 7);
  DescrLoadLines(n);
  EXPECT_EQ(WindowDescrLine(n, 1), QStringLiteral("trailing"));
  EXPECT_EQ(WindowDescrLine(n, 2), QString(72, u'w'));
  EXPECT_EQ(box(n, 0)->text(), QStringLiteral("trailing"));
  EXPECT_EQ(box(n, 1)->text(), QString(72, u'w'));
  EXPECT_EQ(DescrBand::of(n)->editor().box(6).text, QStringLiteral("past the count"));
}

TEST_F(DescrBandTest, KeysEditThroughTheBoxesAndTheWindowFollowsTheLines) {
  const int16_t n = windowWith({""});
  const int h = DescrLineHeight(n);
  DescrBox* first = box(n, 0);
  // Shortcuts of the menus: the box keeps those it edits with.
  int deleteLineShortcut = 0;
  int undoShortcut = 0;
  QAction replay(QStringLiteral("replay"), &area);
  replay.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  // Adding the action to the area makes its shortcut live, so a key that the box does not claim
  // triggers it and raises the counter.
  area.addAction(&replay);
  QObject::connect(&replay, &QAction::triggered, [&] { ++deleteLineShortcut; });
  QAction undo(QStringLiteral("undo"), &area);
  undo.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  area.addAction(&undo);
  QObject::connect(&undo, &QAction::triggered, [&] { ++undoShortcut; });

  QTest::keyClicks(first, QStringLiteral("ab"));
  // A character outside ASCII comes as the text of a key the test keyboard
  // has no code for.
  QTest::sendKeyEvent(QTest::Click, first, Qt::Key_unknown, QString(QChar(0xe9)), Qt::NoModifier);
  QTest::keyClick(first, Qt::Key_Tab);
  // The box leaves Ctrl+Z to the menus: the typed text stays whole and the action's counter goes
  // up once.
  QTest::keyClick(first, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(first->text(), QString::fromUtf16(u"ab\u00e9    ")) << "no undo of the box's own";
  EXPECT_EQ(undoShortcut, 1);
  EXPECT_TRUE(WindowIsModified(n));

  QTest::keyClick(first, Qt::Key_Return);
  EXPECT_EQ(DescrLineCount(n), 2);
  EXPECT_TRUE(box(n, 1)->isVisible());
  EXPECT_TRUE(box(n, 1)->hasFocus());
  EXPECT_EQ(box(n, 1)->geometry().top(), graph(n)->height() + 1 + h);
  EXPECT_EQ(WindowForm(n)->height(), graph(n)->height() + 2 * h + 2);
  QTest::keyClicks(box(n, 1), QStringLiteral("cd"));
  // The caret starts behind "cd" and goes to the start of box 0, selecting both lines on the way.
  // The following keys are sent to box 0 because the focus is there now.
  QTest::keyClick(box(n, 1), Qt::Key_Home, Qt::ShiftModifier | Qt::ControlModifier);
  EXPECT_EQ(first->selectedText(), QString::fromUtf16(u"ab\u00e9    "))
      << "a box without the focus shows its part";
  EXPECT_EQ(box(n, 1)->selectedText(), QStringLiteral("cd"));
  QTest::keyClick(box(n, 0), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(clipboard, QString::fromUtf16(u"ab\u00e9    \r\ncd"));

  QTest::keyClick(box(n, 0), Qt::Key_End);
  QTest::keyClick(box(n, 0), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(deleteLineShortcut, 0) << "Ctrl+Y deletes the line in a box";
  EXPECT_EQ(DescrLineCount(n), 1);
  EXPECT_EQ(box(n, 0)->text(), QStringLiteral("cd"));
  DescrStoreLines(n);
  EXPECT_EQ(WindowDescrLine(n, 1), QStringLiteral("cd"));
  EXPECT_EQ(WindowDescrLine(n, 2), QString());

  // The last, empty line goes with Backspace, and the description with it.
  QTest::keyClick(box(n, 0), Qt::Key_Y, Qt::ControlModifier);
  EXPECT_FALSE(WindowDescrShown(n));
  WindowDescrSet(true, n);
  ASSERT_TRUE(box(n, 0)->isVisible());
  QTest::keyClick(box(n, 0), Qt::Key_Backspace);
  EXPECT_EQ(DescrLineCount(n), 0);
  EXPECT_FALSE(WindowDescrShown(n));
  EXPECT_FALSE(box(n, 0)->isVisible());
  EXPECT_TRUE(DescrDeleteHandledGet());
  EXPECT_EQ(WindowForm(n)->height(), graph(n)->height());
}

TEST_F(DescrBandTest, ALineBelowTheDocumentAreaScrollsIntoSight) {
  area.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  const int16_t n = windowWith(QStringList(8, QStringLiteral("line")), 400, test::kAreaHeight - 60);
  QWidget* viewport = area.viewport();
  // Compares in the viewport's coordinates and wants the whole box inside, so a half visible line
  // does not count.
  const auto inSight = [&](int i) {
    const QRect r(box(n, i)->mapTo(viewport, QPoint(0, 0)), box(n, i)->size());
    return viewport->rect().contains(r);
  };
  ASSERT_FALSE(inSight(7));
  // Each Down moves the focus to the next box, so the key goes to box i; seven of them lead from
  // box 0 to box 7.
  for (int i = 0; i < 7; ++i) QTest::keyClick(box(n, i), Qt::Key_Down);
  EXPECT_TRUE(box(n, 7)->hasFocus());
  EXPECT_TRUE(inSight(7));
  EXPECT_GT(area.verticalScrollBar()->value(), 0);
}

TEST_F(DescrBandTest, ADragFromLineTwoToLineFourSelectsAcrossTheBoxes) {
  const int16_t n = windowWith({"aaaaaaaa", "bbbbbbbb", "cccccccc", "dddddddd", "eeeeeeee"});
  DescrBox* anchor = box(n, 1);
  DescrBox* target = box(n, 3);
  QTest::mousePress(anchor, Qt::LeftButton, {}, at(anchor, 3));
  // The pointer over line 4 where its column 4 lies; the anchor box keeps
  // the mouse.
  const double cell = target->width() / 72.0;
  // The events go to the anchor, as Qt sends a held button's moves to the widget pressed, so the
  // point is relative to the anchor. Two lines further down and half a line in, a line height of
  // 14 gives y = 35.
  const QPoint over(static_cast<int>(4 * cell) - anchor->x(),
                    target->y() - anchor->y() + target->height() / 2);
  QTest::mouseMove(anchor, over);
  QTest::mouseRelease(anchor, Qt::LeftButton, {}, over);

  EXPECT_EQ(anchor->selectedText(), QStringLiteral("bbbbb"));
  EXPECT_EQ(box(n, 2)->selectedText(), QStringLiteral("cccccccc"));
  EXPECT_EQ(target->selectedText(), QStringLiteral("dddd"));
  EXPECT_FALSE(box(n, 0)->hasSelectedText());
  EXPECT_TRUE(target->hasFocus());
  QTest::keyClick(target, Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(clipboard, QStringLiteral("bbbbb\r\ncccccccc\r\ndddd"));
  DescrStoreLines(n);
  EXPECT_EQ(DescrLineCount(n), 4);
  EXPECT_EQ(WindowDescrLine(n, 2), QStringLiteral("bbb"));
  EXPECT_EQ(WindowDescrLine(n, 3), QStringLiteral("dddd"));
}

TEST_F(DescrBandTest, ADragUpwardAndBackIntoItsFirstLineKeepsOnlyThatLine) {
  const int16_t n = windowWith({"aaaaaaaa", "bbbbbbbb", "cccccccc", "dddddddd"});
  DescrBox* anchor = box(n, 3);
  QTest::mousePress(anchor, Qt::LeftButton, {}, at(anchor, 5));
  const double cell = box(n, 1)->width() / 72.0;
  const QPoint overLineTwo(static_cast<int>(2 * cell) - anchor->x(), box(n, 1)->y() - anchor->y() + 2);
  QTest::mouseMove(anchor, overLineTwo);
  EXPECT_EQ(box(n, 1)->selectedText(), QStringLiteral("bbbbbb"));
  EXPECT_EQ(box(n, 2)->selectedText(), QStringLiteral("cccccccc"));
  EXPECT_EQ(anchor->selectedText(), QStringLiteral("ddddd"));
  EXPECT_TRUE(box(n, 1)->hasFocus());

  // The press at column 5 is still the fixed end: back at column 2 the selection is 5 - 2 = 3
  // characters, and the boxes passed on the way have to give theirs up.
  QTest::mouseMove(anchor, at(anchor, 2));
  QTest::mouseRelease(anchor, Qt::LeftButton, {}, at(anchor, 2));
  EXPECT_FALSE(box(n, 1)->hasSelectedText());
  EXPECT_FALSE(box(n, 2)->hasSelectedText());
  EXPECT_EQ(anchor->selectedText(), QStringLiteral("ddd"));
  EXPECT_TRUE(anchor->hasFocus());
}

}  // namespace
}  // namespace zk
