/*
 * Exports VbLoad, whose body is empty, so calling it changes nothing.
 */
#include "zkspectrum.h"

ZK_API void VbLoad(void) {}
