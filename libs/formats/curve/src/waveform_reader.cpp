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
  if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max()))) return v;
  return static_cast<double>(static_cast<float>(v));
}

void takeSwitch(uint16_t stored, int16_t& flag) {
  if (stored == 0) flag = kFalse;
  if (stored == 1) flag = kTrue;
}

class WaveformReader {
 public:
  WaveformReader(ZkFile* file, const WaveformRecords& r, int32_t firstSlot, int32_t* progress)
      : in_(file),
        records_(r),
        firstSlot_(firstSlot),
        progress_(progress),
        window_(*r.window),
        view_(*r.view),
        trace_(*r.trace) {}

  int16_t read(int32_t position, WaveformExtras& extras) {
    if (records_.table == nullptr || firstSlot_ < 0 || firstSlot_ >= records_.tableSize) return kErrStructure;
    if (const int16_t s = readHeader(in_, header_)) return s;
    active_ = extras.active;
    linkKey_ = extras.linkKey;
    if (header_.version <= 1.0) {
      if (const int16_t s = readOldest(position)) return s;
    } else {
      if (const int16_t s = readCurve(position)) return s;
    }
    window_.commit();
    view_.commit();
    trace_.commit();
    for (auto& record : drafts_) record->commit();
    extras = {active_, linkKey_, registerId_};
    return kOk;
  }

 private:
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

