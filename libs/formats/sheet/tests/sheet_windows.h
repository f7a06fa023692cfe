// Sheet files for the tests and the fuzz corpus: hand-built bytes in every
// version, and a model of a window's records that is written and read
// through the exports.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <QImage>
#include <QPainter>

#include "le_bytes.h"
#include "zkdraw_qt.h"
#include "zksheet.h"

namespace sheettest {

using Bytes = std::vector<unsigned char>;

// ------------------------------------------------------------------------
// Bytes laid out by hand from the format
// ------------------------------------------------------------------------

struct Record {
  // The tag and content only; the length is worked out by frame when the record is written, so the
  // two cannot disagree.
  unsigned char tag;
  Bytes content;
};

struct Block {
  unsigned char tag;  // 16, 24, 25 sections; 17 stepped over
  std::vector<Record> records;
};

// Writes the tag and length that precede both blocks and records. The length counts the content
// alone and takes two bytes in version 0 and four in later versions, so six bytes of content
// occupy 9 or 11 bytes in all. Version 0 content must not exceed 65535 bytes.
inline void frame(zk::le::Writer& w, uint16_t version, unsigned char tag, std::size_t length) {
  w.u8(tag);
  if (version == 0) {
    w.u16(static_cast<uint32_t>(length));
  } else {
    w.u32(static_cast<uint32_t>(length));
  }
}

inline Bytes recordsBytes(uint16_t version, const std::vector<Record>& records) {
  zk::le::Writer w;
  for (const Record& r : records) {
    frame(w, version, r.tag, r.content.size());
    w.raw(r.content.data(), r.content.size());
  }
  return w.bytes();
}

// Magic, header record, the blocks, and the end byte when `end`.
inline Bytes sheetBytes(uint16_t version, const std::vector<Block>& blocks, bool end = true) {
  zk::le::Writer w;
  // The header record has a 16-bit length in every version, so the blocks start at offset 12. The
  // version is written unchecked, and the blocks are framed to suit it.
  w.raw("ZK.ZKS\x1A", 7).u8(0).u16(2).u16(version);
  for (const Block& b : blocks) {
    // The content is built first because its length has to be written ahead of it.
    const Bytes content = recordsBytes(version, b.records);
    frame(w, version, b.tag, content.size());
    w.raw(content.data(), content.size());
  }
  if (end) w.u8(0x70);
  return w.bytes();
}

// Takes the whole string, including any zero bytes inside it, and adds no terminator.
inline Bytes text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Pads with zeros to 64 bytes and cuts anything longer. A caption of 64 characters therefore has
// no terminator, and the length word is left to the caller.
inline Bytes captionField(const std::string& caption) {
  Bytes field(64, 0);
  std::memcpy(field.data(), caption.data(), std::min<std::size_t>(caption.size(), 64));
  return field;
}

// ------------------------------------------------------------------------
// A window as its section keeps it
// ------------------------------------------------------------------------

struct Page {
  int16_t width = 0;
  int16_t height = 0;
  int16_t colourMode = 0;
  double date = 0;
  // One byte for each pixel, width times height in all; readWindow relies on this when it sizes
  // its copy.
  Bytes pixels;
  bool operator==(const Page&) const = default;
};

// A picture as the program's picture box holds it: colours 0x00BBGGRR.
struct Picture {
  int16_t width = 0;
  int16_t height = 0;
  std::vector<uint32_t> pixels;
  bool operator==(const Picture&) const = default;
};

inline QImage imageOf(const Picture& p) {
  QImage image(p.width, p.height, QImage::Format_RGB32);
  for (int y = 0; y < p.height; ++y) {
    for (int x = 0; x < p.width; ++x) {
      const uint32_t c = p.pixels[static_cast<std::size_t>(y) * p.width + x];
      // Red is in the low byte, so 0x00102030 becomes red 0x30, green 0x20 and blue 0x10. The
      // picture must hold width times height pixels, row by row from the top.
      image.setPixel(x, y, qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF));
    }
  }
  return image;
}

