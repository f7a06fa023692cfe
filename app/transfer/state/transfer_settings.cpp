/*
 * Keeps one set of transfer settings per kind in a table that is filled with defaults on first
 * use. Reading replaces the entries from a settings file, and writing stores them back under their
 * kind.
 */
#include "transfer/state/transfer_settings.h"

#include "link/helpers/link_helpers.h"

namespace zk {

TransferSettings TransferDefaults(int16_t kind) {
  switch (kind) {
    case kTransferScreen:
      return {kAcqSingle, 1, 0, kNewModeOverwrite, kMultipleNo};
    case kTransferWaveform:
      return {kAcqSingle, 1, 0, kNewModeOverwrite, kMultipleYes};
    case kTransferMeter:
      return {kAcqContinuous, 300, 0, kNewModeOverwrite, kMultipleYes};
    default:
      return {kAcqSingle, 1, 0, kNewModeNew, kMultipleNo};
  }
}

// Differs from the default case above only in kMultipleYes.
TransferSettings TransferSingleShot() { return {kAcqSingle, 1, 0, kNewModeNew, kMultipleYes}; }

std::array<TransferSettings, kTransferKinds>& transferSettingsTable() {
  static std::array<TransferSettings, kTransferKinds> table = [] {
    std::array<TransferSettings, kTransferKinds> t;
    for (int16_t kind = 0; kind < kTransferKinds; ++kind)
      t[static_cast<size_t>(kind)] = TransferDefaults(kind);
    return t;
  }();
  return table;
}

void MultransReadSettings(const QString& path) {
  auto& table = transferSettingsTable();
  for (int16_t kind = 0; kind < kTransferKinds; ++kind) {
    // The fallback values come from TransferDefaults and not from the table, so an entry changed
    // earlier never becomes the default for a missing key.
    const TransferSettings d = TransferDefaults(kind);
    TransferSettings& s = table[static_cast<size_t>(kind)];
    s = settings::IniReadTransfer(path, kind, d.acqMode, d.acqInterval, d.newMode, d.multiple, d.acqTimes);
    // Readings are never recorded to files: a stored Record would start a
    // recording with no file type to write.
    if (kind == kTransferMeter && s.newMode == kNewModeRecord) s.newMode = kNewModeOverwrite;
  }
}

void MultransWriteSettings(const QString& path) {
  const auto& table = transferSettingsTable();
  // Runs only from the screen to the meter kind, while reading starts at 0 and covers the whole
  // table.
  for (int16_t kind = kTransferScreen; kind <= kTransferMeter; ++kind)
    InstrWriteTransferKeys(path, kind, table[static_cast<size_t>(kind)]);
}

}  // namespace zk
