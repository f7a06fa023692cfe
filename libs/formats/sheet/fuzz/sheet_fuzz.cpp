// Fuzz target of the sheet reader: every reader on every section. Beyond the
// sanitizers it checks what the readers promise: an open that fails leaves
// no state and no file, what a reader hands out fits the arrays and buffers
// it fills, and a file opened for reading is never written.
#include <QImage>
#include <QPainter>
#include <cstdlib>

#include "zkdraw_qt.h"
#include "zkfuzz/fuzz_file.h"
#include "zksheet.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

constexpr int16_t kSectionsTried = 32;
constexpr int16_t kPagesTried = 8;

bool holds(ElemsHandle h, int64_t bytes) { return bytes == 0 || (h != 0 && MemSize(h) >= bytes); }

void readSection(ZkFile* file) {
  int16_t value = 0;
  double date = 0;
  ZksRdInstrument(file, &value);
  ZksRdSource(file, &value);
  ZksRdDateTime(file, &date);
  void* text = nullptr;
  if (ZksRdCaption(file, &text) == 0) check(SysStrByteLen(text) <= ZKS_CAPTION_BYTES);
  int32_t colours[ZKS_COLOURS];
  ZksRdColors(file, colours);
  int16_t mode = 0, choice = 0;
  ElemsHandle palettes[2] = {0, 0};
  if (ZksRdPalettes(file, &mode, &choice, &palettes[0], &palettes[1]) == 0 && palettes[0] != 0)
    check(holds(palettes[0], 1024) && holds(palettes[1], 1024));
  GenElemsFree(&palettes[0]);
  GenElemsFree(&palettes[1]);
  WindowGeometry geometry;
  ZksRdWinPos(file, &geometry);
  ZksRdDescrOn(file, &value);
  ZksRdDbOn(file, &value);
  if (ZksRdWindowState(file, &value) == 0) check(value >= 0 && value <= 2);
  ZksRdRgIdAct(file, &value);
  ZksRdRpLink(file, &value);
  ZksRdDescription(file, &text);
  SysStrFree(text);

  ElemsHandle array = 0;
  int32_t length = -1;
  if (ZksRdHgl(file, &array, &length) == 0) check(length >= 0 && holds(array, length));
  ZksRdEps1(file, &array, 0);
  ZksRdEps2(file, &array, 1);
  GenElemsFree(&array);
  for (int16_t i = 0; i < kPagesTried; ++i) {
    ScreenPage page{};
    const int16_t status = ZksRdZk(file, &page, i);
    if (status == 0)
      check(page.width >= 0 && page.height >= 0 && holds(page.pixels, int64_t{page.width} * page.height));
    GenElemsFree(&page.pixels);
    if (status != 0) break;
  }
  static unsigned char setup[16384], name[64];
  int32_t setupLength = sizeof setup, nameLength = sizeof name;
  if (ZksRdSetup(file, setup, &setupLength, name, &nameLength) == 0)
    check(setupLength >= 0 && setupLength <= int32_t{sizeof setup} && nameLength >= 0 &&
          nameLength <= int32_t{sizeof name});

  const int16_t height = ZksRdImgHeight(file);
  check(height >= 0);
  int16_t width = 0;
  int16_t decodedHeight = 0;
  if (ZksLoadPcxToMem(file, &width, &decodedHeight) == ZKS_OK) {
    check(width > 0 && decodedHeight == height);
    // A small picture box: drawing is clipped to it.
    QImage image(64, 64, QImage::Format_RGB32);
    QPainter painter(&image);
    ZkQtDc dc(painter, &image);
    int32_t rows = 0;
    ZksLoadhDCFromMem(file, &dc, 1, &rows);
    check(rows == decodedHeight);
  }

  // Opened for reading: nothing can be written.
  check(ZksSvSource(file, 1) != 0);
  check(ZksSectCreate(file, ZKS_SECT_SETUP) != 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zk::fuzz::MemoryFile input(data, size);
  ZkFile file{nullptr, -1, 0, 0, 0, 0, 0, 0};
  const uint32_t blocks = MemBlockCount();
  if (ZksFileOpen(&file, input.path()) == ZKS_OK) {
    for (int16_t i = 0; i < kSectionsTried && ZksSectSeek(&file, i) == ZKS_OK; ++i) {
      check(ZksSectType(&file) != ZKS_SECT_NONE);
      readSection(&file);
    }
    if (ZksSectSeek(&file, ZKS_LAST_SECTION) == ZKS_OK) readSection(&file);
    check(ZksFileClose(&file, input.path()) == 0);
  }
  check(file.state == 0 && file.descriptor == -1);
  check(MemBlockCount() == blocks);
  SysStrFree(file.path);
  return 0;
}
