/*
 * Answers the window system's calls for screen windows, mostly by passing them on to the screen
 * functions with the window number n. Properties common to the kind are set up once in
 * screenTraits and given to the base class. Names, icon, caption and line width are asked per
 * window, because picture files share this kind but need other answers. The code here keeps no
 * window data itself: colours, palettes and frames are looked up through n at each call.
 */
#include "screen/screen_kind.h"

#include "screen/commands/screen_colour_command.h"
#include "screen/data/screen_colours.h"
#include "screen/data/screen_document.h"
#include "screen/data/screen_records.h"
#include "screen/views/screen_draw.h"
#include "screen/views/screen_render.h"
#include "screen/views/screen_resize.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"
#include "windows/titles/titles_text_ids.h"

namespace zk {
namespace {

constexpr TextId kNameScreen = 16700;
constexpr TextId kNamePicture = 16600;
// What a screen window's title may hold.
constexpr int16_t kWindowTitleLength = 36;
// The height of the instrument screens' images, at which the window scales
// them.
constexpr int kBaseGraphHeight = 256;

// These are the values for instrument screens; for a picture, nameTextId, iconPath,
// titleCaptionTextId and descrLineWidth give their own answer instead.
KindTraits screenTraits() {
  KindTraits t;
  t.code = kKindScreen;
  t.capacity = kScreenRecords;
  t.nameTextId = kNameScreen;
  t.iconPath = QStringLiteral(":/window-icons/screen.svg");
  t.textColourIndex = kScrColourText;
  t.fetched = FetchedData::kScreens;
  t.recorded = true;
  t.descrLineWidth = kDescrLineNarrow;
  t.dialog.titleCaption = titles_text::kCaptionScreen;
  t.dialog.windowTitleLength = kWindowTitleLength;
  t.fileTypes = {QStringLiteral("BMP"), QStringLiteral("PCX")};
  // On a page a screen keeps its proportions and half the title band, and
  // the preview adds screens first.
  t.page.titleShare = 0.5f;
  t.page.keepsAspect = true;
  t.page.openRank = 0;
  return t;
}

}  // namespace

ScreenKind::ScreenKind() : DocumentKind(screenTraits()) {}

bool ScreenKind::draw(int16_t n, bool full) { return ScDraw(n, full); }
void ScreenKind::renderForCopy(int16_t n, PictureBox& box, bool atBaseSize) {
  ScrRenderImage(n, box, atBaseSize);
}
// Closing unloads only the form; the record is released separately by freeData.
void ScreenKind::closeWindow(int16_t n) { WindowFormUnload(n); }
void ScreenKind::freeData(int16_t n) { ScrFreeRecord(n); }
Document* ScreenKind::document(int16_t n) { return ScrDocument(n); }
void ScreenKind::resize(int16_t n) { ScrResize(n); }
// A window still to come takes the connected instrument's screen.
QSize ScreenKind::baseGraphSize(int16_t n) {
  // Only the width depends on the window; the height is 256 in either case, so the proportions
  // follow from the width alone.
  return {n == 0 ? windowHooks().connectedScreenWidth() : ScrImageWidth(n), kBaseGraphHeight};
}
int32_t ScreenKind::colorGet(int16_t n, int16_t index) { return ScrGetColor(n, index); }
void ScreenKind::colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) {
  ScrSetColor(colour, n, index, redraw);
}
void ScreenKind::colorsCommand(int16_t n) { ScrColorsCommand(n); }
double ScreenKind::dateTime(int16_t n) { return ScrDate(n); }
TextId ScreenKind::nameTextId(int16_t n) { return ScrIsPicture(n) ? kNamePicture : kNameScreen; }
QString ScreenKind::iconPath(int16_t n) {
  // Anything but a picture falls back to the path in the traits, which keeps the screen icon named
  // in one place.
  return ScrIsPicture(n) ? QStringLiteral(":/window-icons/picture.svg") : traits().iconPath;
}
TextId ScreenKind::titleCaptionTextId(int16_t n) {
  return ScrIsPicture(n) ? titles_text::kCaptionImage : traits().dialog.titleCaption;
}
// A picture file as wide as the instrument's screen images, or square, takes
// their narrow lines; any other picture the wide lines of graphs.
int16_t ScreenKind::descrLineWidth(int16_t n) {
  if (!ScrIsPicture(n)) return kDescrLineNarrow;
  const int32_t w = WindowDefGraphWidth(n);
  // Either test is enough: 300 by 300 is narrow as a square, while 640 by 480 is wide unless the
  // window's image width is 640 as well.
  if (w == WindowDefGraphHeight(n) || w == ScrImageWidth(n)) return kDescrLineNarrow;
  return kDescrLineWide;
}
bool ScreenKind::showsPictureFile(int16_t n) { return ScrIsPicture(n); }

int16_t ScreenKind::recordCount(int16_t n) { return ScrPageCount(n); }
int16_t ScreenKind::recordFirst(int16_t n) { return ScrFirstFrame(n); }
int16_t ScreenKind::recordLast(int16_t n) { return ScrLastFrame(n); }
int16_t ScreenKind::recordCurrent(int16_t n) { return ScrCurrentFrame(n); }
int16_t ScreenKind::showRecord(int16_t record, int16_t n) { return ScrGoToFrame(record, n); }

int16_t ScreenKind::paletteChoice(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  // A window without a record answers with the colour palette, so a caller gets a usable choice
  // without checking for the record first.
  return r ? r->paletteChoice : kPaletteColour;
}

int16_t ScreenKind::paletteMode(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  // The same guard for the mode: without a record the answer is that there is none.
  return r ? r->paletteMode : kPaletteModeNone;
}

void ScreenKind::paletteSet(int16_t choice, int16_t n, bool redraw) { ScrSetPalette(choice, n, redraw); }

// Here item says which part of the window to render, and the result goes into the caller's box;
// print and preview have separate renderers.
void ScreenKind::renderForPrint(int16_t n, int16_t item, PictureBox& box) { ScrPrintRender(n, item, box); }
void ScreenKind::renderForPreview(int16_t n, int16_t item, PictureBox& box) {
  ScrPreviewRender(n, item, box);
}

}  // namespace zk
