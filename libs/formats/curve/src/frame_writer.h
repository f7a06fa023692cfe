// Writing the parts of a curve file that waveform and spectrum curves share.
// One CurveWriter serves one writer call: it lays out the file's frame on
// the call for position 0 (or finds the tables that call wrote), checks the
// positions against the tables, fills table entries in place and appends the
// shared blocks.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "block_io.h"
#include "bytes.h"
#include "zksignal.h"

namespace zk::curve {

class CurveWriter {
 public:
  CurveWriter(ZkFile* file, int32_t* progress);

  // Starts the call for curve `position`: 0, 2 (a table cannot be read
  // back), 3, or 300 for positions or counts outside the tables.
  int16_t begin(int32_t position, int32_t curveTotal, int32_t windowPosition, int32_t windowCount,
                const int32_t* colours, int32_t colourCount);
  // Ends the call: the gathered bytes are written; the first failure.
  int16_t finish();

  BlockWriter& out() { return *out_; }
  bool ok() const { return out_ && out_->ok() && failure_ == 0; }

  // Adds to the caller's progress counter and lets one event through.
  void step(int32_t amount);
  // Index of a colour in the caller's list (first occurrence), 0 if absent.
  uint16_t colourIndex(int32_t colour) const;

  // The window table entry of this call's window, linked to the end.
  void putWindowEntry();
  // The curve table entry of this call's curve; its link is set when the
  // curve view block is appended.
  void putCurveEntry(uint16_t flags, int32_t textColour);
  // The directory entry: name field and number, then the long-name block
  // of the title (or a long-name link of 0). Its record link is set by
  // linkRecord when the first record block is appended.
  void putDirectoryEntry(std::string_view title);
  void linkRecord();

  // The curve view block, linked from the curve table entry; its two links
  // are set when the X and Y view blocks follow.
  uint32_t appendCurveView();
  // A cursor list, linked from `linkAt`, and its two cursor blocks.
  void appendCursors(uint32_t linkAt, const ByteBuilder& first, const ByteBuilder& second);

  // Blocks; each returns its offset.
  uint32_t appendColourBlock(int32_t text, int32_t grid, int32_t background);
  uint32_t appendTitleBlock(const void* title);
  uint32_t appendGridList();  // its two links are patched by the grid blocks
  uint32_t appendGrid(uint32_t listLink, uint16_t first, uint16_t second, int16_t shown);
  uint32_t appendPosition(const WindowGeometry& geometry, int16_t state);
  uint32_t appendCurveColour(int32_t colour);
  // A long-name block for the rest of a title beyond 12 characters, linked
  // from `linkAt`; nothing (the link stays 0) when the title fits.
  void appendLongName(uint32_t linkAt, std::string_view text);
  uint32_t appendDescription(const WindowDescription& description);
  uint32_t appendProducer(std::string_view name, int16_t kind);
  // A data array block of exactly `count` elements of the curve's levels
  // or index table: samples the curve lacks are written as not measured
  // (point 0 in an index table). A curve that cannot be locked fails the
  // call with 30.
  enum class CurveArray { Levels, Index };
  uint32_t appendArray(const WvCurve& curve, CurveArray which, int32_t count);

  int32_t position() const { return position_; }
  int32_t windowPosition() const { return windowPosition_; }

 private:
  int16_t writeFrame(int32_t curveTotal, int32_t windowCount);
  int16_t findFrame();

  ZkFile* file_;
  int32_t* progress_;
  int32_t ownProgress_ = 0;
  std::optional<BlockWriter> out_;
  int16_t failure_ = 0;  // a failure other than a write
  const int32_t* colours_ = nullptr;
  int32_t colourCount_ = 0;
  int32_t position_ = 0;
  int32_t windowPosition_ = 0;
  uint32_t directory_ = 0;
  uint32_t windowTable_ = 0;
  uint32_t curveTable_ = 0;
  uint16_t curveCount_ = 0;
  uint16_t windowCount_ = 0;
  uint32_t curveEntryAt_ = 0;
  uint32_t directoryEntryAt_ = 0;
};

}  // namespace zk::curve
