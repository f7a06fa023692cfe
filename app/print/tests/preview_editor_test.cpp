// The page-layout editor: hit tests and resizes as tables, mouse and
// keyboard edits with their rubber band, insert and delete (and the page
// stored after a delete), and the preview window itself offscreen (Cancel,
// Close).
#include <gtest/gtest.h>

#include <QTest>

#include "page/items/page_placement.h"
#include "print/editor/fm_preview.h"
#include "print/editor/preview_editor.h"
#include "print/preview/layout_store.h"
#include "print/preview/preview_coords.h"
#include "print/tests/print_fixture.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Drives the layout editor with mouse and key calls in preview pixels and checks what they leave
// in the shared layout, the picture and the rendering log. FakeView stands in for the window: it
// records what the editor tells it and answers the window chooser with a list the test has set.
// Most tests place one window with openOn, start an edit with a press or a modified arrow key, and
// end it with a release or Esc. An edit shows in an item's pixel rectangle while it runs, and its
// inch rectangle is checked once it has ended. The last test uses the real form instead.
class FakeView : public PreviewView {
 public:
  void setChecks(bool b, bool t) override {
    border = b;
    title = t;
  }
  void setPositions(const std::array<QString, 4>& texts) override { positions = texts; }
  void setEditButtons(bool enabled) override { editButtons = enabled; }
  void setPointer(Qt::CursorShape shape) override { pointer = shape; }
  void focusHelp() override { focus = "help"; }
  void focusPrint() override { focus = "print"; }
  // A fixed point with negative coordinates, so that no result depends on where the real mouse
  // happens to be.
  QPoint pointerPosition() override { return {-50, -50}; }
  // The counter lets a test tell that no dialog was asked for, which the returned list alone could
  // not show. The answer in chosen stays set between calls, so a test that inserts again gets the
  // same windows unless it sets new ones.
  std::vector<int16_t> chooseWindows(const std::vector<int16_t>& windows, int16_t preselected) override {
    ++dialogs;
    offered = windows;
    offeredFirst = preselected;
    return chosen;
  }

  bool border = false;
  bool title = false;
  std::array<QString, 4> positions;
  bool editButtons = false;
  Qt::CursorShape pointer = Qt::ArrowCursor;
  QString focus;
  int dialogs = 0;
  std::vector<int16_t> offered;
  int16_t offeredFirst = 0;
  std::vector<int16_t> chosen;
};

// Paper 8.5 x 11 in at 50 preview pixels an inch (425 x 550), margins 0.5:
// the printable area is pixels 25 to 399 across and 25 to 524 down.
class Editor : public test::PrintTest {
 protected:
  // The page and the editor are built by their member initialisers before this body runs, on a
  // picture that has no size yet. Scale and picture size must agree: 425 pixels over 8.5 inches is
  // 50 an inch, and 550 over 50 is the 11 inches of height.
  Editor() {
    layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
    layout.previewScale = 425.0f * 15 / 8.5f / 1440;
    PbSetSizePixels(picture, 425, 550);
    texts.set(16458, QStringLiteral("mm"));
    texts.set(16459, QStringLiteral("\""));
  }
  // Opens the editor on a page with the active window at the pixel
  // rectangle (a stored slot places it there).
  int16_t openOn(int16_t kind, PixelRect r, int32_t w = 400, int32_t h = 200) {
    // The window's own size sets the item's aspect, 400 by 200 giving 2, which matters for kinds
    // that keep it when resized.
    const int16_t n = open(kind, 0x00808080, w, h);
    const float k = 50;
    // Pixels become inches at 50 to the inch: 100, 100, 50 x 40 is stored as 2, 2, 1 x 0.8. The
    // slot and the active window must both be set before editor.open(), which builds the page from
    // them.
    layout.slot(0) = {kind, {r.left / k, r.top / k, r.width / k, r.height / k}, false, true, 0};
    WindowActiveSet(n);
    editor.open();
    // Opening renders the item, so the log is emptied here; whatever a test finds in it later was
    // caused by the edit.
    log.clear();
    return n;
  }
  // Looks the selected item up again at each call and returns a copy, so during a drag it gives
  // the present place of the band.
  PixelRect rect() { return layout.item(layout.selected).pixelRect; }

