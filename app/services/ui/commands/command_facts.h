// What the commands' enable rules read of the program: the link, one
// document window and the program around them. The main window gathers
// them; the rules are pure functions of them, so that every state can be
// checked without a window.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace zk {

// The facts a kind module adds to what its rules read (how many traces a
// waveform window holds, whether the program has setup windows), by the key
// the module registered them under; a fact not gathered reads 0.
class KindFacts {
 public:
  int32_t get(std::string_view key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
  }
  bool has(std::string_view key) const { return get(key) != 0; }
  void set(std::string key, int32_t value) { values_[std::move(key)] = value; }

 private:
  std::map<std::string, int32_t, std::less<>> values_;
};

// The kinds' facts, each registered once by its module's install with the
// rules that read it: of one window, and of the program.
struct KindFactRegistry {
  std::map<std::string, std::function<int32_t(int16_t n)>> window;
  std::map<std::string, std::function<int32_t()>> program;
};
KindFactRegistry& kindFactRegistry();
void KindWindowFactRegister(std::string key, std::function<int32_t(int16_t n)> read);
void KindProgramFactRegister(std::string key, std::function<int32_t()> read);
// Every registered fact read now.
KindFacts KindWindowFactsOf(int16_t n);
KindFacts KindProgramFacts();

// What the rules know of one document window; all false and 0 for none.
struct DocumentFacts {
  bool slotValid = false;
  // From the kind's traits and faces: a graph with axis titles, data copied
  // as a table, traces that are copied, deleted and analysed.
  bool hasGraph = false;
  bool copiesData = false;
  bool hasTraces = false;
  bool isEmpty = true;
  bool isMaximized = false;
  bool kindHasScales = false;
  bool kindHasDataBlock = false;
  bool isWaveformNotReadings = false;
  bool canZoomIn = false;
  bool canZoomOut = false;
  bool canZoomReset = false;
  bool canStepPrevious = false;
  bool canStepNext = false;
  bool canScale = false;
  bool isDefaultSize = true;
  bool hasRecords = false;
  bool descrShown = false;
  bool cursorsShown = false;
  bool dataBlockShown = false;
  // What the window's kind tells its own rules.
  KindFacts kind;
};

struct LinkFacts {
  bool connected = false;
  int16_t model = -1;
  bool replayModel = false;
  int16_t screenMemories = 0;
  int16_t setupMemories = 0;
};

struct ProgramFacts {
  bool startupDone = false;
  bool projIsReady = false;
  LinkFacts link;
  int16_t activeWindow = 0;
  DocumentFacts active;
  // What the kinds tell their own rules of the program.
  KindFacts kind;
  bool anyWindowNotMinimized = false;
  bool anyWindowMinimized = false;
  bool toolBarVisible = true;
  bool statusBarVisible = true;
};

// What a rule is evaluated on.
struct RuleInput {
  // The program takes commands. On the menu bar and the tool bar: start-up
  // has ended and nothing runs. A popup opens only when the program is
  // ready, so its rules take that as given.
  bool ready = false;
  // There is a document window to act on, `window`: the active one on the
  // menu bar and the tool bar while the program is ready, the popup's own in
  // a window's popup. Without one, `window` is all false.
  bool windowActive = false;
  DocumentFacts window;
  ProgramFacts program;

  const LinkFacts& link() const { return program.link; }
  bool connected() const { return program.link.connected; }
  // Ready, and connected to a model of the three families, whose commands
  // the program knows.
  bool known() const;
};

// Models whose commands the program knows: those of the three families.
bool RuleModelKnown(int16_t model);

}  // namespace zk
