#include "trace/log_categories.h"

namespace zk {

Q_LOGGING_CATEGORY(lcFailure, "zk.failure", QtInfoMsg)
Q_LOGGING_CATEGORY(lcLine, "zk.line", QtInfoMsg)

}  // namespace zk
