// Fetching waveforms into windows: Instrument > Display waveform (through
// the model's selection dialog), the tool buttons and the automation
// command "Waveform" (inputs by name, no dialog), and the repeated transfer
// of waveforms. Each update holds the instrument while it reads and sets it
// running again when it was running.
#pragma once

#include <cstdint>

#include "services/ui/commands/automation_workers.h"
#include "waveform/commands/source_selection.h"

namespace zk {

// Which inputs WavCmdReadInputs reads.
inline constexpr int16_t kReadInputA = 0;
inline constexpr int16_t kReadInputB = 1;
inline constexpr int16_t kReadInputsAB = 2;

// The menu command; `multiple` for the start of a repeated transfer.
void WavCmdDisplayWaveforms(bool multiple);
// The tool buttons, and a script's command (`script`: the window it allows
// refilled, no warnings, the hold taken without asking). The window that
// holds what was read, 0 when nothing was.
int16_t WavCmdReadInputs(int16_t which, const ScriptRefill* script = nullptr);
// The transfer loop over the selection; the window that holds what the
// last update read, 0 when it read nothing.
int16_t WvDispWvs(bool multiple, const WvSelection& selection, const ScriptRefill* script = nullptr);
// The dialog, then the transfer, once or once per memory of the list.
void WavSelectAndRead(bool multiple);

}  // namespace zk
