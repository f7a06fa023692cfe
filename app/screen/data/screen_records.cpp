/*
 * Owns the table of screen records and answers what a window holds: type, pages, frames, date and
 * width. Lookups by window number go through ScrRecordOf, which gives null for anything but a
 * screen window, and the simple getters turn that null into a zero or unset value. Pages are array
 * positions while frames are counted from the last page, so frames are worked out on each call
 * from firstPage and pageCount.
 */
#include "screen/data/screen_records.h"

#include <array>

#include "link/comm/link_state.h"
#include "link/commands/screen/screen_commands.h"
#include "link/commands/screen/screen_convert.h"
#include "screen/data/screen_defaults.h"
#include "screen/data/screen_document.h"
#include "services/core/clock/clock.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

constexpr int32_t kNoMid = -1;

std::array<ScreenRecord, kScreenRecords>& records() {
  static std::array<ScreenRecord, kScreenRecords> table{};
  return table;
}

// firstPage 97 with pageCount 3 gives 99; a record without pages gives firstPage - 1.
int16_t lastPageOf(const ScreenRecord& r) { return static_cast<int16_t>(r.firstPage + r.pageCount - 1); }

}  // namespace

ScreenRecord* ScrRecordOf(int16_t n) {
  if (WindowKindOf(n) != kKindScreen) return nullptr;
  const int16_t index = WindowKindIndex(n);
  if (index < 1 || index > kScreenRecords) return nullptr;
  return &records()[static_cast<std::size_t>(index - 1)];
}

// The old blocks are freed first, so a record already in use can be started over. Type and page
// count stay unset until the caller fills them in.
void ScrInitRecord(ScreenRecord& record, int16_t n, bool keepColours) {
  ScreenRecordFreeBlocks(record);
  record.window = n;
  record.slot = WindowKindIndex(n);
  record.drawingWidth = 0;
  record.drawingHeight = 0;
  record.type = SCR_TYPE_UNSET;
  record.penCount = 0;
  record.date = ClockDayNumber(ClockNow());
  const ScreenDefaults& d = screenDefaults();
  if (!keepColours) {
    record.colBg = d.background;
    record.colMg = d.mid;
    record.colFg = d.foreground;
    record.colTx = d.text;
    for (std::size_t i = 0; i < d.pens.size(); ++i) record.penColours[i] = d.pens[i];
    record.paletteChoice = d.paletteChoice;
    record.wide = WindowSourceGet(n) == kSourcePictureFile ? 0 : d.wide;
  } else if (record.colMg == kNoMid) {
    record.colMg = d.mid;
  }
  record.pageCount = 0;
  record.currentPage = 0;
  record.firstPage = 0;
}

void ScrFreeRecord(int16_t n) {
  // The document closes first, so its listeners can still read the record's pages when they hear
  // of the end.
  ScrDocumentClose(n);
  if (ScreenRecord* r = ScrRecordOf(n)) ScreenRecordFreeBlocks(*r);
}

int16_t ScrType(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  return r ? r->type : int16_t{SCR_TYPE_UNSET};
}

bool ScrIsPicture(int16_t n) { return ScrType(n) == SCR_TYPE_PICTURE && ScrRecordOf(n) != nullptr; }

int16_t ScrPageCount(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  return r ? r->pageCount : int16_t{0};
}

int16_t ScrFirstPage(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  return r ? r->firstPage : int16_t{0};
}

int16_t ScrCurrentPage(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  return r ? r->currentPage : int16_t{0};
}

int16_t ScrLastPage(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  return r ? lastPageOf(*r) : int16_t{0};
}

// The last page is frame 0: with pages 97 to 99, page 97 is frame -2 and frame -1 is page 98. A
// page added behind the last one therefore renumbers the frames before it.
int16_t ScrPageToFrame(int16_t page, int16_t n) { return static_cast<int16_t>(page - ScrLastPage(n)); }
int16_t ScrFrameToPage(int16_t frame, int16_t n) { return static_cast<int16_t>(frame + ScrLastPage(n)); }

bool ScrPageInRange(int16_t page, int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  return r && page >= r->firstPage && page <= lastPageOf(*r);
}

int16_t ScrCurrentFrame(int16_t n) { return ScrPageToFrame(ScrCurrentPage(n), n); }
int16_t ScrFirstFrame(int16_t n) { return ScrPageToFrame(ScrFirstPage(n), n); }
int16_t ScrLastFrame(int16_t n) { return ScrPageToFrame(ScrLastPage(n), n); }

int16_t ScrGoToFrame(int16_t frame, int16_t n) {
  ScreenRecord* r = ScrRecordOf(n);
  // A record without pages has first frame 1 and last frame 0, so every number counts as outside.
  if (!r || frame < ScrFirstFrame(n) || frame > ScrLastFrame(n)) return kFrameOutside;
  const int16_t page = ScrFrameToPage(frame, n);
  if (!ScrPageInRange(page, n) || page == r->currentPage) return kFrameUnchanged;
  r->currentPage = page;
  ScrAnnounce(n, DocumentChange::kContent);
  return kFrameShown;
}

double ScrDate(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  if (!r) return 0.0;
  // A fetched screen has a date for each page, so the answer follows the page shown; other types
  // use the record's date.
  if (r->type == SCR_TYPE_SCREEN && r->currentPage >= 0 && r->currentPage < SCR_PAGES)
    return r->pages[r->currentPage].date;
  return r->date;
}

int16_t ScrImageWidth(int16_t n) {
  if (n == 0) return InstrScreenWindowWidth(linkState().model, true);
  const ScreenRecord* r = ScrRecordOf(n);
  const auto model = static_cast<InstrumentModel>(WindowInstrumentGet(n));
  return InstrScreenWindowWidth(model, r && r->wide != 0);
}

bool ScrIsP5xScreen(int16_t n) {
  if (WindowKindOf(n) != kKindScreen || ScrIsPicture(n)) return false;
  const auto type = static_cast<InstrumentModel>(WindowInstrumentGet(n));
  return ModelGenerationOf(type) == ModelGeneration::kFirst;
}

bool ScrIsWide(int16_t n) {
  const ScreenRecord* r = ScrRecordOf(n);
  return r && ScrIsP5xScreen(n) && r->wide != 0;
}

void ScrSetWide(int16_t flag, int16_t n) {
  ScreenRecord* r = ScrRecordOf(n);
  if (!r || !WindowSlotUsed(n)) return;
  // A wish for -1 is granted only to first-generation windows; others get 0.
  if (flag == -1) flag = ScrIsP5xScreen(n) ? -1 : 0;
  const int16_t wide = flag != 0 ? -1 : 0;
  // Without a change the shared default stays untouched too, and nothing is announced or redrawn.
  if (wide == r->wide) return;
  r->wide = wide;
  screenDefaults().wide = wide;
  ScrAnnounce(n, DocumentChange::kView);
  WindowRedraw(n, true);
}

void ScrToggleWide(int16_t n) {
  if (!ScrRecordOf(n) || !WindowSlotUsed(n)) return;
  // ScrIsWide is false for a window of another generation, so -1 is asked for and ScrSetWide turns
  // it into 0.
  ScrSetWide(ScrIsWide(n) ? 0 : -1, n);
}

}  // namespace zk
