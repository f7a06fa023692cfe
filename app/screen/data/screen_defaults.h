// The colours and choices a new screen record starts with, kept for the
// whole run: they follow every colour, palette or ratio the user sets on any
// screen window and live in the settings section "Screen".
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "zkpict.h"

namespace zk {

struct ScreenDefaults {
  int32_t background = 0xFFFFFF;
  int32_t mid = 0xC0C0C0;
  int32_t foreground = 0;
  int32_t text = 0;
  std::array<int32_t, SCR_HPGL_PENS> pens{};
  int16_t paletteChoice = 0;
  // -1: screens of the first-generation P5x are stretched to 4:3.
  int16_t wide = -1;
  // Only read and written back; nothing on screen depends on it.
  bool viewDescr = false;
};

ScreenDefaults& screenDefaults();

// The settings section "Screen": each key with its default when missing. A
// palette number other than 0 or 1 reads as the default, since the drawing
// takes it as an index.
void ScrIniRead(const QString& path);
void ScrIniWrite(const QString& path);

}  // namespace zk
