#include "setup/data/setup_record.h"

#include "link/commands/setup/setup_items.h"

namespace zk {

bool SetHasName(const SetupRecord& record, InstrumentModel type) {
  if (ModelFamilyOf(type) == ModelFamily::kM4x) return true;
  return ModelGenerationOf(type) == ModelGeneration::kNew && record.hasName;
}

void SetUpdateNameFlag(SetupRecord& record) {
  // The block itself tells whether it has a name, whatever is connected: a
  // setup read from a file while no instrument is there keeps its name.
  int32_t length = 0;
  record.hasName = InstrSetupFindItem(record.setupBlock, kItemName, length) >= 0;
  record.nameHead = InstrSetupItem130Head(record.setupBlock);
}

}  // namespace zk
