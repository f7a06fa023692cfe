#include "setup/data/setup_record.h"

#include "link/commands/setup/setup_items.h"

namespace zk {

bool SetHasName(const SetupRecord& record, InstrumentModel type) {
  switch (type) {
    case InstrumentModel::kM41:
    case InstrumentModel::kM42:
    case InstrumentModel::kM43:
      return true;
    default:
      break;
  }
  const auto code = static_cast<int16_t>(type);
  if (code >= static_cast<int16_t>(InstrumentModel::kP52B) &&
      code <= static_cast<int16_t>(InstrumentModel::kR32C))
    return record.hasName;
  return false;
}

void SetUpdateNameFlag(SetupRecord& record) {
  // The block itself tells whether it has a name, whatever is connected: a
  // setup read from a file while no instrument is there keeps its name.
  int32_t length = 0;
  record.hasName = InstrSetupFindItem(record.setupBlock, kItemName, length) >= 0;
  record.nameHead = InstrSetupItem130Head(record.setupBlock);
}

}  // namespace zk
