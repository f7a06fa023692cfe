// Screens fetched from the simulated instrument on a pseudo-terminal, one
// model of each family and each transfer form: the commands it hears, the
// picture each window shows against the picture drawn from the simulator's
// own screen, empty registers, refusals and a reply that does not convert.
#include <gtest/gtest.h>

#include "content.h"
#include "page/model/page_layout.h"
#include "screen/commands/screen_fetch.h"
#include "screen/data/screen_colours.h"
#include "screen/tests/fetch_fixture.h"
#include "screen/tests/sim_screens.h"
#include "screen/views/screen_image.h"
#include "screen/views/screen_render.h"
#include "screen/views/screen_window.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/registry/kind_registry.h"
#include "zktest/fake_printer.h"
#include "zktest/golden_image.h"
#include "zktest/text_fixture.h"

namespace zk::testing {
namespace {

using Fetch = ScreenFetchTest;

// What a window of `model` should show of the simulator's screen in `form`,
// drawn as the window draws it.
QImage expected(const std::string& bytes, int16_t mode, InstrumentModel model, int16_t n) {
  // The bytes are converted into a record apart from any window, so the result does not depend on
  // what the fetch stored.
  test::OwnedRecord record;
  EXPECT_TRUE(test::convertInto(record, bytes, mode, model));
  const ScreenRecord& window = *ScrRecordOf(n);
  // Colours and palette are taken from the window, so the comparison is about the pixels and not
  // about which colours were in force. A middle colour of -1 stays, because the picture has none.
  record.r.colBg = window.colBg;
  record.r.colFg = window.colFg;
  if (record.r.colMg != -1) record.r.colMg = window.colMg;
  record.r.paletteChoice = window.paletteChoice;
  PictureBox box;
  // The box gets the size of the window's unscaled picture, as two images of different sizes never
  // compare equal.
  PbSetSizePixels(box, static_cast<int16_t>(ScrFormOf(n)->PbDefGraph->width()),
                  static_cast<int16_t>(ScrFormOf(n)->PbDefGraph->height()));
  ScrDrawRecordImage(box, record.r, static_cast<int16_t>(model), false);
  return box.picture().copy();
}

TEST_F(Fetch, EachFamilyAndFormShowsTheSimulatorsScreen) {
  struct Case {
    int16_t model;
    const char* firmware;
    const char* command;
    int16_t mode;
    bool threeColours;
  };
  // The second number of the command goes with the form of the reply: 10 for compressed, 11 for
  // PNG and 12 for run-length. Firmware is given where the form depends on it.
  const Case cases[] = {
      {8, "", "QP 0,10,B", kConvertCompressed, false},
      {18, "", "QP 0,10,B", kConvertCompressed, true},
      {22, "V6.10", "QP 0,11,B", kConvertPng, false},
      {24, "V7.01", "QP 0,12,B", kConvertRunLength, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    connectModel(c.model, c.firmware);
    // Has to be replaced before the fetch, since the simulator answers from this content.
    if (c.threeColours) content().screens[1] = sim::compressedScreen(true);
    const int16_t n = ScrFetchActual(false);
    ASSERT_GT(n, 0);
    EXPECT_EQ(screenCommands().back(), c.command);
    const ScreenRecord& r = *ScrRecordOf(n);
    EXPECT_EQ(r.type, SCR_TYPE_SCREEN);
    EXPECT_EQ(r.pageCount, 1);
    // A window with a single page holds it in slot 99, not in slot 0, which is why the tests look
    // at pages[99].
    EXPECT_EQ(r.currentPage, 99);
    EXPECT_EQ(r.pages[99].colourMode, c.threeColours                 ? SCR_PAGE_THREE_COLOURS
                                      : c.mode == kConvertCompressed ? SCR_PAGE_TWO_COLOURS
                                                                     : SCR_PAGE_PALETTE);
    // Compressed screens are kept at index 1 of the simulator's content, the other forms at the
    // number of their mode.
    const std::string bytes = content().screens[c.mode == kConvertCompressed ? 1 : c.mode];
    const QImage want = expected(bytes, c.mode, static_cast<InstrumentModel>(c.model), n);
    EXPECT_TRUE(shown(n) == want);
    EXPECT_TRUE(WindowIsModified(n));
    WindowOnUnload(n);
    // Restarts the fixture by hand so the next model meets an empty window table and a new
    // simulator. The two calls belong together and in this order, because the framework calls
    // TearDown once more after the last SetUp.
    TearDown();
    SetUp();
  }
}

TEST_F(Fetch, ARefusedCompressedActualScreenComesAsPrinterDump) {
  connectModel(18);
  content().refuseCompressedActual = true;
  const int16_t n = ScrFetchActual(false);
  ASSERT_GT(n, 0);
  // The compressed form is asked for first; the refusal leads to a plain QP without register or
  // form.
  const std::vector<std::string> expect{"QP 0,10,B", "QP"};
  EXPECT_EQ(screenCommands(), expect);
  EXPECT_TRUE(shown(n) == expected(content().screens[0], kConvertPrinterDump, InstrumentModel::kP59, n));
}

TEST_F(Fetch, AnEmptyRegisterIsToldWhenNotAllAreChosenAndDroppedWhenAllAre) {
  connectModel(10);
  content().emptyScreens = {7};
  ScreenRequests requests{};
  requests[3].chosen = requests[7].chosen = true;
  questions.clear();
  // Register 7 gives no window, so the last window returned is that of register 3.
  const int16_t last = ScrFetchLoop(false, requests);
  EXPECT_EQ(screenWindows().size(), 1u);
  EXPECT_EQ(ScrRecordOf(last)->screenRegister, 3);
  EXPECT_EQ(std::count(questions.begin(), questions.end(), 13300), 1);
  // This model sends a stored register on request, so no VS is needed to bring it to the display
  // first.
  for (const std::string& command : screenCommands()) EXPECT_NE(command.substr(0, 2), "VS");

  questions.clear();
  // Register 7 is still empty, but now it is one of all the registers.
  for (ScreenRequest& r : requests) r.chosen = true;
  ScrFetchLoop(false, requests);
  EXPECT_EQ(std::count(questions.begin(), questions.end(), 13300), 0) << "all chosen: no message";
}

// A model with one screen register has it chosen whenever it is asked for,
// yet an empty or refused screen is still told: "every register chosen"
// means nothing there.
TEST_F(Fetch, AOneRegisterModelTellsItsEmptyScreen) {
  for (int16_t model : {19, 22, 24}) {
    SCOPED_TRACE(model);
    // Loads the real texts, as the test compares the wording of the message and not just its
    // number.
    const test::ShippedTexts shipped;
    connectModel(model, "V5.00");
    ASSERT_EQ(linkState().capabilities.screenCount, 1);
    content().emptyScreens = {0};
    // The texts of the boxes shown; the hook outlives the test's body.
    const auto told = std::make_shared<QStringList>();
    // Replaces the fixture's answer, so it must itself note the help id and return the preset
    // answer besides collecting the text.
    msgBox_->answer = [this, told](const MsgBoxRequest& r) {
      *told << r.text;
      questions.push_back(r.helpId);
      return answer;
    };
    EXPECT_EQ(ScrFetchActual(false), 0);
    EXPECT_EQ(told->join(u'|').toStdString(), "Screen is empty.");
    EXPECT_TRUE(screenWindows().empty());

    told->clear();
    // The same empty screen, now by way of the request list. Choosing the one register also means
    // that all are chosen, yet the message must still come.
    ScreenRequests requests{};
    requests[0].chosen = true;
    ScrFetchLoop(false, requests);
    EXPECT_EQ(told->join(u'|').toStdString(), "Screen is empty.") << "chosen in the dialog";
    TearDown();
    SetUp();
  }
}

// The same model on both sides of the change: 6.50 still gets form 11 and 7.00 gets form 12.
TEST_F(Fetch, FirmwareDecidesThePaletteForm) {
  connectModel(19, "V6.50");
  ScrFetchActual(false);
  EXPECT_EQ(screenCommands().back(), "QP 0,11,B");
  TearDown();
  SetUp();
  connectModel(19, "V7.00");
  ScrFetchActual(false);
  EXPECT_EQ(screenCommands().back(), "QP 0,12,B");
}

TEST_F(Fetch, OlderModelsViewAStoredScreenFirstAndGoBackToTheLiveOne) {
  connectModel(7);
  // The simulator runs as model 7, but the link state now says 5, so the fetch follows the path of
  // the older model. The screen count is set by hand because the capabilities were worked out for
  // model 7.
  linkState().model = InstrumentModel{5};
  linkState().capabilities.screenCount = 3;
  ScreenRequests requests{};
  requests[2].chosen = true;
  pauses.clear();
  const int16_t n = ScrFetchRegister(requests, {}, true);
  ASSERT_GT(n, 0);
  // Register 2 is put on the display, the display is fetched, and VS 0 brings back the live
  // screen.
  const std::vector<std::string> expect{"VS 2", "QP", "VS 0"};
  EXPECT_EQ(screenCommands(), expect);
  EXPECT_EQ(pauses.front(), 300);
}

TEST_F(Fetch, AScreenFetchedBeforeARefusedReturnToTheLiveScreenIsKept) {
  connectModel(7);
  linkState().model = InstrumentModel{5};
  linkState().capabilities.screenCount = 3;
  content().emptyScreens = {0};  // "VS 0" is refused
  ScreenRequests requests{};
  requests[2].chosen = true;
  questions.clear();
  // The result is a stop and not a window number, although a window was made; the test therefore
  // finds it through the window table.
  EXPECT_EQ(ScrFetchRegister(requests, {}, true), kFetchStop);
  ASSERT_EQ(screenWindows().size(), 1u);
  EXPECT_EQ(ScrRecordOf(screenWindows()[0])->screenRegister, 2);
  EXPECT_EQ(std::count(questions.begin(), questions.end(), 13300), 0) << "not told as empty";
  EXPECT_FALSE(questions.empty()) << "the link error is told";
}

TEST_F(Fetch, AReplyThatDoesNotConvertLeavesTheWindowItWouldOverwrite) {
  connectModel(18);
  const int16_t n = ScrFetchActual(false);
  ASSERT_GT(n, 0);
  ScreenRecord& r = *ScrRecordOf(n);
  // The colour is changed without a redraw, so the picture still has the old background. A redraw
  // during the failed fetch would show in the picture, and a reset of the record in the colour.
  r.colBg = 0x123456;
  WindowModifiedSet(true, n);
  const QImage before = shown(n);
  // The handle is kept to prove that the page still has the same pixel data and not a new block in
  // its place.
  const ElemsHandle pixels = r.pages[99].pixels;
  content().screens[1] = "not a screen";
  ScreenRequests requests{};
  requests[0].chosen = true;
  // The request names n as the window to refill, so the failure comes where its content could have
  // been lost.
  EXPECT_EQ(ScrFetchRegister(requests, {true, n}, true), kFetchStop);
  EXPECT_EQ(screenWindows(), std::vector<int16_t>{n});
  EXPECT_EQ(r.pages[99].pixels, pixels);
  EXPECT_EQ(r.colBg, 0x123456);
  EXPECT_TRUE(shown(n) == before);
  EXPECT_EQ(linkState().linkError, kLinkFormat);
}

TEST_F(Fetch, OverwriteReusesTheWindowOfTheRegisterAndKeepsItsColours) {
  connectModel(22);
  const int16_t first = ScrFetchActual(false);
  // A colour set by hand, which would be gone if refilling the window started again from the
  // defaults.
  ScrRecordOf(first)->colBg = 0x00FF00;
  // A script's fetch that may refill any fitting window, as in server mode.
  const int16_t second = ScrFetchActualForScript(ScriptRefill{});
  EXPECT_EQ(second, first);
  EXPECT_EQ(screenWindows().size(), 1u);
  EXPECT_EQ(ScrRecordOf(second)->colBg, 0x00FF00);
}

// Pages that take over the oldest window of a full kind, a picture as wide
// as the screen but of another height, have the screens' height: drawn as a
// fresh window draws them, not stretched to the picture.
TEST_F(Fetch, PagesThatTakeOverAPictureWindowHaveTheScreensHeight) {
  connectModel(18);
  // With equal widths the height is all that tells the picture from a screen.
  const int16_t width = ScrImageWidth(0);
  const auto picture = [width](int16_t height) {
    return [width, height](ScreenRecord& record, int16_t n) {
      record.type = SCR_TYPE_PICTURE;
      PbSetSizePixels(*ScrFormOf(n)->PbDefGraph, width, height);
      return true;
    };
  };
  const int16_t oldest = ScWinGet(kSourcePictureFile, {}, false, picture(100));
  ASSERT_GT(oldest, 0);
  // Starts at 1 because the oldest window is already there; after the loop the kind is at its
  // capacity and the next fetch has to take over a window.
  for (int16_t i = 1; i < KindTraitsOf(kKindScreen).capacity; ++i)
    ASSERT_GT(ScWinGet(kSourcePictureFile, {}, false, picture(kScreenImageHeight - 1)), 0);
  MsgAskOnceReset();
  answer = kMsgYes;  // overwrite the oldest window
  const int16_t n = ScrFetchActual(false);
  ASSERT_EQ(n, oldest);
  ASSERT_EQ(ScrType(n), SCR_TYPE_SCREEN);
  EXPECT_EQ(ScrFormOf(n)->PbDefGraph->picture().size(), QSize(width, kScreenImageHeight));
  // Drawn into a box of the screen's own size. expected() would take the size from the window,
  // which is the very thing in question here.
  PictureBox fresh;
  PbSetSizePixels(fresh, width, kScreenImageHeight);
  test::OwnedRecord record;
  ASSERT_TRUE(test::convertInto(record, content().screens[1], kConvertCompressed, InstrumentModel::kP59));
  record.r.colBg = ScrRecordOf(n)->colBg;
  record.r.colFg = ScrRecordOf(n)->colFg;
  ScrDrawRecordImage(fresh, record.r, static_cast<int16_t>(InstrumentModel::kP59), false);
  EXPECT_TRUE(shown(n) == fresh.picture());
}

TEST_F(Fetch, RecordModeRecordsOnlyScreensThatCame) {
  connectModel(10);
  content().emptyScreens = {2};
  std::vector<std::pair<int16_t, int16_t>> recorded;
  ScreenFetchHooks& hooks = screenFetchHooks();
  hooks.isRecordMode = [] { return true; };
  hooks.record = [&](int16_t window, int16_t inUpdate) {
    recorded.emplace_back(window, inUpdate);
    return true;
  };
  ScreenRequests requests{};
  requests[1].chosen = requests[2].chosen = requests[3].chosen = true;
  ScrFetchLoop(false, requests);
  // Three registers are chosen and register 2 is empty, so it adds no entry and the second entry
  // is register 3. The second value passed to the hook is 0 for the first screen recorded and 1
  // for the next.
  ASSERT_EQ(recorded.size(), 2u);
  EXPECT_EQ(recorded[0].second, 0);
  EXPECT_EQ(recorded[1].second, 1);
  EXPECT_EQ(ScrRecordOf(recorded[1].first)->screenRegister, 3);
}

TEST_F(Fetch, ARepeatedTransferAsksOnlyForRegistersThatHadAScreen) {
  connectModel(10);
  content().emptyScreens = {1};
  int updates = 0;
  // Returns true twice and then false, which makes three rounds in all.
  screenFetchHooks().waitNext = [&] { return ++updates < 3; };
  screenFetchHooks().overwrites = [] { return true; };
  ScreenRequests requests{};
  for (ScreenRequest& r : requests) r.chosen = true;
  ScrFetchLoop(false, requests);
  const std::vector<std::string> commands = screenCommands();
  // Register 1 was empty in the first round and is not asked again; register 2 is asked in all
  // three.
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "QP 1,10,B"), 1);
  EXPECT_EQ(std::count(commands.begin(), commands.end(), "QP 2,10,B"), 3);
}

TEST_F(Fetch, AReplayRequestGoesToTheReplayFetch) {
  connectModel(18);
  std::optional<ScreenRequest> handed;
  screenFetchHooks().replay = [&](const ScreenRequest& r) { handed = r; };
  ScreenRequests requests{};
  // The range from 2 to -3 must reach the hook unchanged, sign included.
  requests[0] = {true, 2, -3, kScreenModeReplayRange};
  // A second register is chosen as well, yet no QP or VS is sent: the replay request takes the
  // place of the ordinary fetch.
  requests[1].chosen = true;
  ScrFetchLoop(false, requests);
  ASSERT_TRUE(handed.has_value());
  EXPECT_EQ(handed->from, 2);
  EXPECT_EQ(handed->to, -3);
  EXPECT_TRUE(screenCommands().empty());
}

}  // namespace
}  // namespace zk::testing

