// The shared body of the two colour screen targets: a failed decode keeps
// the caller's handles and date, a successful one hands out a whole
// picture and two palettes of 256 entries whose top 160 are zero.
#pragma once

#include <cstring>

#include "fuzz_checks.h"
#include "zkpict.h"

namespace zkfuzz {

template <typename Result>
void colourScreen(Result (*decode)(const char*, int32_t, ElemsHandle*, ElemsHandle*, double*),
                  const uint8_t* data, size_t size) {
  BlockBalance balance;
  ElemsHandle picture = 0, palettes[2] = {0, 0};
  double date = -1;
  const Result result = decode(reinterpret_cast<const char*>(data), int32_t(size), &picture, palettes, &date);
  if (result <= 0) {
    check(picture == 0 && palettes[0] == 0 && palettes[1] == 0 && date == -1);
    return;
  }
  check(MemSize(picture) >= ZK_PICTURE_COLOUR_WIDTH * ZK_PICTURE_HEIGHT);
  for (ElemsHandle& p : palettes) {
    ZkLockedBlock block(p);
    check(block && block.size() >= 1024);
    for (int i = ZK_PALETTE_COLOURS; i < ZK_PALETTE_ENTRIES; ++i) check(block.as<uint32_t>()[i] == 0);
  }
  GenElemsFree(&picture);
  GenElemsFree(&palettes[0]);
  GenElemsFree(&palettes[1]);
}

}  // namespace zkfuzz
