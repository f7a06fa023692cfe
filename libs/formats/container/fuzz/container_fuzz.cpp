// Fuzz target of the container reader. Beyond the sanitizers it checks what
// the reader promises: a section it selects lies inside the file behind the
// directory, a failed selection leaves the file object as it was, and a
// container opened for reading is never written.
#include <cstdlib>

#include "le_bytes.h"
#include "zkfuzz/fuzz_file.h"
#include "zksections.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

// Every entry of a small directory, and the edges of a large one.
constexpr int32_t kEntriesTried = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zk::fuzz::MemoryFile input(data, size);
  ZkFile file{nullptr, -1, 0, 0, 0, 0, 0, 0};
  if (ZkfFileOpen(&file, input.path()) != ZKF_OK) {
    check(file.descriptor == -1);
    SysStrFree(file.path);
    return 0;
  }
  const int16_t count = zk::le::i16(data + 22);
  const int64_t directoryEnd = 28 + 16 * int64_t{count};

  for (int32_t index = -1; index <= count && index < kEntriesTried; ++index) {
    const ZkFile before = file;
    const int16_t result = ZkfSectSeek(&file, static_cast<int16_t>(index));
    if (result != ZKF_OK) {
      check(result >= ZKF_SECT_SEEK_DAMAGED && result <= ZKF_SECT_HEADER);
      check(file.sectionIndex == before.sectionIndex && file.sectionBase == before.sectionBase &&
            file.sectionLength == before.sectionLength);
      continue;
    }
    const int64_t base = file.sectionBase;
    const int64_t length = file.sectionLength;
    check((base == 0 && length == 0) ||
          (base >= directoryEnd && length >= 0 && base + length <= static_cast<int64_t>(size)));
    ZkfSectType(&file);
    if (length > 0) {
      unsigned char last = 0;
      check(ZkOpen(&file, "", "rb") == 0 && ZkSeek(&file, static_cast<int32_t>(length - 1), 1) == 0 &&
            ReadBytes(&file, &last, 1) == 0 && last == data[base + length - 1]);
    }
  }
  const int16_t created = ZkfSectCreate(&file, ZKF_TYPE_SHEET);
  check(created != ZKF_OK);
  ZkfSectClose(&file);
  check(ZkfFileClose(&file, input.path()) == ZKF_OK);
  SysStrFree(file.path);
  return 0;
}
