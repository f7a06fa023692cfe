/*
 * Provides one exported entry point that does nothing when called.
 */
#include "zkbase.h"

ZK_API void VbLoad(void) {}
