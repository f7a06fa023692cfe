/*
 * zkspectrum: spectrum kernels: FFT, magnitude, RMS, K-factor, resampling and fundamental-frequency detection.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKSPECTRUM_H
#define ZKSPECTRUM_H

#include <stdint.h>

#include "zkexport.h"

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKSPECTRUM_H */
