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

/* ------------------------------------------------------------------------ */
/* Waveform records                                                         */
/* ------------------------------------------------------------------------ */

/* (end of waveform records) */

/* ------------------------------------------------------------------------ */
/* Sample memory and curve counts                                           */
/* ------------------------------------------------------------------------ */

/* (end of sample memory and curve counts) */

/* ------------------------------------------------------------------------ */
/* Waveform block decoding                                                  */
/* ------------------------------------------------------------------------ */

/* (end of waveform block decoding) */

/* ------------------------------------------------------------------------ */
/* Value and coordinate conversions                                         */
/* ------------------------------------------------------------------------ */

/* (end of value and coordinate conversions) */

/* ------------------------------------------------------------------------ */
/* Curve statistics and arithmetic                                          */
/* ------------------------------------------------------------------------ */

/* (end of curve statistics and arithmetic) */

/* ------------------------------------------------------------------------ */
/* Curve drawing                                                            */
/* ------------------------------------------------------------------------ */

/* (end of curve drawing) */

/* ------------------------------------------------------------------------ */
/* Waveform upload block                                                    */
/* ------------------------------------------------------------------------ */

/* (end of waveform upload block) */

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKSIGNAL_H */
