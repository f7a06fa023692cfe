/*
 * Copies a format character by character into a new string and puts the next argument in place of
 * each conversion. Arguments go straight to the output and are not scanned again. The scan stops
 * as soon as the output is full.
 */
#include "text_format.h"

#include <charconv>

namespace zk::texts {

namespace {

// Cuts the part to the room left: after 1021 characters, "123456" adds "123". Testing the size
// first keeps the unsigned subtraction from wrapping.
void appendCapped(std::string& out, std::string_view part) {
  if (out.size() < kMaxFormattedChars) out.append(part.substr(0, kMaxFormattedChars - out.size()));
}

}  // namespace

std::string formatText(std::string_view format, std::span<const LngArg* const> args) {
  std::string out;
  std::size_t nextArg = 0;
  auto takeArg = [&]() -> const LngArg* { return nextArg < args.size() ? args[nextArg++] : nullptr; };

  for (std::size_t i = 0; i < format.size() && out.size() < kMaxFormattedChars; ++i) {
    const char c = format[i];
    // The zero marks the end of the format, so a final "%" is copied as plain text.
    const char conv = i + 1 < format.size() ? format[i + 1] : '\0';
    if (c != '%' || (conv != 's' && conv != 'd' && conv != '%')) {
      out.push_back(c);
      continue;
    }
    ++i;
    if (conv == '%') {
      out.push_back('%');
    } else if (conv == 's') {
      const LngArg* a = takeArg();
      if (a != nullptr && a->kind == LNG_ARG_TEXT && a->text != nullptr) appendCapped(out, a->text);
    } else {
      const LngArg* a = takeArg();
      if (a != nullptr && a->kind == LNG_ARG_INT) {
        // The longest value, -2147483648, takes 11 characters, so to_chars has room.
        char digits[16];
        const auto r = std::to_chars(digits, digits + sizeof digits, a->value);
        appendCapped(out, std::string_view(digits, static_cast<std::size_t>(r.ptr - digits)));
      }
    }
  }
  return out;
}

}  // namespace zk::texts
