/*
 * Holds one send table, built on first use, and turns targets outside 0 to memoryCount - 1 into 0.
 */
#include "setup/commands/send_table.h"

namespace zk {

SetupSendTable& setupSendTable() {
  static SetupSendTable table;
  return table;
}

int16_t SetClampTarget(int16_t target, int16_t memoryCount) {
  return target < 0 || target > memoryCount - 1 ? int16_t{0} : target;
}

}  // namespace zk
