// Movable memory blocks and the block copy helpers.
#include <cstring>

#include "registry.h"
#include "zkbase.h"

ZK_API uint32_t MemAlloc(uint32_t bytes) { return zk::mem::allocate(bytes); }

// The handle stays the same when the block moves or changes size. On 0 a block that exists keeps
// its old size and contents, so the caller still has to free it.
ZK_API uint32_t MemReAlloc(uint32_t block, uint32_t bytes) {
  return zk::mem::resize(block, bytes) ? block : 0;
}

ZK_API uint32_t MemSize(uint32_t block) {
  const zk::mem::Block* b = zk::mem::find(block);
  return b ? b->size : 0;
}

ZK_API void* MemLock(uint32_t block) { return zk::mem::lock(block); }

// An unknown handle also gives MEM_STILL_LOCKED, since unlock reports true just for a live block
// whose lock count is 0.
ZK_API int16_t MemUnlock(uint32_t block) { return zk::mem::unlock(block) ? MEM_UNLOCKED : MEM_STILL_LOCKED; }

ZK_API void MemFree(uint32_t block) { zk::mem::release(block); }

namespace {

// The range check is done in 64 bits so that offset + count cannot wrap.
unsigned char* lockRange(uint32_t block, int32_t offset, int32_t count) {
  const zk::mem::Block* b = zk::mem::find(block);
  // An empty block is refused even for a count of 0, so both copies then report failure.
  if (b == nullptr || b->size == 0 || offset < 0 || count < 0) return nullptr;
  // With a size of 10, offset 8 and count 2 end exactly at 10 and pass; count 3 is refused.
  if (int64_t{offset} + int64_t{count} > int64_t{b->size}) return nullptr;
  return zk::mem::lock(block);
}

}  // namespace

ZK_API int16_t GenVbStrToGlobal(uint32_t block, int32_t offset, const void* data, int32_t count) {
  if (count > 0 && data == nullptr) return GEN_COPY_FAILED;
  unsigned char* p = lockRange(block, offset, count);
  if (p == nullptr) return GEN_COPY_FAILED;
  if (count) std::memcpy(p + offset, data, static_cast<std::size_t>(count));
  // Pairs with the lock taken in lockRange; a lock left behind would make every later resize of
  // this block fail.
  zk::mem::unlock(block);
  return GEN_COPY_OK;
}

ZK_API int16_t GenGlobalToVbStr(uint32_t block, int32_t offset, void* data, int32_t count) {
  if (count > 0 && data == nullptr) return GEN_COPY_FAILED;
  unsigned char* p = lockRange(block, offset, count);
  if (p == nullptr) return GEN_COPY_FAILED;
  if (count) std::memcpy(data, p + offset, static_cast<std::size_t>(count));
  zk::mem::unlock(block);
  return GEN_COPY_OK;
}
