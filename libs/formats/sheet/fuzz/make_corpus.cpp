// Writes the seed corpus of the sheet fuzz target: sheet files made by the
// writer (screens with pages, an HPGL drawing, a picture, setups), and files of the
// older versions that only other producers wrote, laid out by hand, and a
// screen window of a real replay's size: 24 pages of the whole screen.
#include <string>

#include "sheet_windows.h"
#include "zkfuzz/corpus.h"

namespace {

using namespace sheettest;

bool save(const std::string& path, const std::vector<Window>& windows) {
  ZkFile file{nullptr, -1, 0, 0, 0, 0, 0, 0};
  bool ok = ZksFileCreate(&file, path.c_str()) == ZKS_OK;
  for (const Window& w : windows) ok = ok && writeWindow(&file, w) == ZKS_OK;
  ok = ok && ZksEofCreate(&file) == ZKS_OK;
  ok = ZksFileClose(&file, path.c_str()) == 0 && ok;
  SysStrFree(file.path);
  return ok;
}

}  // namespace

bool zkfuzz::writeCorpus(const std::string& root) {
  const std::string folder = root + "/";
  std::vector<Window> windows = sampleWindows();
  Window replay = windows[0];
  while (replay.pages.size() < 24) {
    Page p = replay.pages[replay.pages.size() % 2];
    p.date += static_cast<double>(replay.pages.size());
    replay.pages.push_back(p);
  }
  // Small pages keep the seeds short enough for the fuzzer to change.
  for (Page& p : windows[0].pages) {
    p.width = 8;
    p.height = 4;
    p.pixels.resize(32);
  }
  windows[2].picture = samplePicture(70, 6);
  bool ok = save(folder + "all-kinds", windows);
  for (std::size_t i = 0; i < windows.size(); ++i)
    ok = save(folder + "window-" + std::to_string(i), {windows[i]}) && ok;
  ok = save(folder + "no-sections", {}) && ok;
  ok = save(folder + "replay-24-pages", {replay}) && ok;

  const Bytes header = {0x45, 0x01, 3, 0, 9, 0};
  zk::le::Writer v0;
  v0.u16(10).u16(20).u16(240).u16(240).u32(1).u32(2).u32(3).u16(1).u16(5).raw("Hello", 5).zeros(59);
  const Bytes size = {0x40, 0x01, 0xF0, 0x00};
  ok = zkfuzz::putSeed(root, "version-0",
                       sheetBytes(0, {{16, {{80, v0.bytes()}, {81, size}, {32, header}}},
                                      {17, {}},
                                      {25, {{32, header}, {57, {2, 0, 'a', 'b', 1, 0, 0}}}}})) &&
       ok;
  zk::le::Writer v1;
  v1.u16(1).u16(2).u16(3).u16(4).u16(8).u16(5).u16(6).u32(7).u32(8).u32(9).u16(64).raw("Old", 3).zeros(61);
  ok = zkfuzz::putSeed(root, "version-1",
                       sheetBytes(1, {{25, {{82, v1.bytes()}, {32, header}, {96, text("a\0b\0")}}}})) &&
       ok;
  zk::le::Writer v2;
  v2.u16(0xFFFE).u16(2).u16(3).u16(4).u16(6).u16(5).u16(6);
  for (int i = 0; i < 7; ++i) v2.u32(static_cast<uint32_t>(i));
  v2.u16(64).raw("Two", 3).zeros(61);
  zk::le::Writer page;
  page.u16(4).u16(2).u8(2).f64(3.5).raw("\0\1\2\1\0\1\2\1", 8);
  ok = zkfuzz::putSeed(root, "version-2",
                       sheetBytes(2, {{16,
                                       {{82, v2.bytes()},
                                        {51, page.bytes()},
                                        {48, Bytes(40, 0x81)},
                                        {49, Bytes(40, 0x18)},
                                        {50, text("IN;PD;")}}}})) &&
       ok;
  return ok;
}
