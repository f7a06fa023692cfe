/*
 * zktable: CSV and text tables (.CSV, .TXT).
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKTABLE_H
#define ZKTABLE_H

#include <stdint.h>

#include "zkexport.h"

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKTABLE_H */
