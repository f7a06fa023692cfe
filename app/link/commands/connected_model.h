// The model and firmware of the connected instrument, as the commands ask
// them.
#pragma once

#include "instrument/instrument_model.h"

namespace zk {

InstrumentModel InstrConnectedModel();
double InstrConnectedFirmware();

}  // namespace zk