namespace zk::testing {
namespace {

// What a fetched window shows, resized, in each family and palette.
TEST_F(Fetch, WindowPicturesWithAndWithoutBezelAtThreeSizes) {
  struct Case {
    int16_t model;
    const char* name;
    int16_t palette;
  };
  // Model 24 comes twice, with palette 0 and palette 1, so the two sets of pictures differ in the
  // palette alone.
  const Case cases[] = {
      {18, "window-p59", 0}, {8, "window-m42", 0}, {24, "window-p59c", 0}, {24, "window-p59c-bw", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    connectModel(c.model);
    const int16_t n = ScrFetchActual(false);
    ASSERT_GT(n, 0);
    ScrSetPalette(c.palette, n, true);
    // The width is part of the picture's file name and the height is not, so a size added here
    // needs a width of its own.
    for (const QSize size : {QSize(256, 256), QSize(168, 128), QSize(90, 60)}) {
      WindowSetGraphSize(n, size.width(), size.height());
      // This is the scaled picture the window displays, not the unscaled PbDefGraph that the other
      // tests compare.
      const QImage& picture = ScrFormOf(n)->PbGraph->picture();
      const QString name = QStringLiteral("%1-%2").arg(QLatin1String(c.name)).arg(size.width());
      EXPECT_TRUE(test::MatchesGolden(picture, name));
    }
    TearDown();
    SetUp();
  }
}

TEST_F(Fetch, AWindowTooSmallToDrawIntoDrawsNothingAndGoesOn) {
  connectModel(18);
  const int16_t n = ScrFetchActual(false);
  ASSERT_GT(n, 0);
  // Too small for any image, but the redraw must still report success and leave the window in the
  // table.
  WindowSetGraphSize(n, 12, 12);
  EXPECT_TRUE(WindowRedraw(n, true));
  EXPECT_TRUE(WindowSlotUsed(n));
  // Made large again to show that the failed size left nothing behind that stops later drawing.
  WindowSetGraphSize(n, 256, 256);
  EXPECT_TRUE(WindowRedraw(n, true));
}

}  // namespace
}  // namespace zk::testing

namespace zk::testing {
namespace {

// Printed on a printer of two colours: black on white at the print width,
// whatever the window shows.
TEST_F(Fetch, APrintedScreenIsBlackOnWhiteAtItsPrintWidthAndTheWindowKeepsItsColours) {
  connectModel(18);
  const int16_t n = ScrFetchActual(false);
  ASSERT_GT(n, 0);
  ScreenRecord& r = *ScrRecordOf(n);
  // The print width checked below holds for a wide screen, so the test stops if the window is not
  // one.
  ASSERT_EQ(r.wide, -1);
  // Two colours that are neither black nor white, so they would be seen in the print if they got
  // through.
  r.colBg = 0x00FFFF;
  r.colFg = 0xFF0000;
  ScopedHooks<PrinterHooks> printers(printerHooks());
  auto printer = std::make_shared<test::FakePrinter>();
  printer->colour = false;
  printers->current = printer;
  // The page layout is shared by the program, so it is kept here and put back at the end of the
  // test.
  PageLayout saved = pageLayout();
  pageLayout() = PageLayout{};
  // Item 0 has to name this window and have a rectangle, because the render calls below are given
  // that item number.
  pageLayout().items[0].window = n;
  pageLayout().items[0].rect = {0, 0, 4, 3};
  PictureBox box;
  ScrPrintRender(n, 0, box);
  EXPECT_EQ(box.picture().width(), 256) << "a wide P5x screen prints square";
  EXPECT_TRUE(test::MatchesGolden(box.picture(), QStringLiteral("print-p59")));
  // Printing in black on white must not leave its colours in the record, which the window goes on
  // using.
  EXPECT_EQ(r.colBg, 0x00FFFF);
  EXPECT_EQ(r.colFg, 0xFF0000);
  PictureBox preview;
  ScrPreviewRender(n, 0, preview);
  // The preview keeps the width of the window's unscaled picture and does not take the print
  // width.
  EXPECT_EQ(preview.picture().width(), ScrFormOf(n)->PbDefGraph->width());
  pageLayout() = saved;
}

}  // namespace
}  // namespace zk::testing
