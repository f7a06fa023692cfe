// The enable, tick and caption rules of the main window's menus, popups and
// tool buttons, as a pure function of the program's state. The window applies
// the result; keeping the rules apart lets them be checked state by state
// without a window.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zk {

// What the rules need to know about one document window; all false and 0
// for no window.
struct WindowFacts {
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
  bool isP5xScreen = false;
  bool screenIsWide = false;
  bool descrShown = false;
  bool cursorsShown = false;
  bool dataBlockShown = false;
  // Waveform windows only.
  bool wavHasOtherWindow = false;
  bool wavWindowIsEmpty = true;
  bool wavSingleCurve = false;
  bool wavAllYScales = false;
  int16_t wavTraceCount = 0;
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
  WindowFacts active;
  bool wavCanSendWaveform = false;
  int16_t setupWindowCount = 0;
  bool anyWindowNotMinimized = false;
  bool anyWindowMinimized = false;
  bool toolBarVisible = true;
  bool statusBarVisible = true;
};

// One change to a menu item, popup item or top-level menu, by name.
struct ItemChange {
  std::string name;
  std::optional<bool> enabled;
  std::optional<bool> checked;
  int32_t captionId = 0;  // 0: caption unchanged
};

struct MenuPass {
  // True when the pass changed nothing at all (busy, and already disabled).
  bool skipped = false;
  bool menusDisabled = false;
  bool ready = false;
  std::vector<ItemChange> items;
  // Tool buttons 1 to 26 by number; empty for buttons the pass leaves alone.
  std::array<std::optional<bool>, 27> buttons{};
  bool connectedIcon = false;
};

// Models whose commands the program knows: those of the three families.
bool MenuModelKnown(int16_t model);

// One pass of the main window's rules. `menusDisabledBefore` is the result of
// the previous pass.
MenuPass MenuComputePass(const ProgramFacts& facts, bool menusDisabledBefore);

// The popups. Each gives the item changes for the moment it opens; the client
// area and the two bar popups give nothing when the program is not ready.
std::vector<ItemChange> MenuPopupClientChanges(const ProgramFacts& facts);
std::vector<ItemChange> MenuPopupWindowChanges(const char* popup, const WindowFacts& window,
                                               const LinkFacts& link);

// Which selection dialog a transfer kind uses for the connected model; empty
// when the kind shows none. `resultWithout` is the result when it shows none.
struct SelectDialogChoice {
  std::string form;
  int16_t resultWithout = 0;
};
inline constexpr int16_t kSelectMeter = 0;
inline constexpr int16_t kSelectScreens = 1;
inline constexpr int16_t kSelectSetups = 2;
inline constexpr int16_t kSelectWaveforms = 3;
inline constexpr int16_t kSelectReplay = 4;
SelectDialogChoice MenuSelectDialogFor(int16_t transferKind, int16_t model);

}  // namespace zk