inline Picture pictureOf(const QImage& image) {
  Picture p{static_cast<int16_t>(image.width()), static_cast<int16_t>(image.height()), {}};
  for (int y = 0; y < image.height(); ++y) {
    // Converts back to the 0x00BBGGRR order that imageOf took apart, in the same row order, so the
    // two are inverses of each other.
    for (int x = 0; x < image.width(); ++x) p.pixels.push_back(ZkQtDc::fromQRgb(image.pixel(x, y)));
  }
  return p;
}

// The picture box written into the current section.
inline int16_t savePicture(ZkFile* file, const Picture& p, int16_t step = 0, int32_t* progress = nullptr) {
  QImage image = imageOf(p);
  // The painter is declared after the image and so is destroyed before it, as Qt requires of a
  // painter and its device.
  QPainter painter(&image);
  ZkQtDc dc(painter, &image);
  return ZksSavehDcToPcx(file, &dc, p.width, p.height, step, progress);
}

// The section's picture read and drawn into a picture box of its size.
inline int16_t loadPicture(ZkFile* file, Picture& p, int16_t step = 0, int32_t* progress = nullptr) {
  int16_t width = 0, height = 0;
  // Loading comes first because it reports the size the image needs; the drawing call then works
  // from the loaded picture. On failure the code is returned and the caller's picture stays
  // unchanged.
  const int16_t s = ZksLoadPcxToMem(file, &width, &height);
  if (s != 0) return s;
  QImage image(width, height, QImage::Format_RGB32);
  // A new QImage has undefined pixels. With this fill, a pixel the drawing misses shows as magenta
  // in the result.
  image.fill(Qt::magenta);
  {
    // The inner block ends the painter before the image is read into the picture.
    QPainter painter(&image);
    ZkQtDc dc(painter, &image);
    ZksLoadhDCFromMem(file, &dc, step, progress);
  }
  p = pictureOf(image);
  return 0;
}

// Stripes, runs longer than 63, single bytes of 0xC0 and above.
inline Picture samplePicture(int16_t width, int16_t height) {
  Picture p{width, height, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The first 70 columns share one red value, more than the 63 that a single PCX run can
      // count, so the run has to be split.
      const uint32_t red = x < 70 ? 0xC8 : static_cast<uint32_t>(x * 3);
      const uint32_t green = (y % 7 == 0) ? 0xFF : static_cast<uint32_t>((x / 5) * 9);
      // Blue changes at every pixel, so it forms no runs. In PCX a byte with its two top bits set
      // is a run count, so a lone 0xC1 has to be written with a count of 1 before it.
      const uint32_t blue = static_cast<uint32_t>((x + y) % 2 ? 0xC1 : 0x10);
      p.pixels.push_back(red | green << 8 | blue << 16);
    }
  }
  return p;
}

// A window's records as plain values. The type decides which of the content fields at the end are
// used, and the defaults are what readWindow leaves for records that are absent.
struct Window {
  int16_t type = ZKS_SECT_SETUP;
  std::string caption;
  std::vector<int32_t> colours = std::vector<int32_t>(7, 0);
  WindowGeometry geometry{};
  int16_t descrOn = 0;
  int16_t dbOn = 0;
  int16_t state = 0;
  int16_t rgIdAct = 0;
  int16_t rpLink = 0;
  int16_t paletteMode = 0;
  int16_t paletteChoice = 0;
  // Either empty or 256 entries each; writeWindow stores them only when the palette mode is not 0.
  std::vector<uint32_t> palettes[2];
  int16_t instrument = 0;
  int16_t source = 0;
  double date = 0;
  Bytes description;
  Bytes hpgl;               // type 1 with a drawing
  std::vector<Page> pages;  // type 1 with pages
  Bytes setup;              // type 3
  Bytes name;
  Picture picture;  // type 2

  // The geometry is compared as raw bytes, and dates must match exactly, with no tolerance.
  bool operator==(const Window& o) const {
    return type == o.type && caption == o.caption && colours == o.colours &&
           std::memcmp(&geometry, &o.geometry, sizeof geometry) == 0 && descrOn == o.descrOn &&
           dbOn == o.dbOn && state == o.state && rgIdAct == o.rgIdAct && rpLink == o.rpLink &&
           paletteMode == o.paletteMode && paletteChoice == o.paletteChoice && palettes[0] == o.palettes[0] &&
           palettes[1] == o.palettes[1] && instrument == o.instrument && source == o.source &&
           date == o.date && description == o.description && hpgl == o.hpgl && pages == o.pages &&
           setup == o.setup && name == o.name;
  }
};

