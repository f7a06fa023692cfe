// Filling the arguments of a text into its conversions.
#ifndef ZKTEXTS_TEXT_FORMAT_H
#define ZKTEXTS_TEXT_FORMAT_H

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "zktexts.h"

namespace zk::texts {

// The most characters a formatted text may hold.
inline constexpr std::size_t kMaxFormattedChars = 1024;

// Fills "%s" with a text argument and "%d" with an integer argument, taking
// the arguments in order; "%%" is a percent sign and any other "%" stands as
// it is. A conversion whose argument is missing (null or of another kind)
// prints nothing but still uses up its argument. Only table texts are
// formats: the arguments are copied, never read as formats themselves.
std::string formatText(std::string_view format, std::span<const LngArg* const> args);

}  // namespace zk::texts

#endif
