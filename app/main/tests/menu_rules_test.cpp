// The enable, tick and caption rules of the menus and the tool bar for the
// program states they distinguish.
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "main/menu_rules.h"
#include "main/tests/command_rules_fixture.h"

namespace {

using namespace zk;

// The rules as the modules register them.
class MenuRulesTest : public ::testing::Test {
  // As a fixture member this is built anew before each test body and destroyed after it, so it
  // stands for the whole of every MenuComputePass and MenuPopupChanges call below.
  test::EveryCommandRule rules_;
};

// The common starting point: start-up over and project ready, every other fact at its default. The
// case "ready, nothing connected, no window" runs on it unchanged, so those defaults must keep
// meaning no link and no active window.
ProgramFacts readyFacts() {
  ProgramFacts f;
  f.startupDone = true;
  f.projIsReady = true;
  return f;
}

// The arguments are not in the order of the aggregate: screens comes before replay here but after
// it in LinkFacts. connectedTo(18, 1, true) gives {true, 18, true, 1, 0}. The last field stays 0;
// a test that needs another value writes LinkFacts out itself.
LinkFacts connectedTo(int16_t model, int16_t screens = 1, bool replay = false) {
  return LinkFacts{true, model, replay, screens, 0};
}

ProgramFacts readyWith(const LinkFacts& link) {
  ProgramFacts f = readyFacts();
  f.link = link;
  return f;
}

// A window as the program's kinds describe theirs: 1 waveform, 2 spectrum,
// 4 screen, 8 setup.
DocumentFacts windowOfKind(int16_t kind) {
  DocumentFacts w;
  w.slotValid = true;
  // The kind number itself is not stored, only the flags that follow from it. Kinds 4 and 8
  // therefore give equal facts, and their cases differ by what they set afterwards.
  w.hasGraph = kind == 1 || kind == 2;
  w.copiesData = kind == 1 || kind == 2;
  w.hasTraces = kind == 1;
  return w;
}

// The state of an item after the pass: enabled, ticked and caption as far as
// the pass set them.
struct Seen {
  std::optional<bool> enabled;
  std::optional<bool> checked;
  // 0 stands for "no caption set", which works because byName never copies a caption id of 0.
  int32_t caption = 0;
};

// Folds the changes in order into one state per item. A later change overrides only the fields it
// carries: one that enables an item followed by one that only ticks it leaves the item both
// enabled and ticked.
std::map<std::string, Seen> byName(const std::vector<ItemChange>& changes) {
  std::map<std::string, Seen> seen;
  for (const ItemChange& c : changes) {
    Seen& s = seen[c.name];
    if (c.enabled) s.enabled = c.enabled;
    if (c.checked) s.checked = c.checked;
    if (c.captionId != 0) s.caption = c.captionId;
  }
  return seen;
}

struct Expect {
  const char* item;  // a menu item, or "Cm" and a button number
  // Empty: the pass leaves the item alone.
  std::optional<bool> enabled;
  // Compared for every menu item, so leaving it out asserts that the pass sets no caption.
  int32_t caption = 0;
  // Unlike the two fields above, an empty value here means the tick is not compared at all.
  std::optional<bool> checked = std::nullopt;
};

struct Case {
  const char* name;
  // Applied to a fresh readyFacts(), so a case states only what differs from the ready program.
  std::function<void(ProgramFacts&)> state;
  std::vector<Expect> expect;
};

TEST_F(MenuRulesTest, EachProgramStateEnablesTicksAndNamesTheItemsItShould) {
  const Case cases[] = {
      {"starting up",
       [](ProgramFacts& f) { f.startupDone = false; },
       {{"Cm1", false},
        {"Cm2", false},
        {"Cm26", false},
        {"MnFile", false},
        {"MnView", false},
        {"MnHelp", false},
        {"MnFileClose", std::nullopt}}},
      {"ready, nothing connected, no window",
       [](ProgramFacts&) {},
       {{"Cm1", true},
        {"Cm2", true},
        {"Cm26", true},
        {"Cm3", false},
        {"Cm6", false},
        {"Cm7", false},
        {"Cm8", false},
        {"Cm9", false},
        {"Cm19", false},
        {"MnFile", true},
        {"MnFileClose", false},
        {"MnFilePrint", false},
        {"MnEdit", false},
        {"MnEditCopyData", std::nullopt},
        {"MnTools", false},
        {"MnOptions", false},
        {"MnInstrDispSc", false, 0},
        {"MnInstrConnect", true, 12450},
        {"MnWindowCascade", false},
        {"MnWindowClose", false}}},
      {"an unknown model needs only the connection",
       [](ProgramFacts& f) { f.link = connectedTo(12, 4); },
       {{"Cm7", true},
        {"Cm8", true},
        {"Cm9", false},
        {"Cm14", false},
        {"Cm17", false},
        {"Cm20", false},
        {"MnInstrDispSc", true, 12442},
        {"MnInstrTransferMode", true},
        {"MnInstrDispWv", false},
        {"MnInstrDispMt", false},
        {"MnInstrDispSu", false},
        {"MnInstrControl", false},
        {"MnInstrConnect", true, 12451}}},
      {"model 9 is not a known model",
       [](ProgramFacts& f) { f.link = connectedTo(9, 2); },
       {{"Cm7", true},
        {"Cm8", true},
        {"Cm10", false},
        {"MnInstrDispWv", false},
        {"MnInstrDispReplay", false}}},
      {"one screen memory and no replay",
       [](ProgramFacts& f) { f.link = connectedTo(7, 1); },
       {{"Cm8", false},
        {"Cm9", true},
        {"Cm19", false},
        {"MnInstrDispSc", true, 12441},
        {"MnInstrDispWv", true},
        {"MnInstrDispReplay", false}}},
      {"a replay model",
       [](ProgramFacts& f) { f.link = connectedTo(18, 1, true); },
       {{"Cm8", true},
        {"Cm19", true},
        {"MnInstrDispSc", true, 12442},
        {"MnInstrDispReplay", true},
        {"Cm18", false},
        {"MnInstrSendSu", false}}},
      {"a setup window is open",
       [](ProgramFacts& f) {
         f.link = connectedTo(24, 2, true);
         // The count goes into the program's own kind facts, not those of the active window: no
         // window is made active here, and both send commands are still expected enabled.
         f.kind.set(kSetFactWindowCount, 1);
       },
       {{"Cm18", true}, {"MnInstrSendSu", true}}},
      {"an empty waveform window",
       [](ProgramFacts& f) {
         f.activeWindow = 3;
         f.active = windowOfKind(1);
         // This is what keeps copying and the spectrum off although the kind has a graph and
         // traces; the next case clears it and expects both on.
         f.active.isEmpty = true;
         f.anyWindowNotMinimized = true;
       },
       {{"Cm3", true},
        {"Cm6", true},
        {"MnEdit", true},
        {"MnEditCopyData", false},
        {"MnEditDelWv", false},
        {"MnTools", true},
        {"MnToolsSpectrum", false},
        {"MnOptionsTitle", false, 12474},
        {"MnWindowCascade", true},
        {"MnWindowArrangeIcons", false},
        {"MnWindowClose", true},
        {"MnWindowDefSize", false}}},
      {"a waveform window with two traces",
       [](ProgramFacts& f) {
         f.activeWindow = 3;
         f.active = windowOfKind(1);
         f.active.isEmpty = false;
         f.active.kind.set(kWavFactTraceCount, 2);
         f.active.kind.set(kWavFactAllYScales, 1);
         // Tick and enabling are independent: MnViewCursors is expected ticked and yet disabled.
         f.active.cursorsShown = true;
         f.active.hasRecords = true;
         f.active.canStepNext = true;
         f.active.canZoomIn = true;
         f.link = connectedTo(18, 1, true);
         // Set on the program's facts, while the trace count and the Y scales above belong to the
         // active window.
         f.kind.set(kWavFactCanSend, 1);
       },
       {{"MnEditCopyData", true},
        {"MnToolsSpectrum", true},
        {"MnViewActiveWv", true},
        {"MnViewAllYscales", true, 0, true},
        {"MnViewCursors", false, 0, true},
        {"MnViewReplay", true},
        {"MnOptionsTitle", true, 12474},
        {"Cm15", true},
        {"Cm16", true},
        {"MnInstrSendWv1", true},
        {"Cm22", true},
        {"Cm23", false},
        {"Cm24", false},
        {"Cm25", true}}},
      {"a screen window",
       [](ProgramFacts& f) {
         f.activeWindow = 5;
         f.active = windowOfKind(4);
         f.active.kind.set(kScrFactP5xScreen, 1);
         f.active.kind.set(kScrFactWide, 1);
       },
       {{"MnTools", false},
        {"MnEditCopyData", false},
        {"MnOptionsTitle", true, 12473},
        {"MnViewRatio", true, 0, true},
        {"MnViewAllYscales", false, 0, false}}},
      {"a setup window",
       [](ProgramFacts& f) {
         f.activeWindow = 6;
         f.active = windowOfKind(8);
         f.active.descrShown = true;
       },
       {{"MnOptionsTitle", true, 12473},
        {"MnOptionsDescription", false},
        {"MnViewDescription", true, 0, true}}},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ProgramFacts facts = readyFacts();
    c.state(facts);
    const MenuPass pass = MenuComputePass(facts, false);
    EXPECT_FALSE(pass.skipped);
    const auto seen = byName(pass.items);
    for (const Expect& e : c.expect) {
      SCOPED_TRACE(e.item);
      const std::string item(e.item);
      // "Cm26" becomes button 26, looked up by number. Only the enabled state is compared for a
      // button; a caption or tick given in its row would be ignored.
      if (item.rfind("Cm", 0) == 0) {
        EXPECT_EQ(pass.buttons.at(std::stoul(item.substr(2))), e.enabled);
        continue;
      }
      const auto it = seen.find(item);
      // An item the pass never mentions reads as an empty Seen, so a row expecting nullopt also
      // holds when the item is absent.
      const Seen s = it != seen.end() ? it->second : Seen{};
      EXPECT_EQ(s.enabled, e.enabled);
      EXPECT_EQ(s.caption, e.caption);
      // Tests whether a tick is expected, not its value: the row with false for MnViewAllYscales
      // is compared too.
      if (e.checked) {
        EXPECT_EQ(s.checked, e.checked);
      }
    }
  }
}

TEST_F(MenuRulesTest, ABusyProgramIsDisabledOnceAndThenLeftAlone) {
  ProgramFacts busy = readyFacts();
  busy.projIsReady = false;
  // The second argument carries over whether the menus are already disabled. With false the busy
  // program gets a full disabling pass; with true, below, the pass is skipped and holds no items.
  const MenuPass first = MenuComputePass(busy, false);
  EXPECT_FALSE(first.skipped);
  EXPECT_TRUE(first.menusDisabled);
  EXPECT_EQ(first.buttons.at(1), false);
  const MenuPass second = MenuComputePass(busy, true);
  EXPECT_TRUE(second.skipped);
  EXPECT_TRUE(second.items.empty());
  // Before start-up ends nothing is skipped: every pass disables again.
  busy.startupDone = false;
  EXPECT_FALSE(MenuComputePass(busy, true).skipped);
  // Once the program is ready again, the carried-over true does not stick.
  EXPECT_FALSE(MenuComputePass(readyFacts(), true).menusDisabled);
}

TEST_F(MenuRulesTest, PopupsFollowTheirWindowAndTheLink) {
  ProgramFacts f = readyFacts();
  f.link = connectedTo(12, 2);
  f.toolBarVisible = false;
  auto client = MenuPopupChanges("ClMn", f);
  // Indexing the temporary map yields an empty Seen for a missing name, and the result is returned
  // by value, so it outlives the map.
  auto find = [](const std::vector<ItemChange>& changes, const std::string& name) {
    return byName(changes)[name];
  };
  EXPECT_EQ(find(client, "ClMnViewToolbar").checked, false);
  EXPECT_EQ(find(client, "ClMnInstrDispSc").enabled, true);
  // Two screen memories give 12442, as a replay model does with one; a single memory without
  // replay gives 12441 in the table above.
  EXPECT_EQ(find(client, "ClMnInstrDispSc").caption, 12442);
  EXPECT_EQ(find(client, "ClMnInstrDispWv").enabled, false);
  EXPECT_EQ(find(client, "ClMnInstrConnect").caption, 12451);
  // A popup of a program that is not ready gets no changes at all, whereas the menu bar's pass
  // disables its items.
  f.projIsReady = false;
  EXPECT_TRUE(MenuPopupChanges("ClMn", f).empty());

  DocumentFacts setup = windowOfKind(8);
  EXPECT_EQ(find(MenuPopupChanges("SuMn", readyWith(connectedTo(24)), &setup), "SuMnInstrSendSu").enabled,
            false);
  // Same model as the refused link before, which was {true, 24, false, 1, 0}; the last three
  // fields all differ here.
  EXPECT_EQ(
      find(MenuPopupChanges("SuMn", readyWith(LinkFacts{true, 24, true, 2, 10}), &setup), "SuMnInstrSendSu")
          .enabled,
      true);
  DocumentFacts wave = windowOfKind(1);
  wave.isWaveformNotReadings = true;
  wave.kind.set(kWavFactSingleCurve, 1);
  // No link is set, so the single curve item has to be enabled and ticked from the window's facts
  // alone.
  const auto wv = MenuPopupChanges("WvMn", readyFacts(), &wave);
  EXPECT_EQ(find(wv, "WvMnViewSingleCurve").enabled, true);
  EXPECT_EQ(find(wv, "WvMnViewSingleCurve").checked, true);
  EXPECT_EQ(find(wv, "WvMnToolsSpectrum").enabled, false);
  EXPECT_EQ(find(wv, "WvMnEditCopyData").enabled, false);
  // A window's popup leaves Scale as it is, where the menu bar's follows
  // whether the window can be scaled.
  EXPECT_EQ(find(wv, "WvMnOptionsScale").enabled, std::nullopt);
}

}  // namespace
