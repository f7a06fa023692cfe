// The input selection rules per family, without widgets: what each option
// enables with and without a multiple-transfer request, when Start may run,
// what Start writes, and the memory and source lists with what each item
// stands for.
#include <gtest/gtest.h>

#include "waveform/selection/selection_rules.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;

// Builds the box state of one table row. Index 0 is input A and index 1 input B in each pair, and
// a pair left out counts as unticked, so a row names just the ticks that matter to it.
WvSelBoxes boxes(int16_t option, std::array<bool, 2> live, std::array<bool, 2> replay = {},
                 std::array<bool, 2> trend = {}) {
  WvSelBoxes b;
  b.option = option;
  b.live = live;
  b.replay = replay;
  b.trend = trend;
  return b;
}

// Packs the seven flags into one string, a letter when on and a dash when off, so a failed row
// shows at once which flag differs. The position of each letter is fixed: a new or moved flag
// means rewriting the expected strings of the table below.
std::string enablingText(const WvSelEnabling& e) {
  std::string s;
  s += e.replayOptions ? 'R' : '-';
  s += e.trendOption ? 'T' : '-';
  s += e.liveBoxes ? 'l' : '-';
  s += e.replayBoxes ? 'r' : '-';
  s += e.trendBoxes ? 't' : '-';
  s += e.rangeTabStops ? '>' : '-';
  s += e.start ? 'S' : '-';
  return s;
}

// Each row runs through both families with the same boxes. Start counts ticks of the chosen
// option's own group: live with nothing ticked stays without S although the replay and trend boxes
// are ticked. The R3x gives neither boxes nor Start for the replay options, and a multiple request
// takes the other options away from both families.
TEST(SelectionRules, WhatEachOptionEnablesPerFamily) {
  const std::array<bool, 2> a{true, false};
  const struct {
    const char* what;
    WvSelBoxes b;
    bool multiple;
    const char* p5x;
    const char* r3x;
  } cases[] = {
      {"live, A ticked", boxes(kRangeLive, a), false, "RTl---S", "-Tl---S"},
      {"live, nothing ticked", boxes(kRangeLive, {}, a, a), false, "RTl----", "-Tl----"},
      {"all replays, replay A", boxes(kRangeAllReplays, {}, a), false, "RT-r--S", "-T-----"},
      {"all replays, only the live box", boxes(kRangeAllReplays, a), false, "RT-r---", "-T-----"},
      {"range, replay A", boxes(kRangeReplaysFromTo, {}, a), false, "RT-r->S", "-T-----"},
      {"trend plots, trend B", boxes(kRangeTrendPlot, {}, {}, {false, true}), false, "RT--t-S", "-T--t-S"},
      {"trend plots, nothing", boxes(kRangeTrendPlot, a, a), false, "RT--t--", "-T--t--"},
      {"multiple, live", boxes(kRangeLive, a), true, "--l---S", "--l---S"},
      {"multiple, trend (never shown)", boxes(kRangeTrendPlot, {}, {}, a), true, "-------", "-------"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(enablingText(WavSelEnablingP5x(c.b, c.multiple)), c.p5x);
    EXPECT_EQ(enablingText(WavSelEnablingR3x(c.b, c.multiple)), c.r3x);
  }
}

// A remembered option comes back only if the dialog can offer it now. The replay range falls to
// live without replays, the trend plot falls to live under a multiple request, and the memory list
// option or a number such as -5 or 1234 gives live too.
TEST(SelectionRules, TheOpeningOptionIsOneTheDialogHas) {
  const struct {
    int16_t remembered;
    bool multiple;
    bool replays;
    int16_t option;
  } cases[] = {
      {kRangeTrendPlot, false, true, kRangeTrendPlot},
      {kRangeReplaysFromTo, false, true, kRangeReplaysFromTo},
      {kRangeReplaysFromTo, false, false, kRangeLive},
      {kRangeTrendPlot, true, true, kRangeLive},
      {kRangeMemoryList, false, true, kRangeLive},
      {-5, false, true, kRangeLive},
      {1234, false, false, kRangeLive},
  };
  for (const auto& c : cases)
    EXPECT_EQ(WavSelInitialOption(c.remembered, c.multiple, c.replays), c.option) << c.remembered;
}

// Entries 0 and 1 of the selection are inputs A and B, entries 2 and 3 their trend plots, so trend
// B ticked selects entry 3. Ticks of groups the option does not use are ignored, and replays under
// a multiple request select nothing while the option is still written.
TEST(SelectionRules, P5xStartWritesInputsAndTrendPlots) {
  const struct {
    const char* what;
    WvSelBoxes b;
    bool multiple;
    std::array<bool, 4> selected;
    int16_t rangeOption;
  } cases[] = {
      {"live A and B",
       boxes(kRangeLive, {true, true}, {false, false}, {true, true}),
       false,
       {true, true, false, false},
       kRangeLive},
      {"replays of B",
       boxes(kRangeAllReplays, {true, false}, {false, true}),
       false,
       {false, true, false, false},
       kRangeAllReplays},
      {"range of A",
       boxes(kRangeReplaysFromTo, {false, false}, {true, false}),
       false,
       {true, false, false, false},
       kRangeReplaysFromTo},
      {"trend plots",
       boxes(kRangeTrendPlot, {true, true}, {true, true}, {false, true}),
       false,
       {false, false, false, true},
       kRangeTrendPlot},
      {"replays asked under a multiple request",
       boxes(kRangeAllReplays, {true, true}, {true, true}),
       true,
       {false, false, false, false},
       kRangeAllReplays},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WvSelection selection{};
    // Entry 2 starts with a foreign option, so that finding live there afterwards proves the write
    // resets the trend entries.
    selection[2].rangeOption = kRangeAllReplays;
    // The range 2 to -7 is stored as given, neither clamped nor put in order.
    WavSelWriteP5x(selection, c.b, c.multiple, 2, -7);
    for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(selection[s].selected, c.selected[s]) << s;
    // Both inputs get the option and the range, selected or not.
    for (std::size_t s = 0; s < 2; ++s) {
      EXPECT_EQ(selection[s].rangeOption, c.rangeOption);
      EXPECT_EQ(selection[s].replayFrom, 2);
      EXPECT_EQ(selection[s].replayTo, -7);
    }
    // The trend entries keep out of the dialog's range: they get live and 3 to 3 in every row.
    for (std::size_t s = 2; s < 4; ++s) {
      EXPECT_EQ(selection[s].rangeOption, kRangeLive);
      EXPECT_EQ(selection[s].replayFrom, 3);
      EXPECT_EQ(selection[s].replayTo, 3);
    }
  }
}

TEST(SelectionRules, TheR3xListLeavesOutRefusedMemoriesAndNamesTheRest) {
  zk::test::ShippedTexts texts;
  // All 16 memories start under the empty name, which keeps them off the list; the three named
  // next are the ones that remain.
  std::vector<SetupMemoryItem> memories(16, SetupMemoryItem{QString::fromLatin1(kEmptyMemoryName), 0, {}});
  memories[0] = {"ACTUAL", 0, "14.12.2026 22:40:00"};
  // The date must not show up: only memory 0 is listed with its date, the others with their name.
  memories[2] = {"MOTOR", 0, "ignored"};
  // The length 14 is passed because the name holds NUL characters; without it the text would end
  // after LAST.
  memories[15] = {QString::fromLatin1("LAST\0LINE 2\0 \0", 14), 0, ""};
  int selected = -1;
  const std::vector<WvSelItem> items = WavSelR3xItems(memories, selected);
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].text, "<All memories>");
  EXPECT_EQ(items[0].code, kWvAllMemories);
  EXPECT_TRUE(items[1].text.endsWith(" 14.12.2026 22:40:00")) << items[1].text.toStdString();
  EXPECT_EQ(items[1].code, 0);
  // The preselection is a position in the list, not a memory number: memory 0 stands at 1, behind
  // the all item.
  EXPECT_EQ(selected, 1) << "memory 0 is preselected";
  EXPECT_EQ(items[2].text, "Waveform 2  MOTOR");
  EXPECT_EQ(items[3].code, 15);
  EXPECT_EQ(items[3].text, "Waveform 15  LAST LINE 2") << "the name's lines side by side, no NUL shown";

  // The codes go over in list order, the all item's 99 first. The fifth entry, past the four
  // items, reads 0 just as memory 0 does.
  const WvMemoryList list = WavSelMemoryList(items);
  EXPECT_EQ((std::vector<int16_t>(list.begin(), list.begin() + 5)), (std::vector<int16_t>{99, 0, 2, 15, 0}));

  // An instrument without a readable memory 0 preselects the all item; a
  // list longer than the instrument has memories is cut.
  memories[0].name = QString::fromLatin1(kEmptyMemoryName);
  // Entries 16 to 39 are new and carry a usable name, so only the cut at 16 memories can keep them
  // out.
  memories.resize(40, SetupMemoryItem{"MORE", 0, {}});
  const std::vector<WvSelItem> cut = WavSelR3xItems(memories, selected);
  EXPECT_EQ(selected, 0);
  EXPECT_EQ(cut.back().code, 15);
}