  int16_t readCurve(int32_t position) {
    if (header_.directory == 0 || header_.colourTable == 0) return kErrStructure;
    if (const int16_t s = readColourTable(in_, header_.colourTable, colours_)) return s;
    addProgress(progress_, 10);
    if (header_.windowTable == 0 || header_.curveTable == 0) return kErrStructure;
    CurveEntry entry;
    if (const int16_t s = readCurveEntry(in_, header_.curveTable, position, entry)) return s;
    DirectoryEntry dir;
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
  WvRecord& scratchFirst() {
    scratch_ = records_.table[firstSlot_];
    return scratch_;
  }

  int16_t readChain(uint32_t link) {
    registerId_ = 0;
    const int32_t room = std::min<int32_t>(kMaxRecords, records_.tableSize - firstSlot_);
    int32_t flagged = -1;
    std::set<uint32_t> seen;
    // A link of 0 before any record: a trace saved without records.
    while (link != 0 && static_cast<int32_t>(drafts_.size()) < room) {
      if (!seen.insert(link).second) return kErrStructure;  // the chain runs in a loop
      const int32_t slot = firstSlot_ + static_cast<int32_t>(drafts_.size());
      bool shown = false;
      uint32_t next = 0;
      if (const int16_t s = readRecord(link, slot, shown, next)) return s;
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

  int16_t readRecord(uint32_t link, int32_t slot, bool& shown, uint32_t& next) {
    drafts_.push_back(std::make_unique<RecordDraft>(records_.table[slot]));
    RecordDraft& draft = *drafts_.back();
    WvRecord& r = draft.get();
    prepare(r, slot);
    haveX_ = false;
    haveCurve_[0] = haveCurve_[1] = haveCurve_[2] = false;

    std::vector<uint8_t> b;
    if (readBlock(in_, link, 32, b) != kOk) return kErrRead;
    ByteCursor c(b);
    const int curves = curvesOfKind(c.u32());
    if (curves == 0) return kErrKind;
    const uint32_t description = c.u32();
    const std::string_view digits = c.bytes(14);
    c.u32();
    const uint32_t producerLink = c.u32();
    const uint16_t format = c.u16();

    std::vector<std::string> lines;
    if (const int16_t s = readDescription(in_, description, lines)) return s;
    if (const int16_t s = takeDescription(lines)) return s;
    r.date = takeDate(digits, 0);
    Producer producer;
    if (const int16_t s = readProducer(in_, producerLink, header_.version, producer)) return s;
    if (producer.ours) {
      if (!draft.setText(r.name, producer.name)) return kErrWorkMemory;
      if (producer.hasKind) r.sourceKind = static_cast<int16_t>(producer.kind);
    }
    // Another record format is kept as prepared, and the chain cannot go on
    // past a block whose layout is unknown.
    next = 0;
    if (format != kRecordFormat) return kOk;

    std::size_t size = 18;
    if (from(9.0)) size += 6;
    if (from(10.0)) size += 2;
    if (readBlock(in_, int64_t{link} + 32, size, b) != kOk) return kErrRead;
    ByteCursor t(b);
    const uint16_t flags = t.u16();
    if (flags & kDisplayFlag4) r.displayClass |= 4;
    if (flags & kDisplayFlag8) r.displayClass |= 8;
    if (flags & kDisplayFlag16) r.displayClass |= 16;
    t.f64();
    const uint32_t dimensions = t.u32();
    t.u32();  // the next-record link of files before 9.0, which hold one record
    if (from(9.0)) {
      shown = t.u16() != 0;
      if (from(10.0)) {
        const int16_t id = t.i16();
        registerId_ = id >= 1 && id <= kMaxTraceId ? id : 0;
      }
      next = t.u32();
    }
    if (dimensions == 0) return kErrStructure;
    if (readBlock(in_, dimensions, 2, b) != kOk) return kErrRead;
    const uint16_t count = cursorOf(b).u16();
    if (readBlock(in_, int64_t{dimensions} + 2, std::size_t{count} * 4, b) != kOk) return kErrRead;
    ByteCursor links(b);
    for (uint16_t i = 0; i < count; ++i) {
      const uint32_t dim = links.u32();
      if (dim == 0) return kErrStructure;
      if (const int16_t s = readDimension(draft, dim, curves)) return s;
    }
    if (const int16_t s = settleCurves(r, curves)) return s;
    const bool levels = r.curves[0].levelArray != 0;
    return levels ? mergeSpecialLevels(r, curves) : kOk;
  }

  int16_t takeDescription(const std::vector<std::string>& lines) {
    WindowSlot& w = window_.get();
    if (header_.version == 1.0) {
      w.description.shown = lines.empty() ? kFalse : kTrue;
      w.dataBlockShown = kTrue;
    }
    if (lines.empty()) return kOk;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (!window_.setText(w.description.lines[i], lines[i])) return kErrWorkMemory;
    }
    w.description.lineCount = static_cast<int16_t>(lines.size());
    return kOk;
  }

  int16_t readDimension(RecordDraft& draft, uint32_t link, int curves) {
    std::size_t size = 52;
    if (above(1.0)) size += 4;
    if (above(3.0)) size += 2;
    if (above(6.0)) size += 4;
    if (from(9.0)) size += 18;
    std::vector<uint8_t> b;
    if (readBlock(in_, link, size, b) != kOk) return kErrRead;
    ByteCursor c(b);
    const int32_t count = c.i32();
    const uint32_t data = c.u32();
    std::string title = takeName12(c);
    const uint16_t unit = c.u16();
    c.u16();
    const double resolution = c.f64();
    const double origin = c.f64();
    c.f64();
    const uint32_t settingsLink = c.u32();
    const uint32_t longName = above(1.0) ? c.u32() : 0;
    const int16_t prefix = above(3.0) ? c.i16() : kPrefixNotSet;
    const int16_t divisions = above(6.0) ? c.i16() : 0;
    const int16_t step = above(6.0) ? c.i16() : 0;
    const double low = from(9.0) ? c.f64() : 0;
    const double high = from(9.0) ? c.f64() : 0;
    uint16_t code = from(9.0) ? c.u16() : 0;

    // Older files keep the dimension code and the view in a settings block.
    bool hasSettings = false;
    double perDivision = 0, viewOrigin = 0;
    if (!from(9.0) && settingsLink != 0) {
      if (readBlock(in_, settingsLink, 18, b) != kOk) return kErrRead;
      ByteCursor s(b);
      code = s.u16();
      perDivision = s.f64();
      viewOrigin = s.f64();
      hasSettings = true;
    }
    int curve = -1;
    for (int k = 0; k < 3; ++k) {
      if (code == kDimensionCurve[k]) curve = k;
    }
    if (code != kDimensionX && (curve < 0 || curve >= curves)) return kOk;  // not an axis of this record
    if (const int16_t s = readLongName(in_, longName, title)) return s;

    WvRecord& r = draft.get();
    WvTrace& t = trace_.get();
    WvWindow& v = view_.get();
    if (code == kDimensionX) {
      if (haveX_) return kErrStructure;
      haveX_ = true;
      if (count < 0) return kErrStructure;
      if (count > kMaxPoints) return kErrTooManyPoints;
      if (!draft.setText(r.xUnit, unitText(unit))) return kErrWorkMemory;
      r.xStart = origin;
      r.xPerPoint = resolution;
      r.curves[0].count = count;
      if (data != 0) {
        if (const int16_t s = readArray(in_, data, count, ArrayRole::Index, r.curves[0].indexArray, nullptr))
          return s;
      }
      if (!trace_.setText(t.xTitle, title)) return kErrWorkMemory;
      v.showXGrid = kTrue;
      v.showXTics = kFalse;
      if (hasSettings) {
        t.xLeft = viewOrigin;
        t.xPerDiv = perDivision * r.xPerPoint;
      }
      r.xStepExp = prefix;
      if (above(6.0)) {
        r.xDivs = divisions;
        r.xStepKind = step;
      }
      if (from(9.0)) {
        r.xLeft = low;
        r.xPerDiv = (high - low) / kXDivisions;
      } else {
        r.xLeft = t.xLeft;
        r.xPerDiv = t.xPerDiv;
      }
      return kOk;
    }

    // Levels take the X axis's point count: it must come first.
    if (!haveX_ || haveCurve_[curve]) return kErrStructure;
    haveCurve_[curve] = true;
    if (!draft.setText(r.yUnit, unitText(unit))) return kErrWorkMemory;
    r.yOffset = origin;
    r.yPerLevel = resolution;
    r.fullScale = static_cast<int32_t>(static_cast<uint32_t>(count) - 1u);
    WvCurve& target = r.curves[curve];
    const int32_t points = r.curves[0].count;
    if (data == 0) return kErrStructure;
    if (const int16_t s = readArray(in_, data, points, ArrayRole::Levels, target.levelArray, nullptr))
      return s;
    target.count = points;
    if (!trace_.setText(t.yTitle, title)) return kErrWorkMemory;
    v.showYGrid = kTrue;
    v.showYTics = kFalse;
    if (hasSettings) {
      t.yCentre = viewOrigin;
      t.yPerDiv = perDivision * r.yPerLevel;
    }
    r.yStepExp = prefix;
    if (above(6.0)) {
      r.yDivs = divisions;
      r.yStepKind = step;
    }
    if (from(9.0)) {
      r.yCentre = (high - low) / 2 + low;
      r.yPerDiv = (high - low) / kYDivisions;
    } else {
      r.yCentre = t.yCentre;
      r.yPerDiv = t.yPerDiv;
    }
    return kOk;
  }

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
    if (above(5.0)) active_ = c.u16() == static_cast<uint16_t>(position) ? kTrue : kFalse;
    if (above(8.0)) linkKey_ = c.i16();

    WindowSlot& w = window_.get();
    WvWindow& v = view_.get();
    w.description.shown = (flags & 1) ? kTrue : kFalse;
    w.dataBlockShown = (flags & 2) ? kTrue : kFalse;
    w.cursorsShown = (flags & 4) ? kTrue : kFalse;
    v.allYScales = (flags & 8) ? kTrue : kFalse;
    v.singleCurve = (flags & 16) ? kTrue : kFalse;

    if (colours == 0 || grids == 0) return kErrStructure;
    if (readBlock(in_, colours, 6, b) != kOk) return kErrRead;
    ByteCursor cc(b);
    v.colText = colourAt(colours_, cc.u16(), v.colText);
    v.colGrid = colourAt(colours_, cc.u16(), v.colGrid);
    v.colBg = colourAt(colours_, cc.u16(), v.colBg);

    if (title != 0) {
      std::string text;
      const int16_t s = readCountedText(in_, title, text);
      // Files up to 3.0 may carry a title link that leads nowhere useful.
      if (s != kOk && above(3.0)) return s;
      if (s == kOk && !text.empty() && text.size() <= kMaxTitleRead &&
          !window_.setText(w.titleTemplate, text))
        return kErrWorkMemory;
    }

    if (readBlock(in_, grids, 10, b) != kOk) return kErrRead;
    ByteCursor g(b);
    if (g.u16() < kListCount) return kErrStructure;
    const uint32_t xGrid = g.u32();
    const uint32_t yGrid = g.u32();
    if (xGrid == 0 || yGrid == 0) return kErrStructure;
    if (readBlock(in_, xGrid, kGridBlockSize, b) != kOk) return kErrRead;
    ByteCursor x(b);
    x.u32();
    takeSwitch(x.u16(), v.showXTics);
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
    if (link == 0) return kErrStructure;
    std::vector<uint8_t> b;
    if (readBlock(in_, link, 10, b) != kOk) return kErrRead;
    ByteCursor c(b);
    if (c.u16() < kListCount) return kErrStructure;
    const uint32_t xView = c.u32();
    const uint32_t yView = c.u32();
    if (xView == 0 || yView == 0) return kErrStructure;
    if (const int16_t s = readXView(xView)) return s;
    return readYView(yView);
  }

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
    t.xLeft = left;
    t.xPerDiv = above(3.0) ? (right - left) / kXDivisions : single(single(right - left) / kXDivisions);
    if (!from(9.0)) {
      first.xLeft = t.xLeft;
      first.xPerDiv = t.xPerDiv;
    }
    t.xTitleMode = titleModeOf(c.u8());
    c.u8();
    if (recordView) {
      first.xLeft = c.f64();
      first.xPerDiv = (c.f64() - first.xLeft) / kXDivisions;
    }
    if (above(3.0)) return readCursors(c.u32());
    return kOk;
  }

