// The setup memories of the connected instrument read one by one: a memory's
// setup, and the lists of memories with their names and dates that the
// selection dialogs of setups, screens and waveforms show.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "link/comm/link_state.h"
#include "services/core/general/bytes.h"

namespace zk {

// The refusal with which the instrument tells that a memory is empty.
inline constexpr LinkError kSetupMemoryEmpty = 2;
// The name a list gives an empty memory.
inline constexpr char kEmptyMemoryName[] = "0";

// One memory of a list.
struct SetupMemoryItem {
  QString name;
  double date = 0;  // day number
  QString display;
};

// The setup of memory n into `setup` (emptied first). Not direct, a memory
// is recalled into the active setup ("RS", memories from 16 on as n + 985)
// and the active setup read; direct, "QS n".
LinkError SetQueryMemory(int16_t memory, ByteArray& setup, bool direct);
// Moves the progress bar on so that the setup just read counts one setup
// size, whatever it brought.
void SetProgressOneSetup(const ByteArray& setup);

// Memories 0 to n read directly: the active setup named and dated now,
// the others by their filtered name and their setup's date, shown by name;
// an empty memory named "0". The first memory that cannot be read (the
// instrument refuses it, the line fails) is reported and ends the reading:
// it and the memories after it stay unnamed.
std::vector<SetupMemoryItem> SetListMemories(int16_t n);
// Memories `from` to `to`, shown by the date line of their name.
std::vector<SetupMemoryItem> SetListMemoryNames(int16_t from, int16_t to);
// A memory's name as one line of a list: its NUL-separated lines joined by
// blanks (a NUL would show as a box), without the blanks that end it.
QString SetMemoryListName(const QString& name);

}  // namespace zk
