/*
 * Turns the linked blocks of a curve file into plain structs and into record and window drafts. A
 * reader follows a u32 link, fetches the block at that file offset through BlockReader and takes
 * its fields in stored order with a ByteCursor, so the take calls spell out the layout. The header
 * comes first: its version decides which fields later blocks hold, and its links lead to the
 * tables and the directory. Table counts are checked against the file before a table is walked.
 * The first failure returns its code, by which time outputs may be partly filled.
 */
#include "frame_reader.h"

#include <bit>
#include <cmath>
#include <cstring>

#include "curve_codes.h"
#include "field_codecs.h"
#include "file_state.h"
#include "zksignal.h"

namespace zk::curve {
namespace {

static_assert(std::endian::native == std::endian::little,
              "arrays of width 4 are read as they lie in the file");

// Builds the value low byte first: the bytes 34 12 give 0x1234. A failed read leaves `value` as it
// was.
int16_t readU16(BlockReader& in, int64_t at, uint16_t& value) {
  uint8_t b[2];
  if (!in.read(at, b, 2)) return kErrRead;
  value = static_cast<uint16_t>(b[0] | b[1] << 8);
  return kOk;
}

// A table of `count` entries of `size` bytes (plus `extra` bytes per entry)
// after its u16 count must lie inside the file.
bool tableFits(const BlockReader& in, uint32_t link, uint32_t count, uint32_t size) {
  // Both numbers are 64 bits wide before the arithmetic, so a link near 0xFFFFFFFF cannot wrap
  // round to a small offset and pass.
  return in.fits(int64_t{link} + 2, uint64_t{count} * size);
}

int32_t widen(const uint8_t* p, uint16_t width) {
  switch (width) {
    case 1:
      return static_cast<int8_t>(p[0]);
    case 2:
      return static_cast<int16_t>(p[0] | p[1] << 8);
    default: {  // 3: a signed 24-bit value
      const uint32_t v = p[0] | p[1] << 8 | uint32_t{p[2]} << 16;
      // Moves bit 23 into the sign bit and spreads it on the way back: the bytes FE FF FF give
      // 0x00FFFFFE, then 0xFFFFFE00, then -2.
      return static_cast<int32_t>(v << 8) >> 8;
    }
  }
}

// Expects a value already widened from 16 bits; -32766 to 32766 stay ordinary levels. readArray
// must not use it for index arrays or width 3, where -32768 is a plain number.
int32_t specialOf16(int32_t v) {
  if (v == -32768) return WV_LEVEL_NOT_MEASURED;
  if (v == -32767) return WV_LEVEL_UNDERLOAD;
  if (v == 32767) return WV_LEVEL_OVERLOAD;
  return v;
}

}  // namespace

void addProgress(int32_t* counter, int32_t amount) {
  if (counter) *counter += amount;
  DoEvents();
}

int16_t readBlock(BlockReader& in, int64_t link, std::size_t n, std::vector<uint8_t>& bytes) {
  return in.read(link, n, bytes) ? kOk : kErrRead;
}

int16_t readHeader(BlockReader& in, Header& header) {
  std::vector<uint8_t> b;
  if (readBlock(in, 0, kHeaderSize, b) != kOk) return kErrRead;
  ByteCursor c(b);
  if (std::memcmp(c.bytes(4).data(), kMagic, 4) != 0) return kErrStructure;
  header.version = c.f64();
  const double lowest = c.f64();
  // A version that is not a number would pass both tests and then fail every
  // "above" test of the readers; refuse it.
  if (!std::isfinite(header.version) || !std::isfinite(lowest)) return kErrVersion;
  // The upper limit is tested on the second number alone, so a file whose own version lies above
  // kNewestReadable is still accepted when `lowest` does not.
  if (header.version < 0 || lowest > kNewestReadable) return kErrVersion;
  header.directory = c.u32();
  c.u32();  // reserved
  c.u32();  // file-info block: no reader uses it
  header.colourTable = c.u32();
  header.windowTable = c.u32();
  header.curveTable = c.u32();
  return kOk;
}

int16_t requireTables(const Header& h) {
  const bool all = h.directory && h.colourTable && h.windowTable && h.curveTable;
  return all ? kOk : kErrStructure;
}

int16_t readColourTable(BlockReader& in, uint32_t link, std::vector<int32_t>& colours) {
  if (link == 0) return kErrStructure;
  uint8_t kind;
  if (!in.read(link, &kind, 1)) return kErrRead;
  colours.clear();
  if (kind == 0) {
    for (int32_t i = 0; i < kBuiltInColours; ++i) colours.push_back(builtInColour(i));
  } else if (kind == 1) {
    std::vector<uint8_t> b;
    if (readBlock(in, int64_t{link} + 1, 4, b) != kOk) return kErrRead;
    const uint32_t list = cursorOf(b).u32();
    uint16_t n = 0;
    if (list == 0) return kErrStructure;
    if (readU16(in, list, n) != kOk || !tableFits(in, list, n, kColourEntrySize)) return kErrRead;
    if (readBlock(in, int64_t{list} + 2, std::size_t{n} * kColourEntrySize, b) != kOk) return kErrRead;
    ByteCursor c(b);
    colours.reserve(n);
    for (uint16_t i = 0; i < n; ++i) colours.push_back(takeColour(c));
  } else {
    return kErrColourTable;
  }
  // The file's state gets the list only once it is complete, so an error above leaves the list
  // stored earlier in place.
  return storeColours(in.file(), colours) ? kOk : kErrWorkMemory;
}

int16_t readCurveCount(BlockReader& in, uint32_t table, uint16_t& count) {
  if (table == 0) return kErrStructure;
  if (readU16(in, table, count) != kOk || !tableFits(in, table, count, kCurveEntrySize)) return kErrRead;
  return kOk;
}

int16_t readCurveEntry(BlockReader& in, uint32_t table, int32_t position, CurveEntry& entry) {
  uint16_t count = 0;
  if (const int16_t s = readCurveCount(in, table, count)) return s;
  // The count is read afresh on each call, so callers need not check the position first. With a
  // count of 3, positions 0 to 2 pass and 3 is refused.
  if (position < 0 || position >= count) return kErrStructure;
  std::vector<uint8_t> b;
  if (readBlock(in, int64_t{table} + 2 + int64_t{position} * kCurveEntrySize, kCurveEntrySize, b) != kOk)
    return kErrRead;
  ByteCursor c(b);
  entry.flags = c.u16();
  c.u32();
  entry.textColour = c.u16();
  entry.viewLink = c.u32();
  entry.window = c.u16();
  entry.number = c.u16();
  return kOk;
}

int16_t readDirectoryCount(BlockReader& in, uint32_t link, bool longNames, uint16_t& count) {
  if (link == 0) return kErrStructure;
  if (readU16(in, link, count) != kOk) return kErrRead;
  const uint32_t perEntry = kDirectoryEntrySize + (longNames ? 4 : 0);
  return tableFits(in, link, count, perEntry) ? kOk : kErrRead;
}

int16_t readDirectoryEntry(BlockReader& in, uint32_t link, bool longNames, int32_t position,
                           DirectoryEntry& entry) {
  uint16_t count = 0;
  if (const int16_t s = readDirectoryCount(in, link, longNames, count)) return s;
  if (position < 0 || position >= count) return kErrStructure;
  std::vector<uint8_t> b;
  const int64_t at = int64_t{link} + 2 + int64_t{position} * kDirectoryEntrySize;
  if (readBlock(in, at, kDirectoryEntrySize, b) != kOk) return kErrRead;
  ByteCursor c(b);
  entry.name = takeName12(c);
  entry.number = c.u16();
  entry.recordLink = c.u32();
  entry.longName = 0;
  if (longNames) {
    // The long-name links form an array of their own behind the last entry, so its start depends
    // on the count: with 3 entries, the link of position 1 lies at link + 2 + 3 *
    // kDirectoryEntrySize + 4.
    const int64_t nameAt = int64_t{link} + 2 + int64_t{count} * kDirectoryEntrySize + int64_t{position} * 4;
    if (readBlock(in, nameAt, 4, b) != kOk) return kErrRead;
    entry.longName = cursorOf(b).u32();
  }
  return kOk;
}

int16_t findDirectoryEntry(BlockReader& in, uint32_t link, uint16_t number, DirectoryEntry& entry) {
  uint16_t count = 0;
  // Passing true limits this to directories that carry long-name links; without them the size
  // check and the link read would take in bytes behind the directory.
  if (const int16_t s = readDirectoryCount(in, link, true, count)) return s;
  std::vector<uint8_t> b;
  if (readBlock(in, int64_t{link} + 2, std::size_t{count} * kDirectoryEntrySize, b) != kOk) return kErrRead;
  for (int32_t i = 0; i < count; ++i) {
    ByteCursor c(b.data() + std::size_t(i) * kDirectoryEntrySize, kDirectoryEntrySize);
    c.skip(kNameWidth);
    if (c.u16() == number) return readDirectoryEntry(in, link, true, i, entry);
  }
  return kErrStructure;
}

int16_t findWindowBlock(BlockReader& in, uint32_t table, uint16_t number, uint32_t& block) {
  uint16_t count = 0;
  if (table == 0) return kErrStructure;
  if (readU16(in, table, count) != kOk || !tableFits(in, table, count, kWindowEntrySize)) return kErrRead;
  std::vector<uint8_t> b;
  if (readBlock(in, int64_t{table} + 2, std::size_t{count} * kWindowEntrySize, b) != kOk) return kErrRead;
  ByteCursor c(b);
  for (uint16_t i = 0; i < count; ++i) {
    const uint16_t n = c.u16();
    const uint32_t link = c.u32();
    if (n == number) {
      // The first entry with the number decides: a link of 0 ends the search even if a later entry
      // has the same number. `block` is written only on success.
      if (link == 0) return kErrStructure;
      block = link;
      return kOk;
    }
  }
  return kErrStructure;
}

int16_t readCountedText(BlockReader& in, uint32_t link, std::string& text) {
  uint16_t n = 0;
  if (readU16(in, link, n) != kOk) return kErrRead;
  std::vector<uint8_t> b;
  if (readBlock(in, int64_t{link} + 2, n, b) != kOk) return kErrRead;
  text.assign(b.begin(), b.end());
  return kOk;
}

int16_t readLongName(BlockReader& in, uint32_t link, std::string& text) {
  if (link == 0) return kOk;
  std::string rest;
  if (const int16_t s = readCountedText(in, link, rest)) return s;
  // The block holds what follows the 12-character field, so `text` must hold that field already.
  // Reading into `rest` first keeps the short name intact when the read fails.
  text += rest;
  return kOk;
}

int16_t readDescription(BlockReader& in, uint32_t link, std::vector<std::string>& lines) {
  lines.clear();
  if (link == 0) return kOk;
  std::string text;
  if (const int16_t s = readCountedText(in, link, text)) return s;
  std::size_t from = 0;
  // An empty line between two breaks is kept, while a break at the very end adds none: "a\n\nb\n"
  // gives "a", "" and "b". A line that is cut does not spill into the next one, as `from` moves on
  // by the uncut length.
  while (from < text.size() && lines.size() < static_cast<std::size_t>(kDescriptionLines)) {
    std::size_t to = text.find('\n', from);
    if (to == std::string::npos) to = text.size();
    lines.push_back(text.substr(from, std::min(to - from, kMaxDescriptionLine)));
    from = to + 1;
  }
  return kOk;
}

// A chain that ends early or names another program is no error: those exits give kOk with `ours`
// false, and takeRecordHead then keeps the record's name and kind.
int16_t readProducer(BlockReader& in, uint32_t link, double version, Producer& producer) {
  producer = Producer{};
  if (link == 0) return kOk;
  std::vector<uint8_t> b;
  // chain head: u16 0, u32 0, u32 0, u32 link to the chain link block, u32 0
  if (readBlock(in, link, 18, b) != kOk) return kErrRead;
  ByteCursor head(b);
  head.skip(10);
  const uint32_t chainLink = head.u32();
  if (chainLink == 0) return kOk;
  if (readBlock(in, chainLink, 8, b) != kOk) return kErrRead;
  const uint32_t producerLink = cursorOf(b).u32();
  if (producerLink == 0) return kOk;
  if (readBlock(in, producerLink, 2 + kProducerWidth + 4, b) != kOk) return kErrRead;
  ByteCursor p(b);
  const uint16_t one = p.u16();
  const std::string_view name = p.bytes(kProducerWidth);
  const uint32_t nameBlock = p.u32();
  // Counting the zero makes this a comparison of whole names: a longer name that merely starts
  // with kProducer does not match.
  const std::string_view ours(kProducer, sizeof kProducer);  // with its terminating zero
  if (one != 1 || name.substr(0, ours.size()) != ours || nameBlock == 0) return kOk;
  // record name block: u16 size, u32 link to the name
  if (readBlock(in, nameBlock, 6, b) != kOk) return kErrRead;
  ByteCursor nb(b);
  nb.u16();
  const uint32_t nameLink = nb.u32();
  if (nameLink == 0) return kOk;
  if (const int16_t s = readCountedText(in, nameLink, producer.name)) return s;
  if (version >= 8.0) {
    uint16_t kind = 0;
    // The kind follows the name directly: after a name of 5 characters it lies at nameLink + 7.
    if (readU16(in, int64_t{nameLink} + 2 + static_cast<int64_t>(producer.name.size()), kind) != kOk)
      return kErrRead;
    producer.hasKind = true;
    producer.kind = kind;
  }
  producer.ours = true;
  return kOk;
}

int16_t readLinkPair(BlockReader& in, uint32_t link, uint32_t& first, uint32_t& second) {
  if (link == 0) return kErrStructure;
  std::vector<uint8_t> b;
  if (readBlock(in, link, 10, b) != kOk) return kErrRead;
  ByteCursor c(b);
  if (c.u16() < kListCount) return kErrStructure;
  first = c.u32();
  second = c.u32();
  return first != 0 && second != 0 ? kOk : kErrStructure;
}

int16_t readLinkList(BlockReader& in, uint32_t link, std::vector<uint32_t>& links) {
  if (link == 0) return kErrStructure;
  uint16_t count = 0;
  if (readU16(in, link, count) != kOk) return kErrRead;
  std::vector<uint8_t> b;
  if (readBlock(in, int64_t{link} + 2, std::size_t{count} * 4, b) != kOk) return kErrRead;
  ByteCursor c(b);
  links.clear();
  for (uint16_t i = 0; i < count; ++i) {
    // The zero test comes after the push, so on kErrStructure `links` holds a partial list that
    // ends in the zero.
    links.push_back(c.u32());
    if (links.back() == 0) return kErrStructure;
  }
  return kOk;
}

int16_t readWindowColours(BlockReader& in, uint32_t link, const std::vector<int32_t>& colours, int32_t& text,
                          int32_t& grid, int32_t& background) {
  if (link == 0) return kErrStructure;
  std::vector<uint8_t> b;
  if (readBlock(in, link, 6, b) != kOk) return kErrRead;
  ByteCursor c(b);
  // The three colours come in holding the values to fall back on. An index outside the list is
  // still taken from the cursor, which keeps the next one aligned.
  text = colourAt(colours, c.u16(), text);
  grid = colourAt(colours, c.u16(), grid);
  background = colourAt(colours, c.u16(), background);
  return kOk;
}

void takeWindowFlags(WindowSlot& w, uint8_t flags) {
  w.description.shown = (flags & 1) ? kTrue : kFalse;
  w.dataBlockShown = (flags & 2) ? kTrue : kFalse;
  w.cursorsShown = (flags & 4) ? kTrue : kFalse;
}

int16_t readWindowTitle(BlockReader& in, uint32_t link, Draft<WindowSlot>& window) {
  if (link == 0) return kOk;
  std::string text;
  if (const int16_t s = readCountedText(in, link, text)) return s;
  if (text.empty() || text.size() > kMaxTitleRead) return kOk;
  return window.setText(window.get().titleTemplate, text) ? kOk : kErrWorkMemory;
}

int16_t readRecordHead(BlockReader& in, uint32_t link, RecordHead& head) {
  if (link == 0) return kErrStructure;
  std::vector<uint8_t> b;
  if (readBlock(in, link, 32, b) != kOk) return kErrRead;
  ByteCursor c(b);
  head.kind = c.u32();
  head.description = c.u32();
  head.digits = std::string(c.bytes(14));
  c.u32();
  head.producer = c.u32();
  head.format = c.u16();
  return kOk;
}

int16_t takeRecordHead(BlockReader& in, const RecordHead& head, double version, Draft<WindowSlot>& window,
                       RecordDraft& record, std::size_t& lines) {
  std::vector<std::string> text;
  if (const int16_t s = readDescription(in, head.description, text)) return s;
  // No lines leave the window's lines as they are.
  WindowDescription& d = window.get().description;
  // The limit of kDescriptionLines in readDescription is the only bound on this index into
  // d.lines.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!window.setText(d.lines[i], text[i])) return kErrWorkMemory;
  }
  if (!text.empty()) d.lineCount = static_cast<int16_t>(text.size());
  lines = text.size();

