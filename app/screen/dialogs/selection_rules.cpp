/*
 * Turns what a selection dialog knows, such as the register count, the ticked boxes or the memory
 * list, into entries of the screen requests, without touching a control. A position in the memory
 * list is the memory's number, so empty memories must keep their place there; they are skipped
 * only when items are built. Each item carries its number, which lets a choice be mapped back to a
 * request after the gaps are gone.
 */
#include "screen/dialogs/selection_rules.h"

#include <algorithm>
#include <cmath>

#include "services/core/texts/lang.h"

namespace zk {
namespace {

constexpr TextId kAllScreens = 15614;    // "Select all screens."
constexpr TextId kActiveMemory = 15639;  // the actual screen in the combo
constexpr TextId kMemoryWord = 18636;    // "Memory"
constexpr int16_t kSmallCount = 6;
constexpr int16_t kMediumCount = 11;
constexpr int16_t kMostRows = 5;
const QString kEmptyName = QStringLiteral("0");

// In the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
int16_t halfEven(double x) { return static_cast<int16_t>(std::nearbyint(x)); }

bool inUse(const SetupMemoryItem& m) { return m.name != kEmptyName; }

QString allItem() { return QLatin1Char('<') + LangText(kAllScreens) + QLatin1Char('>'); }

QString memoryItem(int16_t memory, const QString& name) {
  return LangText(kMemoryWord) + QLatin1Char(' ') + QString::number(memory) + QStringLiteral("  ") +
         SetMemoryListName(name);
}

}  // namespace

// The actual screen's box is left out, hence count - 1. Up to 6 registers fill one column, up to
// 11 two, more three: 6 gives 5 rows, 8 gives 4 (from 3.5), 12 gives 4 (from 3.67). The cap holds
// 18 at 5, where rounding would give 6.
int16_t ScrSelRowsPerColumn(int16_t count) {
  if (count <= kSmallCount) return static_cast<int16_t>(count - 1);
  if (count <= kMediumCount) return halfEven((count - 1) / 2.0);
  return std::min<int16_t>(kMostRows, halfEven((count - 1) / 3.0));
}

int ScrSelInitialOption(const ScreenRequests& requests, int16_t count) {
  if (requests[0].mode == kScreenModeAllReplay) return kOptionAllReplay;
  if (requests[0].mode == kScreenModeReplayRange) return kOptionReplayRange;
  if (count <= 1) return kOptionAll;
  // The clamp keeps the range inside the request array whatever count is passed.
  const auto end = requests.begin() + std::clamp<int16_t>(count, 0, kScreenRegisters);
  return std::all_of(requests.begin(), end, [](const ScreenRequest& r) { return r.chosen; })
             ? kOptionAll
             : kOptionSelection;
}

void ScrSelWriteP5x(ScreenRequests& requests, int option, int16_t count,
                    const std::array<bool, kScreenRegisters>& ticked, int16_t from, int16_t to) {
  if (option == kOptionAllReplay || option == kOptionReplayRange) {
    requests[0].chosen = true;
    requests[0].mode = option == kOptionAllReplay ? kScreenModeAllReplay : kScreenModeReplayRange;
    requests[0].from = from;
    requests[0].to = to;
    return;
  }
  for (int16_t i = 0; i < kScreenRegisters; ++i) {
    ScreenRequest& r = requests[static_cast<std::size_t>(i)];
    r.mode = kScreenModeOwn;
    // Entries from count upward are cleared too, so nothing chosen for a larger register count
    // survives.
    r.chosen = i < count && (option == kOptionAll || ticked[static_cast<std::size_t>(i)]);
  }
}

std::vector<MemoryItem> ScrSelR3xItems(const std::vector<SetupMemoryItem>& memories, int& selected) {
  std::vector<MemoryItem> items{{allItem(), kAllMemories}};
  selected = 0;
  for (std::size_t j = 0; j < memories.size(); ++j) {
    if (!inUse(memories[j])) continue;
    const auto memory = static_cast<int16_t>(j);
    if (memory == 0) {
      // Taken before the push, so it is the index the item is about to get: 1, after the all item.
      selected = static_cast<int>(items.size());
      items.push_back({LangText(kActiveMemory) + QLatin1Char(' ') + memories[j].display, 0});
    } else {
      items.push_back({memoryItem(memory, memories[j].name), memory});
    }
  }
  return items;
}

std::vector<MemoryItem> ScrSelM4xItems(const std::vector<SetupMemoryItem>& memories) {
  std::vector<MemoryItem> items{{allItem(), kAllMemories}};
  for (std::size_t i = 0; i < memories.size(); ++i) {
    if (!inUse(memories[i])) continue;
    const auto memory = static_cast<int16_t>(i);
    items.push_back({memory == 0 ? LangText(kActiveMemory) + QLatin1Char(' ') + memories[i].display
                                 : memoryItem(memory, memories[i].display),
                     memory});
  }
  return items;
}

int16_t ScrSelM4xRequest(const std::vector<MemoryItem>& items, int16_t memory, InstrumentModel model) {
  // The all value -1 and the actual screen 0 pass unmirrored on the M43 as well.
  if (model != InstrumentModel::kM43 || memory <= 0) return memory;
  std::vector<int16_t> listed;
  for (const MemoryItem& item : items) {
    if (item.memory > 0) listed.push_back(item.memory);
  }
  const auto at = std::find(listed.begin(), listed.end(), memory);
  if (at == listed.end()) return memory;
  // Mirrors the position among the listed memories, not the number: with 2, 5 and 9 listed, 2
  // gives 9, 5 stays 5 and 9 gives 2.
  return listed[listed.size() - 1 - static_cast<std::size_t>(at - listed.begin())];
}

void ScrSelChooseAll(ScreenRequests& requests, const std::vector<SetupMemoryItem>& memories, int16_t count) {
  for (int16_t i = 0; i < count && i < kScreenRegisters; ++i) {
    const auto at = static_cast<std::size_t>(i);
    // A list shorter than count leaves the remaining entries unchosen instead of being read past
    // its end.
    requests[at].chosen = at < memories.size() && inUse(memories[at]);
  }
}

void ScrSelChooseOne(ScreenRequests& requests, int16_t request, int16_t count) {
  for (int16_t i = 0; i < count && i < kScreenRegisters; ++i)
    requests[static_cast<std::size_t>(i)].chosen = false;
  // A request of -1 leaves the cleared entries as they are, with none chosen.
  if (request >= 0 && request < kScreenRegisters) requests[static_cast<std::size_t>(request)].chosen = true;
}

}  // namespace zk