// Copies n bytes into a new array that the caller frees with GenElemsFree; 0 means the allocation
// failed. With n of 0 the copy is skipped, since an empty vector may have no data pointer.
inline ElemsHandle arrayOf(const void* bytes, std::size_t n) {
  ElemsHandle h = 0;
  if (GenElemsAlloc(&h, static_cast<int32_t>(n), 1, 0) != 0) return 0;
  if (n > 0) GenVbStrToGlobal(h, 0, bytes, static_cast<int32_t>(n));
  return h;
}

// The caller must know the true size, because n is not checked against the array. With n of 0 the
// handle is not touched, so a handle of 0 gives empty bytes. The array is not freed here.
inline Bytes bytesOf(ElemsHandle h, std::size_t n) {
  Bytes b(n);
  if (n > 0) GenGlobalToVbStr(h, 0, b.data(), static_cast<int32_t>(n));
  return b;
}

// Writes one window's section in the order the program writes it: settings,
// header, description, content. Stops at the first failure.
inline int16_t writeWindow(ZkFile* file, const Window& w) {
  // From here s carries the first failure, and each later step runs only while it is 0.
  int16_t s = ZksSectCreate(file, w.type);
  if (s == 0) s = ZksSvCaption(file, w.caption.c_str());
  if (s == 0) s = ZksSvColors(file, w.colours.data());
  if (s == 0 && w.paletteMode != 0) {
    // 256 entries of four bytes make 1024 bytes per palette. Both arrays are freed below whether
    // or not the save succeeded.
    ElemsHandle first = arrayOf(w.palettes[0].data(), w.palettes[0].size() * 4);
    ElemsHandle second = arrayOf(w.palettes[1].data(), w.palettes[1].size() * 4);
    s = ZksSvPalettes(file, w.paletteMode, w.paletteChoice, &first, &second);
    GenElemsFree(&first);
    GenElemsFree(&second);
  }
  if (s == 0) s = ZksSvWinPos(file, &w.geometry);
  if (s == 0) s = ZksSvDescrOn(file, w.descrOn);
  if (s == 0) s = ZksSvDbOn(file, w.dbOn);
  if (s == 0) s = ZksSvWindowState(file, w.state);
  if (s == 0) s = ZksSvRgIdAct(file, w.rgIdAct);
  if (s == 0) s = ZksSvRpLink(file, w.rpLink);
  if (s == 0) s = ZksSvProducer(file, ZKS_PRODUCER_ZKDESK);
  if (s == 0) s = ZksSvInstrument(file, w.instrument);
  if (s == 0) s = ZksSvSource(file, w.source);
  if (s == 0) s = ZksSvDateTime(file, w.date);
  if (s == 0) {
    // The length is passed in 16 bits, so a description must stay below 65536 bytes. The same
    // holds for the setup and its name further down.
    s = ZksSvDescription(file, reinterpret_cast<const char*>(w.description.data()),
                         static_cast<uint16_t>(w.description.size()));
  }
  // An empty drawing writes no record at all.
  if (s == 0 && !w.hpgl.empty()) {
    ElemsHandle h = arrayOf(w.hpgl.data(), w.hpgl.size());
    s = ZksSvHgl(file, h, static_cast<int32_t>(w.hpgl.size()));
    GenElemsFree(&h);
  }
  for (const Page& p : w.pages) {
    // The check comes before the page's array is allocated, so stopping here leaves nothing to
    // free.
    if (s != 0) break;
    ScreenPage page{p.width, p.height, p.colourMode, p.date, arrayOf(p.pixels.data(), p.pixels.size())};
    s = ZksSvZk(file, &page);
    GenElemsFree(&page.pixels);
  }
  if (s == 0 && w.type == ZKS_SECT_PICTURE) s = savePicture(file, w.picture);
  if (s == 0 && w.type == ZKS_SECT_SETUP) {
    s = ZksSvSetup(file, w.setup.data(), static_cast<uint16_t>(w.setup.size()), w.name.data(),
                   static_cast<uint16_t>(w.name.size()));
  }
  return s;
}

