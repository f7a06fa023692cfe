// A reader of placeable metafiles for the tests, written from the format
// and independent of the writer: it checks the headers, the checksum, the
// sizes and the object table, and lists the records as short texts.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pictest {

// Checks a placeable metafile and turns its records into short texts that tests can compare.
// readWmf verifies the two headers first, then walks the records up to the end record, keeping a
// table of live objects so that selects and deletes can be checked against earlier creates. The
// first fault sets the error and returns at once, leaving the records read so far in the list, so
// callers should look at the error before the records.
struct WmfFile {
  std::string error;  // empty when the file is sound
  int16_t bbox[4] = {};
  uint16_t unitsPerInch = 0;
  uint16_t objects = 0;
  std::vector<std::string> records;

  // Matches plain prefixes: "text" also picks up "textalign" and "textcolour", while "text " with
  // the space gives just the text output records.
  std::vector<std::string> only(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& r : records)
      if (r.compare(0, prefix.size(), prefix) == 0) out.push_back(r);
    return out;
  }
};

inline WmfFile readWmf(const std::vector<uint8_t>& b) {
  WmfFile f;
  // Low byte first and without a range check; the size tests below must come before the reads.
  auto u16 = [&](size_t at) { return uint16_t(b[at] | b[at + 1] << 8); };
  auto s16 = [&](size_t at) { return int16_t(u16(at)); };
  auto u32 = [&](size_t at) { return uint32_t(u16(at)) | uint32_t(u16(at + 2)) << 16; };
  auto text = [](const char* format, auto... args) {
    // Longer results are cut to 199 characters.
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, format, args...);
    return std::string(buffer);
  };
  // Both headers and an end record, 46 bytes, so the header reads below stay inside the data.
  if (b.size() < 22 + 18 + 6) return f.error = "too short", f;
  if (u32(0) != 0x9AC6CDD7u) return f.error = "key", f;
  uint16_t sum = 0;
  // The checksum is the XOR of the ten words before it.
  for (size_t i = 0; i < 20; i += 2) sum ^= u16(i);
  if (sum != u16(20)) return f.error = "checksum", f;
  for (int i = 0; i < 4; ++i) f.bbox[i] = s16(6 + 2 * size_t(i));
  f.unitsPerInch = u16(14);
  const size_t h = 22;
  if (u16(h) != 1 || u16(h + 2) != 9 || u16(h + 4) != 0x0300) return f.error = "metafile header", f;
  // The size is in 16-bit words and leaves out the 22-byte placeable header: a 46-byte file must
  // say 12.
  if (size_t(u32(h + 6)) * 2 != b.size() - 22) return f.error = "metafile size", f;
  f.objects = u16(h + 10);
  const uint32_t largest = u32(h + 12);
  uint32_t seenLargest = 0;
  std::vector<bool> live(f.objects, false);
  size_t pos = h + 18;
  for (;;) {
    if (pos + 6 > b.size()) return f.error = "no end record", f;
    const uint32_t words = u32(pos);
    const uint16_t fn = u16(pos + 4);
    // Three words are the record's own header. A size of 0 would also keep the loop on the same
    // record for ever.
    if (words < 3 || pos + 2 * size_t(words) > b.size()) return f.error = "record size", f;
    seenLargest = std::max(seenLargest, words);
    const size_t p = pos + 6;
    const size_t n = words - 3;
    auto need = [&](size_t count) { return n >= count; };
    auto colour = [&](size_t at) { return u32(at) & 0xFFFFFF; };
    // Takes the lowest free slot, so a deleted object's number is used again. A full table gives
    // -1, which shows in the text and is not an error.
    auto create = [&]() {
      for (size_t i = 0; i < live.size(); ++i)
        if (!live[i]) return live[i] = true, int(i);
      return -1;
    };
    if (fn == 0) {
      // The end record must be the file's last six bytes; it is not listed.
      if (words != 3 || pos + 6 != b.size()) return f.error = "end record", f;
      break;
    }
    std::string r;
    switch (fn) {
      case 0x0103:
        r = need(1) ? text("mapmode %d", u16(p)) : "";
        break;
      case 0x020B:
        // Parameters are stored in reverse order, y before x.
        r = need(2) ? text("windoworg %d %d", s16(p + 2), s16(p)) : "";
        break;
      case 0x020C:
        r = need(2) ? text("windowext %d %d", s16(p + 2), s16(p)) : "";
        break;
      case 0x0102:
        r = need(1) ? text("bkmode %d", u16(p)) : "";
        break;
      case 0x0201:
        r = need(2) ? text("bkcolour %06X", colour(p)) : "";
        break;
      case 0x012E:
        r = need(1) ? text("textalign %d", u16(p)) : "";
        break;
      case 0x0108:
        r = need(1) ? text("charextra %d", s16(p)) : "";
        break;
      case 0x0209:
        r = need(2) ? text("textcolour %06X", colour(p)) : "";
        break;
      case 0x02FA:
        // The width is stored as a point; its y at p + 4 is skipped.
        if (need(5)) r = text("pen %d style %d width %d %06X", create(), u16(p), s16(p + 2), colour(p + 6));
        break;
      case 0x02FC:
        if (need(4)) r = text("brush %d style %d %06X", create(), u16(p), colour(p + 2));
        break;
      case 0x02FB:
        if (need(10)) {
          std::string face;
          // The face name follows nine words of fields and ends at a zero byte or at the record's
          // end.
          for (size_t i = p + 18; i < p + 2 * n && b[i] != 0; ++i) face.push_back(char(b[i]));
          r = text("font %d height %d width %d weight %d pitch %d face '%s'", create(), s16(p), s16(p + 2),
                   s16(p + 8), b[p + 17], face.c_str());
        }
        break;
      case 0x012D:
      case 0x01F0:
        if (need(1)) {
          const uint16_t index = u16(p);
          if (index >= live.size() || !live[index]) return f.error = text("object %d not there", index), f;
          // Frees the slot for the next create.
          if (fn == 0x01F0) live[index] = false;
          r = text(fn == 0x012D ? "select %d" : "delete %d", index);
        }
        break;
      case 0x061D:
        r = need(6)
                ? text("patblt %d %d %d %d rop %08X", s16(p + 10), s16(p + 8), s16(p + 6), s16(p + 4), u32(p))
                : "";
        break;
      case 0x0214:
        r = need(2) ? text("move %d %d", s16(p + 2), s16(p)) : "";
        break;
      case 0x0213:
        r = need(2) ? text("line %d %d", s16(p + 2), s16(p)) : "";
        break;
      case 0x0521:
        if (need(1)) {
          // The string is padded to whole words, with y and x after it. Five characters take three
          // words, which puts y at p + 8 and x at p + 10. The string is appended outside text(),
          // so it is not cut.
          const size_t length = u16(p), w = (length + 1) / 2;
          if (!need(1 + w + 2)) return f.error = "text record", f;
          r = text("text %d %d ", s16(p + 2 + 2 * w + 2), s16(p + 2 + 2 * w)) +
              std::string(reinterpret_cast<const char*>(&b[p + 2]), length);
        }
        break;
      default:
        // Unknown functions are listed by number, so an empty text below can only mean too few
        // parameters.
        r = text("function %04X", fn);
    }
    if (r.empty()) return f.error = text("record %04X too short", fn), f;
    f.records.push_back(r);
    pos += 2 * size_t(words);
  }
  // Checked last, once the end record has been counted too.
  if (seenLargest != largest) f.error = "largest record";
  return f;
}

}  // namespace pictest
