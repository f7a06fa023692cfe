// The program of the open_file fuzz target, as zkdesk starts it: wired, its
// main window up, headless, no instrument, in folders of its own. Made at
// the first input and kept for every input after it. Message boxes are
// answered by a stand-in and counted, since nobody answers them in a fuzz
// run; a dialog shown is a finding.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>

namespace zk {
class MfMain;
}

namespace zk::fuzz {

// The boxes one open showed.
struct BoxesShown {
  int count = 0;
  // Their texts, told with a failed check.
  QStringList texts;
  // That a message says what was lost: the file, a window or a curve of it
  // cannot be read, opened or loaded, was read in part, cut or skipped, or
  // holds nothing that can be read. The date's message, which says a time
  // was put in its place, tells nothing of the windows lost.
  bool lossTold = false;
  // That windows read before the damage stand.
  bool windowsStand = false;
  // A window named as the one that cannot be read although windows before
  // it do not stand.
  bool wrongWindowNamed = false;
  // That the file cannot be opened (read, loaded) at all.
  bool fileNotOpened = false;
  // That a container holds no windows: no damage when it lists nothing
  // and holds nothing else.
  bool containerEmpty = false;
  // Whether to save a window's changes (answered No).
  bool askedToSave = false;
};

struct FuzzProgram {
  MfMain& window;
  // A folder of the process's own, emptied when it ends.
  const QTemporaryDir& inputs;
  BoxesShown& boxes;
};
FuzzProgram& Program();

// A failed check says which, and the boxes the open showed, so that a crash
// file comes with its finding.
[[noreturn]] void CheckFailed(const char* what, const char* file, int line);

}  // namespace zk::fuzz

#define FUZZ_CHECK(ok) ((ok) ? void() : ::zk::fuzz::CheckFailed(#ok, __FILE__, __LINE__))
