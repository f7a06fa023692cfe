// A trace of a waveform window as one curve: the window (written with the
// active trace), the trace's views and cursors, and the chain of its
// records.
#include <string_view>

#include "curve_codes.h"
#include "curve_kinds.h"
#include "field_codecs.h"
#include "frame_writer.h"
#include "record_curves.h"

namespace zk::curve {
namespace {

// Byte offsets of link fields inside the blocks built below. The builders write 0 there and
// linkHere fills them in, so the offsets must follow the field order: the colour link comes after
// a word and two doubles, 2 + 8 + 8 = 18.
constexpr uint32_t kViewColourAt = 18;
constexpr uint32_t kXViewCursorsAt = 44;
constexpr uint32_t kDimensionDataAt = 4;
constexpr uint32_t kDimensionLongNameAt = 52;
constexpr uint32_t kNextRecordAt = 54;
// The view ranges: ten divisions across, eight up, whatever the record's own
// division counts.
constexpr double kXDivisions = 10;
constexpr double kHalfYDivisions = 8.0 / 2;

// Any count other than 2 or 3 gives the one-curve kind, so a record without curves is written as
// that kind with only an X dimension.
uint32_t waveformKind(int curves) { return curves == 3 ? kWaveform3 : curves == 2 ? kWaveform2 : kWaveform1; }

// The counterpart of the flag tests in readRecord. Other bits of the display class are not stored.
uint16_t displayFlags(int16_t displayClass) {
  uint16_t flags = 0;
  if (displayClass & 4) flags |= kDisplayFlag4;
  if (displayClass & 8) flags |= kDisplayFlag8;
  if (displayClass & 16) flags |= kDisplayFlag16;
  return flags;
}

// Builds the block for either kind of axis. The data link and long name link start as 0 and are
// filled by the caller once those blocks exist.
ByteBuilder dimension(int32_t count, std::string_view title, const void* unit, double resolution,
                      double origin, double third, int16_t prefix, int16_t divisions, int16_t step,
                      double low, double high, uint16_t code) {
  ByteBuilder b;
  b.i32(count).u32(0);
  putName12(b, title);
  b.u16(unitCode(writtenText(unit))).u16(0).f64(resolution).f64(origin).f64(third).u32(0).u32(0);
  b.u16(static_cast<uint16_t>(prefix)).u16(static_cast<uint16_t>(divisions)).u16(static_cast<uint16_t>(step));
  b.f64(low).f64(high).u16(code);
  return b;
}

// Appends the blocks of one curve and ties them together. Each linkHere call names the link field
// for the block appended next, so nothing may be appended between the two. The constructor keeps
// references, so its arguments must outlive the writer.
class WaveformWriter {
 public:
  WaveformWriter(CurveWriter& cw, const WriterCall& call, const WindowSlot& window, const WvWindow& view,
                 const WvTrace& trace, const WaveformExtras& extras)
      : cw_(cw), w_(cw.out()), call_(call), window_(window), view_(view), trace_(trace), extras_(extras) {}

  void writeWindow() {
    cw_.putWindowEntry();
    cw_.step(12);
    const uint8_t flags = static_cast<uint8_t>(
        (window_.description.shown ? 1 : 0) | (window_.dataBlockShown ? 2 : 0) |
        (window_.cursorsShown ? 4 : 0) | (view_.allYScales ? 8 : 0) | (view_.singleCurve ? 16 : 0));
    ByteBuilder wb;
    wb.u8(flags).u32(0).u16(0).u16(0).u32(0).u32(0).u32(0);
    // writeWaveform calls this only for the active trace, so the position stored here is the
    // active curve's. readWindow compares it with its own position.
    wb.u16(static_cast<uint32_t>(call_.position)).u16(static_cast<uint16_t>(extras_.linkKey));
    const uint32_t block = w_.append(wb);
    // Links in the window block follow its fields: colours at 1 after the flag byte, grids at 9
    // after two more words, title at 13, placement at 17.
    w_.linkHere(block + 13);
    cw_.appendTitleBlock(window_.titleTemplate);
    w_.linkHere(block + 1);
    cw_.appendColourBlock(view_.colText, view_.colGrid, view_.colBg);
    w_.linkHere(block + 9);
    const uint32_t grids = cw_.appendGridList();
    // Offsets 2 and 6 are the X and Y links in the grid list.
    cw_.appendGrid(grids + 2, view_.showXTics ? 1 : 0, trace_.allPoints ? kAllPointsCode : kSomePointsCode,
                   view_.showXGrid);
    cw_.appendGrid(grids + 6, view_.showYTics ? 1 : 0, 0, view_.showYGrid);
    w_.linkHere(block + 17);
    cw_.appendPosition(window_.geometry, call_.windowState);
    cw_.step(12);
  }

