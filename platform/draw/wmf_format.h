/*
 * wmf_format.h: the numbers of the placeable Windows metafile (WMF) that
 * zkpict writes for HPGL drawings and that the metafile player draws: the
 * 22-byte placeable header, the 9-word metafile header and the record
 * functions of the subset both sides use. All fields are little-endian;
 * record sizes and the metafile size count 16-bit words.
 */
#ifndef WMF_FORMAT_H
#define WMF_FORMAT_H

#include <cstddef>
#include <cstdint>

namespace zk::wmf {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7u;
constexpr size_t kPlaceableBytes = 22;
constexpr uint16_t kHeaderWords = 9;
constexpr uint16_t kMemoryMetafile = 1;
constexpr uint16_t kVersion = 0x0300;
constexpr uint16_t kRecordHeaderWords = 3; /* u32 size, u16 function */

enum Function : uint16_t {
  kEof = 0x0000,
  kSetBkMode = 0x0102,
  kSetMapMode = 0x0103,
  kSetTextCharExtra = 0x0108,
  kSetTextAlign = 0x012E,
  kSelectObject = 0x012D,
  kDeleteObject = 0x01F0,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetWindowOrg = 0x020B,
  kSetWindowExt = 0x020C,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kCreatePenIndirect = 0x02FA,
  kCreateFontIndirect = 0x02FB,
  kCreateBrushIndirect = 0x02FC,
  kTextOut = 0x0521,
  kPatBlt = 0x061D,
};

constexpr uint16_t kMapAnisotropic = 8;
constexpr uint16_t kTransparent = 1;
constexpr uint16_t kOpaque = 2;
constexpr uint16_t kPenSolid = 0;
constexpr uint16_t kPenNull = 5;
constexpr uint16_t kBrushSolid = 0;
constexpr uint16_t kBrushNull = 1;
constexpr uint32_t kPatCopy = 0x00F00021u;
constexpr uint32_t kBlackness = 0x00000042u;
constexpr uint32_t kWhiteness = 0x00FF0062u;

/* Text alignment: horizontal in bits 1-2, vertical in bits 3-4. */
constexpr uint16_t kAlignRight = 2;
constexpr uint16_t kAlignCentre = 6;
constexpr uint16_t kAlignHorizontal = 6;
constexpr uint16_t kAlignBottom = 8;
constexpr uint16_t kAlignBaseline = 24;
constexpr uint16_t kAlignVertical = 24;

/* A 16-bit LOGFONT as CREATEFONTINDIRECT carries it: five i16, eight bytes,
 * then the face name (up to 32 bytes with its zero). */
constexpr size_t kLogFontFixedBytes = 18;
constexpr size_t kFaceBytes = 32;
constexpr int16_t kBoldFrom = 600;
constexpr uint8_t kFixedPitch = 1;

} /* namespace zk::wmf */

#endif /* WMF_FORMAT_H */
