/*
 * Holds the single announcer, built on first use, that every EventSubscription connects to.
 */
#include "services/core/events/program_events.h"

namespace zk {

ProgramEvents& programEvents() {
  static ProgramEvents events;
  return events;
}

}  // namespace zk
