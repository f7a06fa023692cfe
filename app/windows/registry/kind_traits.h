// What the rest of the program may know of a document kind without asking a
// window: its code, how many windows it may have, its name and icon, and
// which of the shared commands apply to it. Code outside the kinds asks the
// traits (or a face of the kind), never compares kind codes.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "zktexts.h"

namespace zk {

// What a recording of a window of the kind records.
inline constexpr int16_t kRecorderNone = 0;
inline constexpr int16_t kRecorderWaveforms = 1;
inline constexpr int16_t kRecorderReadings = 2;
inline constexpr int16_t kRecorderSetups = 3;

struct KindTraits {
  // WINDOW_KIND_*: one bit, so masks combine kinds.
  int16_t code = 0;
  // The most windows of the kind open at once.
  int16_t capacity = 0;
  // The kind's name in window titles and lists, and its window icon
  // (a resource path); a kind can name single windows otherwise
  // (DocumentKind::nameTextId, iconPath).
  TextId nameTextId = 0;
  QString iconPath;
  // Index of the colour the window's texts and description lines take.
  int16_t textColourIndex = 0;
  // The shared commands that apply to the kind's windows.
  bool hasDataBlock = false;  // View > Data Block
  bool hasScales = false;     // Options > Scale, axis titles
  bool hasTicks = false;      // tick marks beside the grid lines
  bool copiesData = false;    // Edit > Copy Data, as a table
  // What a recording of the kind's windows records (kRecorder*); a kind can
  // answer per window (DocumentKind::recorderKind).
  int16_t recorder = kRecorderNone;
  // Extensions of the files the kind's windows are saved as, e.g. "PCX".
  QStringList fileTypes;
};

}  // namespace zk
