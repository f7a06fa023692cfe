// The two user-interface services zkbase offers its callers. zkbase knows no
// user interface, so the program registers the real ones at start-up.
#include "zkbase.h"

namespace {

ZkDoEventsProvider doEventsProvider = nullptr;
ZkWindowFromPointProvider windowFromPointProvider = nullptr;

}  // namespace

ZK_API void ZkSetDoEventsProvider(ZkDoEventsProvider provider) { doEventsProvider = provider; }

ZK_API void ZkSetWindowFromPointProvider(ZkWindowFromPointProvider provider) {
  windowFromPointProvider = provider;
}

ZK_API int32_t DoEvents(void) { return doEventsProvider ? doEventsProvider() : 0; }

ZK_API uint32_t GenWindowFromPoint(int32_t x, int32_t y) {
  return windowFromPointProvider ? windowFromPointProvider(x, y) : 0;
}
