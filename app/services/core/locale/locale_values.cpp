/*
 * Keeps one program-wide set of conventions, replaced whole and handed out by reference.
 */
#include "services/core/locale/locale_values.h"

namespace zk {
namespace {
LocaleValues current;
}  // namespace

const LocaleValues& localeValues() { return current; }

void setLocaleValues(const LocaleValues& values) { current = values; }

}  // namespace zk
