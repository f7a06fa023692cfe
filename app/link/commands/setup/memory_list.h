// The instrument's setup memories listed by name, for the selection dialogs
// that let the user pick a stored screen or waveform by the memory it was
// saved with. Each memory is asked for directly ("QS" and its number); a
// memory the instrument refuses is empty (name "0"), any other link error is
// told and leaves its entry empty.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace zk {

struct SetupMemoryItem {
  QString name;  // "0" for an empty memory
  double date = 0;
  QString display;  // name or date as a list shows it
};

// Memories 0 to last (entry = memory number): the name filtered to what a
// list shows, its date, and the name as the display text; memory 0 is dated
// and shown now.
std::vector<SetupMemoryItem> SetListMemories(int16_t last);
// Memories first to last: the name, its date, and the date line of the name
// as the display text; memory 0 as in SetListMemories.
std::vector<SetupMemoryItem> SetListMemoryNames(int16_t first, int16_t last);

}  // namespace zk
