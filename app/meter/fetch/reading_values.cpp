#include "meter/fetch/reading_values.h"

#include <QStringList>

#include "link/comm/link_state.h"
#include "link/commands/meter/meter_commands.h"
#include "link/commands/status/status_reply.h"
#include "link/exchange/exchange.h"
#include "meter/data/meter_text_ids.h"
#include "meter/data/reading_table.h"
#include "meter/data/value_normalize.h"
#include "meter/format/value_format.h"
#include "services/core/clock/clock.h"
#include "services/core/general/bytes.h"
#include "services/ui/status/ready_state.h"

namespace zk {

bool MetQueryValues(const SlotList& chosen) {
  std::vector<int16_t> ids;
  for (int16_t slot : chosen) ids.push_back(MetReading(slot).readingId);
  ByteArray reply;
  QStringList pieces;
  const bool answered = InstrQueryReadings(ids, reply) == kLinkOk;
  if (answered) {
    QString text = GeneralBytesToStr(reply);
    text.remove(u'\r');
    text.remove(u'\n');
    pieces = text.split(u',');
  }
  for (std::size_t i = 0; i < chosen.size(); ++i)
    MetTakeValue(MetReading(chosen[i]), i < std::size_t(pieces.size()) ? pieces[qsizetype(i)] : QString());
  return answered;
}

bool MetUpdateValues(const SlotList& chosen) {
  if (!linkState().connected) {
    for (int16_t slot : chosen) {
      ReadingRecord& r = MetReading(slot);
      r.valueText.clear();
      r.value.reset();
      r.mark = 0;
    }
    return false;
  }
  // A value is placed by when its query goes out. The answer an earlier
  // query still owes is waited for before that, and the wait belongs to the
  // outage: timed from before it, a value measured after the outage would
  // stand inside it.
  InstrAwaitLateAnswer();
  MeterState& m = meterState();
  m.latestValuesAt = ClockNow();
  m.latestValuesSteadyMs = ClockSteadyMs();
  if (!m.loggingStarting)
    StatShowMessageById(m.currentMode == kModeScope ? meter_text::kTransferringScope
                                                    : meter_text::kTransferring);
  const bool answered = MetQueryValues(chosen);
  MetFormatValues(chosen);
  return answered;
}

}  // namespace zk
