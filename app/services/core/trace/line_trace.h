// The serial line in the trace channel: zkbase hands over every block that
// crosses the line and every line event, and each becomes one debug message
// of "zk.line". Recording a misbehaving instrument takes one variable:
//   QT_LOGGING_RULES="zk.line.debug=true" zkdesk 2>line.txt
// Off, zkbase is given no function at all, so the line costs nothing.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// "COM3 sent 3: 51 4D 0D", "COM3 received 1: 06", "COM3 event 1004".
QString LineTraceText(int16_t port, int16_t kind, const void* bytes, int32_t count);
// The function zkbase calls.
void LineTraceWrite(int16_t port, int16_t kind, const void* bytes, int32_t count);
// Registers LineTraceWrite with zkbase when "zk.line" debug messages are on.
void LineTraceInstall();

}  // namespace zk
