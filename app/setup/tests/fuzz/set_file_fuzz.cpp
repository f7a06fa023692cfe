// Fuzz target of the setup file reader, whose bytes come from any file the
// user opens: the fields, then what a window does with them (the name item
// looked for in the block, the name shown in the grid of the file's type).
// Beyond the sanitizers: what was read lies inside the file, and the name
// keeps at most 22 characters.
#include <cstdlib>

#include "link/commands/setup/setup_items.h"
#include "setup/data/setup_names.h"
#include "setup/data/setup_record.h"
#include "setup/files/set_file.h"
#include "zktest/program_folder.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool bound = (zk::test::useProgramFolder(), true);
  (void)bound;
  const zk::ByteArray bytes(data, data + size);
  zk::SetFileContent content;
  if (zk::SetParseSetFile(bytes, content) != zk::SetFileStatus::kOk) return 0;
  check(content.block.size() <= size);
  check(content.name.size() <= 22);
  zk::SetupRecord record;
  record.setupBlock = content.block;
  record.name = content.name;
  zk::SetUpdateNameFlag(record);
  check(record.nameHead.size() <= 8);
  const int16_t lines = zk::SetNameLines(content.type);
  const int16_t width = zk::SetNameWidth(content.type);
  if (lines > 0) {
    const zk::ReflowedName flowed =
        zk::SetReflowName(zk::SetNameBoxText(content.name, lines), 0, lines, width);
    check(flowed.caret >= 0 && flowed.caret <= flowed.text.size());
  }
  return 0;
}
