// The repeated-transfer keys of one kind of transfer in the [Transfer]
// section. The repeated-transfer settings own and write them.
#pragma once

#include <QString>
#include <cstdint>

namespace zk::settings {

struct TransferKeys {
  int16_t acqMode = 0;      // 0 Single, 1 Continuous
  int16_t acqTimes = 1;     // updates per transfer, 1..9999
  int16_t acqInterval = 0;  // seconds between updates, 0..9999
  int16_t newMode = 0;      // 0 New, 1 Overwrite, 2 Record
  int16_t multiple = 0;     // 1 Yes, 0 No
};

// The key prefix of a kind: "Screen" 0, "Waveform" 1, "Meter" 2, else none.
const char* IniTransferPrefix(int16_t kind);

// Keywords are told by their beginning, case-sensitively ("Recording" is
// Record); a value that names none keeps the caller's default.
TransferKeys IniReadTransfer(const QString& path, int16_t kind, int16_t defaultMode, int16_t defaultInterval,
                             int16_t defaultNewMode, int16_t defaultMultiple, int16_t defaultTimes);

}  // namespace zk::settings
