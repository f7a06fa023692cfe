/*
 * Exports the block registry's count and failure injection, and the serial back end switch, for
 * tests.
 */
#include "port_backend.h"
#include "registry.h"
#include "zkbase.h"

ZK_API uint32_t MemBlockCount(void) { return zk::mem::count(); }

ZK_API void MemFailInject(int32_t allocK, int32_t lockK) { zk::mem::injectFailures(allocK, lockK); }

ZK_API void ComBackendUse(void* backend) {
  zk::serial::useBackend(static_cast<zk::serial::Backend*>(backend));
}
