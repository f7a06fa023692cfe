/*
 * Exports one function that does nothing and returns at once.
 */
#include "zksheet.h"

ZK_API void VbLoad(void) {}
