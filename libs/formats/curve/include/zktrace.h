/*
 * zktrace: curve files (.CUR).
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKTRACE_H
#define ZKTRACE_H

#include <stdint.h>

#include "zkexport.h"

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKTRACE_H */
