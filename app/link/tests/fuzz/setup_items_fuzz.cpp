// Fuzz target of the readers of kept setups, which come from the instrument
// and from setup files: the item walk, items and their tails, names, dates,
// replaced texts, merged names and the M4x meter ranges. The first input
// byte picks the model by its place in the model table, so every model the
// program can identify is fuzzed; the rest is the setup. Beyond the sanitizers: an
// item read lies inside the setup, and a text replaced keeps the setup a
// chain of whole items.
#include <cstdlib>

#include "link/commands/meter/meter_range.h"
#include "link/commands/setup/setup_items.h"
#include "services/core/instrument/instrument_model.h"
#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static const bool bound = (zk::test::useProgramFolder(), true);
  static const zk::test::FixtureTexts texts;
  (void)bound;
  const std::span<const zk::InstrumentModel> models = zk::IdentifiableModels();
  const zk::InstrumentModel model = models[data[0] % models.size()];
  const zk::ByteArray setup(data + 1, data + size);

  for (int16_t id : {int16_t{11}, int16_t{130}, int16_t{131}, int16_t{255}}) {
    int32_t length = 0;
    const int32_t offset = zk::InstrSetupFindItem(setup, id, length);
    if (offset >= 0) check(std::size_t(offset) + 4 + std::size_t(length) + 1 <= setup.size());
    check(zk::InstrSetupItem(setup, id).size() == std::size_t(offset >= 0 ? length : 0));
    check(zk::InstrSetupItemTail(setup, id).size() <= setup.size());
  }
  check(zk::InstrSetupItem130Head(setup).size() <= 8);
  bool found = false;
  const QString name = zk::InstrSetupName(setup, model, found);
  (void)zk::InstrSetupDate(setup, model);
  (void)zk::InstrSetupTimeR3x(setup, zk::kItemName);

  const zk::ByteArray renamed = zk::InstrSetupWithName(setup, model, QString::fromLatin1("NEW\0NAME", 8));
  int32_t length = 0;
  if (found) {
    // The new name is a whole item again, with its length and checksum.
    check(zk::InstrSetupFindItem(renamed, zk::kItemName, length) >= 0);
  } else {
    check(renamed == setup);
  }
  (void)zk::InstrSetupMergeName(setup, model, name);

  zk::MeterRange range;
  zk::InstrMeterRangeFromSetup(setup, 0, range);
  zk::InstrMeterRangeFromSetup(setup, 1, range);
  return 0;
}
