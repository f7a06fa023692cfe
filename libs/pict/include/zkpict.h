/*
 * zkpict: conversion of the instrument's screen dumps into palette pictures, drawing of pictures, PCX read and write, HPGL to metafile.
 *
 * Threading: one thread; the program calls every export from its
 * user-interface thread.
 */
#ifndef ZKPICT_H
#define ZKPICT_H

#include <stdint.h>

#include "zkexport.h"

/* Does nothing. The program calls it once to prove the library loads. */
ZK_API void VbLoad(void);

#endif /* ZKPICT_H */
