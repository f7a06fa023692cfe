/*
 * Lays out the tables of a curve file and appends the blocks that hang off them by stored offsets.
 * The call for position 0 writes header and tables with empty entries; a later call reads the
 * table offsets and counts back and adds its own curve. Blocks are mostly written with links of 0,
 * and linkHere later fills a link with the current end, so it must come right before the append it
 * is meant for. putCurveEntry and putDirectoryEntry remember where their entries lie, so they must
 * run before appendCurveView and linkRecord.
 */
#include "frame_writer.h"

#include <algorithm>

#include "curve_codes.h"
#include "field_codecs.h"
#include "frame_reader.h"

namespace zk::curve {

// Without a caller's counter, progress_ points into this object, so step has a target either way
// and the object must stay where it is while in use.
CurveWriter::CurveWriter(ZkFile* file, int32_t* progress)
    : file_(file), progress_(progress ? progress : &ownProgress_) {}

// The colour list is kept by pointer, not copied, so it must outlive the calls that look colours
// up. out_ is created only after the checks, so out() must not be used when they fail.
int16_t CurveWriter::begin(int32_t position, int32_t curveTotal, int32_t windowPosition, int32_t windowCount,
                           const int32_t* colours, int32_t colourCount) {
  if (curveTotal < 1 || position < 0 || position >= curveTotal) return kErrStructure;
  if (windowCount < 1 || windowPosition < 0 || windowPosition >= windowCount) return kErrStructure;
  // Colour count and colour indices are stored in 16 bits, hence the upper limit.
  if (colourCount < 0 || colourCount > UINT16_MAX || (colourCount > 0 && colours == nullptr))
    return kErrStructure;
  colours_ = colours;
  colourCount_ = colourCount;
  position_ = position;
  windowPosition_ = windowPosition;
  if (position == 0) {
    out_.emplace(file_, 0);
    return writeFrame(curveTotal, windowCount);
  }
  if (const int16_t s = findFrame()) return s;
  // The tables written by the first call fix how many curves and windows
  // the file holds; an entry past them would land in the next block.
  if (position >= curveCount_ || windowPosition >= windowCount_) return kErrStructure;
  out_.emplace(file_, -1);
  return kOk;
}

// Gathered bytes are flushed even after another failure, but that failure is the one returned. A
// call whose begin was refused has no out_ and writes nothing.
int16_t CurveWriter::finish() {
  const int16_t written = out_ ? out_->flush() : kOk;
  return failure_ != kOk ? failure_ : written;
}

int16_t CurveWriter::writeFrame(int32_t curveTotal, int32_t windowCount) {
  BlockWriter& w = *out_;
  curveCount_ = static_cast<uint16_t>(curveTotal);
  windowCount_ = static_cast<uint16_t>(windowCount);

  // The header goes first because the linkHere calls below patch offsets into its zeroed bytes.
  ByteBuilder header;
  header.raw(kMagic, 4).f64(kFormatWritten).f64(kLowestReaderWritten).zeros(24);
  w.append(header);

  w.linkHere(kFileInfoLinkAt);
  w.append(ByteBuilder().u16(1).u8(1));

  w.linkHere(kColourTableLinkAt);
  const uint32_t colourTable = w.end();
  ByteBuilder ct;
  // The link skips the block's own first 5 bytes (1 + 4) and so points at the colour count: a
  // block at 100 stores 105.
  ct.u8(1).u32(colourTable + 5).u16(static_cast<uint32_t>(colourCount_));
  for (int32_t i = 0; i < colourCount_; ++i) putColour(ct, colours_[i]);
  w.append(ct);

  w.linkHere(kWindowTableLinkAt);
  windowTable_ =
      w.append(ByteBuilder().u16(windowCount_).zeros(std::size_t{windowCount_} * kWindowEntrySize));

  w.linkHere(kCurveTableLinkAt);
  curveTable_ = w.append(ByteBuilder().u16(curveCount_).zeros(std::size_t{curveCount_} * kCurveEntrySize));

  w.linkHere(kDirectoryLinkAt);
  ByteBuilder dir;
  dir.u16(curveCount_);
  // An entry is a name field, a number and a record link. Behind all entries follows one 4-byte
  // long-name link per curve, which putDirectoryEntry relies on.
  for (uint16_t i = 0; i < curveCount_; ++i) dir.raw("............", kNameWidth).u16(0).u32(0);
  dir.zeros(std::size_t{curveCount_} * 4);
  directory_ = w.append(dir);
  return w.status();
}

// Recovers what writeFrame kept in members during the first call. A missing table, or a directory
// and curve table that disagree on the number of curves, is a structure error.
int16_t CurveWriter::findFrame() {
  BlockReader in(file_);
  std::vector<uint8_t> b;
  if (readBlock(in, 0, kHeaderSize, b) != kOk) return kErrRead;
  ByteCursor c(b);
  c.skip(kDirectoryLinkAt);
  directory_ = c.u32();
  // Reading the directory link already moved the cursor 4 bytes, so they are taken off the
  // distance.
  c.skip(kWindowTableLinkAt - kDirectoryLinkAt - 4);
  windowTable_ = c.u32();
  curveTable_ = c.u32();
  if (directory_ == 0 || windowTable_ == 0 || curveTable_ == 0) return kErrStructure;
  if (readBlock(in, windowTable_, 2, b) != kOk) return kErrRead;
  windowCount_ = cursorOf(b).u16();
  if (readBlock(in, curveTable_, 2, b) != kOk) return kErrRead;
  curveCount_ = cursorOf(b).u16();
  uint16_t directoryCount = 0;
  if (readBlock(in, directory_, 2, b) != kOk) return kErrRead;
  directoryCount = cursorOf(b).u16();
  if (directoryCount != curveCount_) return kErrStructure;
  return kOk;
}

void CurveWriter::step(int32_t amount) { addProgress(progress_, amount); }

// 0 is also the index of the first colour, so callers cannot tell an absent colour from that one.
uint16_t CurveWriter::colourIndex(int32_t colour) const {
  for (int32_t i = 0; i < colourCount_; ++i) {
    if (colours_[i] == colour) return static_cast<uint16_t>(i);
  }
  return 0;
}

// Numbers in the table start at 1, so window 0 is stored as 1. The link is the current end, so the
// window block must be the next append.
void CurveWriter::putWindowEntry() {
  const uint32_t at = windowTable_ + 2 + static_cast<uint32_t>(windowPosition_) * kWindowEntrySize;
  out_->put(at, ByteBuilder().u16(static_cast<uint32_t>(windowPosition_ + 1)).u32(out_->end()));
}

void CurveWriter::putCurveEntry(uint16_t flags, int32_t textColour) {
  curveEntryAt_ = curveTable_ + 2 + static_cast<uint32_t>(position_) * kCurveEntrySize;
  ByteBuilder e;
  // The second zero lies at byte 8 (2 + 4 + 2) and is the link that appendCurveView fills.
  e.u16(flags).u32(0).u16(colourIndex(textColour)).u32(0);
  e.u16(static_cast<uint32_t>(windowPosition_ + 1)).u16(static_cast<uint32_t>(position_ + 1));
  out_->put(curveEntryAt_, e);
}

void CurveWriter::putDirectoryEntry(std::string_view title) {
  directoryEntryAt_ = directory_ + 2 + static_cast<uint32_t>(position_) * kDirectoryEntrySize;
  ByteBuilder e;
  putName12(e, title);
  e.u16(static_cast<uint32_t>(position_ + 1)).u32(0);
  out_->put(directoryEntryAt_, e);
  const uint32_t longNameAt =
      directory_ + 2 + uint32_t{curveCount_} * kDirectoryEntrySize + static_cast<uint32_t>(position_) * 4;
  // The link is cleared first because appendLongName leaves it alone when the title fits the name
  // field.
  out_->link(longNameAt, 0);
  appendLongName(longNameAt, title);
}

// The record link lies behind 12 name bytes and a 2-byte number, hence 14.
void CurveWriter::linkRecord() { out_->linkHere(directoryEntryAt_ + 14); }

uint32_t CurveWriter::appendCurveView() {
  out_->linkHere(curveEntryAt_ + 8);
  return out_->append(ByteBuilder().u16(kListCount).u32(0).u32(0));
}

// The list is a 2-byte count and two 4-byte links, at 2 and 6; the same shape serves the curve
// view and the grid list.
void CurveWriter::appendCursors(uint32_t linkAt, const ByteBuilder& first, const ByteBuilder& second) {
  out_->linkHere(linkAt);
  const uint32_t list = out_->append(ByteBuilder().u16(kListCount).u32(0).u32(0));
  out_->linkHere(list + 2);
  out_->append(first);
  out_->linkHere(list + 6);
  out_->append(second);
}

uint32_t CurveWriter::appendColourBlock(int32_t text, int32_t grid, int32_t background) {
  return out_->append(
      ByteBuilder().u16(colourIndex(text)).u16(colourIndex(grid)).u16(colourIndex(background)));
}

uint32_t CurveWriter::appendTitleBlock(const void* title) {
  const std::string_view t = writtenText(title);
  return out_->append(ByteBuilder().u16(static_cast<uint32_t>(t.size())).raw(t));
}

uint32_t CurveWriter::appendGridList() { return out_->append(ByteBuilder().u16(kListCount).u32(0).u32(0)); }

// The switch lands at byte 8 (4 + 2 + 2), where readWindow looks for it.
uint32_t CurveWriter::appendGrid(uint32_t linkAt, uint16_t first, uint16_t second, int16_t shown) {
  out_->linkHere(linkAt);
  // The switch's low byte: a shown grid (-1) is stored as 255.
  return out_->append(ByteBuilder().u32(0).u16(first).u16(second).u8(static_cast<uint8_t>(shown)));
}

uint32_t CurveWriter::appendPosition(const WindowGeometry& g, int16_t state) {
  ByteBuilder b;
  b.i32(g.left).i32(g.top).i32(g.width).i32(g.height);
  b.i32(g.graphWidth).i32(g.graphHeight).i32(g.baseGraphWidth).i32(g.baseGraphHeight);
  b.u16(static_cast<uint16_t>(state));
  return out_->append(b);
}

uint32_t CurveWriter::appendCurveColour(int32_t colour) {
  return out_->append(ByteBuilder().u16(colourIndex(colour)).u16(1).u16(0).u16(0));
}

void CurveWriter::appendLongName(uint32_t linkAt, std::string_view text) {
  const std::string_view rest = nameRest(text);
  if (rest.empty()) return;
  out_->linkHere(linkAt);
  out_->append(ByteBuilder().u16(static_cast<uint32_t>(rest.size())).raw(rest));
}

uint32_t CurveWriter::appendDescription(const WindowDescription& d) {
  const int count = std::clamp<int>(d.lineCount, 0, kDescriptionLines);
  // The text is gathered first because its length precedes it. Each line ends in a newline, the
  // last too: "ab" and "c" give length 5.
  ByteBuilder text;
  for (int i = 0; i < count; ++i) text.raw(writtenText(d.lines[i])).u8('\n');
  return out_->append(
      ByteBuilder().u16(static_cast<uint32_t>(text.size())).raw(text.bytes().data(), text.size()));
}

uint32_t CurveWriter::appendProducer(std::string_view name, int16_t kind) {
  BlockWriter& w = *out_;
  const uint32_t head = w.append(ByteBuilder().u16(0).u32(0).u32(0).u32(0).u32(0));
  // Byte 10 is the third link of the head (2 + 4 + 4). It leads to the chain, the chain to the
  // producer block, and that one to the names.
  w.linkHere(head + 10);
  const uint32_t chain = w.append(ByteBuilder().u32(0).u32(0));
  w.linkHere(chain);
  ByteBuilder producer;
  producer.u16(1).raw(kProducer, sizeof kProducer - 1).zeros(kProducerWidth - (sizeof kProducer - 1)).u32(0);
  const uint32_t producerAt = w.append(producer);
  w.linkHere(producerAt + 2 + kProducerWidth);
  const uint32_t block = w.end();
  ByteBuilder names;
  // The first number counts the bytes after itself: link 4, length 2, name, kind 2. A name of 5
  // characters gives 13. The link, block + 6, points at the name's length.
  names.u16(static_cast<uint32_t>(name.size() + 8)).u32(block + 6);
  names.u16(static_cast<uint32_t>(name.size())).raw(name).u16(static_cast<uint16_t>(kind));
  w.append(names);
  return head;
}

// The 4-byte array head is written even for a count of 0 or a curve that cannot be locked.
uint32_t CurveWriter::appendArray(const WvCurve& curve, CurveArray which, int32_t count) {
  BlockWriter& w = *out_;
  const uint32_t at = w.append(ByteBuilder().u16(kArrayFormat).u16(kElementWidth));
  if (count <= 0) return at;
  const WvCurveView view(curve);
  if (!view.ok()) {
    // Padding in place of levels that cannot be reached would be a silent
    // loss; the caller gets a failure instead.
    if (failure_ == kOk) failure_ = kErrWorkMemory;
    return at;
  }
  const bool index = which == CurveArray::Index;
  // With 800 samples and a count of 1000, 800 elements are copied and 200 padded, so an array
  // placed behind this one starts where a reader expects it.
  const int32_t present = std::min(view.samples(), count);
  if (present > 0) w.append(index ? view.points() : view.levels(), static_cast<std::size_t>(present) * 4);
  if (present < count) {
    const int32_t fill = index ? 0 : WV_LEVEL_NOT_MEASURED;
    ByteBuilder padding;
    for (int32_t i = present; i < count; ++i) padding.i32(fill);
    w.append(padding);
  }
  return at;
}

}  // namespace zk::curve