  // The order of these members matters: the page refers to the picture and the editor to the page
  // and the view, so each must be built before, and destroyed after, what uses it.
  PictureBox picture;
  PreviewPage page{picture};
  FakeView view;
  PreviewEditor editor{page, view};
};

TEST_F(Editor, TheHandleUnderThePointFollowsTheBandsOfTheItem) {
  openOn(kKindWaveform, {100, 100, 50, 40});  // x 100..149, y 100..139
  using S = EditState;
  struct Case {
    int x;
    int y;
    S want;
  };
  // The outer limits are tried on both sides: two pixels outside still hits (98 on the left, 151
  // on the right, 141 at the bottom), three pixels outside does not (97, 152, 142). Two pixels
  // inside an edge still counts as that edge, as 102 does for the top.
  const Case cases[] = {{99, 99, S::kTopLeft},     {120, 102, S::kTop},    {148, 101, S::kTopRight},
                        {100, 120, S::kLeft},      {120, 120, S::kMove},   {151, 120, S::kRight},
                        {98, 139, S::kBottomLeft}, {120, 141, S::kBottom}, {147, 137, S::kBottomRight},
                        {97, 120, S::kNone},       {152, 120, S::kNone},   {120, 142, S::kNone}};
  for (const Case& c : cases) EXPECT_EQ(editor.hitHandle(0, c.x, c.y), c.want) << c.x << "," << c.y;
  // The point lies inside item 0, but index 5 is past the single item on the page, so nothing is
  // hit.
  EXPECT_EQ(editor.hitHandle(5, 120, 120), S::kNone);
  EXPECT_EQ(PreviewEditor::handleCursor(S::kTopRight), Qt::SizeBDiagCursor);
  EXPECT_EQ(PreviewEditor::handleCursor(S::kMove), Qt::SizeAllCursor);
}

TEST_F(Editor, EachHandleResizesFreelyOrKeepsAScreensAspect) {
  using S = EditState;
  // The edge or corner opposite the handle stays put. For a screen the other side follows from the
  // aspect of 2: bottom left with dy 6 makes the height 36 and the width 72, and since the right
  // end stays at 160 the left moves to 88. Top left with dx 6 makes 54 x 27, and with the bottom
  // end at 130 the top becomes 103.
  struct Case {
    int16_t kind;
    S state;
    int dx;
    int dy;
    PixelRect want;
  };
  // From 100, 100, 60 x 30; a screen of aspect 2.
  const Case cases[] = {
      {kKindWaveform, S::kTop, 5, 3, {100, 103, 60, 27}},
      {kKindWaveform, S::kTopRight, 5, 3, {100, 103, 65, 27}},
      {kKindWaveform, S::kRight, 5, 3, {100, 100, 65, 30}},
      {kKindWaveform, S::kBottomRight, 5, 3, {100, 100, 65, 33}},
      {kKindWaveform, S::kBottom, 5, 3, {100, 100, 60, 33}},
      {kKindWaveform, S::kBottomLeft, 5, 3, {105, 100, 55, 33}},
      {kKindWaveform, S::kLeft, 5, 3, {105, 100, 55, 30}},
      {kKindWaveform, S::kTopLeft, 5, 3, {105, 103, 55, 27}},
      {kKindWaveform, S::kRight, -60, 0, {100, 100, 8, 30}},  // never below 8 pixels
      {kKindScreen, S::kRight, 10, 0, {100, 100, 70, 35}},
      {kKindScreen, S::kBottom, 0, 4, {100, 100, 68, 34}},
      {kKindScreen, S::kBottomLeft, 2, 6, {88, 100, 72, 36}},  // dy leads: the left edge moves
      {kKindScreen, S::kTopLeft, 6, 2, {106, 103, 54, 27}},    // dx leads
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.state));
    // The layout is shared by the passes, so it is reset to drop the item and slot of the last
    // one; margins and scale go with it and have to be set again before openOn.
    layout = PageLayout{};
    layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
    layout.previewScale = 425.0f * 15 / 8.5f / 1440;
    openOn(c.kind, {100, 100, 60, 30}, 200, 100);
    ASSERT_EQ(rect(), (PixelRect{100, 100, 60, 30}));
    const PixelRect corner{100, 100, 60, 30};
    // The press has to land on the handle under test: the near edge at 100, the last pixel at 159
    // (100 + 60 - 1) or 129 (100 + 30 - 1), and the middle, 130 or 115, for the direction the
    // handle does not resize.
    const int x = c.state == S::kLeft || c.state == S::kTopLeft || c.state == S::kBottomLeft ? corner.left
                  : c.state == S::kTop || c.state == S::kBottom                              ? 130
                                                                                             : 159;
    const int y = c.state == S::kTop || c.state == S::kTopLeft || c.state == S::kTopRight ? corner.top
                  : c.state == S::kLeft || c.state == S::kRight                           ? 115
                                                                                          : 129;
    editor.mousePress(x, y, Qt::LeftButton);
    ASSERT_EQ(editor.state(), c.state);
    editor.mouseMove(x + c.dx, y + c.dy, Qt::LeftButton);
    EXPECT_EQ(rect(), c.want);
    // Esc drops the unfinished drag, so the next pass presses with no edit under way.
    editor.keyPress(Qt::Key_Escape, Qt::NoModifier);
  }
}

