/*
 * Formats serial blocks and events as single text lines and sends them to the lcLine category.
 * LineTraceInstall hands LineTraceWrite to zkbase, which then calls it with the raw data.
 */
#include "services/core/trace/line_trace.h"

#include "services/core/binding/zkbase_exports.h"
#include "services/core/trace/log_categories.h"

namespace zk {

QString LineTraceText(int16_t port, int16_t kind, const void* bytes, int32_t count) {
  const QString name = QStringLiteral("COM") + QString::number(port);
  // For an event, count carries the event number and bytes is not read.
  if (kind == ZK_TRACE_EVENT) return name + QStringLiteral(" event ") + QString::number(count);
  const QString direction = kind == ZK_TRACE_SENT ? QStringLiteral(" sent ") : QStringLiteral(" received ");
  // A null pointer or a count of zero or less is shown as an empty block, "COM3 sent 0: ".
  const QByteArray data =
      bytes != nullptr && count > 0 ? QByteArray(static_cast<const char*>(bytes), count) : QByteArray();
  return name + direction + QString::number(data.size()) + QStringLiteral(": ") +
         QString::fromLatin1(data.toHex(' ').toUpper());
}

void LineTraceWrite(int16_t port, int16_t kind, const void* bytes, int32_t count) {
  qCDebug(lcLine).noquote() << LineTraceText(port, kind, bytes, count);
}

void LineTraceInstall() {
  // The category is tested only here, so switching it on later has no effect until this runs
  // again.
  if (lcLine().isDebugEnabled()) libzkbase::ZkSetComTraceProvider(LineTraceWrite);
}

}  // namespace zk