  WvRecord& r = record.get();
  r.date = takeDate(head.digits, r.date);
  Producer producer;
  if (const int16_t s = readProducer(in, head.producer, version, producer)) return s;
  if (producer.ours) {
    if (!record.setText(r.name, producer.name)) return kErrWorkMemory;
    if (producer.hasKind) r.sourceKind = static_cast<int16_t>(producer.kind);
  }
  return kOk;
}

int16_t readDimensionBlock(BlockReader& in, uint32_t link, double version, bool waveform, DimensionBlock& d) {
  const bool longName = version > 1.0, prefix = version > 3.0, divisions = version > 6.0;
  const bool view = waveform && version >= 9.0;
  // The same flags steer this size and the takes below, so a new field must be added in both
  // places or the cursor and the block no longer agree. A waveform file of 9.0 reads 52 + 4 + 2 +
  // 4 + 18 = 80 bytes, a spectrum of 9.0 reads 62, and a file of exactly 3.0 reads 56, without the
  // prefix.
  const std::size_t size = 52 + (longName ? 4 : 0) + (prefix ? 2 : 0) + (divisions ? 4 : 0) + (view ? 18 : 0);
  std::vector<uint8_t> b;
  if (readBlock(in, link, size, b) != kOk) return kErrRead;
  ByteCursor c(b);
  d.count = c.i32();
  d.data = c.u32();
  d.title = takeName12(c);
  d.unit = c.u16();
  c.u16();
  d.resolution = c.f64();
  d.origin = c.f64();
  c.f64();
  d.link48 = c.u32();
  // Fields the version lacks are left untouched, so `d` must come in with its defaults, such as
  // kPrefixNotSet.
  if (longName) d.longName = c.u32();
  if (prefix) d.prefix = c.i16();
  if (divisions) {
    d.divisions = c.i16();
    d.step = c.i16();
  }
  if (view) {
    d.low = c.f64();
    d.high = c.f64();
    d.code = c.u16();
  }
  return kOk;
}

