#include "main/menu_rules.h"

#include "link/identity/identity.h"
#include "main/menu_tables.h"
#include "services/core/instrument/instrument_model.h"

namespace zk {
namespace {

class Changes {
 public:
  void enable(const char* name, bool on) { items_.push_back({name, on, std::nullopt, 0}); }
  void tick(const char* name, bool on) { items_.push_back({name, std::nullopt, on, 0}); }
  void enableTick(const char* name, bool enabled, bool on) { items_.push_back({name, enabled, on, 0}); }
  void caption(const char* name, int32_t id) { items_.push_back({name, std::nullopt, std::nullopt, id}); }
  std::vector<ItemChange> take() { return std::move(items_); }

 private:
  std::vector<ItemChange> items_;
};

bool manyScreens(const LinkFacts& link) { return link.screenMemories > 1 || link.replayModel; }

int32_t displayScreenCaption(const LinkFacts& link) {
  return manyScreens(link) ? kTextDisplayScreens : kTextDisplayScreen;
}

int32_t connectCaption(const LinkFacts& link) { return link.connected ? kTextDisconnect : kTextConnect; }

}  // namespace

bool MenuModelKnown(int16_t model) {
  return ModelFamilyOf(static_cast<InstrumentModel>(model)) != ModelFamily::kOlder;
}

MenuPass MenuComputePass(const ProgramFacts& f, bool menusDisabledBefore) {
  MenuPass pass;
  bool ready = false;
  if (f.startupDone) {
    ready = f.projIsReady;
    // While busy, the first pass disables everything and later ones leave it
    // so: the tool bar does not flicker through a long command.
    if (!ready && menusDisabledBefore) {
      pass.skipped = true;
      pass.menusDisabled = true;
      return pass;
    }
  }
  pass.ready = ready;
  pass.menusDisabled = !ready;

  const LinkFacts& link = f.link;
  const bool connected = link.connected;
  const bool known = ready && connected && MenuModelKnown(link.model);
  const bool replay = link.replayModel;
  const bool windowActive = ready && f.activeWindow >= 1;
  const WindowFacts none;
  const WindowFacts& w = windowActive ? f.active : none;
  const bool sendWaveform = f.wavCanSendWaveform && known && windowActive;
  const bool setupOpen = f.setupWindowCount > 0;

  auto button = [&pass](int16_t n, bool on) { pass.buttons.at(static_cast<std::size_t>(n)) = on; };
  for (int16_t n : {1, 2, 26}) button(n, ready);
  for (int16_t n : {3, 4, 5, 6}) button(n, windowActive);
  button(7, ready && connected);
  button(8, ready && connected && manyScreens(link));
  for (int16_t n : {9, 10, 13, 14, 17, 20}) button(n, known);
  button(15, sendWaveform);
  button(16, sendWaveform);
  button(18, known && setupOpen);
  button(19, known && replay);
  button(22, windowActive && w.canZoomIn);
  button(23, windowActive && w.canZoomOut);
  button(24, windowActive && w.canStepPrevious);
  button(25, windowActive && w.canStepNext);

  // A submenu's items change only while its menu is enabled; a disabled
  // menu keeps them as they were.
  Changes c;
  c.enable("MnFile", ready);
  if (ready) {
    for (const char* name : {"MnFileClose", "MnFileSaveAs", "MnFilePrintPreview", "MnFilePrint"})
      c.enable(name, windowActive);
  }

  c.enable("MnEdit", windowActive);
  if (windowActive) {
    c.enable("MnEditCopyData", w.copiesData && !w.isEmpty);
    c.enable("MnEditCopyWv", w.hasTraces && w.wavHasOtherWindow);
    c.enable("MnEditDelWv", w.hasTraces && !w.wavWindowIsEmpty);
  }

  const bool manyTraces = w.hasTraces && windowActive && w.wavTraceCount > 1;
  c.enable("MnView", ready);
  if (ready) {
    c.enable("MnViewCursors", w.kindHasScales);
    c.enable("MnViewGrid", w.kindHasScales);
    c.enable("MnViewDatablock", w.kindHasDataBlock);
    c.enable("MnViewDescription", w.slotValid);
    c.enable("MnViewSingleCurve", w.isWaveformNotReadings);
    c.enable("MnViewZoomIn", w.canZoomIn);
    c.enable("MnViewZoomOut", w.canZoomOut);
    c.enable("MnViewZoomReset", w.canZoomReset);
    c.enable("MnViewActiveWv", manyTraces);
    c.enable("MnViewAllYscales", manyTraces);
    c.enableTick("MnViewRatio", w.isP5xScreen, w.screenIsWide);
    c.enable("MnViewReplay", w.hasRecords);
  }

  c.enable("MnInstr", ready);
  if (ready) {
    if (connected) c.caption("MnInstrDispSc", displayScreenCaption(link));
    c.caption("MnInstrConnect", connectCaption(link));
    c.enable("MnInstrDispSc", connected);
    c.enable("MnInstrTransferMode", connected);
    for (const char* name : {"MnInstrDispWv", "MnInstrDispMt", "MnInstrDispSu", "MnInstrControl"})
      c.enable(name, known);
    c.enable("MnInstrDispReplay", known && replay);
    c.enable("MnInstrSendWv1", sendWaveform);
    c.enable("MnInstrSendWv2", sendWaveform);
    c.enable("MnInstrSendSu", known && setupOpen);
    c.enable("MnInstrConnect", true);
  }

  const bool toolsOn = w.hasTraces && windowActive;
  c.enable("MnTools", toolsOn);
  if (toolsOn) c.enable("MnToolsSpectrum", !w.wavWindowIsEmpty);

  c.enable("MnOptions", windowActive);
  if (windowActive) {
    c.enable("MnOptionsDescription", !w.descrShown);
    c.caption("MnOptionsTitle", w.hasGraph ? kTextTitles : kTextTitleSingle);
    c.enable("MnOptionsScale", w.canScale);
    c.enable("MnOptionsTitle", w.hasTraces ? !w.wavWindowIsEmpty : true);
  }

  c.enable("MnWindow", ready);
  if (ready) {
    for (const char* name : {"MnWindowCascade", "MnWindowTileHoriz", "MnWindowTileVert"})
      c.enable(name, windowActive && f.anyWindowNotMinimized);
    c.enable("MnWindowArrangeIcons", windowActive && f.anyWindowMinimized);
    c.enable("MnWindowDefSize", windowActive && !w.isDefaultSize);
    c.enable("MnWindowClose", windowActive);
    c.enable("MnWindowCloseAll", windowActive);
  }

  c.enable("MnHelp", ready);

  // View is enabled whenever Options is, so its ticks follow the ready term.
  if (ready) {
    c.tick("MnViewCursors", w.cursorsShown);
    c.tick("MnViewDatablock", w.dataBlockShown);
    c.tick("MnViewDescription", w.descrShown);
    c.tick("MnViewSingleCurve", w.wavSingleCurve);
    c.tick("MnViewAllYscales", manyTraces && w.wavAllYScales);
  }

  pass.items = c.take();
  pass.connectedIcon = connected;
  return pass;
}

std::vector<ItemChange> MenuPopupClientChanges(const ProgramFacts& f) {
  Changes c;
  if (!f.projIsReady) return c.take();
  const LinkFacts& link = f.link;
  const bool known = link.connected && MenuModelKnown(link.model);
  c.tick("ClMnViewToolbar", f.toolBarVisible);
  c.tick("ClMnViewStatusbar", f.statusBarVisible);
  if (link.connected) c.caption("ClMnInstrDispSc", displayScreenCaption(link));
  c.enable("ClMnInstrDispSc", link.connected);
  for (const char* name : {"ClMnInstrDispWv", "ClMnInstrDispMt", "ClMnInstrDispSu", "ClMnInstrControl"})
    c.enable(name, known);
  c.enable("ClMnInstrDispRp", known && link.replayModel);
  c.caption("ClMnInstrConnect", connectCaption(link));
  return c.take();
}

std::vector<ItemChange> MenuPopupWindowChanges(const char* popup, const WindowFacts& w,
                                               const LinkFacts& link) {
  Changes c;
  const std::string name(popup);
  if (name == "ScMn") {
    c.enableTick("ScMnViewRatio", w.isP5xScreen, w.screenIsWide);
    c.tick("ScMnViewDescription", w.descrShown);
    c.enable("ScMnViewRp", w.hasRecords);
  } else if (name == "SpMn") {
    c.enable("SpMnEditCopyData", !w.isEmpty);
    c.tick("SpMnViewCursors", w.cursorsShown);
    c.tick("SpMnViewDatablock", w.dataBlockShown);
    c.tick("SpMnViewDescription", w.descrShown);
    c.enable("SpMnViewZoomIn", w.canZoomIn);
    c.enable("SpMnViewZoomOut", w.canZoomOut);
  } else if (name == "SuMn") {
    c.enable("SuMnInstrSendSu", link.setupMemories >= 1 && link.connected);
    c.tick("SuMnViewDatablock", w.dataBlockShown);
    c.tick("SuMnViewDescription", w.descrShown);
  } else if (name == "WvMn") {
    c.enable("WvMnEditCopyData", !w.isEmpty);
    c.tick("WvMnViewCursors", w.cursorsShown);
    c.tick("WvMnViewDatablock", w.dataBlockShown);
    c.tick("WvMnViewDescription", w.descrShown);
    c.enableTick("WvMnViewSingleCurve", w.isWaveformNotReadings, w.wavSingleCurve);
    c.enable("WvMnViewRp", w.hasRecords);
    c.enable("WvMnViewZoomIn", w.canZoomIn);
    c.enable("WvMnViewZoomOut", w.canZoomOut);
    c.enable("WvMnToolsSpectrum", !w.wavWindowIsEmpty);
    c.enable("WvMnOptionsTitle", !w.wavWindowIsEmpty);
  }
  return c.take();
}

SelectDialogChoice MenuSelectDialogFor(int16_t kind, int16_t model) {
  const auto code = static_cast<InstrumentModel>(model);
  const bool m4x = ModelFamilyOf(code) == ModelFamily::kM4x;
  // The B and C variants of the P5x models and the TOMO take the R3x's
  // dialogs; only the first P5x models have their own.
  const bool p5x = InstrIsP5xFirstGen(code);
  const bool r3x = InstrIsNewGeneration(code);
  switch (kind) {
    case kSelectMeter:
      return {"FmMtSel", 0};
    case kSelectScreens:
      return {p5x ? "FmScSelP5x" : r3x ? "FmScSelR3x" : "FmScSel", 0};
    case kSelectSetups:
      return {p5x ? "FmSuSelDsp" : "FmSuSelDspR3x", 0};
    case kSelectWaveforms:
      if (!m4x && !p5x && !r3x) return {"", 0};
      return {m4x ? "FmWvSelM41" : p5x ? "FmWvSelP5x" : "FmWvSelR3x", 0};
    case kSelectReplay:
      return {"FmRpSel", 0};
    default:
      return {"", 1};
  }
}

}  // namespace zk
