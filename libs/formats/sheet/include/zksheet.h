/*
 * zksheet: sheet files (.ZKS).
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKSHEET_H
#define ZKSHEET_H

#include <stdint.h>

#include "zkexport.h"

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKSHEET_H */
