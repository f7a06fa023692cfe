// Reading the parts of a curve file that waveform and spectrum curves share:
// header, tables, colour table, texts, description, producer chain and data
// arrays. Every function gives 0 or a result code; a link of 0 is the
// caller's to judge, any other link must lead to a block that lies wholly
// inside the file (else 2).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "block_io.h"
#include "bytes.h"
#include "zkbase.h"

namespace zk::curve {

// Adds to the caller's progress counter (null: none) and lets one waiting
// user-interface event through.
void addProgress(int32_t* counter, int32_t amount);

// Reads exactly n bytes at `link` into `bytes`: 0 or 2.
int16_t readBlock(BlockReader& in, int64_t link, std::size_t n, std::vector<uint8_t>& bytes);

struct Header {
  double version = 0;
  uint32_t directory = 0;
  uint32_t colourTable = 0;
  uint32_t windowTable = 0;
  uint32_t curveTable = 0;
};
// Magic (300) and versions (301, also for versions that are not numbers).
int16_t readHeader(BlockReader& in, Header& header);
// 300 unless the directory, colour table, window table and curve table
// links are all set.
int16_t requireTables(const Header& header);

// The colour list of a colour table, also stored in the file's state: 0, 2,
// 30, 300 (link 0), 305.
int16_t readColourTable(BlockReader& in, uint32_t link, std::vector<int32_t>& colours);
// The colour at `index` of a list read, or `keep` when the index is not
// below its count.
inline int32_t colourAt(const std::vector<int32_t>& colours, uint32_t index, int32_t keep) {
  return index < colours.size() ? colours[index] : keep;
}

struct CurveEntry {
  uint16_t flags = 0;
  uint16_t textColour = 0;
  uint32_t viewLink = 0;
  uint16_t window = 0;
  uint16_t number = 0;
};
// Entry `position` of the curve table: 300 for a position outside it.
int16_t readCurveEntry(BlockReader& in, uint32_t table, int32_t position, CurveEntry& entry);
// Its entry count, with the whole table inside the file.
int16_t readCurveCount(BlockReader& in, uint32_t table, uint16_t& count);

struct DirectoryEntry {
  std::string name;  // up to 12 characters
  uint16_t number = 0;
  uint32_t recordLink = 0;
  uint32_t longName = 0;  // 0 in files of 1.0
};
// Entry count of the directory, with all its entries (and, with
// longNames, its long-name links) inside the file.
int16_t readDirectoryCount(BlockReader& in, uint32_t link, bool longNames, uint16_t& count);
// Entry `position` of the directory.
int16_t readDirectoryEntry(BlockReader& in, uint32_t link, bool longNames, int32_t position,
                           DirectoryEntry& entry);
// The first entry with `number`: 300 when there is none.
int16_t findDirectoryEntry(BlockReader& in, uint32_t link, uint16_t number, DirectoryEntry& entry);

// The window block of window `number`: 300 when the window table lacks it
// or its link is 0.
int16_t findWindowBlock(BlockReader& in, uint32_t table, uint16_t number, uint32_t& block);

// Appends the characters of the long-name block at `link` (none for 0).
int16_t readLongName(BlockReader& in, uint32_t link, std::string& text);
// A u16 length and its characters.
int16_t readCountedText(BlockReader& in, uint32_t link, std::string& text);

// Description lines, at most 10, each cut to 256 characters; none for a
// link of 0 or a total of 0.
int16_t readDescription(BlockReader& in, uint32_t link, std::vector<std::string>& lines);

struct Producer {
  bool ours = false;  // the chain names this program: take name (and kind)
  std::string name;
  bool hasKind = false;
  uint16_t kind = 0;
};
int16_t readProducer(BlockReader& in, uint32_t link, double version, Producer& producer);

enum class ArrayRole { Index, Levels };
// `count` elements of the data array block at `link` into a new element
// array of 4-byte elements (`out` must hold none). Levels of width 2 map
// their three extreme codes to the special levels. `next` receives the
// offset right after the block. 0, 2, 30, 300 (format, width 0), 302, 304.
int16_t readArray(BlockReader& in, uint32_t link, int32_t count, ArrayRole role, ElemsHandle& out,
                  int64_t* next);

// Cursor over a block read in full; its reads cannot fail.
inline ByteCursor cursorOf(const std::vector<uint8_t>& bytes) { return ByteCursor(bytes); }

}  // namespace zk::curve
