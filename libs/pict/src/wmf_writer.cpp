/*
 * Builds a Windows metafile in memory as a list of 16-bit words and turns it into bytes only at
 * the end. Each drawing or state call packs its arguments into one record through record(), which
 * also tracks the largest record for the header. The create calls then take a slot in used_, and
 * the index they return is what selectObject and deleteObject expect. finish() puts both headers
 * before the words and the end record after them; it changes no state, so it may be called again
 * after more records.
 */
#include "wmf_writer.h"

#include <algorithm>
#include <cstring>

#include "wmf_format.h"

namespace zk::pict {

namespace {

uint16_t low(uint32_t v) { return uint16_t(v & 0xFFFF); }
uint16_t high(uint32_t v) { return uint16_t(v >> 16); }
uint16_t word(int16_t v) { return uint16_t(v); }
// The first byte goes low so that it also comes first in the file: pair(0x41, 0x42) is 0x4241,
// written as 41 42.
uint16_t pair(uint8_t first, uint8_t second) { return uint16_t(first | second << 8); }

// Bytes packed into words, first byte low, padded with a zero byte.
void appendBytes(std::vector<uint16_t>& out, const uint8_t* bytes, size_t length) {
  for (size_t i = 0; i < length; i += 2) out.push_back(pair(bytes[i], i + 1 < length ? bytes[i + 1] : 0));
}

void putLe(std::vector<uint8_t>& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

}  // namespace

void WmfWriter::record(uint16_t function, const std::vector<uint16_t>& params) {
  // The size counts words and includes the size and function words themselves: a record with two
  // parameters has size 5.
  const uint32_t size = uint32_t(wmf::kRecordHeaderWords + params.size());
  words_.push_back(low(size));
  words_.push_back(high(size));
  words_.push_back(function);
  words_.insert(words_.end(), params.begin(), params.end());
  largest_ = std::max(largest_, size);
}

uint16_t WmfWriter::takeIndex() {
  const auto free = std::find(used_.begin(), used_.end(), false);
  // Taken before push_back, which may invalidate the iterators. With slots used, free, used the
  // index is 1; with all three used it is 3 and the table grows.
  const auto index = uint16_t(free - used_.begin());
  if (free == used_.end())
    used_.push_back(true);
  else
    *free = true;
  return index;
}

void WmfWriter::setMapMode(uint16_t mode) { record(wmf::kSetMapMode, {mode}); }
// The parameters go in reverse of the call's order, y before x, as the format wants them.
void WmfWriter::setWindowOrg(int16_t x, int16_t y) { record(wmf::kSetWindowOrg, {word(y), word(x)}); }
void WmfWriter::setWindowExt(int16_t x, int16_t y) { record(wmf::kSetWindowExt, {word(y), word(x)}); }
void WmfWriter::setBkMode(uint16_t mode) { record(wmf::kSetBkMode, {mode}); }
void WmfWriter::setBkColour(uint32_t c) { record(wmf::kSetBkColor, {low(c), high(c)}); }
void WmfWriter::setTextAlign(uint16_t align) { record(wmf::kSetTextAlign, {align}); }
void WmfWriter::setTextCharExtra(int16_t extra) { record(wmf::kSetTextCharExtra, {word(extra)}); }
void WmfWriter::setTextColour(uint32_t c) { record(wmf::kSetTextColor, {low(c), high(c)}); }

uint16_t WmfWriter::createPen(uint16_t style, int16_t width, uint32_t c) {
  record(wmf::kCreatePenIndirect, {style, word(width), 0, low(c), high(c)});
  return takeIndex();
}

uint16_t WmfWriter::createBrush(uint16_t style, uint32_t c) {
  record(wmf::kCreateBrushIndirect, {style, low(c), high(c), 0});
  return takeIndex();
}

uint16_t WmfWriter::createFont(const WmfFont& f) {
  std::vector<uint16_t> params = {word(f.height),
                                  word(f.width),
                                  word(f.escapement),
                                  word(f.orientation),
                                  word(f.weight),
                                  pair(f.italic, f.underline),
                                  pair(f.strikeOut, f.charSet),
                                  pair(f.outPrecision, f.clipPrecision),
                                  pair(f.quality, f.pitchAndFamily)};
  const size_t faceLength = strnlen(f.face, sizeof f.face - 1);
  // The zeroed array supplies the terminator counted in faceLength + 1: a five-letter face takes 6
  // bytes, or three words.
  uint8_t face[sizeof f.face] = {};
  std::memcpy(face, f.face, faceLength);
  appendBytes(params, face, faceLength + 1);
  record(wmf::kCreateFontIndirect, params);
  return takeIndex();
}

void WmfWriter::selectObject(uint16_t index) { record(wmf::kSelectObject, {index}); }

void WmfWriter::deleteObject(uint16_t index) {
  record(wmf::kDeleteObject, {index});
  // The slot itself stays, so the table's size is the most objects alive at once, which finish()
  // writes as the object count.
  if (index < used_.size()) used_[index] = false;
}

void WmfWriter::patBlt(int16_t x, int16_t y, int16_t width, int16_t height, uint32_t rop) {
  record(wmf::kPatBlt, {low(rop), high(rop), word(height), word(width), word(y), word(x)});
}

void WmfWriter::moveTo(int16_t x, int16_t y) { record(wmf::kMoveTo, {word(y), word(x)}); }
void WmfWriter::lineTo(int16_t x, int16_t y) { record(wmf::kLineTo, {word(y), word(x)}); }

void WmfWriter::textOut(int16_t x, int16_t y, const uint8_t* text, uint16_t length) {
  std::vector<uint16_t> params = {length};
  appendBytes(params, text, length);
  params.push_back(word(y));
  params.push_back(word(x));
  record(wmf::kTextOut, params);
}

std::vector<uint8_t> WmfWriter::finish(int16_t right, int16_t bottom, uint16_t unitsPerInch) const {
  std::vector<uint8_t> out;
  out.reserve(wmf::kPlaceableBytes + 2 * (wmf::kHeaderWords + words_.size() + wmf::kRecordHeaderWords));
  putLe(out, wmf::kPlaceableKey, 4);
  putLe(out, 0, 2);  // handle
  for (int16_t v : {int16_t(0), int16_t(0), right, bottom}) putLe(out, uint16_t(v), 2);
  putLe(out, unitsPerInch, 2);
  putLe(out, 0, 4);  // reserved
  uint16_t checksum = 0;
  // XOR of the ten words before it: 4 + 2 + 8 + 2 + 4 bytes make the 20 covered here.
  for (size_t i = 0; i < 20; i += 2) checksum ^= uint16_t(out[i] | out[i + 1] << 8);
  putLe(out, checksum, 2);

  // Counted in words, with the end record but without the placeable header, which stands outside
  // the metafile proper.
  const uint32_t total = uint32_t(wmf::kHeaderWords + words_.size() + wmf::kRecordHeaderWords);
  putLe(out, wmf::kMemoryMetafile, 2);
  putLe(out, wmf::kHeaderWords, 2);
  putLe(out, wmf::kVersion, 2);
  putLe(out, total, 4);
  putLe(out, uint32_t(used_.size()), 2);
  putLe(out, largest_, 4);
  putLe(out, 0, 2);  // parameters
  for (uint16_t w : words_) putLe(out, w, 2);
  putLe(out, wmf::kRecordHeaderWords, 4);
  putLe(out, wmf::kEof, 2);
  return out;
}

}  // namespace zk::pict
