// The readings of the simulated instrument as a new user first sees them:
// on every P5x and R3x the values of the readings panel come with a unit
// prefix, never "?".
#include <gtest/gtest.h>

#include "link/tests/commands_fixture.h"
#include "meter/data/reading_table.h"
#include "meter/fetch/reading_values.h"
#include "meter/query/reading_query.h"
#include "zktest/text_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;

class SimReadingsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    meterState() = MeterState{};
  }
  void TearDown() override {
    meterState() = MeterState{};
    CommandTest::TearDown();
  }
  zk::test::ShippedTexts shipped;
};

TEST_F(SimReadingsTest, EveryValueOfAP5xOrR3xShowsWithAUnitPrefix) {
  for (const sim::Profile& p : sim::allProfiles()) {
    if (!IsP5xOrR3x(InstrumentModel{p.model})) continue;
    SCOPED_TRACE(p.designation);
    startModel(p.model, false);
    linkState().connected = true;
    ASSERT_TRUE(MetCheckLink());
    ASSERT_TRUE(MetQueryReadings());
    SlotList shown;
    QStringList panel;
    for (int16_t slot = 1; slot <= kReadingCount; ++slot) {
      if (MetReading(slot).present && MetReading(slot).valid) shown.push_back(slot);
    }
    ASSERT_EQ(shown.size(), 3u);
    ASSERT_TRUE(MetUpdateValues(shown));
    for (int16_t slot : shown) {
      const ReadingRecord& r = MetReading(slot);
      panel << QString::number(r.readingId) + ": " + r.valueDisplay + ' ' + r.prefixUnit;
    }
    EXPECT_EQ(panel.join(u'|').toStdString(), "11: +1.234 V|21: -250.0 mV|31: +1.484 V");
    TearDown();
    SetUp();
  }
}

}  // namespace
