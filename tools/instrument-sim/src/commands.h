// The instrument's commands beyond identity, status and rate: control and
// mode, replay, setups fetched and uploaded, screens in each form,
// waveforms fetched and uploaded, and meter readings, answered from the
// profile's content by the model's rules.
#pragma once

#include "instrument.h"

namespace zk::sim {

void addInstrumentCommands(Profile& profile);

}  // namespace zk::sim
