// The repeated transfer that is under way, and the operations with which the
// transfer loops of the screen, waveform and meter commands select their
// settings, start, ask between items whether they may go on, wait for the
// next update and stop:
//
//   MultransSelectKind(kind, fromDialog);
//   MultransStart(kind, itemsPerUpdate);
//   do {
//     for each item: fetch it; stop when !MultransIsRunning();
//     record the update when MultransIsRecordMode();
//   } while (something was fetched && MultransWaitNext());
//   ProgressStop(); MultransStop();
//
// The interval runs from the start of one update to the start of the next;
// an update that took longer is followed at once by the next, except a
// meter update: the next one waits for the next whole interval from the
// start of the transfer, where logged readings are placed.
#pragma once

#include <cstdint>

#include "transfer/state/transfer_settings.h"

namespace zk {

// The most items one window takes.
inline constexpr int32_t kItemsPerWindow = 4;

struct TransferState {
  // The kind the dialog opens on (kTransferKindFromWindow: from the active
  // window), as the dialog left it.
  int16_t dialogKind = kTransferKindFromWindow;
  // The screen or waveform kind last chosen in the dialog; kTransferKindNone
  // after an identify.
  int16_t lastDataKind = kTransferScreen;
  int16_t currentKind = kTransferScreen;
  bool running = false;
  // Updates completed since the start; the recorded files are numbered from it.
  int32_t updateCount = 0;
  // Seconds since midnight, whole, at which the current update began.
  int32_t startTime = 0;
  int16_t itemsPerUpdate = 0;
  TransferSettings current = TransferSingleShot();
};
TransferState& transferState();

// The transfer now under way works with the kind's settings (`fromDialog`)
// or with those of a single fetch.
void MultransSelectKind(int16_t kind, bool fromDialog);
// Starts the count; the meter kind starts on the next whole second.
void MultransStart(int16_t kind, int16_t itemsPerUpdate);
// False once the link is down or Stop was asked for.
bool MultransIsRunning();
// After each update: counts it, waits until the next one is due (the event
// loop runs meanwhile) and says whether it is; false ends the transfer.
bool MultransWaitNext();
// Every loop calls it when it ends, for whatever reason.
void MultransStop();
bool MultransIsRecordMode();
// With more than kItemsPerWindow items selected for a transfer that puts
// them in one window (the current settings, so after MultransSelectKind),
// asks whether to go on with separate windows; false unless Yes.
bool MultransConfirmMany(int16_t kind, int32_t selected);

// The update counter of the status bar. Reset also when the last window of
// the transfer's kind closes, so that a new recording starts at file 1; a
// transfer that runs keeps its count.
void MultransResetCount();
void MultransShowCount();
// Offers the Stop command while it can still change something: a transfer
// runs, no dialog is open, and it is not the last update of a transfer of
// single items.
void MultransUpdateMenu();
// After an identify the dialog proposes screens again.
void MultransForgetKind();

}  // namespace zk
