/*
 * Keeps one plain count that each scope raises and lowers, without locking, so its users must
 * share a thread.
 */
#include "services/core/events/event_nesting.h"

namespace zk {
namespace {

int g_depth = 0;

}  // namespace

int EventNestingDepth() { return g_depth; }

EventNestingScope::EventNestingScope() { ++g_depth; }

EventNestingScope::~EventNestingScope() { --g_depth; }

}  // namespace zk
