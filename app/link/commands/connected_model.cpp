/*
 * Reads the link state, which gives kModelAtStart and firmware 0 before the first identify.
 */
#include "commands/connected_model.h"

#include "comm/link_state.h"

namespace zk {

InstrumentModel InstrConnectedModel() { return linkState().model; }

double InstrConnectedFirmware() { return linkState().firmware; }

}  // namespace zk
