/*
 * Forwards text and geometry lookups to one shared, replaceable set of functions. The source is
 * looked up anew on each call, so a replacement takes effect at once.
 */
#include "localize/ui_text.h"

namespace zk {

UiTextSource& uiTextSource() {
  static UiTextSource source{
      [](int32_t, const QString& defaultText) { return defaultText; },
      [](int32_t, const QString&, const QString&) { return QString(); },
      [](int32_t, std::array<int32_t, 4>&) { return 0; },
  };
  return source;
}

QString UiText(int32_t id) { return uiTextSource().textOr(id, QString()); }
QString UiTextOr(int32_t id, const QString& defaultText) { return uiTextSource().textOr(id, defaultText); }
// The unused second argument is passed as an empty string, as textArgs takes two.
QString UiText1(int32_t id, const QString& a1) { return uiTextSource().textArgs(id, a1, QString()); }
QString UiText2(int32_t id, const QString& a1, const QString& a2) {
  return uiTextSource().textArgs(id, a1, a2);
}
int UiCtrlSize(int32_t id, std::array<int32_t, 4>& values) { return uiTextSource().ctrlSize(id, values); }

}  // namespace zk
