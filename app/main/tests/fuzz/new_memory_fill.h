// New memory of the open_file fuzz target filled with a byte of its
// choosing, so that what the program never sets (a pixel a decoder skipped)
// shows, and shows differently when a file is opened again under another
// byte. Under the address sanitizer only: elsewhere memory is left as the
// allocator gives it, and the target checks what it can without.
#pragma once

#include <cstdint>

namespace zk::fuzz {

// The byte the sanitizer fills new memory with (its options below): an
// index past a small palette.
inline constexpr uint8_t kFillPastSmallPalettes = 0xBE;
// The byte of a second open: an index of every palette but the smallest.
inline constexpr uint8_t kFillInEveryPalette = 0x01;

// New memory is filled with `byte` from now on (the sanitizer's own byte
// takes no work).
void FillNewMemoryWith(uint8_t byte);

}  // namespace zk::fuzz