int16_t takeXPoints(BlockReader& in, const DimensionBlock& d, WvRecord& r) {
  // Both limits are tested before the record is touched, so a refused count leaves its X values as
  // they were.
  if (d.count < 0) return kErrStructure;
  if (d.count > kMaxPoints) return kErrTooManyPoints;
  r.xStart = d.origin;
  r.xPerPoint = d.resolution;
  r.curves[0].count = d.count;
  if (d.data == 0) return kOk;
  return readArray(in, d.data, d.count, ArrayRole::Index, r.curves[0].indexArray, nullptr);
}

int16_t readArray(BlockReader& in, uint32_t link, int32_t count, ArrayRole role, ElemsHandle& out,
                  int64_t* next) {
  std::vector<uint8_t> b;
  if (readBlock(in, link, 4, b) != kOk) return kErrRead;
  ByteCursor c(b);
  const uint16_t format = c.u16();
  const uint16_t width = c.u16();
  if (format != kArrayFormat || width == 0) return kErrStructure;
  // From here the width is 1 to 4. widen relies on that, as its default branch reads three bytes.
  if (width > 4) return kErrWidth;
  // Must come before the cast below, which would turn -1 into a huge size.
  if (count < 0) return kErrStructure;
  const int64_t data = int64_t{link} + 4;
  const uint64_t bytes = uint64_t(count) * width;
  if (!in.fits(data, bytes)) return kErrRead;
  // Uses the stored width, not the 4 bytes per element in memory: 100 elements of width 2 at link
  // 1000 give 1204.
  if (next) *next = data + static_cast<int64_t>(bytes);

  // Narrow elements pass through a work buffer; 4-byte ones go straight into
  // the record's array.
  uint32_t work = 0;
  if (width != 4 && bytes > 0) {
    // Taken before `out`, so that a failure here leaves no array behind.
    work = MemAlloc(static_cast<uint32_t>(bytes));
    if (work == 0) return kErrWorkMemory;
  }
  // Frees the work buffer on each return below. `narrow` is declared later and so destroyed
  // earlier, while the buffer still exists.
  struct WorkFree {
    uint32_t h;
    ~WorkFree() { MemFree(h); }
  } workFree{work};

  if (GenElemsAlloc(&out, count, 4, 0) != 0) return kErrArrayMemory;
  ZkLockedBlock target(out);
  if (!target || target.size() < uint64_t(count) * 4) {
    GenElemsFree(&out);
    return kErrArrayMemory;
  }
  if (width == 4) {
    // Width 4 bypasses widen and specialOf16, so levels arrive exactly as stored. After a failed
    // read `out` still holds the array, and releasing it falls to whoever owns `out`.
    if (!in.readArray(data, target.data(), static_cast<std::size_t>(bytes))) return kErrRead;
    return kOk;
  }
  // A count of 0 ends here with an empty array; no work buffer was allocated for it, so there is
  // nothing to lock.
  if (bytes == 0) return kOk;
  ZkLockedBlock narrow(work);
  if (!narrow) return kErrWorkMemory;
  if (!in.readArray(data, narrow.data(), static_cast<std::size_t>(bytes))) return kErrRead;
  int32_t* levels = target.as<int32_t>();
  const uint8_t* p = narrow.data();
  const bool mapSpecials = role == ArrayRole::Levels && width == 2;
  // `p` advances by the stored width while `levels` advances by whole elements: at width 3,
  // element 2 starts at byte 6.
  for (int32_t i = 0; i < count; ++i, p += width) {
    const int32_t v = widen(p, width);
    levels[i] = mapSpecials ? specialOf16(v) : v;
  }
  return kOk;
}

}  // namespace zk::curve
