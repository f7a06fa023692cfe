// An HPGL drawing of a real plotter dump's size for the seeds of the HPGL
// readers: pen changes, labels, scaling and long pen-down polylines, so a
// fuzzer that keeps its length can reach the readers' large-input paths.
#pragma once

#include <cstddef>
#include <string>

namespace zkfuzz {

inline std::string hpglDrawing(std::size_t atLeast) {
  std::string out = "IN;IP0,0,10000,7200;SC0,1000,0,720;SP1;PU0,0;PD0,0,1000,0,1000,720,0,720,0,0;";
  for (int line = 0; out.size() < atLeast; ++line) {
    out += "SP" + std::to_string(line % 6 + 1) + ";PU0," + std::to_string(line % 720) + ";PD";
    for (int x = 0; x <= 1000; x += 10)
      out +=
          (x == 0 ? "" : ",") + std::to_string(x) + "," + std::to_string((x * (line + 3) + line * 37) % 720);
    out += ";";
    if (line % 8 == 0)
      out += "PU" + std::to_string(line % 1000) + ",700;LBTrace " + std::to_string(line) + "\x03;";
  }
  return out;
}

}  // namespace zkfuzz