// Reads the current section back into a window; the first failure other
// than an absent record ends it.
inline int16_t readWindow(ZkFile* file, Window& w) {
  // Clears whatever the caller had in the window, so absent records end up as defaults and not as
  // old values.
  w = Window{};
  w.type = ZksSectType(file);
  int16_t s = 0;
  // Remembers the first code that is neither 0 nor ZKS_ABSENT. The reads after it still run, and
  // the code is returned at the end.
  auto keep = [&](int16_t r) {
    if (s == 0 && r != 0 && r != ZKS_ABSENT) s = r;
  };
  void* caption = nullptr;
  keep(ZksRdCaption(file, &caption));
  w.caption = zkBstrToStd(caption);
  SysStrFree(caption);
  keep(ZksRdColors(file, w.colours.data()));
  ElemsHandle palettes[2] = {0, 0};
  keep(ZksRdPalettes(file, &w.paletteMode, &w.paletteChoice, &palettes[0], &palettes[1]));
  for (int k = 0; k < 2; ++k) {
    // A handle of 0 leaves the vector empty, just as it is in a window that was written without
    // palettes.
    if (palettes[k] != 0) {
      w.palettes[k].resize(256);
      GenGlobalToVbStr(palettes[k], 0, w.palettes[k].data(), 1024);
      GenElemsFree(&palettes[k]);
    }
  }
  keep(ZksRdWinPos(file, &w.geometry));
  keep(ZksRdDescrOn(file, &w.descrOn));
  keep(ZksRdDbOn(file, &w.dbOn));
  keep(ZksRdWindowState(file, &w.state));
  keep(ZksRdRgIdAct(file, &w.rgIdAct));
  keep(ZksRdRpLink(file, &w.rpLink));
  keep(ZksRdInstrument(file, &w.instrument));
  keep(ZksRdSource(file, &w.source));
  keep(ZksRdDateTime(file, &w.date));
  void* description = nullptr;
  keep(ZksRdDescription(file, &description));
  const std::string d = zkBstrToStd(description);
  // Assigned by length, so zero bytes between the lines are kept.
  w.description.assign(d.begin(), d.end());
  SysStrFree(description);
  // The handle and length start at 0, so a section without a drawing gives empty bytes.
  ElemsHandle hpgl = 0;
  int32_t hpglLength = 0;
  keep(ZksRdHgl(file, &hpgl, &hpglLength));
  w.hpgl = bytesOf(hpgl, static_cast<std::size_t>(hpglLength));
  GenElemsFree(&hpgl);
  // The page count is not known in advance: the loop runs until an index gives no page. ZKS_ABSENT
  // is the normal end, which keep ignores; other codes are kept as failures.
  for (int16_t i = 0;; ++i) {
    ScreenPage page{};
    const int16_t r = ZksRdZk(file, &page, i);
    keep(r);
    if (r != 0) break;
    w.pages.push_back({page.width, page.height, page.colourMode, page.date,
                       bytesOf(page.pixels, static_cast<std::size_t>(page.width) * page.height)});
    GenElemsFree(&page.pixels);
  }
  if (w.type == ZKS_SECT_PICTURE) keep(loadPicture(file, w.picture));
  if (w.type == ZKS_SECT_SETUP) {
    Bytes setup(16384), name(64);
    // The lengths go in as the sizes of the buffers and come back as the bytes used, which is what
    // the assignments below copy.
    int32_t setupLength = 16384, nameLength = 64;
    const int16_t r = ZksRdSetup(file, setup.data(), &setupLength, name.data(), &nameLength);
    keep(r);
    if (r == 0) {
      w.setup.assign(setup.begin(), setup.begin() + setupLength);
      w.name.assign(name.begin(), name.begin() + nameLength);
    }
  }
  return s;
}

