// Reading a waveform curve back into a trace, its window and its records,
// from every format version. Files before 9.0 carry one record per curve
// and keep part of the view in dimension settings blocks; files of 1.0 have
// neither tables nor window blocks.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "curve_codes.h"
#include "curve_kinds.h"
#include "drafts.h"
#include "field_codecs.h"
#include "file_state.h"
#include "frame_reader.h"
#include "record_curves.h"

namespace zk::curve {
namespace {

constexpr double kXDivisions = 10;
constexpr double kYDivisions = 8;

// A result of 0 marks a kind that is no waveform, which readRecord turns into kErrKind. Otherwise
// the count limits which Y dimensions readDimension accepts.
int curvesOfKind(uint32_t kind) {
  switch (kind) {
    case kWaveform1:
      return 1;
    case kWaveform2:
      return 2;
    case kWaveform3:
      return 3;
    default:
      return 0;
  }
}

// Files up to 3.0 computed the view steps in single precision.
double single(double v) {
  // The negated test also catches NaN, for which the comparison is false. Values outside the float
  // range are returned as they are, because converting them to float would be undefined.
  if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return v;
  return static_cast<double>(static_cast<float>(v));
}

// A view shows its records, zoomed out a few steps at most. Ends a million
// times beyond anything a record's 2^32 points or levels reach from its
// origin (4.4E+251 beside levels of a few volts) are damage: no window can
// show such a view, nor write it back as it was read.
bool beyondReach(double low, double high, double origin, double step) {
  if (!std::isfinite(low) || !std::isfinite(high)) return true;
  constexpr double kSteps = 4294967296.0;
  constexpr double kZoomedOut = 1e6;
  const double reach = kZoomedOut * (std::fabs(origin) + std::fabs(step) * kSteps);
  // With origin and step both 0, or a reach that is not finite, there is nothing to measure
  // against and the view passes. Otherwise a step of 0.125 at origin 0 allows ends up to 1e6 *
  // 0.125 * 2^32, about 5.4E+14.
  if (!(reach > 0.0) || !std::isfinite(reach)) return false;
  return std::fabs(low) > reach || std::fabs(high) > reach;
}

// A stored value other than 0 or 1 leaves the flag as it was, so the defaults set by readDimension
// stay in force.
void takeSwitch(uint16_t stored, int16_t& flag) {
  if (stored == 0) flag = kFalse;
  if (stored == 1) flag = kTrue;
}

// Reads one curve into drafts of the window, view, trace and records. read() commits them only
// after the last check, so an early error return commits none. An instance serves one read:
// drafts_ grows along the chain and is not emptied for another.
class WaveformReader {
 public:
  // The window, view and trace pointers are dereferenced here, so they must not be null. Only the
  // record table is checked, later in read(). The record set is kept by reference and must outlive
  // the reader.
  WaveformReader(ZkFile* file, const WaveformRecords& r, int32_t firstSlot, int32_t* progress)
      : in_(file),
        records_(r),
        firstSlot_(firstSlot),
        progress_(progress),
        window_(*r.window),
        view_(*r.view),
        trace_(*r.trace) {}

  int16_t read(int32_t position, WaveformExtras& extras) {
    // The first slot must lie inside the table even for a trace without records, because
    // scratchFirst copies that slot to get a scale.
    if (records_.table == nullptr || firstSlot_ < 0 || firstSlot_ >= records_.tableSize) return kErrStructure;
    if (const int16_t s = readHeader(in_, header_)) return s;
    // Older files lack these two fields: the active mark needs a version above 5.0, the link key
    // one above 8.0. Starting from the caller's values hands those back unchanged for such files.
    active_ = extras.active;
    linkKey_ = extras.linkKey;
    if (header_.version <= 1.0) {
      if (const int16_t s = readOldest(position)) return s;
    } else {
      if (const int16_t s = readCurve(position)) return s;
    }
    // A changed point count reads other blocks as levels.
    if (in_.arraysOverlapBlocks()) return kErrStructure;
    // No error return may follow the first commit, or the caller would get a mix of old and new
    // records. The extras are handed over last for the same reason.
    window_.commit();
    view_.commit();
    trace_.commit();
    for (auto& record : drafts_) record->commit();
    extras = {active_, linkKey_, registerId_};
    return kOk;
  }

 private:
  // above() leaves out the named version and from() includes it: a 9.0 file passes from(9.0) but
  // fails above(9.0). Swapping the two shifts block sizes by a version.
  bool above(double v) const { return header_.version > v; }
  bool from(double v) const { return header_.version >= v; }

