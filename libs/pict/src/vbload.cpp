/*
 * Exports a function that takes nothing, does nothing and returns.
 */
#include "zkpict.h"

ZK_API void VbLoad(void) {}
