/*
 * Picks the exponent by the connected model's family: the M4x branch looks only at the format
 * code, the other only at the current mode.
 */
#include "meter/data/reading_format.h"

#include "link/comm/link_state.h"
#include "link/commands/status/status_reply.h"
#include "meter/data/reading_table.h"
#include "services/core/instrument/instrument_model.h"

namespace zk {

int16_t MetFormatMinExponent(int16_t displayFormat) {
  if (ModelFamilyOf(linkState().model) == ModelFamily::kM4x) {
    // Flags are masked off first: 69 (code 5 plus 64) still gives -9.
    switch (MetFormatCode(displayFormat)) {
      case 5:
        return -9;
      case 13:
        return -11;
      default:
        return -4;
    }
  }
  return meterState().currentMode == kModeScope ? -6 : -4;
}

}  // namespace zk
