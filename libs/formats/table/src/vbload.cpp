/*
 * Defines VbLoad as an empty function, so calling it does nothing.
 */
#include "zktable.h"

ZK_API void VbLoad(void) {}