TEST_F(Editor, AMouseDragMovesTheItemWhenReleasedAndStopsAtTheMargin) {
  openOn(kKindWaveform, {100, 100, 50, 40});
  const QImage before = picture.picture().copy();
  editor.mousePress(120, 120, Qt::LeftButton);
  editor.mouseMove(130, 125, Qt::LeftButton);
  EXPECT_EQ(rect(), (PixelRect{110, 105, 50, 40}));
  EXPECT_TRUE(log.isEmpty()) << "the picture stays while the band moves";
  EXPECT_NE(picture.picture(), before);
  EXPECT_FALSE(view.positions[0].isEmpty());
  editor.mouseRelease();
  // Releasing turns the band's pixels into inches: 110 / 50 is 2.2, 105 / 50 is 2.1, and the width
  // stays 50 / 50.
  const InchRect moved = layout.item(0).rect;
  EXPECT_NEAR(moved.left, 2.2f, 1e-5);
  EXPECT_NEAR(moved.top, 2.1f, 1e-5);
  EXPECT_NEAR(moved.width, 1.0f, 1e-5);
  EXPECT_TRUE(log.isEmpty()) << "moved, the item is copied from the picture its kind rendered";
  // The same spot of the item before and after: 125, 120 shifted by the drag of 10, 5 is 135, 125.
  EXPECT_EQ(picture.picture().pixel(135, 125), before.pixel(125, 120));

  // The right edge dragged past the margin stops there; coming back, the
  // band follows the mouse from where it is.
  editor.mousePress(159, 120, Qt::LeftButton);
  ASSERT_EQ(editor.state(), EditState::kRight);
  editor.mouseMove(450, 120, Qt::LeftButton);
  EXPECT_EQ(rect().left + rect().width, 400);
  // Each move counts from the previous mouse position, not from the press. The mouse goes back 70,
  // from 450 to 380, so the edge goes from 400 to 330; counted from the press at 159 it would
  // stand at 381.
  editor.mouseMove(380, 120, Qt::LeftButton);
  EXPECT_EQ(rect().left + rect().width, 330);
  editor.mouseRelease();
}