  // Format 1 files: the directory only, one record, a 12-character title.
  int16_t readOldest(int32_t position) {
    if (header_.directory == 0) return kErrStructure;
    DirectoryEntry entry;
    if (const int16_t s = readDirectoryEntry(in_, header_.directory, false, position, entry)) return s;
    if (!trace_.setText(trace_.get().title, entry.name)) return kErrWorkMemory;
    return readChain(entry.recordLink);
  }

  // The order matters. Colours come first because the window and the Y view look them up. Records
  // come before the window, whose switches override defaults set with the axes, and before the
  // views, which need the first record's scaling. The progress steps add up to 10 + 50 + 20 + 20 =
  // 100.
  int16_t readCurve(int32_t position) {
    if (header_.directory == 0 || header_.colourTable == 0) return kErrStructure;
    if (const int16_t s = readColourTable(in_, header_.colourTable, colours_)) return s;
    addProgress(progress_, 10);
    if (header_.windowTable == 0 || header_.curveTable == 0) return kErrStructure;
    CurveEntry entry;
    if (const int16_t s = readCurveEntry(in_, header_.curveTable, position, entry)) return s;
    DirectoryEntry dir;
    // The position only finds the curve entry. The directory is searched by the number that entry
    // holds, so the two tables need not share an order.
    if (const int16_t s = findDirectoryEntry(in_, header_.directory, entry.number, dir)) return s;
    if (const int16_t s = readChain(dir.recordLink)) return s;
    std::string title = dir.name;
    if (const int16_t s = readLongName(in_, dir.longName, title)) return s;
    if (!trace_.setText(trace_.get().title, title)) return kErrWorkMemory;
    addProgress(progress_, 50);
    uint32_t windowBlock = 0;
    if (const int16_t s = findWindowBlock(in_, header_.windowTable, entry.window, windowBlock)) return s;
    if (const int16_t s = readWindow(windowBlock, position)) return s;
    addProgress(progress_, 20);
    if (const int16_t s = readViews(entry.viewLink)) return s;
    addProgress(progress_, 20);
    return kOk;
  }

  // The record the views of older files belong to: the first one read, or
  // the table's own when the trace was saved without records.
  WvRecord& firstRecord() { return drafts_.empty() ? scratchFirst() : drafts_.front()->get(); }
  // The copy is taken afresh on each call. What the view readers write into it for a trace without
  // records therefore never reaches the caller's table and is gone at the next call.
  WvRecord& scratchFirst() {
    scratch_ = records_.table[firstSlot_];
    return scratch_;
  }

  // Follows the record links from the first one, filling consecutive slots from firstSlot_ on. The
  // walk ends at a link of 0 or when the room is used up; links beyond the room are ignored, not
  // reported.
  int16_t readChain(uint32_t link) {
    registerId_ = 0;
    // The run must end inside the table: with 400 slots and a first slot of 398, at most two
    // records are read.
    const int32_t room = std::min<int32_t>(kMaxRecords, records_.tableSize - firstSlot_);
    int32_t flagged = -1;
    std::set<uint32_t> seen;
    // A link of 0 before any record: a trace saved without records.
    while (link != 0 && static_cast<int32_t>(drafts_.size()) < room) {
      if (!seen.insert(link).second) return kErrStructure;  // the chain runs in a loop
      // Taken before readRecord appends its draft, so the first record gets firstSlot_ itself and
      // draft i belongs to slot firstSlot_ + i.
      const int32_t slot = firstSlot_ + static_cast<int32_t>(drafts_.size());
      bool shown = false;
      uint32_t next = 0;
      if (const int16_t s = readRecord(link, slot, shown, next)) return s;
      // If several records are flagged as shown, the last one wins. If none is, the first slot is
      // shown.
      if (shown) flagged = slot;
      link = from(9.0) ? next : 0;
    }
    WvTrace& t = trace_.get();
    if (!drafts_.empty()) {
      t.runCount = static_cast<int16_t>(drafts_.size());
      t.shownSlot = static_cast<int16_t>(flagged >= 0 ? flagged : firstSlot_);
      t.firstSlot = static_cast<int16_t>(firstSlot_);
    }
    return kOk;
  }

