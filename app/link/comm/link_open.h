// Opening the port at a rate known beforehand and marking the link connected,
// without asking the instrument anything: for the tests and the benchmark,
// which talk to a simulated instrument whose rate they chose. Closing the
// port is also what a lost line does when no disconnect is installed.
#pragma once

#include <cstdint>

namespace zk {

// False (and not connected) when the port cannot be opened.
bool CommOpenLink(int16_t port, int32_t baud);
void CommCloseLink();

}  // namespace zk
