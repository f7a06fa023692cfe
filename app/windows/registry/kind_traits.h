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

// How a kind's windows sit on a printed page.
struct PageTraits {
  // The part of the title band and of the description band an item keeps
  // (a screen's title band is half as high, a setup's a third and its
  // description half).
  float titleShare = 1;
  float descrShare = 1;
  // Items keep their graph's proportions when fitted (screen images).
  bool keepsAspect = false;
  // The kind whose stored page places surplus windows borrow (waveforms
  // and spectra each other's); 0 for none.
  int16_t slotPartner = 0;
  // The order in which the preview adds windows of the kinds it holds
  // places for, lowest first.
  int16_t openRank = 0;
};

// Characters a description line holds: graphs take wide lines, instrument
// screens narrow ones.
inline constexpr int16_t kDescrLineWide = 72;
inline constexpr int16_t kDescrLineNarrow = 36;

// The kind's words in the window layer's dialogs: the caption of Options >
// Title and the label and box of its graph title, the caption of View > Grid
// (0 where the kind's windows have no graph), and the most a window title
// may hold (0: the common length).
struct DialogTraits {
  TextId titleCaption = 0;
  TextId graphTitleLabel = 0;
  TextId graphTitleBox = 0;
  TextId gridCaption = 0;
  int16_t windowTitleLength = 0;
};

// The data of the instrument that fills a kind's windows, which the transfer
// dialog opened from such a window starts on.
enum class FetchedData { kNone, kScreens, kWaveforms, kReadings };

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
  // Traces the user copies, deletes, steps through and makes spectra of.
  bool hasTraces = false;
  // What a recording of the kind's windows records (kRecorder*); a kind can
  // answer per window (DocumentKind::recorderKind).
  int16_t recorder = kRecorderNone;
  // Whether the repeated transfer records windows of the kind at all: its
  // numbers start again at 1 once the last window of the kind it records
  // has gone. (A screen recording's code is kRecorderNone's.)
  bool recorded = false;
  // A spectrum's data is the waveforms it is made from; a kind whose window
  // shows readings answers kReadings for it (TracesFace::showsReadings).
  FetchedData fetched = FetchedData::kNone;
  // Characters of a description line; a kind can answer per window
  // (DocumentKind::descrLineWidth).
  int16_t descrLineWidth = 0;
  DialogTraits dialog;
  // Extensions of the files the kind's windows are saved as, e.g. "PCX".
  QStringList fileTypes;
  PageTraits page;
};

}  // namespace zk