  // Start values for what the file may not supply. The division counts of 8 and 10 and the step
  // kinds of 1 stay for files up to 6.0, from which readDimension takes no such fields.
  void prepare(WvRecord& r, int32_t slot) {
    r.slot = static_cast<int16_t>(slot);
    r.traceId = trace_.get().traceId;
    r.sourceKind = 0;
    r.date = 0;
    r.blockModeFlag = 0;
    r.displayClass = 0;
    r.yPerDiv = 0;
    r.yCentre = 0;
    r.yDivs = 8;
    r.yStepKind = 1;
    r.xPerDiv = 0;
    r.xLeft = 0;
    r.xDivs = 10;
    r.xStepKind = 1;
    r.points = 0;
    r.sourceNo = kSourceFromFile;
  }

  // Reads the head, then the fixed fields at offset 32, then the dimensions in list order, and
  // finally settles the curves together. It hands back the shown mark and the next link, which
  // readChain uses to go on.
  int16_t readRecord(uint32_t link, int32_t slot, bool& shown, uint32_t& next) {
    drafts_.push_back(std::make_unique<RecordDraft>(records_.table[slot]));
    RecordDraft& draft = *drafts_.back();
    WvRecord& r = draft.get();
    prepare(r, slot);
    // These marks belong to one record. Left set, they would make the X axis of the next record
    // look like a duplicate.
    haveX_ = false;
    haveCurve_[0] = haveCurve_[1] = haveCurve_[2] = false;

    RecordHead head;
    if (const int16_t s = readRecordHead(in_, link, head)) return s;
    const int curves = curvesOfKind(head.kind);
    if (curves == 0) return kErrKind;
    std::size_t lines = 0;
    if (const int16_t s = takeRecordHead(in_, head, header_.version, window_, draft, lines)) return s;
    if (header_.version == 1.0) {
      // Files of 1.0 have no window block: the description shows when there
      // is one, and so does the data block.
      window_.get().description.shown = lines > 0 ? kTrue : kFalse;
      window_.get().dataBlockShown = kTrue;
    }
    // Another record format is kept as prepared, and the chain cannot go on
    // past a block whose layout is unknown.
    next = 0;
    if (head.format != kRecordFormat) return kOk;

    std::vector<uint8_t> b;
    // The 18 bytes are a flag word, a double and two links: 2 + 8 + 4 + 4. From 9.0 a shown word
    // and the next link follow, and from 10.0 an id sits between them, which moves the next link
    // from offset 52 to 54 of the record.
    std::size_t size = 18;
    if (from(9.0)) size += 6;
    if (from(10.0)) size += 2;
    // Added in 64 bits, since a damaged link near 2^32 would otherwise wrap round to a small,
    // valid-looking position.
    if (readBlock(in_, int64_t{link} + 32, size, b) != kOk) return kErrRead;
    ByteCursor t(b);
    const uint16_t flags = t.u16();
    if (flags & kDisplayFlag4) r.displayClass |= 4;
    if (flags & kDisplayFlag8) r.displayClass |= 8;
    if (flags & kDisplayFlag16) r.displayClass |= 16;
    // Values read and dropped, here and in the other blocks, move the cursor to the next field.
    // Removing such a call shifts what follows.
    t.f64();
    const uint32_t dimensions = t.u32();
    t.u32();  // the next-record link of files before 9.0, which hold one record
    if (from(9.0)) {
      shown = t.u16() != 0;
      if (from(10.0)) {
        const int16_t id = t.i16();
        // An id outside 1 to kMaxTraceId counts as none and becomes 0. Each record read this far
        // replaces the id, so the last one in the chain decides.
        registerId_ = id >= 1 && id <= kMaxTraceId ? id : 0;
      }
      next = t.u32();
    }
    std::vector<uint32_t> links;
    if (const int16_t s = readLinkList(in_, dimensions, links)) return s;
    for (uint32_t dim : links) {
      if (const int16_t s = readDimension(draft, dim, curves)) return s;
    }
    if (const int16_t s = settleCurves(r, curves)) return s;
    const bool levels = r.curves[0].levelArray != 0;
    return levels ? mergeSpecialLevels(r, curves) : kOk;
  }

