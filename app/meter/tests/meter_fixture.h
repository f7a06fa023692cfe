// Fixtures of the meter tests: the reading table, the link's model and the
// meter's hooks put back after each test, the shipped texts, and replies
// decoded into the table without a line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/comm/link_state.h"
#include "meter/data/reading_table.h"
#include "meter/hooks/meter_hooks.h"
#include "meter/query/reading_query.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/texts/lang.h"
#include "zktest/program_folder.h"
#include "zktest/text_fixture.h"

namespace zk::testing {

class MeterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zk::test::useProgramFolder();
    linkState() = LinkState{};
    meterState() = MeterState{};
    hooks_->scriptCommandRunning = [this] { return script; };
    hooks_->setClipboardText = [this](const QString& text) { clipboard.push_back(text); };
  }
  void TearDown() override {
    linkState() = LinkState{};
    meterState() = MeterState{};
  }

  void useModel(int16_t model, int16_t mode = -1) {
    linkState().model = static_cast<InstrumentModel>(model);
    meterState().currentMode = mode;
  }
  void decode(const std::string& reply) {
    MetResetReadings();
    MetDecodeSlots(MetSlotsOfReply(ByteArray(reply.begin(), reply.end())));
  }
  // The reading numbers of the present entries, in entry order.
  static std::vector<int16_t> presentIds() {
    std::vector<int16_t> ids;
    for (const ReadingRecord& r : meterState().readings) {
      if (r.present) ids.push_back(r.readingId);
    }
    return ids;
  }
  static QString texts(std::initializer_list<TextId> ids) {
    QString out;
    for (TextId id : ids) out += LangText(id);
    return out;
  }

  zk::test::ShippedTexts shipped;
  ScopedHooks<MeterHooks> hooks_{meterHooks()};
  bool script = false;
  std::vector<QString> clipboard;
};

}  // namespace zk::testing
