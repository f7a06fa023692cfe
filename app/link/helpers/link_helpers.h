// Small helpers kept with the link: the pause after a command that only
// happens when the command went through, a number format, and the writer of the
// repeated-transfer keys of one kind of data.
#pragma once

#include <QString>
#include <cstdint>

#include "services/core/settings/ini_transfer.h"

namespace zk {

// IntervalWait(ms) only when no error is recorded.
void InstrWaitIfOk(int32_t ms);
// "00000E-0": five digits without a point, then E and the exponent
// (a sign only when negative): 1234567 gives "12346E2", 0.001 "10000E-7".
QString InstrFormatExp(double value);
// Writes the [Transfer] keys of a kind (0 screen, 1 waveform, 2 meter):
// AcqMode, AcqTimes, AcqInterval, NewMode, Multiple after the kind's prefix.
// False when the kind has no prefix or a key could not be written.
bool InstrWriteTransferKeys(const QString& file, int16_t kind, const settings::TransferKeys& keys);

}  // namespace zk
