// HPGL files as screen windows: the fit to the drawing's proportions as a
// table, files opened and drawn against golden pictures, the files that
// open nothing, and the drawing printed on a printer without colours.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QTest>

#include "page/render/item_render.h"
#include "screen/data/screen_colours.h"
#include "screen/hpgl/hgl_load.h"
#include "screen/tests/hpgl_window_fixture.h"
#include "screen/views/hgl_fit.h"
#include "screen/views/screen_render.h"
#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/whatsthis/help_ids.h"
#include "windows/description/descr_band.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/document_kind.h"
#include "windows/lifecycle/main_help.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"
#include "zktest/fake_printer.h"
#include "zktest/golden_image.h"

namespace zk::test {
namespace {

// A frame twice as wide as high with its diagonals, in two pens.
const QByteArray kWideDrawing =
    "IN;SP1;PU0,0;PD0,0,2000,0,2000,1000,0,1000,0,0;SP2;PU0,0;PD2000,1000;PU2000,0;PD0,1000;";

TEST(HpglFit, TheDrawingsProportionsInTheNominalSizeAndInTheClientArea) {
  struct Case {
    double drawingWidth, drawingHeight;
    QSize client;
    QSize nominal, fitted;
  };
  const QSize image(256, 256);
  const Case cases[] = {
      {2000, 1000, image, {320, 160}, {320, 160}},
      {100, 400, image, {80, 320}, {80, 320}},
      // 300 / 0.25 is more than 256: the height decides.
      {100, 400, {300, 256}, {80, 320}, {64, 256}},
      {400, 100, {300, 256}, {320, 80}, {300, 75}},
      // No height: taken as square.
      {500, 0, {300, 200}, {320, 320}, {200, 200}},
      // No width: one unit wide, never a picture without pixels.
      {0, 1000, {300, 200}, {1, 320}, {1, 200}},
      // Halves round to even.
      {640, 1, image, {320, 1}, {320, 1}},
      {1000, 375, image, {320, 120}, {320, 120}},
  };
  for (const Case& c : cases) {
    const HglFitSizes s = HglFitSizesFor(c.drawingWidth, c.drawingHeight, c.client, image);
    EXPECT_EQ(s.nominal, c.nominal) << c.drawingWidth << "x" << c.drawingHeight;
    EXPECT_EQ(s.fitted, c.fitted) << c.drawingWidth << "x" << c.drawingHeight;
  }
}

TEST_F(HpglWindowTest, AFileOpensAsADrawingFittedToItsProportionsAndItsPensTakeNewColours) {
  const int16_t n = HglLoadFile(file("wide.hgl", kWideDrawing));
  ASSERT_GT(n, 0);
  EXPECT_TRUE(messages.requests().empty());
  const ScreenRecord& r = *ScrRecordOf(n);
  EXPECT_EQ(r.type, SCR_TYPE_HPGL);
  EXPECT_EQ(r.hpglLength, kWideDrawing.size());
  EXPECT_EQ(r.penCount, 2);
  EXPECT_EQ(r.colTx, r.penColours[1]) << "labels take the last pen's colour";
  EXPECT_EQ(r.metafileName, nullptr) << "the metafile is gone once played";
  MfSc& form = *ScrFormOf(n);
  EXPECT_EQ(form.PbDefGraph->size(), QSize(320, 160));
  EXPECT_EQ(form.PbGraph->width(), 2 * form.PbGraph->height());
  EXPECT_TRUE(MatchesGolden(form.PbDefGraph->picture(), QStringLiteral("hpgl-wide")));

  ScrSetColor(0x0000FF, n, kScrColourPen1 + 1, true);
  EXPECT_EQ(form.PbDefGraph->size(), QSize(320, 160)) << "only the first drawing fits the window";
  EXPECT_TRUE(MatchesGolden(form.PbDefGraph->picture(), QStringLiteral("hpgl-wide-pen2-red")));
}

// The drawing lives in its own file: with a container current, the window
// is neither stored in that container nor modified, so the container's next
// save still takes it.
TEST_F(HpglWindowTest, ADrawingIsNotCountedAsStoredInTheCurrentContainer) {
  ScopedHooks<WindowHooks> window{windowHooks()};
  windowHooks().currentFileStamp = [] { return 46000.5; };
  const int16_t n = HglLoadFile(file("wide.hgl", kWideDrawing));
  ASSERT_GT(n, 0);
  EXPECT_FALSE(WindowSavedInFile(n));
  EXPECT_FALSE(WindowIsModified(n));
  EXPECT_FALSE(WindowAllSaved());
}

TEST_F(HpglWindowTest, TheWindowsDocumentTellsItsColoursAndItsEnd) {
  const int16_t n = HglLoadFile(file("wide.hgl", kWideDrawing));
  ASSERT_GT(n, 0);
  Document* document = DocumentKindFor(kKindScreen)->document(n);
  ASSERT_NE(document, nullptr);
  std::vector<DocumentChange> told;
  // The document may outlive the test: the listener goes with the test.
  QObject listener;
  QObject::connect(document, &Document::changed, &listener,
                   [&](WindowId, DocumentChange what) { told.push_back(what); });
  ScrSetColor(0x00FF00, n, kScrColourBackground, true);
  WindowClose(n);
  EXPECT_EQ(told, (std::vector<DocumentChange>{DocumentChange::kView, DocumentChange::kClosing}));
}

// The main window's help tells of the active screen window and is the main
// window's own again once the last document window has closed.
TEST_F(HpglWindowTest, TheMainWindowsHelpFollowsTheScreenWindowsUntilTheLastCloses) {
  QWidget* main = area.window();
  SetHelpContextId(main, kMainHelpContext);
  const int16_t first = HglLoadFile(file("first.hgl", kWideDrawing));
  ASSERT_GT(first, 0);
  EXPECT_EQ(HelpContextId(main), 16700);
  const int16_t second = HglLoadFile(file("second.hgl", kWideDrawing));
  ASSERT_GT(second, 0);
  SetHelpContextId(main, kMainHelpContext);
  area.setActiveSubWindow(WindowFrame(first));
  EXPECT_EQ(HelpContextId(main), 16700) << "an activation sets it again";

  WindowClose(first);
  EXPECT_EQ(HelpContextId(main), 16700);
  WindowClose(second);
  EXPECT_EQ(HelpContextId(main), kMainHelpContext);
}

// The pointer over the picture or the form around it clears the help line.
TEST_F(HpglWindowTest, ThePointerOverTheWindowClearsTheHelpLine) {
  const int16_t n = HglLoadFile(file("drawing.hgl", kWideDrawing));
  ASSERT_GT(n, 0);
  MfSc* form = ScrFormOf(n);
  ASSERT_NE(form, nullptr);
  for (QWidget* over : {static_cast<QWidget*>(form->PbGraph), static_cast<QWidget*>(form)}) {
    StatSetPanel1(QStringLiteral("Help of the control left"));
    QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), over->mapToGlobal(QPointF(2, 2)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(over, &move);
    EXPECT_EQ(StatPanel1Text().trimmed(), QString()) << over->objectName().toStdString();
  }
}

// Turning to another window clears the selection in the description.
TEST_F(HpglWindowTest, ASelectionInTheDescriptionEndsWhenAnotherWindowComesToTheFront) {
  const int16_t first = HglLoadFile(file("first.hgl", kWideDrawing));
  ASSERT_GT(first, 0);
  WindowDescrLineStore(QStringLiteral("note"), first, 1);
  WindowDescrLineCountStore(1, first);
  DescrLoadLines(first);
  DescrShow(first);
  DescrBox* box = DescrBand::of(first)->box(0);
  QTest::keyClick(box, Qt::Key_End, Qt::ShiftModifier);
  ASSERT_EQ(box->selectedText(), QStringLiteral("note"));

  const int16_t second = HglLoadFile(file("second.hgl", kWideDrawing));
  ASSERT_GT(second, 0);
  EXPECT_FALSE(DescrHasSelection(first));
  EXPECT_EQ(box->selectedText(), QString());
  EXPECT_EQ(WindowDescrLine(first, 1), QStringLiteral("note")) << "the text stays";
}

TEST_F(HpglWindowTest, ADrawingWithoutWidthOpensOnePixelWide) {
  const int16_t n = HglLoadFile(file("line.hgl", "IN;SP1;PU0,0;PD0,1000;"));
  ASSERT_GT(n, 0);
  EXPECT_GE(ScrFormOf(n)->PbDefGraph->width(), 1);
  EXPECT_EQ(ScrFormOf(n)->PbDefGraph->height(), 320);
}

TEST_F(HpglWindowTest, FilesThatOpenNothingAreTold) {
  const uint32_t blocks = blockCount();
  // An empty file holds nothing to load; a missing one cannot be read.
  EXPECT_EQ(HglLoadFile(file("empty.hgl", "")), 0);
  EXPECT_EQ(HglLoadFile(folder.filePath("missing.hgl")), 0);
  ASSERT_EQ(messages.requests().size(), 2u);
  EXPECT_EQ(messages.requests()[0].text, LangText1(13990, QStringLiteral("empty.hgl")));
  EXPECT_TRUE(messages.requests()[1].text.contains("cannot be read"));

  // Larger than a record's HPGL length can hold: refused before reading.
  const QString huge = file("huge.hgl", "IN;");
  ASSERT_TRUE(QFile::resize(huge, qint64(1) << 31));
  EXPECT_EQ(HglLoadFile(huge), 0);
  // A drawing that selects no pen has no picture.
  EXPECT_EQ(HglLoadFile(file("nopen.hgl", "IN;PU0,0;PD100,100;")), 0);

  ASSERT_EQ(messages.requests().size(), 4u);
  EXPECT_TRUE(messages.requests()[2].text.contains("cannot be read"));
  EXPECT_TRUE(messages.requests()[3].text.contains("cannot be drawn"));
  EXPECT_TRUE(screenWindows().empty()) << "their windows are closed";
  EXPECT_EQ(blockCount(), blocks) << "nothing of the files stays in memory";
}

TEST_F(HpglWindowTest, ADrawingPrintsBlackWithoutColoursAndTheWindowKeepsItsPens) {
  const int16_t n = HglLoadFile(file("wide.hgl", kWideDrawing));
  ASSERT_GT(n, 0);
  ScreenRecord& r = *ScrRecordOf(n);
  r.penColours[0] = 0x00FF00;
  r.penColours[1] = 0xFF0000;
  ScopedHooks<PrinterHooks> printers(printerHooks());
  auto printer = std::make_shared<FakePrinter>();
  printer->colour = false;
  printers->current = printer;
  PictureBox page;
  PbSetSizePixels(page, 120, 80);
  ScrRenderForPage(n, page, {10, 10, 109, 59}, true);
  const QImage printed = page.picture();
  int black = 0;
  for (int y = 0; y < printed.height(); ++y) {
    for (int x = 0; x < printed.width(); ++x) {
      const QRgb p = printed.pixel(x, y) & 0xFFFFFF;
      EXPECT_TRUE(p == 0 || p == 0xFFFFFF) << x << "," << y;
      black += p == 0;
    }
  }
  EXPECT_GT(black, 100) << "the drawing is there, in black";
  EXPECT_EQ(r.penColours[0], 0x00FF00);
  EXPECT_EQ(r.penColours[1], 0xFF0000);
  EXPECT_EQ(r.metafileName, nullptr);
}

}  // namespace
}  // namespace zk::test
