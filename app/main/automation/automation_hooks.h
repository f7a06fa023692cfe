// What the automation server calls in the parts of the program built apart
// from it: the command runner of the main program, and the workers of the
// document kinds that "Screen", "Waveform" and "Reading" run. Each default
// answers as if the part were not there (nothing came, no reading); the
// wiring installs the real ones.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

#include "main/automation/dde_args.h"
#include "main/automation/dde_items.h"

namespace zk {

// What running one command came to.
struct DdeOutcome {
  int16_t status = kDdeStatusBadCommand;
  // "Exit" was accepted: once the client has its answer, the program ends.
  bool endsProgram = false;
};

struct AutomationHooks {
  // Commands wait until this holds (start-up has finished).
  std::function<bool()> mayRun = [] { return true; };
  // Runs one command text to its end.
  std::function<DdeOutcome(const QString& text)> execute = [](const QString&) { return DdeOutcome{}; };
  // Ends the program after an accepted "Exit" has been answered.
  std::function<void()> endProgram = [] {};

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
AutomationHooks& automationHooks();

}  // namespace zk
