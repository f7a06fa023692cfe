/*
 * zksignal: waveform signal functions: decoding of the instrument's waveform blocks into level arrays, value and coordinate conversions, curve statistics, arithmetic and drawing, and the waveform upload block.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKSIGNAL_H
#define ZKSIGNAL_H

#include <stdint.h>

#include "zkexport.h"

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKSIGNAL_H */
