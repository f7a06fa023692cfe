/*
 * Edits the colours of a screen window in rows that fit its type. The constructor picks the rows
 * and how many are offered, the base form FmColourRows carries them, and the overrides here supply
 * what differs by type. For a picture, formLoad keeps a copy of the pixels, colourChanged repaints
 * from that copy, coloursRestored draws it back and closing reads the colours from the result.
 * Other types keep no copy, and setting them back goes through WindowRedraw.
 */
#include "screen/dialogs/fm_sc_color.h"

#include <algorithm>

#include "screen/data/screen_colours.h"
#include "screen/data/screen_records.h"
#include "screen/views/picture_colours.h"
#include "screen/views/screen_form.h"
#include "services/ui/dialogs/dialog_stack.h"
#include "services/ui/localize/twips.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int kRows = 6;
constexpr int32_t kTops[kRows] = {420, 945, 1470, 1995, 2520, 3045};
constexpr const char* kCaptions[kRows] = {"Bg", "C1", "C2", "C3", "C4", "C5"};
constexpr TextId kBackground = 10421;
constexpr TextId kBackgroundSwatch = 10424;
// Pens i = 1..5 of a drawing: buttons 10426 + i, swatches 10431 + i.
constexpr TextId kPenBase = 10426;
constexpr TextId kPenSwatchBase = 10431;
// The grey and the foreground of other screens: buttons 10422, 10423,
// swatches 10425, 10426.
constexpr int kScreenRowCount = 2;

const ColourRowsDesign kDesign{
    .objectName = "FmScColor",
    .form = 10400,
    .close = 10403,
    .cancel = 10402,
    .help = 10405,
    .frame = 10420,
    .helpTopic = 10407,
    .size = {4200, 3990},
    .frameRect = {240, 120, 2325, 3690},
    .swatchLeft = 150,
    .buttonLeft = 840,
    .closeTop = 210,
    .cancelTop = 710,
    .helpPos = {2835, 3450},
    .sideButtonLeft = 2835,
    .greyButtons = true,
};

std::vector<ColourRow> rowsFor(int16_t type) {
  std::vector<ColourRow> rows{{kScrColourBackground, kBackground, kBackgroundSwatch, kTops[0], kCaptions[0]}};
  for (int i = 1; i < kRows; ++i) {
    const bool drawing = type == SCR_TYPE_HPGL;
    // The grey comes before the foreground.
    const int16_t number = drawing  ? static_cast<int16_t>(kScrColourPen1 + i - 1)
                           : i == 1 ? kScrColourMid
                           : i == 2 ? kScrColourForeground
                                    : int16_t{-1};
    // For i = 1 a drawing gets button 10427 and swatch 10432, any other type 10422 and 10425. From
    // i = 3 on, the ids of the other types run into ids already used (10424 is the background
    // swatch), but those rows have number -1 and are not offered.
    const auto button = static_cast<TextId>(drawing ? kPenBase + i : kBackground + i);
    const auto swatch = static_cast<TextId>(drawing ? kPenSwatchBase + i : kBackgroundSwatch + i);
    rows.push_back({number, button, swatch, kTops[i], kCaptions[i]});
  }
  return rows;
}

}  // namespace

// ScrType is asked again for rowsFor because the base is built before ScreenType has a value. A
// drawing without a record gets RowCount 0, which leaves only the background row.
FmScColor::FmScColor(int16_t n, QWidget* parent)
    : FmColourRows(kDesign, rowsFor(ScrType(n)), parent), ScreenType(ScrType(n)), RowCount(kScreenRowCount) {
  if (ScreenType == SCR_TYPE_HPGL) {
    const ScreenRecord* record = ScrRecordOf(n);
    RowCount = record ? record->penCount : int16_t{0};
  }
}

// Row 0 is the background, so RowCount does not count it: a drawing with penCount 3 can offer rows
// 0 to 3.
bool FmScColor::offersRow(int16_t, int row, int32_t colour) {
  return row <= RowCount && rows()[static_cast<std::size_t>(row)].number >= 0 && colour != kNoColour;
}

void FmScColor::formLoad() {
  // The picture as it was at opening: every repaint starts from it.
  if (MfSc* form = ScrFormOf(WindowActiveGet()); form && ScreenType == SCR_TYPE_PICTURE)
    kept_ = form->PbDefGraph->picture().copy();
  FmColourRows::formLoad();
  // The rows after the last one offered are left out at the bottom.
  const int shrink = TwipsToPixels(kTops[kRows - 1] - kTops[std::clamp<int>(RowCount, 0, kRows - 1)]);
  // With RowCount 2 the cut is kTops[5] - kTops[2] = 3045 - 1470 = 1575 twips, turned into pixels.
  setFixedSize(width(), height() - shrink);
  FrColors->resize(FrColors->width(), FrColors->height() - shrink);
  BtHelp->move(BtHelp->x(), BtHelp->y() - shrink);
}

// The colour to replace is the row's saved one, not the one just before this change, because kept_
// still has the pixels of the opening.
void FmScColor::colourChanged(int16_t n, int row, int32_t, int32_t after) {
  if (ScreenType == SCR_TYPE_PICTURE && !kept_.isNull())
    ScrRecolorPicture(n, kept_, SavedColors[static_cast<std::size_t>(row)], after);
}

void FmScColor::coloursRestored(int16_t n, bool setBack) {
  if (!setBack) return;
  MfSc* form = ScrFormOf(n);
  if (ScreenType == SCR_TYPE_PICTURE && form && !kept_.isNull()) {
    {
      // dc lives only in this inner block, so it is destroyed before PbCopyPicture works on the
      // same picture.
      PictureDc dc(*form->PbDefGraph);
      dc.painter().drawImage(0, 0, kept_);
    }
    PbCopyPicture(*form->PbDefGraph, *form->PbGraph, true);
  } else {
    // A drawing takes its colours only when it is converted again.
    WindowRedraw(n, ScreenType == SCR_TYPE_HPGL);
  }
}

void FmScColor::closing(int16_t n) {
  if (ScreenType == SCR_TYPE_PICTURE) ImgReadColors(n);
  kept_ = QImage();
}

void ScrShowColourDialog(int16_t n) {
  FmScColor form(n);
  DialogShowModal(&form);
}

}  // namespace zk
