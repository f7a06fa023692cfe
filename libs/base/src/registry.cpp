/*
 * Keeps the movable blocks in one process-wide table, from a nonzero handle to heap memory, size
 * and lock count. Allocating adds an entry, resizing may move the memory under the same handle,
 * and releasing frees it whatever its lock count. Resize, lock and unlock look the handle up
 * through find, which turns unknown ones away.
 */
#include "registry.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace zk::mem {
namespace {

struct Registry {
  std::unordered_map<uint32_t, Block> blocks;
  uint32_t next = 1;
  int32_t allocCountdown = 0;  // > 0: the allocation that brings it to 0 fails
  int32_t lockCountdown = 0;
};

Registry& registry() {
  static Registry r;
  return r;
}

bool injected(int32_t& countdown) {
  if (countdown <= 0) return false;
  // A countdown of 2 lets one call pass, fails the next and then rests at 0, where calls pass
  // again.
  return --countdown == 0;
}

uint32_t freshHandle(Registry& r) {
  // Handles are never reused while a block holds them, and never 0.
  while (r.next == 0 || r.blocks.count(r.next)) ++r.next;
  return r.next++;
}

}  // namespace

uint32_t allocate(uint32_t bytes) {
  Registry& r = registry();
  if (injected(r.allocCountdown)) return 0;
  // Exactly the size asked for (at least one byte), so that the sanitizers
  // see every over-read past a block's end.
  auto* data = static_cast<unsigned char*>(std::malloc(bytes ? bytes : 1));
  if (data == nullptr) return 0;
  const uint32_t handle = freshHandle(r);
  r.blocks.emplace(handle, Block{data, bytes, 0});
  return handle;
}

bool resize(uint32_t handle, uint32_t bytes) {
  Registry& r = registry();
  Block* b = find(handle);
  // realloc may move the bytes, which would leave a pointer handed out by lock dangling.
  if (b == nullptr || b->locks > 0) return false;
  if (injected(r.allocCountdown)) return false;
  auto* data = static_cast<unsigned char*>(std::realloc(b->data, bytes ? bytes : 1));
  // A failed realloc leaves the old memory valid, so the entry is still right.
  if (data == nullptr) return false;
  b->data = data;
  b->size = bytes;
  return true;
}

Block* find(uint32_t handle) {
  if (handle == 0) return nullptr;
  auto& blocks = registry().blocks;
  auto it = blocks.find(handle);
  return it == blocks.end() ? nullptr : &it->second;
}

unsigned char* lock(uint32_t handle) {
  Block* b = find(handle);
  // The lookup comes first, so an unknown handle does not use up the lock countdown.
  if (b == nullptr || injected(registry().lockCountdown)) return nullptr;
  ++b->locks;
  return b->data;
}

bool unlock(uint32_t handle) {
  Block* b = find(handle);
  if (b != nullptr && b->locks > 0) --b->locks;
  return b != nullptr && b->locks == 0;
}

void release(uint32_t handle) {
  auto& blocks = registry().blocks;
  auto it = blocks.find(handle);
  if (it == blocks.end()) return;
  std::free(it->second.data);
  blocks.erase(it);
}

uint32_t count() { return static_cast<uint32_t>(registry().blocks.size()); }

void injectFailures(int32_t allocK, int32_t lockK) {
  registry().allocCountdown = allocK > 0 ? allocK : 0;
  registry().lockCountdown = lockK > 0 ? lockK : 0;
}

}  // namespace zk::mem
