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
#include "curve_codes.h"
#include "drafts.h"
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

// A u16 count of at least 2 and the two links after it, both set (grid
// list, cursor list, curve view block): 0, 2 or 300.
int16_t readLinkPair(BlockReader& in, uint32_t link, uint32_t& first, uint32_t& second);
// A u16 count and that many links, none of them 0 (dimension list).
int16_t readLinkList(BlockReader& in, uint32_t link, std::vector<uint32_t>& links);
// The text, grid and background colours of a window colour block, each
// kept when its index is not in the list.
int16_t readWindowColours(BlockReader& in, uint32_t link, const std::vector<int32_t>& colours, int32_t& text,
                          int32_t& grid, int32_t& background);

// Bits 0 to 2 of a window block's flags: description, data block, cursors.
void takeWindowFlags(WindowSlot& window, uint8_t flags);
// The window title block: a title of 1 to 255 characters replaces the
// window's title template, any other length keeps it.
int16_t readWindowTitle(BlockReader& in, uint32_t link, Draft<WindowSlot>& window);

// The first 32 bytes of a record block, which both kinds share.
struct RecordHead {
  uint32_t kind = 0;
  uint32_t description = 0;
  std::string digits;  // hhmmss yyyymmdd
  uint32_t producer = 0;
  uint16_t format = 0;
};
int16_t readRecordHead(BlockReader& in, uint32_t link, RecordHead& head);
// What the head leads to: the description lines into the window (`lines`
// receives how many), date, name and kind into the record.
int16_t takeRecordHead(BlockReader& in, const RecordHead& head, double version, Draft<WindowSlot>& window,
                       RecordDraft& record, std::size_t& lines);

// The fields of a dimension block, as far as the file's version holds them.
struct DimensionBlock {
  int32_t count = 0;
  uint32_t data = 0;
  std::string title;  // the 12-character field
  uint16_t unit = 0;
  double resolution = 0;
  double origin = 0;
  uint32_t link48 = 0;  // view block (spectra) or settings block (waveforms before 9.0)
  uint32_t longName = 0;
  int16_t prefix = kPrefixNotSet;
  int16_t divisions = 0;
  int16_t step = 0;
  // The view range and dimension code of waveform files from 9.0 on.
  double low = 0;
  double high = 0;
  uint16_t code = 0;
};
int16_t readDimensionBlock(BlockReader& in, uint32_t link, double version, bool waveform, DimensionBlock& d);

// The X dimension's points into the record: curve 0's count, X of point 0,
// X per point and the index table (none for a data link of 0). 300 for a
// negative count, 303 above the most points a curve may have.
int16_t takeXPoints(BlockReader& in, const DimensionBlock& d, WvRecord& record);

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
