/*
 * Exports a function with an empty body; calling it changes nothing.
 */
#include "zksignal.h"

ZK_API void VbLoad(void) {}
