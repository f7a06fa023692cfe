// What new waveform windows and traces start from, and the settings section
// "Waveform" that keeps it between runs: the view switches, the colours, the
// cursors, the fonts and a template trace with the remembered trace view.
// A user's choice of a colour or a view switch in any window becomes the
// default for the next one; the file is read at start and written at exit.
#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "zksignal.h"

namespace zk {

// The colour numbers of a waveform window.
inline constexpr int16_t kColourBackground = 0;
inline constexpr int16_t kColourFirstTrace = 1;
inline constexpr int16_t kColourLastTrace = 4;
inline constexpr int16_t kColourGrid = 5;
inline constexpr int16_t kColourText = 6;
inline constexpr int16_t kColourCursor1 = 7;
inline constexpr int16_t kColourCursor2 = 8;

struct WaveformFontDefault {
  QString name;
  float size = 0;
};

struct WaveformDefaults {
  bool viewDb = true;
  bool viewDescr = false;  // kept in the file only
  bool viewCursors = true;
  bool allYScales = false;
  bool singleCurve = false;
  bool showXGrid = true;
  bool showXTics = true;
  bool showYGrid = true;
  bool showYTics = true;
  int32_t colBg = 0xFFFFFF;
  std::array<int32_t, 4> colWv{0x0000FF, 0xFF0000, 0x00FF00, 0x000000};
  std::array<int32_t, 2> colWvP{0x008000, 0x008000};
  int32_t colText = 0x000000;
  int32_t colGrid = 0xC0C0C0;
  std::array<int32_t, 2> colCursor{0x0000FF, 0x0000FF};
  // The remembered cursor positions of new windows.
  std::array<double, 2> cursorX{-1e20, -1e20};
  std::array<WaveformFontDefault, 5> fonts;
  bool vertYLabel = false;
  // The remembered trace view: titles, their modes, scales, all points.
  QString xTitle;
  QString yTitle;
  int16_t xTitleMode = 0;
  int16_t yTitleMode = 0;
  double xPerDiv = 0;
  double xLeft = 0;
  double yPerDiv = 0;
  double yCentre = 0;
  bool allPoints = false;

  WaveformDefaults();
};
WaveformDefaults& waveformDefaults();

// The section "Waveform" of the settings file, its keys in their order.
void WavIniRead(const QString& path);
void WavIniWrite(const QString& path);
// At start: the trace view forgotten and the cursors unset.
void WavClearViewDefaults();
void WavResetDefaults();

// The colour a new trace takes from the kind of source it shows (-1 for
// none) and its place in its window.
int32_t WavDefaultTraceColour(int16_t colourSource, int16_t traceId);

}  // namespace zk
