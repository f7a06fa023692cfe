// The one registry of movable memory blocks. Every element array, raw
// instrument reply and picture lives here under a 32-bit handle, so that any
// access can be checked against the block's real size.
#pragma once

#include <cstdint>

namespace zk::mem {

struct Block {
  unsigned char* data = nullptr;
  uint32_t size = 0;
  uint32_t locks = 0;
};

uint32_t allocate(uint32_t bytes);
bool resize(uint32_t handle, uint32_t bytes);
Block* find(uint32_t handle);
unsigned char* lock(uint32_t handle);
bool unlock(uint32_t handle);
void release(uint32_t handle);
uint32_t count();
void injectFailures(int32_t allocK, int32_t lockK);

}  // namespace zk::mem