  // Reads one axis of a record. The dimension code tells X from the curves; X gives the point
  // count and X scaling, each Y dimension the levels of one curve and the shared Y scaling.
  // Titles, and the view of older files, go to the trace as well.
  int16_t readDimension(RecordDraft& draft, uint32_t link, int curves) {
    DimensionBlock d;
    if (const int16_t s = readDimensionBlock(in_, link, header_.version, true, d)) return s;
    std::string title = d.title;
    uint16_t code = d.code;
    std::vector<uint8_t> b;

    // Older files keep the dimension code and the view in a settings block.
    bool hasSettings = false;
    double perDivision = 0, viewOrigin = 0;
    // The block holds a code and two doubles, 2 + 8 + 8 = 18 bytes. Its code replaces the one from
    // the dimension block, so it must be read before the axis is chosen.
    if (!from(9.0) && d.link48 != 0) {
      if (readBlock(in_, d.link48, 18, b) != kOk) return kErrRead;
      ByteCursor s(b);
      code = s.u16();
      perDivision = s.f64();
      viewOrigin = s.f64();
      hasSettings = true;
    }
    // Stays -1 for X and for unknown codes. A code for curve 2 in a record of two curves is
    // skipped below, not treated as damage.
    int curve = -1;
    for (int k = 0; k < 3; ++k) {
      if (code == kDimensionCurve[k]) curve = k;
    }
    if (code != kDimensionX && (curve < 0 || curve >= curves)) return kOk;  // not an axis of this record
    if (const int16_t s = readLongName(in_, d.longName, title)) return s;

    WvRecord& r = draft.get();
    WvTrace& t = trace_.get();
    WvWindow& v = view_.get();
    if (code == kDimensionX) {
      if (haveX_) return kErrStructure;
      haveX_ = true;
      if (const int16_t s = takeXPoints(in_, d, r)) return s;
      if (!draft.setText(r.xUnit, unitText(d.unit))) return kErrWorkMemory;
      if (!trace_.setText(t.xTitle, title)) return kErrWorkMemory;
      // Defaults that readWindow may override. Files of 1.0 never get that far, so these settings
      // are what they show.
      v.showXGrid = kTrue;
      v.showXTics = kFalse;
      if (hasSettings) {
        t.xLeft = viewOrigin;
        // The stored step counts points and becomes axis units here: 16 points per division at
        // 0.0625 per point give 1.0. The origin is taken unscaled.
        t.xPerDiv = perDivision * r.xPerPoint;
      }
      r.xStepExp = d.prefix;
      if (above(6.0)) {
        r.xDivs = d.divisions;
        r.xStepKind = d.step;
      }
      // From 9.0 each record carries its own view ends. Older records take the trace's view for
      // now; files above 1.0 replace it again in readXView.
      if (from(9.0)) {
        r.xLeft = d.low;
        r.xPerDiv = (d.high - d.low) / kXDivisions;
      } else {
        r.xLeft = t.xLeft;
        r.xPerDiv = t.xPerDiv;
      }
      return kOk;
    }

    // Levels take the X axis's point count: it must come first.
    if (!haveX_ || haveCurve_[curve]) return kErrStructure;
    haveCurve_[curve] = true;
    if (!draft.setText(r.yUnit, unitText(d.unit))) return kErrWorkMemory;
    r.yOffset = d.origin;
    r.yPerLevel = d.resolution;
    // The file stores the number of levels, the record the highest one: 256 becomes 255. Unsigned
    // arithmetic lets the lowest count wrap instead of overflowing as a signed value.
    r.fullScale = static_cast<int32_t>(static_cast<uint32_t>(d.count) - 1u);
    WvCurve& target = r.curves[curve];
    // Curve 0 holds the point count from the X axis, so all curves of a record are read with the
    // same length.
    const int32_t points = r.curves[0].count;
    if (d.data == 0) return kErrStructure;
    if (const int16_t s = readArray(in_, d.data, points, ArrayRole::Levels, target.levelArray, nullptr))
      return s;
    target.count = points;
    if (!trace_.setText(t.yTitle, title)) return kErrWorkMemory;
    v.showYGrid = kTrue;
    v.showYTics = kFalse;
    if (hasSettings) {
      t.yCentre = viewOrigin;
      t.yPerDiv = perDivision * r.yPerLevel;
    }
    r.yStepExp = d.prefix;
    if (above(6.0)) {
      r.yDivs = d.divisions;
      r.yStepKind = d.step;
    }
    if (from(9.0)) {
      // Ends of 0 and 4 give a centre of 2 and 4 / 8 = 0.5 per division.
      r.yCentre = (d.high - d.low) / 2 + d.low;
      r.yPerDiv = (d.high - d.low) / kYDivisions;
    } else {
      r.yCentre = t.yCentre;
      r.yPerDiv = t.yPerDiv;
    }
    return kOk;
  }

