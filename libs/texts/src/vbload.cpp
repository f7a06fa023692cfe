/*
 * Defines an export with an empty body; calling it changes nothing.
 */
#include "zktexts.h"

ZK_API void VbLoad(void) {}
