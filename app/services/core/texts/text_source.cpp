#include "services/core/texts/text_source.h"

#include <array>
#include <string>

#include "services/core/binding/zktexts_exports.h"
#include "services/core/texts/ansi_text.h"

namespace zk {

QString LibraryText(TextId id, const QString& fallback) {
  const std::string ansiFallback = toAnsi(fallback);
  return takeSysString(libzktexts::LngGetStr(id, ansiFallback.c_str()));
}

QString LibraryTextWithArgs(TextId id, const QString& fallback, const QStringList& args) {
  const std::string ansiFallback = toAnsi(fallback);
  // The argument bytes must outlive the call.
  std::array<std::string, 3> ansiArgs;
  std::array<LngArg, 3> lngArgs{};
  const qsizetype count = std::min<qsizetype>(args.size(), 3);
  for (qsizetype i = 0; i < count; ++i) {
    ansiArgs[i] = toAnsi(args[i]);
    lngArgs[i] = LngArg{LNG_ARG_TEXT, ansiArgs[i].c_str(), 0};
  }
  void* result = nullptr;
  switch (count) {
    case 0:
      result = libzktexts::LngGetStr1Arg(id, ansiFallback.c_str(), nullptr);
      break;
    case 1:
      result = libzktexts::LngGetStr1Arg(id, ansiFallback.c_str(), &lngArgs[0]);
      break;
    case 2:
      result = libzktexts::LngGetStr2Arg(id, ansiFallback.c_str(), &lngArgs[0], &lngArgs[1]);
      break;
    default:
      result = libzktexts::LngGetStr3Arg(id, ansiFallback.c_str(), &lngArgs[0], &lngArgs[1], &lngArgs[2]);
      break;
  }
  return takeSysString(result);
}

TextHooks& textHooks() {
  static TextHooks hooks;
  return hooks;
}

}  // namespace zk
