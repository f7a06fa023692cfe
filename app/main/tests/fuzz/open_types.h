// The file types of File > Open, in the order in which the first byte of an
// input of the open_file fuzz target chooses one (modulo their count): the
// rest of the input is the file.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace zk::fuzz {

inline constexpr std::array<std::string_view, 10> kOpenTypes{"zkf", "zks", "cur", "csv", "txt",
                                                             "bmp", "pcx", "hgl", "set", "zkr"};

// The first byte of an input that is a file of `type`; the type must be one
// of the list.
constexpr char OpenTypeByte(std::string_view type) {
  std::size_t i = 0;
  while (kOpenTypes[i] != type) ++i;
  return static_cast<char>(i);
}

}  // namespace zk::fuzz