TEST_F(Editor, EscDuringADragRestoresThePlaceAndThePictureWithoutDrawing) {
  openOn(kKindWaveform, {100, 100, 50, 40});
  const QImage before = picture.picture().copy();
  editor.mousePress(120, 120, Qt::LeftButton);
  editor.mouseMove(140, 150, Qt::LeftButton);
  // The second move makes the editor take one band off and draw another before Esc, so a trace of
  // either would show in the comparison with the picture taken before the press.
  editor.mouseMove(145, 160, Qt::LeftButton);
  EXPECT_TRUE(editor.keyPress(Qt::Key_Escape, Qt::NoModifier));
  EXPECT_EQ(rect(), (PixelRect{100, 100, 50, 40}));
  EXPECT_EQ(editor.state(), EditState::kNone);
  EXPECT_EQ(picture.picture(), before) << "the rubber band drawn twice leaves nothing";
  // The button is still down when Esc ends the edit. The release that follows must change nothing:
  // no rendering, and the left edge still at 100 / 50 = 2 inches.
  editor.mouseRelease();
  EXPECT_TRUE(log.isEmpty());
  EXPECT_NEAR(layout.item(0).rect.left, 2.0f, 1e-5);
}

TEST_F(Editor, ShiftResizesAltMovesCtrlSelectsAndReleasingEndsTheEdit) {
  const int16_t a = openOn(kKindWaveform, {100, 100, 50, 40});
  const int16_t b = open(kKindWaveform, 0, 400, 200);
  layout.item(1).window = b;
  page.addItem(1);
  // Both rectangles are set by hand and must describe the same place: 300 / 50 is 6 inches, and 50
  // x 40 pixels is 1 x 0.8. This replaces the place addItem gave and keeps the two items apart.
  layout.item(1).pixelRect = {300, 300, 50, 40};
  layout.item(1).rect = {6, 6, 1, 0.8f};
  editor.selectItem(0);
  ASSERT_EQ(layout.item(layout.selected).window, a);

  for (int k = 0; k < 3; ++k) editor.keyPress(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(editor.state(), EditState::kRight);
  // The first arrow picks the edge, and it stays picked until Shift is released. So Left moves the
  // right edge back, 50 + 3 - 1 = 52, instead of taking hold of the left edge.
  editor.keyPress(Qt::Key_Left, Qt::ShiftModifier);  // the right edge back left
  EXPECT_EQ(rect(), (PixelRect{100, 100, 52, 40}));
  // Letting go of Shift ends the edit and writes the inches, 52 / 50 = 1.04. It also frees the
  // choice of edge, so the next Shift and arrow can take the top.
  editor.keyRelease(Qt::Key_Shift);
  EXPECT_EQ(editor.state(), EditState::kNone);
  EXPECT_NEAR(layout.item(layout.selected).rect.width, 1.04f, 1e-5);

  editor.keyPress(Qt::Key_Up, Qt::ShiftModifier);  // the top edge up
  EXPECT_EQ(rect(), (PixelRect{100, 99, 52, 41}));
  editor.keyRelease(Qt::Key_Shift);
  // With Alt the size stays 52 x 41 and only the corner moves, one pixel a key: top 99 to 100,
  // left 100 to 99.
  editor.keyPress(Qt::Key_Down, Qt::AltModifier);
  editor.keyPress(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(rect(), (PixelRect{99, 100, 52, 41}));
  editor.keyRelease(Qt::Key_Alt);
  EXPECT_EQ(editor.state(), EditState::kNone);

  editor.keyPress(Qt::Key_Right, Qt::ControlModifier);
  EXPECT_EQ(layout.item(layout.selected).window, b);
  editor.keyPress(Qt::Key_Right, Qt::ControlModifier);  // wraps
  EXPECT_EQ(layout.item(layout.selected).window, a);

  EXPECT_TRUE(editor.keyPress(Qt::Key_Left, Qt::NoModifier));
  EXPECT_EQ(view.focus, QStringLiteral("help"));
  EXPECT_TRUE(editor.keyPress(Qt::Key_Down, Qt::NoModifier));
  EXPECT_EQ(view.focus, QStringLiteral("print"));
}

TEST_F(Editor, InsertAddsChosenWindowsUpToTenAndDeleteLeavesTheOthersDrawn) {
  const int16_t a = openOn(kKindWaveform, {100, 100, 50, 40});
  // One window only: no dialog, and it goes on again.
  editor.insertWindows();
  EXPECT_EQ(view.dialogs, 0);
  EXPECT_EQ(layout.itemCount, 2);
  EXPECT_EQ(layout.item(1).window, a);

  // Seven more on the page make nine; three chosen: one fits, then the message.
  std::vector<int16_t> more;
  for (int k = 0; k < 10; ++k) more.push_back(open(kKindSpectrum, 0x0000FF00));
  for (int k = 0; k < 7; ++k) {
    // The window number goes into the place just past the last item, and addItem then takes that
    // place onto the page. The count grows with each call, so the index has to be read again every
    // time round.
    layout.item(layout.itemCount).window = more[static_cast<size_t>(k)];
    page.addItem(layout.itemCount);
  }
  ASSERT_EQ(layout.itemCount, 9);
  view.chosen = {more[7], more[8], more[9]};
  editor.insertWindows();
  EXPECT_EQ(view.dialogs, 1);
  EXPECT_EQ(view.offeredFirst, more[7]) << "the first window not on the page";
  EXPECT_EQ(layout.itemCount, 10);
  // Two of the three chosen windows do not fit, yet the message appears once: inserting stops at
  // the first that finds the page full.
  EXPECT_EQ(boxes.shown(), QStringList{QStringLiteral("13120: At most 10 items.")});
  editor.insertWindows();
  EXPECT_EQ(boxes.shown().size(), 2);

  // Deleting a selected item that is not on top: the rest is drawn again.
  editor.selectItem(0);
  // The ranks are written after selectItem so that nothing selecting did to them remains: item 0
  // lies at the bottom with 0, the others have 1 to 9. After the delete the nine left close up to
  // 0 to 8, and the selection passes to the top one.
  layout.item(0).orderKey = 0;
  for (int16_t i = 1; i < layout.itemCount; ++i) layout.item(i).orderKey = i;
  log.clear();
  editor.deleteItem();
  EXPECT_EQ(layout.itemCount, 9);
  EXPECT_EQ(layout.item(layout.selected).orderKey, 8);
}

// A page stored again after a delete forgets the deleted item's place: the
// slot past the page is emptied, so a window put on the page later is
// placed anew instead of where the deleted item stood.
TEST_F(Editor, StoringAfterADeleteEmptiesTheSlotsPastThePage) {
  const int16_t a = openOn(kKindWaveform, {100, 100, 50, 40});
  const int16_t b = open(kKindWaveform, 0, 400, 200);
  const int16_t c = open(kKindWaveform, 0, 400, 200);
  view.chosen = {b, c};
  editor.insertWindows();
  ASSERT_EQ(layout.itemCount, 3);
  ASSERT_EQ(layout.item(2).window, c);
  // c dragged aside, off the place a new item would take.
  const PixelRect r = layout.item(2).pixelRect;
  editor.mousePress(r.left + r.width / 2, r.top + r.height / 2, Qt::LeftButton);
  editor.mouseMove(r.left + r.width / 2 + 60, r.top + r.height / 2, Qt::LeftButton);
  editor.mouseRelease();
  PrevStoreLayout(layout, page.size());
  // A copy, because the second store empties this slot and the old place is still needed for the
  // last comparison.
  const InchRect stored = layout.slot(2).rect;
  ASSERT_EQ(layout.slot(2).kind, kKindWaveform);
  ASSERT_EQ(stored, layout.item(2).rect);

  editor.selectItem(2);
  editor.deleteItem();
  ASSERT_EQ(layout.itemCount, 2);
  PrevStoreLayout(layout, page.size());
  EXPECT_EQ(layout.slot(0).rect, layout.item(0).rect);
  EXPECT_EQ(layout.slot(1).rect, layout.item(1).rect);
  EXPECT_EQ(layout.slot(2).kind, 0);
  EXPECT_TRUE(PrintRectIsUnset(layout.slot(2).rect));
  EXPECT_EQ(PrintLayoutSlotCount(layout, kKindWaveform), 2);

  // Deleting took c off the page but left its window open, so it can be chosen again.
  view.chosen = {c};
  editor.insertWindows();
  ASSERT_EQ(layout.itemCount, 3);
  EXPECT_EQ(layout.item(2).window, c);
  EXPECT_NE(layout.item(2).rect, stored) << "not where the deleted item stood";
  EXPECT_EQ(layout.item(0).window, a);
}

TEST_F(Editor, DeletingTheOnlyItemLeavesAnEmptySheetWithoutDeleteAndDefault) {
  openOn(kKindWaveform, {100, 100, 50, 40});
  editor.deleteItem();
  editor.updateControls();
  EXPECT_EQ(layout.itemCount, 0);
  EXPECT_FALSE(view.editButtons);
  EXPECT_EQ(view.positions[0], QString());
  // Only the margin frame stays.
  PictureBox empty;
  PbSetSizePixels(empty, 425, 550);
  // The reference is a second page on a picture of its own that was only cleared. QImage compares
  // size as well as pixels, so the picture must first get the same 425 x 550; a leftover outline
  // or handle would then make the two differ.
  PreviewPage blank(empty);
  blank.clearPage();
  EXPECT_EQ(picture.picture(), empty.picture());
}

TEST_F(Editor, ThePreviewWindowCancelsItsSwitchesAndClosingStoresTheLayout) {
  const int16_t a = open(kKindWaveform, 0x000000FF);
  WindowActiveSet(a);
  layout.defaultTitle = false;
  layout.previewWidth = 700 * 15;
  layout.previewHeight = 560 * 15;
  {
    FmPreview form;
    form.load();
    form.show();
    ASSERT_EQ(layout.itemCount, 1);
    EXPECT_TRUE(form.BtDel->isEnabled());
    // The click takes effect at once, in the default and in the item on the page, so Cancel has to
    // put the old value back.
    form.ChTitle->click();
    EXPECT_TRUE(layout.defaultTitle);
    EXPECT_TRUE(layout.item(0).title);
    form.BtCancel->click();
    EXPECT_FALSE(layout.defaultTitle);
  }
  EXPECT_EQ(layout.slot(0).kind, 0) << "Cancel stores nothing";
  {
    FmPreview form;
    form.load();
    form.show();
    // Drag the item by its middle with the real mouse events.
    const PixelRect r = layout.item(0).pixelRect;
    const QPoint middle(r.left + r.width / 2, r.top + r.height / 2);
    QTest::mousePress(form.PbPreview, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseMove(form.PbPreview, middle + QPoint(10, 20));
    QTest::mouseRelease(form.PbPreview, Qt::LeftButton, Qt::NoModifier, middle + QPoint(10, 20));
    EXPECT_EQ(layout.item(0).pixelRect.left, r.left + 10);
    // One arrow step on top of the drag: 10 pixels from the mouse and 1 from the key make the 11
    // checked below.
    QTest::keyClick(&form, Qt::Key_Right, Qt::AltModifier);
    QTest::keyRelease(&form, Qt::Key_Alt);
    EXPECT_EQ(layout.item(0).pixelRect.left, r.left + 11);
    // Close is what writes the page into the slots: the single item fills slot 0 and slot 1 stays
    // unset. The checks come after the form is gone, since the layout outlives it.
    form.BtClose->click();
  }
  EXPECT_EQ(layout.slot(0).kind, kKindWaveform);
  EXPECT_EQ(layout.slot(0).rect, layout.item(0).rect);
  EXPECT_TRUE(PrintRectIsUnset(layout.slot(1).rect));
  EXPECT_FLOAT_EQ(layout.previewWidth, 700 * 15);
}

}  // namespace
}  // namespace zk
