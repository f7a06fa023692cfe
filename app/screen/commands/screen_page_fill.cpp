/*
 * Holds a converted screen in a private record until a window is ready for it, then trades pages
 * and palettes with that window's record.
 */
#include "screen/commands/screen_page_fill.h"

#include <utility>

#include "link/commands/screen/screen_convert.h"
#include "services/core/clock/clock.h"

namespace zk {
namespace {

constexpr int16_t kNoColourYet = -1;

}  // namespace

ScreenScratch::ScreenScratch() {
  r_.date = ClockDayNumber(ClockNow());
  r_.colTx = kNoColourYet;
}

ScreenScratch::~ScreenScratch() { ScreenRecordFreeBlocks(r_); }

bool ScreenScratch::convert(int16_t page, int16_t mode, const ByteArray& reply, InstrumentModel model) {
  return InstrScreenToRecord(r_, page, mode, reply, model);
}

void ScreenScratch::moveInto(ScreenRecord& target, int16_t page) {
  // Swapping hands the target's old blocks to the scratch record, whose destructor frees them, so
  // one conversion is good for one move.
  std::swap(target.pages[page], r_.pages[page]);
  for (std::size_t i = 0; i < 2; ++i) std::swap(target.palettes[i], r_.palettes[i]);
  target.paletteMode = r_.paletteMode;
  target.paletteChoice = target.paletteMode != SCR_PALETTE_NONE ? r_.paletteChoice : int16_t{0};
  if (r_.colMg == -1) target.colMg = -1;
  // A text colour still at -1 means the conversion set none, and the window keeps its own.
  if (r_.colTx != kNoColourYet) target.colTx = r_.colTx;
}

}  // namespace zk
