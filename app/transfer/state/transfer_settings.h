// The settings of repeated transfers, one entry per kind of data: how many
// updates (or updates without end), the least time from the start of one
// update to the start of the next, and where the results go. Read from the
// settings file at start, changed only by the transfer dialog, written back at
// shut-down.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "services/core/settings/ini_transfer.h"

namespace zk {

// Kinds of data a transfer fetches; the table is indexed by them.
inline constexpr int16_t kTransferScreen = 0;
inline constexpr int16_t kTransferWaveform = 1;
inline constexpr int16_t kTransferMeter = 2;
inline constexpr int16_t kTransferSetup = 3;
inline constexpr int16_t kTransferKinds = 4;
// The dialog derives its kind from the active window.
inline constexpr int16_t kTransferKindFromWindow = -1;
// No kind of data chosen yet since the last identify.
inline constexpr int16_t kTransferKindNone = 4;

inline constexpr int16_t kAcqSingle = 0;
inline constexpr int16_t kAcqContinuous = 1;

inline constexpr int16_t kNewModeNew = 0;
inline constexpr int16_t kNewModeOverwrite = 1;
inline constexpr int16_t kNewModeRecord = 2;

inline constexpr int16_t kMultipleNo = 0;
inline constexpr int16_t kMultipleYes = 1;

inline constexpr int16_t kMinAcqTimes = 1;
inline constexpr int16_t kMaxAcqTimes = 9999;
inline constexpr int16_t kMaxAcqInterval = 9999;

// AcqMode, AcqTimes, AcqInterval (seconds), NewMode, Multiple.
using TransferSettings = settings::TransferKeys;

// What a kind starts with when the settings file says nothing usable.
TransferSettings TransferDefaults(int16_t kind);
// What the commands that fetch once run with: one update into new windows,
// all items of it in one window.
TransferSettings TransferSingleShot();

// The table, indexed by kind (0 to 3).
std::array<TransferSettings, kTransferKinds>& transferSettingsTable();

// The [Transfer] keys of kinds 0 to 3 (the spare setup entry reads the keys
// without prefix) and back for kinds 0 to 2.
void MultransReadSettings(const QString& path);
void MultransWriteSettings(const QString& path);

}  // namespace zk