  void writeViews() {
    const uint32_t curveView = cw_.appendCurveView();
    w_.linkHere(curveView + 2);
    ByteBuilder xv;
    xv.u16(kViewX).f64(0).f64(trace_.xLeft).u32(0).u16(0).u16(0);
    // The right end is rebuilt from the step: -1.5 with 0.25 per division gives 0.25 * 10 - 1.5 =
    // 1.0. The reader reverses this.
    xv.f64(trace_.xLeft).f64(trace_.xPerDiv * kXDivisions + trace_.xLeft);
    xv.u8(titleModeCode(trace_.xTitleMode)).u8(1).u32(0);
    const uint32_t xView = w_.append(xv);
    // The word after the position is kept for files; this program holds
    // curve 0's level at the cursor there.
    ByteBuilder cursors[2];
    for (int c = 0; c < 2; ++c) {
      const WvCursor& cursor = view_.cursors[c];
      cursors[c].i32(cursor.colour).f64(cursor.x).i32(cursor.level[0]);
    }
    cw_.appendCursors(xView + kXViewCursorsAt, cursors[0], cursors[1]);
    w_.linkHere(curveView + 6);
    ByteBuilder yv;
    yv.u16(kViewY).f64(0).f64(0).u32(0).u16(0).u16(0);
    // Half the divisions on either side of the centre: centre 2 with 0.5 per division gives 0 and
    // 4.
    yv.f64(trace_.yCentre - kHalfYDivisions * trace_.yPerDiv)
        .f64(kHalfYDivisions * trace_.yPerDiv + trace_.yCentre);
    yv.u8(titleModeCode(trace_.yTitleMode) + (trace_.vertYLabel ? 4 : 0)).u8(1).u32(0);
    const uint32_t yView = w_.append(yv);
    w_.linkHere(yView + kViewColourAt);
    cw_.appendCurveColour(trace_.colour);
  }

  // Records must be written in run order: the first is linked through the curve writer, each later
  // one through the next link of the record before it. The last keeps 0 there, which ends the
  // chain for the reader.
  void writeRecord(const WvRecord& r, int curves, bool first, bool shown) {
    if (first) {
      cw_.linkRecord();
    } else {
      w_.linkHere(previousNext_);
    }
    const int dimensions = curves + 1;
    const int32_t points = storedPoints(r, curves);
    // Taken before the append, because the block holds a link into itself: its dimension list
    // follows its fixed fields.
    const uint32_t at = w_.end();
    ByteBuilder rb;
    rb.u32(waveformKind(curves)).u32(0);
    putDate(rb, r.date);
    rb.u32(0).u32(0).u16(kRecordFormat).u16(displayFlags(r.displayClass)).f64(1.0);
    rb.u32(at + kDimensionListAt)
        .u32(0)
        .u16(shown ? 1 : 0)
        .u16(static_cast<uint16_t>(extras_.registerId))
        .u32(0);
    // A count word, then four bytes per dimension: three curves need four links, so 2 + 16 bytes.
    rb.u16(static_cast<uint32_t>(dimensions)).zeros(std::size_t(dimensions) * 4);
    w_.append(rb);
    previousNext_ = at + kNextRecordAt;

    const std::string_view xTitle = writtenText(trace_.xTitle);
    const std::string_view yTitle = writtenText(trace_.yTitle);
    w_.linkHere(at + kDimensionListAt + 2);
    const uint32_t xDim =
        w_.append(dimension(points, xTitle, r.xUnit, r.xPerPoint, r.xStart, 1.0, r.xStepExp, r.xDivs,
                            r.xStepKind, r.xLeft, r.xPerDiv * kXDivisions + r.xLeft, kDimensionX));
    // Only curve 0's index array is stored, as the data of the X dimension. Without one the link
    // stays 0.
    if (curves > 0 && r.curves[0].indexArray != 0) {
      w_.linkHere(xDim + kDimensionDataAt);
      cw_.appendArray(r.curves[0], CurveWriter::CurveArray::Index, points);
    }
    uint32_t yDims[3] = {};
    // The inverse of the reader's step: a full scale of 255 is stored as 256 levels. Unsigned
    // addition avoids signed overflow at the largest value.
    const auto levelCount = static_cast<int32_t>(static_cast<uint32_t>(r.fullScale) + 1u);
    for (int c = 0; c < curves; ++c) {
      // Entry 0 of the list is the X dimension, so curve 0 takes the link 6 bytes into the list. X
      // has to come first because the reader needs its point count.
      w_.linkHere(at + kDimensionListAt + 2 + 4 * (c + 1));
      yDims[c] =
          w_.append(dimension(levelCount, yTitle, r.yUnit, r.yPerLevel, r.yOffset, r.yPerLevel, r.yStepExp,
                              r.yDivs, r.yStepKind, r.yCentre - kHalfYDivisions * r.yPerDiv,
                              kHalfYDivisions * r.yPerDiv + r.yCentre, kDimensionCurve[c]));
      w_.linkHere(yDims[c] + kDimensionDataAt);
      cw_.appendArray(r.curves[c], CurveWriter::CurveArray::Levels, points);
    }
    cw_.appendLongName(xDim + kDimensionLongNameAt, xTitle);
    for (int c = 0; c < curves; ++c) cw_.appendLongName(yDims[c] + kDimensionLongNameAt, yTitle);
    w_.linkHere(at + 4);
    cw_.appendDescription(window_.description);
    w_.linkHere(at + 26);
    cw_.appendProducer(writtenText(r.name), r.sourceKind);
  }

