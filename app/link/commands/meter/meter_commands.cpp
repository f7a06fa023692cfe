/*
 * Sends the meter queries through one helper, queryLine, which brackets the exchange, reads the
 * reply and hands it out only when the link reports no error. The public functions differ in the
 * query text and the time-out class they pass.
 */
#include "link/commands/meter/meter_commands.h"

#include <QStringList>

#include "link/comm/comm_layer.h"
#include "link/comm/exchange_bracket.h"
#include "link/exchange/exchange.h"

namespace zk {
namespace {

LinkError queryLine(const QString& text, int32_t timeout, ByteArray& reply) {
  reply.clear();
  ExchangeBracket exchange;
  if (!exchange.begun()) return exchange.refusal();
  ByteArray got = InstrQuery(text, true, timeout);
  exchange.end();
  const LinkError e = CommCheckError();
  if (e == kLinkOk) reply = std::move(got);
  return e;
}

}  // namespace

LinkError InstrQueryReading(int16_t id, ByteArray& reply, bool withUnit) {
  QString text = QStringLiteral("QM") + QString::number(id);
  if (withUnit && ModelFamilyOf(linkState().model) != ModelFamily::kM4x) text += QStringLiteral(",V");
  return queryLine(text, linkState().shortTimeout, reply);
}

ByteArray InstrQueryAllReadings() {
  ByteArray reply;
  queryLine(QStringLiteral("QM"), linkState().mediumTimeout, reply);
  return reply;
}

LinkError InstrQueryReadings(const std::vector<int16_t>& ids, ByteArray& reply) {
  reply.clear();
  if (linkState().model != InstrumentModel::kM41) {
    // Ids 11 and 21 become "QM 11,21".
    QStringList numbers;
    for (int16_t id : ids) numbers << QString::number(id);
    return queryLine(QStringLiteral("QM ") + numbers.join(QLatin1Char(',')), linkState().shortTimeout, reply);
  }
  // Collected apart from the caller's buffer, so a failure at the third id discards the first two
  // replies and leaves `reply` empty. With no ids, nothing is sent and the result is kLinkOk.
  ByteArray joined;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    ByteArray one;
    const LinkError e = InstrQueryReading(ids[i], one, true);
    if (e != kLinkOk) return e;
    if (i > 0) joined.push_back(',');
    joined.insert(joined.end(), one.begin(), one.end());
  }
  reply = std::move(joined);
  return kLinkOk;
}

}  // namespace zk
