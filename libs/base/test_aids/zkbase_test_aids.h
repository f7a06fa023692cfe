/*
 * Aids for tests, only in the test build of zkbase (the library in the
 * tests' program folder); the shipped library has none of them. zkbase.h
 * declares them when ZK_TEST_AIDS is defined, as it is for every test.
 */
#ifndef ZKBASE_TEST_AIDS_H
#define ZKBASE_TEST_AIDS_H

#include <stdint.h>

#include "zkexport.h"

/* Live movable blocks, for leak checks. */
ZK_API uint32_t MemBlockCount(void);

/* Makes the k-th allocation (or resize) and the k-th lock from now fail,
 * counting from 1; 0 switches the injection off. */
ZK_API void MemFailInject(int32_t allocK, int32_t lockK);

/* Serves the ports from `backend`, a zk::serial::Backend of the platform
 * layer that the caller keeps alive; null restores the system devices. Only
 * for a record that is closed. */
ZK_API void ComBackendUse(void* backend);

#endif /* ZKBASE_TEST_AIDS_H */
