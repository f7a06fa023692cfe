// What the program asks of the user's system.
#pragma once

namespace zk {

// The user's locale measures in the metric system (the page layout chooses
// millimetres or inches by it).
bool GeneralIsMetric();

}  // namespace zk
