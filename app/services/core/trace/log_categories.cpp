/*
 * Defines the trace categories; the QtInfoMsg threshold keeps debug messages off until a logging
 * rule enables them.
 */
#include "services/core/trace/log_categories.h"

namespace zk {

Q_LOGGING_CATEGORY(lcFailure, "zk.failure", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLine, "zk.line", QtInfoMsg)
Q_LOGGING_CATEGORY(lcMessageBox, "zk.msgbox", QtInfoMsg)
Q_LOGGING_CATEGORY(lcAutomation, "zk.automation", QtInfoMsg)
Q_LOGGING_CATEGORY(lcWiring, "zk.wiring", QtInfoMsg)

}  // namespace zk
