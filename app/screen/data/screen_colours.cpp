/*
 * Reads and writes a screen record's colours by number. Each setter changes the record and the
 * shared defaults together, then announces the change before the optional redraw, so listeners
 * hear of it even when `redraw` is false.
 */
#include "screen/data/screen_colours.h"

#include "screen/data/screen_defaults.h"
#include "screen/data/screen_document.h"
#include "screen/data/screen_records.h"
#include "windows/kinds/kind_dispatch.h"

namespace zk {

int32_t ScrGetColor(int16_t n, int16_t number) {
  const ScreenRecord* r = ScrRecordOf(n);
  if (!r) return 0;
  switch (number) {
    case kScrColourBackground:
      return r->colBg;
    case kScrColourForeground:
      return r->colFg;
    case kScrColourMid:
      return r->colMg;
    case kScrColourText:
      return r->colTx;
    default:
      // Number 6 reads penColours[6 - 4], the third pen.
      if (number >= kScrColourPen1 && number <= kScrColourPen5) return r->penColours[number - kScrColourPen1];
      return 0;
  }
}

void ScrSetColor(int32_t colour, int16_t n, int16_t number, bool redraw) {
  ScreenRecord* r = ScrRecordOf(n);
  if (!r) return;
  ScreenDefaults& d = screenDefaults();
  switch (number) {
    case kScrColourBackground:
      r->colBg = d.background = colour;
      break;
    case kScrColourForeground:
      r->colFg = d.foreground = colour;
      r->colTx = d.text = colour;
      break;
    case kScrColourMid:
      r->colMg = d.mid = colour;
      break;
    case kScrColourText:
      r->colTx = d.text = colour;
      break;
    default: {
      // Returns before the announcement, so an unknown number changes and redraws nothing.
      if (number < kScrColourPen1 || number > kScrColourPen5) return;
      const int pen = number - kScrColourPen1;
      r->penColours[pen] = d.pens[static_cast<std::size_t>(pen)] = colour;
      // With penCount 3, number 6 gives pen 2, and 2 + 1 == 3 makes it the last pen, whose colour
      // the text follows.
      if (pen + 1 == r->penCount) r->colTx = d.text = colour;
      break;
    }
  }
  ScrAnnounce(n, DocumentChange::kView);
  // An HPGL drawing takes its colours only when it is converted again.
  if (redraw) WindowRedraw(n, r->type == SCR_TYPE_HPGL);
}

void ScrSetPalette(int16_t choice, int16_t n, bool redraw) {
  ScreenRecord* r = ScrRecordOf(n);
  if (!r) return;
  r->paletteChoice = screenDefaults().paletteChoice = choice;
  ScrAnnounce(n, DocumentChange::kView);
  if (redraw) WindowRedraw(n, false);
}

}  // namespace zk
