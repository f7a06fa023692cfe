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

struct AutomationWorkers {
  // Fetches the instrument's actual screen into a screen window; gives the
  // window it filled, 0 when no screen came.
  std::function<int16_t()> scrFetchActual = [] { return int16_t{0}; };
  // Puts a window's picture on the clipboard.
  std::function<void(int16_t window)> windowCopyGraphics = [](int16_t) {};
  // Fetches inputs (kDdeInputA, kDdeInputB, kDdeInputsAB) without a dialog;
  // gives the window that holds what was transferred, 0 when nothing was.
  std::function<int16_t(int16_t selection)> wavReadInputs = [](int16_t) { return int16_t{0}; };
  // Copies a window's data to the clipboard as a table.
  std::function<void(int16_t window)> clipCopyData = [](int16_t) {};
  // Fetches the readings asked for by id once: kDdeStatusDone with their text
  // (put on the clipboard too when `toClipboard`), or kDdeStatusNoReading.
  std::function<int16_t(const DdeReadingIds& ids, bool toClipboard, QString& text)> metGetReadingsForDde =
      [](const DdeReadingIds&, bool, QString&) { return kDdeStatusNoReading; };
};
AutomationWorkers& automationWorkers();

}  // namespace zk