 private:
  CurveWriter& cw_;
  BlockWriter& w_;
  const WriterCall& call_;
  const WindowSlot& window_;
  const WvWindow& view_;
  const WvTrace& trace_;
  const WaveformExtras& extras_;
  uint32_t previousNext_ = 0;
};

}  // namespace

// Checks the whole run before the curve writer is created, so a bad run or record is refused
// before any output begins. Then come the window if active, the curve entry, the views, the
// directory entry and the record chain.
int16_t writeWaveform(ZkFile* file, const WriterCall& call, const WindowSlot& window, const WvWindow& view,
                      const WvTrace& trace, const WvRecord* table, int32_t tableSize,
                      const WaveformExtras& extras) {
  // The run comes from the program's own records, but a slip there must not
  // read outside the table or write a curve that cannot be read back.
  const int32_t runCount = trace.runCount;
  const int32_t first = trace.firstSlot;
  if (runCount < 0 || runCount > kMaxRecords) return kErrStructure;
  // The sum is formed in 64 bits so that it cannot overflow before it is compared with the table
  // size.
  if (runCount > 0 && (table == nullptr || first < 0 || int64_t{first} + runCount > tableSize))
    return kErrStructure;
  int curves[kMaxRecords] = {};
  for (int32_t i = 0; i < runCount; ++i) {
    // The counts are kept for writeRecord; a negative one means the record cannot be stored.
    curves[i] = storedCurves(table[first + i]);
    if (curves[i] < 0) return kErrStructure;
  }

  CurveWriter cw(file, call.progress);
  if (const int16_t s = cw.begin(call.position, call.curveTotal, call.windowPosition, call.windowCount,
                                 call.colours, call.colourCount))
    return s;
  WaveformWriter writer(cw, call, window, view, trace, extras);
  if (extras.active) writer.writeWindow();
  cw.putCurveEntry(static_cast<uint16_t>(1 | (window.description.shown ? 4 : 0)), view.colText);
  cw.step(12);
  writer.writeViews();
  cw.step(12);
  cw.putDirectoryEntry(writtenText(trace.title));
  // Stops at the first failed write. The shown slot is a place in the whole table, not in the run,
  // so it is compared with first + i.
  for (int32_t i = 0; i < runCount && cw.ok(); ++i) {
    writer.writeRecord(table[first + i], curves[i], i == 0, first + i == trace.shownSlot);
  }
  // For an active trace the steps taken here and in writeWindow add up to 24 + 12 + 12 + 52 = 100.
  cw.step(52);
  return cw.finish();
}

}  // namespace zk::curve
