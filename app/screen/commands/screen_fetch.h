// Fetching instrument screens into screen windows: the actual screen and the
// stored screens, one window per register, once or repeatedly, each in the
// transfer form its model needs. A requested replay is handed on to the
// replay fetch.
#pragma once

#include <cstdint>

#include "link/comm/link_state.h"
#include "screen/data/screen_selection.h"
#include "screen/views/screen_window.h"
#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"
#include "services/ui/commands/automation_workers.h"

namespace zk {

// Transfer forms, as the conversion takes them: 0 printer dump ("QP"),
// 1 compressed (",10,B"), 2 PNG (",11,B"), 3 run-length (",12,B").
int16_t ScrTransferModeFor(InstrumentModel model, double firmware);

// The screen of a register in `mode`; a compressed actual screen the
// instrument refuses is asked for as a printer dump, and `mode` says so.
// 0, or the link error (2: the instrument refused the register).
LinkError ScrFetchScreen(int16_t screenRegister, int16_t& mode, ByteArray& reply);

// Results of ScrFetchRegister besides a window number.
inline constexpr int16_t kFetchEmpty = 0;
inline constexpr int16_t kFetchStop = -1;

// The lowest chosen register into a window: its number, kFetchEmpty for an
// empty or refused register (its request is no longer chosen), kFetchStop
// when the transfer must stop (told to the user). A reply that does not
// convert leaves every window as it was.
int16_t ScrFetchRegister(ScreenRequests& requests, const ScreenReuse& reuse, bool reportEmpty);

// Expected reply bytes of one update of the chosen registers.
int32_t ScrExpectedBytes(const ScreenRequests& requests);

// The whole transfer of the chosen registers; the window filled last, 0 when
// none was. A script's fetch (`script`) refills the window it allows; the
// user's refills a fitting window in the Overwrite and Record modes.
int16_t ScrFetchLoop(bool useSettings, const ScreenRequests& requests, const ScriptRefill* script = nullptr);
// Only the actual screen, leaving the remembered selection alone.
int16_t ScrFetchActual(bool useSettings);
// The actual screen for a script's command, once.
int16_t ScrFetchActualForScript(const ScriptRefill& refill);
// The family's selection dialog where there is a choice, then the fetch.
void ScrChooseAndFetch(bool useSettings);

// The menu commands: Instrument > Screen (and the transfer dialog's start
// with `useSettings`) and the actual-screen tool button.
void ScrGetScreensCommand(bool useSettings);
void ScrGetActualCommand();

}  // namespace zk
