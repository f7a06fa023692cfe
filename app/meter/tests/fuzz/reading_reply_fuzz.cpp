// Fuzz target of the reply of all readings, from the reply line to the text
// a script receives. The first byte picks the model by its place in the
// model table, the second the mode, the third whether a script's command
// runs; the rest is the reply. Beyond
// the sanitizers: at most 32 entries, packed, and display texts of bounded
// length whatever the exponents say.
#include <array>
#include <cstdlib>

#include "link/comm/link_state.h"
#include "meter/commands/reading_text.h"
#include "meter/data/reading_format.h"
#include "meter/data/value_normalize.h"
#include "meter/format/value_format.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/query/reading_query.h"
#include "services/core/instrument/instrument_model.h"
#include "zktest/program_folder.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

constexpr std::array<int16_t, 7> kModes{-1, 0, 1, 3, 10, 11, 12};
// Far more than any display window or number text takes.
constexpr qsizetype kLongestDisplay = 200;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace zk;
  static const bool bound = [] {
    test::useProgramFolder();
    return true;
  }();
  check(bound);
  if (size < 3) return 0;
  const std::span<const InstrumentModel> models = IdentifiableModels();
  linkState().model = models[data[0] % models.size()];
  MeterState& m = meterState();
  m = MeterState{};
  m.currentMode = kModes[data[1] % kModes.size()];
  m.inputs[0] = InputRange{int16_t(data[1] % 9 - 2), -1, int16_t(data[2] % 6), (data[2] & 8) != 0};
  m.inputs[1] = InputRange{int16_t(data[2] % 9 - 2), -1, int16_t(data[1] % 6), (data[1] & 8) != 0};
  const bool script = (data[2] & 1) != 0;
  meterHooks().scriptCommandRunning = [script] { return script; };

  const ByteArray reply(data + 3, data + size);
  const ReadingSlots bySlot = MetSlotsOfReply(reply);
  MetDecodeSlots(bySlot);

  SlotList present;
  std::size_t filled = 0;
  for (const auto& s : bySlot) {
    if (!s) continue;
    ReadingRecord& r = MetReading(int16_t(filled + 1));
    ++filled;
    if (!r.present) continue;
    // The second reading would be asked on the line.
    r.displayFormat = int16_t(r.displayFormat & ~kFormatAgainstSecond);
    MetTakeValue(r, s->group.numberText);
    r.selected = true;
    present.push_back(int16_t(filled));
  }
  for (int16_t slot = 1; slot <= kReadingCount; ++slot) {
    // Entries are packed from the first.
    if (slot > 1 && MetReading(slot).present) check(MetReading(int16_t(slot - 1)).present);
  }
  MetFormatValues(present);
  for (int16_t slot : present) check(MetReading(slot).valueDisplay.size() <= kLongestDisplay);
  check(MetReadingsText().size() <= qsizetype(present.size()) * (3 * kLongestDisplay));
  return 0;
}
