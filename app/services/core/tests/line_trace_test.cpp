/*
 * Checks the wording of a line trace entry and that entries reach the log only while the debug
 * rule of their category is on. Wording and writing are separate calls, so the first test needs no
 * log; the second collects Qt's messages through its own handler.
 */
#include "services/core/trace/line_trace.h"

#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QStringList>

#include "zkbase.h"

namespace {

TEST(LineTrace, EachBlockIsOneLineOfHexAndEachEventItsNumber) {
  // The count sets how many bytes are printed, so a zero byte does not end the block. For an event
  // it carries the event number instead, and there are no bytes.
  const struct {
    int16_t kind;
    const char* bytes;
    int32_t count;
    const char* text;
  } cases[] = {
      {ZK_TRACE_SENT, "QM\r", 3, "COM3 sent 3: 51 4D 0D"},
      {ZK_TRACE_RECEIVED, "\x06\xff\x00", 3, "COM3 received 3: 06 FF 00"},
      {ZK_TRACE_RECEIVED, nullptr, 0, "COM3 received 0: "},
      {ZK_TRACE_EVENT, nullptr, COMM_EVENT_FRAMING, "COM3 event 1004"},
  };
  for (const auto& c : cases) EXPECT_EQ(zk::LineTraceText(3, c.kind, c.bytes, c.count), c.text) << c.text;
}

// Global because a Qt message handler is a plain function pointer and cannot capture a list.
QStringList g_messages;

void keep(QtMsgType, const QMessageLogContext& context, const QString& message) {
  g_messages << QString::fromLatin1(context.category) + " " + message;
}

TEST(LineTrace, TheLineIsTracedOnlyWhenTheRulesSwitchItOn) {
  g_messages.clear();
  // The handler applies to the whole process, so the previous one is put back before the result is
  // compared.
  const QtMessageHandler previous = qInstallMessageHandler(keep);
  zk::LineTraceWrite(1, ZK_TRACE_SENT, "A", 1);
  QLoggingCategory::setFilterRules("zk.line.debug=true");
  zk::LineTraceWrite(1, ZK_TRACE_SENT, "A", 1);
  // Clearing the rules switches tracing off again, so of the three writes only the middle one is
  // kept.
  QLoggingCategory::setFilterRules(QString());
  zk::LineTraceWrite(1, ZK_TRACE_SENT, "B", 1);
  qInstallMessageHandler(previous);
  EXPECT_EQ(g_messages, QStringList{"zk.line COM1 sent 1: 41"});
}

}  // namespace
