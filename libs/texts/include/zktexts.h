/*
 * zktexts: every user-visible text of the system by numeric id. Swapping this library swaps the language.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKTEXTS_H
#define ZKTEXTS_H

#include <stdint.h>

#include "zkexport.h"

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKTEXTS_H */
