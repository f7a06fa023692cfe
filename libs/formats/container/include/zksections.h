/*
 * zksections: container files (.ZKF).
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKSECTIONS_H
#define ZKSECTIONS_H

#include <stdint.h>

#include "zkexport.h"

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKSECTIONS_H */
