// The workers that the automation commands "Screen", "Waveform" and
// "Reading" run, installed by the modules that do the work (their install
// functions). The defaults are neutral: nothing came, no reading.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "services/ui/commands/dde_args.h"
#include "services/ui/commands/dde_statuses.h"

namespace zk {

// The window a script's command may refill instead of opening a new one.
// In server mode any window that holds the same kind of document (the
// active one first): a command refreshes the window of the same request
// before it. In an interactive copy only `own`, the window the script's
// commands filled before (0: none), so that a window with the user's data
// in it is never replaced.
struct ScriptRefill {
  bool anyFitting = true;
  int16_t own = 0;
};

struct AutomationWorkers {
  // Fetches the instrument's actual screen into a screen window; gives the
  // window it filled, 0 when no screen came.
  std::function<int16_t(const ScriptRefill& refill)> scrFetchActual = [](const ScriptRefill&) {
    return int16_t{0};
  };
  // Puts a window's picture on the clipboard.
  std::function<void(int16_t window)> windowCopyGraphics = [](int16_t) {};
  // Fetches inputs (kDdeInputA, kDdeInputB, kDdeInputsAB) without a dialog;
  // gives the window that holds what was transferred, 0 when nothing was.
  std::function<int16_t(int16_t selection, const ScriptRefill& refill)> wavReadInputs =
      [](int16_t, const ScriptRefill&) { return int16_t{0}; };
  // Copies a window's data to the clipboard as a table.
  std::function<void(int16_t window)> clipCopyData = [](int16_t) {};
  // Fetches the readings asked for by id once: kDdeStatusDone with their text
  // (put on the clipboard too when `toClipboard`), or kDdeStatusNoReading.
  std::function<int16_t(const DdeReadingIds& ids, bool toClipboard, QString& text)> metGetReadingsForDde =
      [](const DdeReadingIds&, bool, QString&) { return kDdeStatusNoReading; };
};
AutomationWorkers& automationWorkers();

}  // namespace zk