  // Reads the window block and what it links to. The base of 13 bytes is a flag byte, the colour
  // link, two words and the grid link; newer versions append fields, up to 25 bytes. The sizes
  // here and the conditional reads below must change together.
  int16_t readWindow(uint32_t link, int32_t position) {
    std::size_t size = 13;
    if (above(2.0)) size += 4;
    if (above(4.0)) size += 4;
    if (above(5.0)) size += 2;
    if (above(8.0)) size += 2;
    std::vector<uint8_t> b;
    if (readBlock(in_, link, size, b) != kOk) return kErrRead;
    ByteCursor c(b);
    const uint8_t flags = c.u8();
    const uint32_t colours = c.u32();
    c.u16();
    c.u16();
    const uint32_t grids = c.u32();
    const uint32_t title = above(2.0) ? c.u32() : 0;
    if (above(4.0)) c.u32();  // the placement: CurRdWinPos reads it
    // The word holds the position of the window's active curve, so this curve is active only when
    // it matches its own position.
    if (above(5.0)) active_ = c.u16() == static_cast<uint16_t>(position) ? kTrue : kFalse;
    if (above(8.0)) linkKey_ = c.i16();

    WvWindow& v = view_.get();
    takeWindowFlags(window_.get(), flags);
    v.allYScales = (flags & 8) ? kTrue : kFalse;
    v.singleCurve = (flags & 16) ? kTrue : kFalse;
    if (const int16_t s = readWindowColours(in_, colours, colours_, v.colText, v.colGrid, v.colBg)) return s;
    // Files up to 3.0 may carry a title link that leads nowhere useful.
    const int16_t titled = readWindowTitle(in_, title, window_);
    // Lack of memory is an error in each version; other title failures are passed over up to 3.0
    // and leave the window without a newly read title.
    if (titled == kErrWorkMemory || (titled != kOk && above(3.0))) return titled;

    uint32_t xGrid = 0, yGrid = 0;
    if (const int16_t s = readLinkPair(in_, grids, xGrid, yGrid)) return s;
    if (readBlock(in_, xGrid, kGridBlockSize, b) != kOk) return kErrRead;
    ByteCursor x(b);
    x.u32();
    takeSwitch(x.u16(), v.showXTics);
    // The second word of the X grid block carries the all-points setting. In the Y grid block the
    // same word is read and dropped.
    trace_.get().allPoints = x.u16() == kAllPointsCode ? kTrue : kFalse;
    takeSwitch(x.u8(), v.showXGrid);
    if (readBlock(in_, yGrid, kGridBlockSize, b) != kOk) return kErrRead;
    ByteCursor y(b);
    y.u32();
    takeSwitch(y.u16(), v.showYTics);
    y.u16();
    takeSwitch(y.u8(), v.showYGrid);
    return kOk;
  }

  int16_t readViews(uint32_t link) {
    uint32_t xView = 0, yView = 0;
    if (const int16_t s = readLinkPair(in_, link, xView, yView)) return s;
    if (const int16_t s = readXView(xView)) return s;
    return readYView(yView);
  }

  // The common part is 26 skipped bytes, two doubles and two single bytes, 44 in all. Versions
  // above 2.0 and below 9.0 add the record's own view, and those above 3.0 a cursor link at the
  // very end.
  int16_t readXView(uint32_t link) {
    const bool recordView = above(2.0) && !from(9.0);
    std::size_t size = 44;
    if (recordView) size += 16;
    if (above(3.0)) size += 4;
    std::vector<uint8_t> b;
    if (readBlock(in_, link, size, b) != kOk) return kErrRead;
    ByteCursor c(b);
    c.skip(26);
    const double left = c.f64();
    const double right = c.f64();
    WvTrace& t = trace_.get();
    WvRecord& first = firstRecord();
    if (beyondReach(left, right, first.xStart, first.xPerPoint)) return kErrStructure;
    t.xLeft = left;
    // Older steps are rounded twice, after the subtraction and after the division. Rounding only
    // the final quotient could give a different last digit.
    t.xPerDiv = above(3.0) ? (right - left) / kXDivisions : single(single(right - left) / kXDivisions);
    if (!from(9.0)) {
      // The record first shares the trace's view. Versions that store a separate record view
      // overwrite both values further down.
      first.xLeft = t.xLeft;
      first.xPerDiv = t.xPerDiv;
    }
    t.xTitleMode = titleModeOf(c.u8());
    c.u8();
    if (recordView) {
      first.xLeft = c.f64();
      // The second double is the right end, so xLeft has to be read in the statement before.
      first.xPerDiv = (c.f64() - first.xLeft) / kXDivisions;
    }
    if (above(3.0)) return readCursors(c.u32());
    return kOk;
  }

