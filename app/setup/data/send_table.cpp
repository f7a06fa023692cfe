/*
 * Holds the one send table that the send command and its dialog share, with the two checks on
 * where a setup may go.
 */
#include "setup/data/send_table.h"

#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "windows/table/window_table.h"

namespace zk {

SetupSendTable& setupSendTable() {
  static SetupSendTable table;
  return table;
}

// With 10 memories, targets 0 to 9 stand and 10 becomes 0; a count of 0 turns every target into 0.
int16_t SetClampTarget(int16_t target, int16_t memoryCount) {
  return target < 0 || target > memoryCount - 1 ? int16_t{0} : target;
}

bool SetIsCompatible(int16_t n) {
  const auto type = static_cast<InstrumentModel>(WindowInstrumentGet(n));
  const InstrumentModel connected = linkState().model;
  return type == connected || (InstrIsP5xFirstGen(type) && InstrIsP5xFirstGen(connected));
}

}  // namespace zk
