// The library's exports: thin wrappers over the table of this language.
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "ctrl_size.h"
#include "text_format.h"
#include "text_lookup.h"
#include "zkbase.h"
#include "zktexts.h"

namespace {

using zk::texts::TextTable;

const TextTable& table() {
  // Built on the first call and shared by later ones. It keeps only a span, so the entries behind
  // languageTable() must outlive every call.
  static const TextTable t(zk::texts::languageTable());
  return t;
}

void* toSysStr(std::string_view text) {
  // The length is passed because a view need not end in a zero byte. It is at most 2047 here, so
  // the cast loses nothing.
  return CtoBstrLen(text.data(), nullptr, static_cast<int32_t>(text.size()), 0);
}

void* defaultCopy(const char* defaultText) { return CtoBstr(defaultText, nullptr, 0); }

// Joins before formatting, so conversions in a continuation entry take their arguments in the same
// running order.
template <std::size_t N>
void* formatted(TextId id, const char* defaultText, const std::array<const LngArg*, N>& args) {
  const auto text = table().joined(id);
  if (!text) return defaultCopy(defaultText);
  return toSysStr(zk::texts::formatText(*text, args));
}

}  // namespace

ZK_API void VbLoad(void) {}

// The text does not pass through formatText, so "%s" and "%%" come back as written.
ZK_API void* LngGetStr(TextId id, const char* defaultText) {
  const auto text = table().joined(id);
  return text ? toSysStr(*text) : defaultCopy(defaultText);
}

ZK_API void* LngGetStr1Arg(TextId id, const char* defaultText, const LngArg* a1) {
  return formatted(id, defaultText, std::array{a1});
}

ZK_API void* LngGetStr2Arg(TextId id, const char* defaultText, const LngArg* a1, const LngArg* a2) {
  return formatted(id, defaultText, std::array{a1, a2});
}

ZK_API void* LngGetStr3Arg(TextId id, const char* defaultText, const LngArg* a1, const LngArg* a2,
                           const LngArg* a3) {
  return formatted(id, defaultText, std::array{a1, a2, a3});
}

ZK_API void* LngGetStrArgs(TextId id, const char* defaultText, const LngArg* args) {
  // Starts as ten nulls, so with a null `args` every conversion prints nothing.
  std::array<const LngArg*, 10> list{};
  if (args != nullptr) {
    for (std::size_t i = 0; i < list.size(); ++i) list[i] = &args[i];
  }
  return formatted(id, defaultText, list);
}

ZK_API int16_t LngGetCtrlSize(TextId id, int32_t* left, int32_t* top, int32_t* width, int32_t* height) {
  const auto entry = table().load(id);
  // The four targets keep their old values here.
  if (!entry) return 0;
  int32_t* const values[4] = {left, top, width, height};
  return zk::texts::readCtrlSize(*entry, values);
}