  // A link of 0 means no stored cursors, and the view keeps those it has. A cursor block is
  // colour, position and level: 4 + 8 + 4 bytes with a double position, 12 with a point number.
  int16_t readCursors(uint32_t link) {
    if (link == 0) return kOk;
    uint32_t blocks[2] = {};
    if (const int16_t s = readLinkPair(in_, link, blocks[0], blocks[1])) return s;
    const bool positions = above(5.0);
    std::vector<uint8_t> b;
    for (int i = 0; i < 2; ++i) {
      if (readBlock(in_, blocks[i], positions ? 16 : 12, b) != kOk) return kErrRead;
      ByteCursor k(b);
      WvCursor& cursor = view_.get().cursors[i];
      cursor.colour = k.i32();
      if (positions) {
        cursor.x = k.f64();
      } else {
        // Older files place a cursor on a point of the first record.
        const int32_t point = k.i32();
        // A point number becomes an X value through the first record's scaling, so the records
        // must be read by now. The old mark for an unplaced cursor is translated, not converted as
        // a point.
        cursor.x = point == kOldCursorNotPlaced ? kCursorNotPlaced : WvPntXval(point, &firstRecord());
      }
      cursor.level[0] = k.i32();
    }
    return kOk;
  }

  // Like readXView, but with a colour link and no cursor link. The ends are checked against the
  // first record's offset and level step before GenMultiple works on them.
  int16_t readYView(uint32_t link) {
    const bool recordView = above(2.0) && !from(9.0);
    std::vector<uint8_t> b;
    if (readBlock(in_, link, recordView ? 60 : 44, b) != kOk) return kErrRead;
    ByteCursor c(b);
    c.skip(18);
    const uint32_t colour = c.u32();
    c.skip(4);
    WvTrace& t = trace_.get();
    WvRecord& first = firstRecord();
    const double low = c.f64();
    const double high = c.f64();
    if (beyondReach(low, high, first.yOffset, first.yPerLevel)) return kErrStructure;
    const double bottom = GenMultiple(low, first.yPerLevel);
    const double top = GenMultiple(high, first.yPerLevel);
    const double span = above(3.0) ? top - bottom : single(top - bottom);
    t.yCentre = span / 2 + bottom;
    t.yPerDiv = above(3.0) ? span / kYDivisions : single(span / kYDivisions);
    if (!from(9.0)) {
      first.yCentre = t.yCentre;
      first.yPerDiv = t.yPerDiv;
    }
    const uint8_t code = c.u8();
    t.yTitleMode = titleModeOf(code);
    // Bit 4 of the title mode byte is the vertical label; writeViews adds it the same way.
    t.vertYLabel = (code & 4) ? kTrue : kFalse;
    c.u8();
    if (recordView) {
      // These two hide the outer pair: they are the record's own range, not the trace's.
      const double low = c.f64();
      const double high = c.f64();
      first.yCentre = low + (high - low) / 2;
      first.yPerDiv = (high - low) / kYDivisions;
    }
    if (colour == 0) return kErrStructure;
    // This refills b, from which c reads, so the view's fields must all be taken before this
    // point.
    if (readBlock(in_, colour, 2, b) != kOk) return kErrRead;
    t.colour = colourAt(colours_, cursorOf(b).u16(), t.colour);
    return kOk;
  }

  BlockReader in_;
  // Filled by readCurve before any colour is looked up; files of 1.0 leave it empty.
  std::vector<int32_t> colours_;
  const WaveformRecords& records_;
  int32_t firstSlot_;
  int32_t* progress_;
  Header header_;
  Draft<WindowSlot> window_;
  Draft<WvWindow> view_;
  Draft<WvTrace> trace_;
  // In chain order. read() commits them, and the front one gives the views their scale.
  std::vector<std::unique_ptr<RecordDraft>> drafts_;
  WvRecord scratch_{};
  int16_t active_ = 0;
  int16_t linkKey_ = 0;
  int16_t registerId_ = 0;
  bool haveX_ = false;
  bool haveCurve_[3] = {};
};

}  // namespace

// The extras go both ways: their active mark and link key are the defaults for files without these
// fields, and on success all three values are replaced.
int16_t readWaveform(ZkFile* file, int32_t position, const WaveformRecords& records, int32_t firstSlot,
                     int32_t* progress, WaveformExtras& extras) {
  WaveformReader reader(file, records, firstSlot, progress);
  return reader.read(position, extras);
}

}  // namespace zk::curve
