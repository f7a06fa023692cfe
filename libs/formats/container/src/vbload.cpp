/*
 * Provides an exported entry point that does nothing when called.
 */
#include "zksections.h"

ZK_API void VbLoad(void) {}