  int16_t readCursors(uint32_t link) {
    if (link == 0) return kOk;
    std::vector<uint8_t> b;
    if (readBlock(in_, link, 10, b) != kOk) return kErrRead;
    ByteCursor c(b);
    if (c.u16() < kListCount) return kErrStructure;
    const uint32_t blocks[2] = {c.u32(), c.u32()};
    const bool positions = above(5.0);
    for (int i = 0; i < 2; ++i) {
      if (blocks[i] == 0) return kErrStructure;
      if (readBlock(in_, blocks[i], positions ? 16 : 12, b) != kOk) return kErrRead;
      ByteCursor k(b);
      WvCursor& cursor = view_.get().cursors[i];
      cursor.colour = k.i32();
      if (positions) {
        cursor.x = k.f64();
      } else {
        // Older files place a cursor on a point of the first record.
        const int32_t point = k.i32();
        cursor.x = point == kOldCursorNotPlaced ? kCursorNotPlaced : WvPntXval(point, &firstRecord());
      }
      cursor.level[0] = k.i32();
    }
    return kOk;
  }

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
    const double bottom = GenMultiple(c.f64(), first.yPerLevel);
    const double top = GenMultiple(c.f64(), first.yPerLevel);
    const double span = above(3.0) ? top - bottom : single(top - bottom);
    t.yCentre = span / 2 + bottom;
    t.yPerDiv = above(3.0) ? span / kYDivisions : single(span / kYDivisions);
    if (!from(9.0)) {
      first.yCentre = t.yCentre;
      first.yPerDiv = t.yPerDiv;
    }
    const uint8_t code = c.u8();
    t.yTitleMode = titleModeOf(code);
    t.vertYLabel = (code & 4) ? kTrue : kFalse;
    c.u8();
    if (recordView) {
      const double low = c.f64();
      const double high = c.f64();
      first.yCentre = low + (high - low) / 2;
      first.yPerDiv = (high - low) / kYDivisions;
    }
    if (colour == 0) return kErrStructure;
    if (readBlock(in_, colour, 2, b) != kOk) return kErrRead;
    t.colour = colourAt(colours_, cursorOf(b).u16(), t.colour);
    return kOk;
  }

  BlockReader in_;
  std::vector<int32_t> colours_;
  const WaveformRecords& records_;
  int32_t firstSlot_;
  int32_t* progress_;
  Header header_;
  Draft<WindowSlot> window_;
  Draft<WvWindow> view_;
  Draft<WvTrace> trace_;
  std::vector<std::unique_ptr<RecordDraft>> drafts_;
  WvRecord scratch_{};
  int16_t active_ = 0;
  int16_t linkKey_ = 0;
  int16_t registerId_ = 0;
  bool haveX_ = false;
  bool haveCurve_[3] = {};
};

}  // namespace

int16_t readWaveform(ZkFile* file, int32_t position, const WaveformRecords& records, int32_t firstSlot,
                     int32_t* progress, WaveformExtras& extras) {
  WaveformReader reader(file, records, firstSlot, progress);
  return reader.read(position, extras);
}

}  // namespace zk::curve
