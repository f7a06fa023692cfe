/*
 * Registers, command by command, the functions that turn the facts of program, link and active
 * window into a state: enabled, checked and caption. MainCommandRulesInstall runs the groups in
 * turn. A rule set without a surface is the general one; an override replaces it on a single
 * surface, such as the tool bar or a window's popup. The lambdas capture nothing and read
 * everything from the RuleInput they are given, so a rule gives the same answer for the same
 * facts.
 */
#include "main/main_command_rules.h"

#include "main/menu_tables.h"
#include "services/ui/commands/command_rules.h"

namespace zk {
namespace {

// Two screen memories are enough by themselves; with one, only a replay model counts as many. Both
// the plural caption and the tool bar button of kDisplayScreens hang on this.
bool manyScreens(const LinkFacts& link) { return link.screenMemories > 1 || link.replayModel; }

// Traces of more than one input to choose from or to scale alike.
bool manyTraces(const RuleInput& in) {
  return in.windowActive && in.window.hasTraces && in.window.wavTraceCount > 1;
}

// Shared by both send commands so that they cannot drift apart. It asks nothing of the window but
// that one is active; the rest comes from program and link facts.
bool sendsWaveform(const RuleInput& in) {
  return in.program.wavCanSendWaveform && in.known() && in.windowActive;
}

void mainRules() {
  for (Cmd cmd : {Cmd::kExit, Cmd::kWhatsThis, Cmd::kHelpContents, Cmd::kHelpIndex, Cmd::kHelpFind,
                  Cmd::kHelpGettingStarted, Cmd::kHelpHowTo, Cmd::kHelpSupport, Cmd::kAbout})
    CommandRuleSet(cmd, RuleWhenReady);
  CommandRuleSet(Cmd::kToggleToolBar, [](const RuleInput& in) {
    // The last value is the caption id, and 0 leaves the item's text as it is. The tick is
    // reported even when ready is false, so it still tells whether the bar is shown.
    return CommandState{in.ready, in.program.toolBarVisible, 0};
  });
  CommandRuleSet(Cmd::kToggleStatusBar, [](const RuleInput& in) {
    return CommandState{in.ready, in.program.statusBarVisible, 0};
  });
  // Stop follows the operation that runs, which tells it so itself.
  CommandRuleSet(Cmd::kStop, [](const RuleInput&) { return CommandState{}; });
}

// Opening needs only a ready program, while saving needs a window to save.
void filesRules() {
  CommandRuleSet(Cmd::kFileOpen, RuleWhenReady);
  CommandRuleSet(Cmd::kFileSaveAs, RuleWithWindow);
}

void printRules() {
  for (Cmd cmd : {Cmd::kPageSetup, Cmd::kPrintSetup}) CommandRuleSet(cmd, RuleWhenReady);
  for (Cmd cmd : {Cmd::kPrintPreview, Cmd::kPrintAsk, Cmd::kPrintActive}) CommandRuleSet(cmd, RuleWithWindow);
}

void windowsRules() {
  for (Cmd cmd : {Cmd::kFileClose, Cmd::kCopyGraphics, Cmd::kColors, Cmd::kWindowClose, Cmd::kWindowCloseAll})
    CommandRuleSet(cmd, RuleWithWindow);
  CommandRuleSet(Cmd::kAutoTile, RuleWhenReady);
  // The isEmpty fact alone would not do: it is false for a number that is no window, so its
  // negation would enable the command. Asking copiesData first shuts out that case.
  CommandRuleSet(Cmd::kCopyData,
                 [](const RuleInput& in) { return RuleEnabled(in.window.copiesData && !in.window.isEmpty); });
  // The kind fact is false where there is no window, so windowActive need not be asked; the same
  // holds for the other rules here that read a positive window fact.
  CommandRuleSet(Cmd::kToggleCursors, [](const RuleInput& in) {
    return CommandState{in.window.kindHasScales, in.window.cursorsShown, 0};
  });
  CommandRuleSet(Cmd::kToggleDataBlock, [](const RuleInput& in) {
    return CommandState{in.window.kindHasDataBlock, in.window.dataBlockShown, 0};
  });
  CommandRuleSet(Cmd::kToggleDescription, [](const RuleInput& in) {
    return CommandState{in.window.slotValid, in.window.descrShown, 0};
  });
  CommandRuleSet(Cmd::kGridDialog, [](const RuleInput& in) { return RuleEnabled(in.window.kindHasScales); });
  CommandRuleSet(Cmd::kZoomIn, [](const RuleInput& in) { return RuleEnabled(in.window.canZoomIn); });
  CommandRuleSet(Cmd::kZoomOut, [](const RuleInput& in) { return RuleEnabled(in.window.canZoomOut); });
  CommandRuleSet(Cmd::kZoomReset, [](const RuleInput& in) { return RuleEnabled(in.window.canZoomReset); });
  CommandRuleSet(Cmd::kPreviousRecord,
                 [](const RuleInput& in) { return RuleEnabled(in.window.canStepPrevious); });
  CommandRuleSet(Cmd::kNextRecord, [](const RuleInput& in) { return RuleEnabled(in.window.canStepNext); });
  // Here windowActive must be asked, because descrShown is also false when there is no window.
  // Once the lines are shown the command goes off.
  CommandRuleSet(Cmd::kAddDescription,
                 [](const RuleInput& in) { return RuleEnabled(in.windowActive && !in.window.descrShown); });
  CommandRuleSet(Cmd::kTitles, [](const RuleInput& in) {
    const DocumentFacts& w = in.window;
    // A window without traces qualifies as it is, one with traces only while it is not empty. The
    // caption is chosen even when the command is off: an active but empty trace window with a
    // graph gives disabled with kTextTitles. The nullopt leaves the tick alone, as this command
    // has none to set.
    return CommandState{in.windowActive && (w.hasTraces ? !w.wavWindowIsEmpty : true), std::nullopt,
                        w.hasGraph ? kTextTitles : kTextTitleSingle};
  });
  CommandRuleSet(Cmd::kScales, [](const RuleInput& in) { return RuleEnabled(in.window.canScale); });
  // A window's popup has always offered Scale; on a window it cannot scale
  // the command does nothing.
  CommandRuleOverride(CommandSurface::kWindowPopup, Cmd::kScales,
                      [](const RuleInput&) { return CommandState{}; });
  for (Cmd cmd : {Cmd::kCascade, Cmd::kTileHorizontal, Cmd::kTileVertical}) {
    // Needs at least one window that is not minimized. This and the rule for kArrangeIcons do not
    // exclude each other: with three windows open and one of them minimized, both are enabled.
    CommandRuleSet(cmd, [](const RuleInput& in) {
      return RuleEnabled(in.windowActive && in.program.anyWindowNotMinimized);
    });
  }
  CommandRuleSet(Cmd::kArrangeIcons, [](const RuleInput& in) {
    return RuleEnabled(in.windowActive && in.program.anyWindowMinimized);
  });
  CommandRuleSet(Cmd::kDefaultSize, [](const RuleInput& in) {
    // Without the windowActive test, a missing window would count as one that is not at its
    // default size and enable the command.
    return RuleEnabled(in.windowActive && !in.window.isDefaultSize);
  });
}

void waveformRules() {
  for (Cmd cmd : {Cmd::kDisplayWaveforms, Cmd::kReadInputA, Cmd::kReadInputB, Cmd::kReadInputsAB})
    CommandRuleSet(cmd, RuleWithKnownModel);
  for (Cmd cmd : {Cmd::kSendWaveform1, Cmd::kSendWaveform2})
    CommandRuleSet(cmd, [](const RuleInput& in) { return RuleEnabled(sendsWaveform(in)); });
  CommandRuleSet(Cmd::kCopyWaveform, [](const RuleInput& in) {
    return RuleEnabled(in.window.hasTraces && in.window.wavHasOtherWindow);
  });
  CommandRuleSet(Cmd::kDeleteWaveform, [](const RuleInput& in) {
    return RuleEnabled(in.window.hasTraces && !in.window.wavWindowIsEmpty);
  });
  CommandRuleSet(Cmd::kActiveWaveform, [](const RuleInput& in) { return RuleEnabled(manyTraces(in)); });
  CommandRuleSet(Cmd::kAllYScales, [](const RuleInput& in) {
    // The tick asks for manyTraces too, so it goes out when a window drops to one trace, even if
    // wavAllYScales is still set: a count of 1 gives disabled and unticked, a count of 2 with the
    // flag set gives enabled and ticked.
    return CommandState{manyTraces(in), manyTraces(in) && in.window.wavAllYScales, 0};
  });
  CommandRuleSet(Cmd::kSingleCurve, [](const RuleInput& in) {
    return CommandState{in.window.isWaveformNotReadings, in.window.wavSingleCurve, 0};
  });
}

void screenRules() {
  CommandRuleSet(Cmd::kDisplayScreens, [](const RuleInput& in) {
    const LinkFacts& link = in.link();
    // Without a link the caption is 0 and the item keeps its last text. Connected, one screen
    // memory and no replay give the singular text; two memories, or one with replay, give the
    // plural.
    const int32_t caption = !link.connected     ? 0
                            : manyScreens(link) ? kTextDisplayScreens
                                                : kTextDisplayScreen;
    return CommandState{in.ready && link.connected, std::nullopt, caption};
  });
  // The button fetches a choice of screens: with a single screen memory the
  // actual-screen button next to it does the work.
  CommandRuleOverride(CommandSurface::kToolBar, Cmd::kDisplayScreens, [](const RuleInput& in) {
    return RuleEnabled(in.ready && in.connected() && manyScreens(in.link()));
  });
  CommandRuleSet(Cmd::kActualScreen,
                 [](const RuleInput& in) { return RuleEnabled(in.ready && in.connected()); });
  CommandRuleSet(Cmd::kRatio, [](const RuleInput& in) {
    return CommandState{in.window.isP5xScreen, in.window.screenIsWide, 0};
  });
}

void setupRules() {
  CommandRuleSet(Cmd::kDisplaySetups, RuleWithKnownModel);
  // Counts the setup windows of the whole program, so the active window may be of another kind.
  CommandRuleSet(Cmd::kSendSetups, [](const RuleInput& in) {
    return RuleEnabled(in.known() && in.program.setupWindowCount > 0);
  });
  // A setup window's popup sends its own setups: it asks for a connected
  // instrument with setup memories, whatever else is open.
  CommandRuleOverride(CommandSurface::kWindowPopup, Cmd::kSendSetups, [](const RuleInput& in) {
    return RuleEnabled(in.link().setupMemories >= 1 && in.connected());
  });
}

void spectrumRules() {
  CommandRuleSet(Cmd::kToolsSpectrum, [](const RuleInput& in) {
    return RuleEnabled(in.windowActive && !in.window.wavWindowIsEmpty);
  });
}

void linkRules() {
  // Stays enabled with and without a link, since the one command both makes and ends the
  // connection; only its caption tells which comes next.
  CommandRuleSet(Cmd::kConnectDialog, [](const RuleInput& in) {
    return CommandState{in.ready, std::nullopt, in.connected() ? kTextDisconnect : kTextConnect};
  });
  CommandRuleSet(Cmd::kControlPanel, RuleWithKnownModel);
}

void transferRules() {
  // A connection is enough here, whereas the replay rule below also needs the model to be known.
  CommandRuleSet(Cmd::kTransferMode,
                 [](const RuleInput& in) { return RuleEnabled(in.ready && in.connected()); });
  CommandRuleSet(Cmd::kMeterReadings, RuleWithKnownModel);
  CommandRuleSet(Cmd::kDisplayReplay,
                 [](const RuleInput& in) { return RuleEnabled(in.known() && in.link().replayModel); });
  // Depends on the window's records alone, so records already loaded can be viewed with no
  // instrument connected.
  CommandRuleSet(Cmd::kViewReplay, [](const RuleInput& in) { return RuleEnabled(in.window.hasRecords); });
}

}  // namespace

// No command is set in two groups, so the groups may run in any order, but all must have run
// before the menus first ask for a state. A new command belongs in just one group, with its
// overrides beside it.
void MainCommandRulesInstall() {
  mainRules();
  filesRules();
  printRules();
  windowsRules();
  waveformRules();
  screenRules();
  setupRules();
  spectrumRules();
  linkRules();
  transferRules();
}

}  // namespace zk
