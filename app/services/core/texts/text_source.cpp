#include "services/core/texts/text_source.h"

#include <array>
#include <string>
#include <unordered_map>

#include "services/core/binding/zktexts_exports.h"
#include "services/core/texts/ansi_text.h"

namespace zk {
namespace {

// Ids of the program's texts lie below this; others are read each time.
constexpr TextId kKeptIds = 20000;

QString readLibraryText(TextId id, const QString& fallback) {
  const std::string ansiFallback = toAnsi(fallback);
  return takeSysString(libzktexts::LngGetStr(id, ansiFallback.c_str()));
}

}  // namespace

QString LibraryText(TextId id, const QString& fallback) {
  if (!fallback.isEmpty() || id < 0 || id >= kKeptIds) return readLibraryText(id, fallback);
  // The table is built into the library, and a bound library stays loaded
  // for the whole run: a wording once read is the wording. Redraws ask for
  // the same units, prefixes and labels many times each, so each id is
  // read and converted once.
  static std::unordered_map<TextId, QString> kept;
  const auto found = kept.find(id);
  if (found != kept.end()) return found->second;
  return kept.emplace(id, readLibraryText(id, fallback)).first->second;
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
