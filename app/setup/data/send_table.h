// The table a send works through: the open setup windows, oldest first, each
// with the memory it goes to and whether it goes.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "link/commands/setup/setup_items.h"

namespace zk {

struct SetupSendRow {
  int16_t window = 0;
  QString caption;
  int16_t target = 0;  // memory; 0 the active setup
  bool send = false;
  double created = 0;
};

struct SetupSendTable {
  std::array<SetupSendRow, kSetupSendEntries> rows{};
  int16_t count = 0;
};
SetupSendTable& setupSendTable();

// A target the connected model has no memory for goes to the active setup.
int16_t SetClampTarget(int16_t target, int16_t memoryCount);
// The window's setup fits the connected model: the same type, or both of
// the first-generation P5x.
bool SetIsCompatible(int16_t n);

}  // namespace zk