// The four flags say which sources are on offer, and the all item stands for just those: with the
// two inputs offered it selects entries 0 and 1, not the memories.
TEST(SelectionRules, TheM41ListIsTakenByPositionNotByName) {
  zk::test::ShippedTexts texts;
  const std::array<bool, 4> ab{true, true, false, false};
  const std::vector<WvSelItem> items = WavSelM41Items(InstrumentModel::kM41, ab);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].text, "All Waveforms");
  EXPECT_EQ(items[1].text, "Input A");
  EXPECT_EQ(items[2].text, "Input B");

  const std::vector<WvSelItem> memories = WavSelM41Items(InstrumentModel::kM41, {false, false, true, true});
  ASSERT_EQ(memories.size(), 3u);
  EXPECT_EQ(memories[1].text, "Memory 1");
  EXPECT_EQ(memories[2].text, "Memory 2");

  const struct {
    WvSelItem chosen;
    std::array<bool, 4> selected;
  } cases[] = {
      {items[0], {true, true, false, false}},
      {items[2], {false, true, false, false}},
      // Two items of one name in a translation still choose their own source.
      {{"Input A", 1}, {false, true, false, false}},
  };
  for (const auto& c : cases) {
    WvSelection selection{};
    // Both memories start selected, so each case also shows that an earlier choice is cleared.
    selection[2].selected = selection[3].selected = true;
    // The code decides, not the text: an item reading Input A with code 1 selects entry 1, which
    // is input B.
    WavSelWriteM41(selection, c.chosen, ab);
    for (std::size_t s = 0; s < 4; ++s) EXPECT_EQ(selection[s].selected, c.selected[s]) << c.chosen.code << s;
  }
}

}  // namespace
