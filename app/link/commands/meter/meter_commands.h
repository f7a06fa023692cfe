// The meter reading queries: one reading ("QM" and its id), all readings
// ("QM"), or a list of them ("QM " and the ids separated by commas).
#pragma once

#include <cstdint>
#include <vector>

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"

namespace zk {

// One reading's reply line (CR included); ",V" asks for it with its unit,
// which the M4x do not know. `reply` is empty on failure.
LinkError InstrQueryReading(int16_t id, ByteArray& reply, bool withUnit);
// All readings: the reply line, empty on failure (CommCheckError tells why).
ByteArray InstrQueryAllReadings();
// The listed readings in one reply; the M41 asks each on its own and the
// replies, each with its CR, are joined by commas. Any failure empties it.
LinkError InstrQueryReadings(const std::vector<int16_t>& ids, ByteArray& reply);

}  // namespace zk
