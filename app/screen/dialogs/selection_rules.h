// What the screen selection dialogs decide, apart from their controls: the
// layout of the register boxes, the option a dialog opens on, the requests
// each way out of it writes, and the items of the memory lists with the
// memory each one chooses.
#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "link/commands/memories/setup_memories.h"
#include "screen/data/screen_selection.h"
#include "services/core/instrument/instrument_model.h"

namespace zk {

// Options of the P5x dialog.
inline constexpr int kOptionAll = 0;  // all screens, or the active one
inline constexpr int kOptionSelection = 1;
inline constexpr int kOptionAllReplay = 2;
inline constexpr int kOptionReplayRange = 3;

// Rows of a column of register boxes, below the actual screen's box.
int16_t ScrSelRowsPerColumn(int16_t registerCount);

// The option the P5x dialog opens on for the remembered selection.
int ScrSelInitialOption(const ScreenRequests& requests, int16_t registerCount);

// The selection the P5x dialog's Start writes: registers 0 to count - 1
// (all, or as ticked) for the screen options; the actual screen's replay
// mode and codes for the replay options, other entries as they were.
void ScrSelWriteP5x(ScreenRequests& requests, int option, int16_t registerCount,
                    const std::array<bool, kScreenRegisters>& ticked, int16_t from, int16_t to);

// An item of a memory combo and the memory it stands for (-1: all).
struct MemoryItem {
  QString text;
  int16_t memory;
};
inline constexpr int16_t kAllMemories = -1;

// The combo of the R3x dialog (memories 0 to 15 by their names) and of the
// M4x dialog (memories 0 to n - 1 by their display texts): the all item,
// then each memory in use (an empty one is named "0"). `selected` is the item shown first.
std::vector<MemoryItem> ScrSelR3xItems(const std::vector<SetupMemoryItem>& memories, int& selected);
std::vector<MemoryItem> ScrSelM4xItems(const std::vector<SetupMemoryItem>& memories);

// The request chosen for an item of the M4x combo: the item's memory, except
// that the M43 counts its listed memories from the other end.
int16_t ScrSelM4xRequest(const std::vector<MemoryItem>& items, int16_t memory, InstrumentModel model);

// The requests of memories 0 to count - 1 for the all item: chosen where a
// memory is in use.
void ScrSelChooseAll(ScreenRequests& requests, const std::vector<SetupMemoryItem>& memories, int16_t count);
// Only `request` chosen among 0 to count - 1.
void ScrSelChooseOne(ScreenRequests& requests, int16_t request, int16_t count);

}  // namespace zk