// Four windows, one of each kind of content: pages, a drawing, a picture, a setup.
inline std::vector<Window> sampleWindows() {
  Window pages;
  pages.type = ZKS_SECT_SCREEN;
  pages.caption = "Screen 1 of a replay";
  pages.colours = {0xFFFFFF, 0x000000, 0xC0C0C0, 0x102030, 0, 0, 0};
  pages.geometry = {10, 20, 400, 300, 320, 240, 320, 256};
  pages.descrOn = -1;
  pages.state = ZKS_WINDOW_MINIMIZED;
  pages.rgIdAct = 2;
  pages.rpLink = 1795;
  pages.paletteMode = SCR_PALETTE_CHOICE;
  pages.paletteChoice = 1;
  for (int k = 0; k < 2; ++k) {
    pages.palettes[k].resize(256);
    // Adding k makes the second palette differ from the first in every entry, so an exchange of
    // the two would be noticed.
    for (int i = 0; i < 256; ++i) pages.palettes[k][i] = static_cast<uint32_t>(i * 0x010203 + k);
  }
  pages.instrument = 12;
  pages.source = 3;
  pages.date = 45123.5;
  // The explicit count is needed because the string would otherwise end at the first zero. 24
  // takes in both zeros of the text and the literal's own terminator.
  pages.description = text(std::string("first line\0second line\0", 24));
  for (int i = 0; i < 3; ++i) {
    // The third page is narrower and each page has its own date, so mixed-up pages do not compare
    // equal.
    Page p{static_cast<int16_t>(i == 2 ? 240 : 320), 240, SCR_PAGE_PALETTE, 45123.25 + i, {}};
    p.pixels.resize(static_cast<std::size_t>(p.width) * p.height);
    // The factor i + 3 gives each page its own pattern: pixel 7 is 3, 4 and 5 on the three pages.
    for (std::size_t k = 0; k < p.pixels.size(); ++k)
      p.pixels[k] = static_cast<unsigned char>(k * (i + 3) / 7);
    pages.pages.push_back(p);
  }

  Window drawing;
  drawing.type = ZKS_SECT_SCREEN;
  drawing.caption = std::string(64, 'D');  // fills the field: no terminator
  drawing.colours = {1, 2, 3, 4, 5, 6, 7};
  drawing.geometry = {0x7FFF, 0x7FFF, 0, 0, 0, 0, 336, 256};
  drawing.dbOn = -1;
  drawing.state = ZKS_WINDOW_MAXIMIZED;
  drawing.rpLink = 1280;
  drawing.instrument = 7;
  drawing.date = 44000.75;
  // Character 3 ends an HP-GL label, so the drawing has a control byte that must survive the round
  // trip.
  drawing.hpgl = text("IN;SP1;PU0,0;PD100,100;LBHello\x03;");

  Window picture;
  picture.type = ZKS_SECT_PICTURE;
  picture.caption = "Picture";
  picture.colours = {0xFFFFFF, 0, 0x808080, 0, 0, 0, 0};
  picture.geometry = {1, 2, 3, 4, 5, 6, 256, 256};
  picture.date = 45000;
  picture.description = text(std::string("from a file\0", 12));
  // The odd width matters because PCX rows take an even number of bytes, so each row needs
  // padding. 241 columns also reach past the 70 of the long red run.
  picture.picture = samplePicture(241, 9);

  Window setup;
  setup.type = ZKS_SECT_SETUP;
  // The caption has a byte above 127, which the conversions on the way out and back must preserve.
  setup.caption = "Setup \xB5V";
  setup.colours = {0xFFFFFF, 0x0000FF, 0, 0, 0, 0, 0};
  setup.geometry = {-5, -7, 200, 100, 425, 132, 425, 132};
  setup.dbOn = -1;
  setup.descrOn = -1;
  setup.source = 9;
  setup.date = 43000.125;
  setup.setup = Bytes(1500);
  // The pattern runs through all 256 byte values and then repeats; the zero at k = 0x5A shows
  // whether the setup is treated as text.
  for (std::size_t k = 0; k < setup.setup.size(); ++k) setup.setup[k] = static_cast<unsigned char>(k ^ 0x5A);
  setup.name = text("MEM 9");
  return {pages, drawing, picture, setup};
}

}  // namespace sheettest
