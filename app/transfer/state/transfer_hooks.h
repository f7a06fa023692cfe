// What the repeated transfer and its recording call in other parts of the
// program: the main window's Stop command (whether Stop is offered is
// announced: core/events/program_events.h) and run mode, the active document
// window, the commands that fetch, the save by file type and the folder
// chooser. The defaults are neutral. TransferInstall puts in the calls to
// the kinds and the files below; app/main/wiring.cpp the main window's.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "windows/registry/kind_traits.h"

class QWidget;

namespace zk {

// The Stop command: idle, offered, asked for.
inline constexpr int16_t kTransferStopIdle = 0;
inline constexpr int16_t kTransferStopOffered = 1;
inline constexpr int16_t kTransferStopRequested = 2;

// Types of file a save may produce (the container file is always allowed).
inline constexpr int16_t kSavePictures = 1;  // BMP, PCX
inline constexpr int16_t kSaveTables = 2;    // CSV, TXT
inline constexpr int16_t kSaveHgl = 4;
inline constexpr int16_t kListPurposeSave = 1;

// The windows one save writes, as the window list of the save layer takes
// them: the numbers in order, the one selected first, the kinds they were
// chosen from.
struct SaveWindowList {
  std::vector<int16_t> windows;
  int16_t preselect = 0;
  int16_t kindsMask = 0;
  int16_t purpose = kListPurposeSave;
};

struct TransferHooks {
  std::function<int16_t()> menuStopState = [] { return kTransferStopIdle; };
  // False in server mode, where a transfer never repeats.
  std::function<bool()> interactive = [] { return true; };
  // The data that fills the active document window.
  std::function<FetchedData()> activeWindowData = [] { return FetchedData::kNone; };

  // The fetch commands a transfer started from the dialog runs, with the
  // settings of their kind.
  std::function<void()> startScreens = [] {};
  std::function<void()> startWaveforms = [] {};
  std::function<void()> startMeterLogging = [] {};

  // Writes the windows to `path` in the file type its extension names.
  // Returns whether the type was handled; a handled save that could not
  // write its file empties `path` (and has told the user why).
  std::function<bool(QString& path, int16_t allowedTypes, const SaveWindowList& list, bool draw)> saveByExt =
      [](QString&, int16_t, const SaveWindowList&, bool) { return false; };
  // The system's folder chooser; the empty text when cancelled.
  std::function<QString(QWidget* owner, const QString& title, const QString& start)> chooseFolder;
};
TransferHooks& transferHooks();

}  // namespace zk
