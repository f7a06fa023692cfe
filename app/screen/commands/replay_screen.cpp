/*
 * Reads the instrument's current screen once per call and gathers the results as pages of one
 * window. Each reply is converted in a scratch record and only then moved into a window, so a
 * failure leaves the earlier pages in place. The caller keeps one ReplayScreens for the whole
 * replay; its window number decides between making a window and adding a page.
 */
#include "screen/commands/replay_screen.h"

#include "link/comm/comm_layer.h"
#include "link/comm/interval.h"
#include "link/comm/line_watch.h"
#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "screen/commands/screen_fetch.h"
#include "screen/commands/screen_page_fill.h"
#include "screen/data/screen_document.h"
#include "screen/data/screen_names.h"
#include "screen/data/screen_records.h"
#include "screen/data/screen_text_ids.h"
#include "screen/views/screen_window.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// A new-generation instrument needs a moment after a frame is selected
// before its display shows it.
constexpr int32_t kFrameSettleMs = 500;

// The report takes no argument, so the error is stored first; the constant false lets callers
// return the call directly.
bool reportFailed(LinkError e) {
  CommSetError(e);
  InstrReportLinkError();
  return false;
}

}  // namespace

bool ScrReplayFrame(ReplayScreens& screens, int16_t frame, bool severalFrames, int16_t waveformWindow) {
  const LinkState& link = linkState();
  StatShowMessageById1(screen_text::kReading, ScrScreenName(0, frame, true));
  if (InstrIsNewGeneration(link.model)) IntervalWait(kFrameSettleMs);
  int16_t mode = ScrTransferModeFor(link.model, link.firmware);
  ByteArray reply;
  // `mode` may come back changed to the printer dump, and the conversion below needs the changed
  // value.
  const LinkError fetched = ScrFetchScreen(0, mode, reply);
  ProgressUpdate();
  if (fetched != kLinkOk) return reportFailed(fetched);
  const int16_t page = ScrFramePage(frame);
  ScreenScratch scratch;
  if (!scratch.convert(page, mode, reply, link.model)) return reportFailed(kLinkFormat);

  if (screens.window == 0) {
    screens.window = ScWinGet(0, {}, severalFrames, [&](ScreenRecord& record, int16_t) {
      if (!InstrIsP5xFirstGen(link.model)) record.wide = 0;
      record.type = SCR_TYPE_SCREEN;
      scratch.moveInto(record, page);
      record.pageCount = 1;
      record.currentPage = page;
      record.firstPage = page;
      return true;
    });
    screens.serial = WindowSerial(screens.window);
    if (screens.window == 0) return false;
    if (waveformWindow != 0) WindowLink(waveformWindow, screens.window);
    return true;
  }
  const int16_t n = screens.window;
  ScreenRecord* record = ScrRecordOf(n);
  // The number alone does not prove that this is still the replay's window, so the serial noted at
  // creation must match too.
  if (!record || WindowSerial(n) != screens.serial) return false;
  scratch.moveInto(*record, page);
  record->currentPage = page;
  ++record->pageCount;
  // The last page is worked out as firstPage + pageCount - 1, so both must be kept up: pages 99,
  // 98 and 97 in turn give first 97, count 3, last 99.
  if (page < record->firstPage) record->firstPage = page;
  ScrAnnounce(n, DocumentChange::kContent);
  WindowRedraw(n, true);
  return true;
}

}  // namespace zk
