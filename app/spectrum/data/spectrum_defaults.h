// What new spectrum windows start with: reset at start-up, read from the
// settings section "Spectrum" after that, changed by every colour and switch
// the user sets on a window, written back at exit.
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk::spectrum {

struct SpDefaults {
  // The values of a fresh settings file.
  SpDefaults();

  bool dataBlock = true;
  bool viewDescr = false;  // kept in the file, no other effect
  bool cursors = true;
  // Scale choices, bar type and colour, vertical Y title; its texts stay empty.
  SpSettings settings{};
  bool showXGrid = false;
  bool showYGrid = true;
  int32_t colBg = 0xFFFFFF;
  int32_t colText = 0x000000;
  int32_t colGrid = 0xC0C0C0;
  SpCursor cursor[2]{};
};

SpDefaults& spectrumDefaults();

// The values of a fresh settings file; called once at start-up.
void FftResetDefaults();
void FftIniRead(const QString& path);
void FftIniWrite(const QString& path);

}  // namespace zk::spectrum
