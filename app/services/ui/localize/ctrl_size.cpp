/*
 * Sends geometry queries through the replaceable ctrlSize function, which by default asks the text
 * library.
 */
#include "services/ui/localize/ctrl_size.h"

#include "services/core/binding/zktexts_exports.h"

namespace zk {

int LibraryCtrlSize(TextId id, std::array<int32_t, 4>& v) {
  return static_cast<int>(libzktexts::LngGetCtrlSize(id, &v[0], &v[1], &v[2], &v[3]));
}

LocalizeHooks& localizeHooks() {
  // One shared instance, so a replaced ctrlSize serves every later LangCtrlSize call.
  static LocalizeHooks hooks;
  return hooks;
}

int LangCtrlSize(TextId id, std::array<int32_t, 4>& values) { return localizeHooks().ctrlSize(id, values); }

}  // namespace zk
