/*
 * Provides an exported function that does nothing when called.
 */
#include "zktrace.h"

ZK_API void VbLoad(void) {}
