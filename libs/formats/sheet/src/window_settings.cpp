/*
 * Converts the window settings of the current section between their stored bytes and
 * WindowSettings. Reading finds the record, checks its length against the file version's layout
 * and decodes it into a local copy, which reaches the caller only when the outcome is settled.
 * Version 0 spreads the fields over two records; later versions use one, whose layout grows with
 * the version. Writing produces the version 4 layout alone, in a record that reserveRecord finds
 * or appends.
 */
#include "window_settings.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "le_bytes.h"
#include "sheet_walk.h"
#include "zksheet.h"

namespace zk::sheet {

namespace {

constexpr uint32_t kCaptionBytes = 64;

void takeCaption(WindowSettings& s, const unsigned char* p, uint32_t length) {
  std::memset(s.caption, 0, sizeof s.caption);
  // A caption that fills all 64 bytes brings no terminating zero of its own.
  std::memcpy(s.caption, p, std::min(length, kCaptionBytes));
}

// Versions 1 and 2 begin alike: seven signed 16-bit placement fields.
void decodeShortPlacement(WindowSettings& s, const unsigned char* p) {
  s.left = le::i16(p);
  s.top = le::i16(p + 2);
  s.width = le::i16(p + 4);
  s.height = le::i16(p + 6);
  s.flags = le::u16(p + 8);
  s.graphWidth = le::i16(p + 10);
  s.graphHeight = le::i16(p + 12);
}

// Versions 3 and 4 share everything up to the colours.
void decodeLongPlacement(WindowSettings& s, const unsigned char* p) {
  s.left = le::i32(p);
  s.top = le::i32(p + 4);
  s.width = le::i32(p + 8);
  s.height = le::i32(p + 12);
  s.flags = le::u16(p + 16);
  s.graphWidth = le::i32(p + 18);
  s.graphHeight = le::i32(p + 22);
  s.baseWidth = le::i32(p + 26);
  s.baseHeight = le::i32(p + 30);
  for (int i = 0; i < 7; ++i) s.colours[i] = le::i32(p + 34 + 4 * i);
}

// Reads at fixed offsets without checks: p must hold kSettingsLength[version] bytes. Fields a
// version doesn't store keep the values s came with.
void decode(int16_t version, const unsigned char* p, WindowSettings& s) {
  switch (version) {
    case 1:
      decodeShortPlacement(s, p);
      // Version 1 stores three colours, which belong in slots 0, 2 and 3.
      s.colours[0] = le::i32(p + 14);
      s.colours[2] = le::i32(p + 18);
      s.colours[3] = le::i32(p + 22);
      s.captionLength = le::u16(p + 26);
      takeCaption(s, p + 28, kCaptionBytes);
      break;
    case 2:
      decodeShortPlacement(s, p);
      for (int i = 0; i < 7; ++i) s.colours[i] = le::i32(p + 14 + 4 * i);
      s.captionLength = le::u16(p + 42);
      takeCaption(s, p + 44, kCaptionBytes);
      break;
    case 3:
      decodeLongPlacement(s, p);
      s.captionLength = le::u16(p + 62);
      takeCaption(s, p + 64, kCaptionBytes);
      s.rgIdAct = le::i16(p + 128);
      s.rpLink = le::i16(p + 130);
      break;
    default:
      decodeLongPlacement(s, p);
      s.paletteMode = le::u16(p + 62);
      s.paletteChoice = le::u16(p + 64);
      for (int k = 0; k < 2; ++k) {
        // Each palette takes 256 * 4 = 1024 bytes, so the second starts at 66 + 1024 = 1090 and
        // the caption length follows at 66 + 2048 = 2114.
        for (int i = 0; i < 256; ++i) s.palettes[k][i] = le::u32(p + 66 + 1024 * k + 4 * i);
      }
      s.captionLength = le::u16(p + 2114);
      takeCaption(s, p + 2116, kCaptionBytes);
      s.rgIdAct = le::i16(p + 2180);
      s.rpLink = le::i16(p + 2182);
      break;
  }
}

// Version 0 keeps its settings in two records of unsigned 16-bit fields.
int16_t readVersion0(Sheet& sheet, WindowSettings& s) {
  int64_t content;
  uint32_t length;
  int16_t status = findRecord(sheet, kRecSettingsV0, 0, content, length);
  // Missing settings are no error in version 0: the caller gets the initial values and 0, and the
  // size record is not looked for.
  if (status == ZKS_ABSENT) return 0;
  if (status != 0) return status;
  unsigned char p[kSettingsV0Length];
  if (length < kSettingsV0Length) return ZKS_ERR_READ;
  if ((status = readContent(sheet, content, p, kSettingsV0Length)) != 0) return status;
  // Unsigned here, unlike the later short layouts: the bytes FF FF give 65535, where version 1
  // gives -1.
  s.left = le::u16(p);
  s.top = le::u16(p + 2);
  s.graphWidth = le::u16(p + 4);
  s.graphHeight = le::u16(p + 6);
  for (int i = 0; i < 3; ++i) s.colours[i] = le::i32(p + 8 + 4 * i);
  s.flags = le::u16(p + 20);
  // A stored caption length above the field is cut to the field.
  takeCaption(s, p + 24, le::u16(p + 22));

  status = findRecord(sheet, kRecSizeV0, 0, content, length);
  // Without a size record the settings read so far stand, and width and height keep their initial
  // values.
  if (status == ZKS_ABSENT) return 0;
  if (status != 0) return status;
  unsigned char size[kSizeV0Length];
  if (length < kSizeV0Length) return ZKS_ERR_READ;
  if ((status = readContent(sheet, content, size, kSizeV0Length)) != 0) return status;
  s.width = le::u16(size);
  s.height = le::u16(size + 2);
  return 0;
}

}  // namespace

// On a read or format error the caller's settings are left untouched.
int16_t readSettings(Sheet& sheet, WindowSettings& settings) {
  WindowSettings s;
  const int16_t version = sheet.state().version;
  if (version == 0) {
    const int16_t status = readVersion0(sheet, s);
    if (status == 0) settings = s;
    return status;
  }
  if (version < 1 || version > kLatestVersion) return ZKS_ERR_FORMAT;
  int64_t content;
  uint32_t length;
  int16_t status = findRecord(sheet, kRecSettings, 0, content, length);
  if (status != 0) {
    // From version 1 on, absent settings are reported as ZKS_ABSENT, yet the caller still receives
    // the initial values.
    if (status == ZKS_ABSENT) settings = s;
    return status;
  }
  const uint32_t layout = kSettingsLength[version];
  // A longer record is accepted and its tail ignored; a shorter one would make decode read past
  // the buffer.
  if (length < layout) return ZKS_ERR_READ;
  std::vector<unsigned char> bytes(layout);
  if ((status = readContent(sheet, content, bytes.data(), layout)) != 0) return status;
  decode(version, bytes.data(), s);
  settings = s;
  return 0;
}

int16_t writeSettings(Sheet& sheet, const WindowSettings& s) {
  le::Writer w;
  // The casts keep the bit pattern, so a negative position comes back unchanged through le::i32.
  w.u32(static_cast<uint32_t>(s.left)).u32(static_cast<uint32_t>(s.top));
  w.u32(static_cast<uint32_t>(s.width)).u32(static_cast<uint32_t>(s.height)).u16(s.flags);
  w.u32(static_cast<uint32_t>(s.graphWidth)).u32(static_cast<uint32_t>(s.graphHeight));
  w.u32(static_cast<uint32_t>(s.baseWidth)).u32(static_cast<uint32_t>(s.baseHeight));
  for (int32_t c : s.colours) w.u32(static_cast<uint32_t>(c));
  w.u16(s.paletteMode).u16(s.paletteChoice);
  for (const auto& palette : s.palettes) {
    for (uint32_t c : palette) w.u32(c);
  }
  // The length field is written as 64 whatever captionLength holds, and the whole field follows
  // it.
  w.u16(kCaptionBytes).raw(s.caption, kCaptionBytes);
  w.u16(static_cast<uint16_t>(s.rgIdAct)).u16(static_cast<uint16_t>(s.rpLink));

  // The fields written above must add up to exactly this, since it sets both the record's length
  // and the byte count of the write: 34 for placement, 28 for colours, 4 for the palette fields,
  // 2048 for palettes, 66 for the caption and 4 for the last two, 2184 in all.
  const uint32_t length = kSettingsLength[kVersionWritten];
  int64_t content;
  // On a section without settings this appends a record and grows the section by 2184 + 5 = 2189
  // bytes. Calling again reuses that record, as the length matches.
  const int16_t status = reserveRecord(sheet, kRecSettings, length, content);
  if (status != 0) return status;
  return sheet.write(content, w.bytes().data(), static_cast<int32_t>(length));
}

void defaultBaseGraph(Sheet& sheet, WindowSettings& settings) {
  unsigned char tag = 0;
  // The tag stays 0 when no section is current or the read fails, which gives the 256 by 256 base
  // of sections other than setups.
  if (sheet.state().currentSection >= 0) sheet.read(sheet.state().currentPosition, &tag, 1);
  const bool setup = tag == kTagSetup;
  settings.baseWidth = setup ? 425 : 256;
  settings.baseHeight = setup ? 132 : 256;
}

}  // namespace zk::sheet
