// A spectrum window as one curve: its window and view settings, and the
// copy of the source waveform that the spectrum is computed from.
#include <string>
#include <vector>

#include "curve_codes.h"
#include "curve_kinds.h"
#include "drafts.h"
#include "field_codecs.h"
#include "file_state.h"
#include "frame_reader.h"
#include "frame_writer.h"
#include "record_curves.h"

namespace zk::curve {
namespace {

// Sizes of the blocks as this library writes them.
constexpr std::size_t kXViewSize = 98;
// Title mode and the byte after it end at 44; two doubles, the scale, four maxima and a closing
// link add 16 + 1 + 32 + 4.
constexpr std::size_t kYViewSize = 97;
constexpr std::size_t kCursorSize = 12;
// The link is the last 4 bytes of the X view block, 98 - 4.
constexpr uint32_t kXViewCursorsAt = 94;
// Behind the 2-byte axis code and two doubles: 2 + 16.
constexpr uint32_t kViewColourAt = 18;
constexpr uint32_t kDimensionDataAt = 4;
// Matches dimensionHead: count 4, data link 4, name 12, two codes 4, three doubles 24 and view
// link 4 make 52.
constexpr uint32_t kDimensionLongNameAt = 52;

// A record without curves is also written as kSpectrum1. Reading it back expects one curve, which
// settleCurves lets pass because there are no points.
constexpr uint32_t spectrumKind(int curves) {
  return curves == 3 ? kSpectrum3 : curves == 2 ? kSpectrum2 : kSpectrum1;
}

// 0 stands for a kind that is no spectrum; readRecord turns it into kErrKind.
int curvesOfKind(uint32_t kind) {
  switch (kind) {
    case kSpectrum1:
      return 1;
    case kSpectrum2:
      return 2;
    case kSpectrum3:
      return 3;
    default:
      return 0;
  }
}

// One bit per switch: a shown description and shown cursors without the data block give 1 + 4 = 5.
uint8_t windowFlags(const WindowSlot& w) {
  return static_cast<uint8_t>((w.description.shown ? 1 : 0) | (w.dataBlockShown ? 2 : 0) |
                              (w.cursorsShown ? 4 : 0));
}

// A stored switch byte: 0 hidden, 1 shown, anything else keeps the switch.
void takeSwitch(uint8_t stored, int16_t& flag) {
  if (stored == 0) flag = kFalse;
  if (stored == 1) flag = kTrue;
}

// The part both axes share. The data link at byte 4 and the long-name link at byte 52 start as 0
// and stay so when nothing is linked; the view link at byte 48 is final, so the view block must
// already have its offset.
ByteBuilder dimensionHead(int32_t count, std::string_view title, const void* unit, double resolution,
                          double origin, double third, uint32_t viewLink) {
  ByteBuilder b;
  b.i32(count).u32(0);
  putName12(b, title);
  b.u16(unitCode(writtenText(unit))).u16(0).f64(resolution).f64(origin).f64(third).u32(viewLink).u32(0);
  return b;
}

}  // namespace

// The record is checked before begin, so unsuitable curves are refused before anything is written.
// The view blocks come before the record because the dimension blocks store their offsets. Single
// appends are not checked; finish reports the outcome. The progress steps add up to 100 (4 x 12 +
// 52).
int16_t writeSpectrum(ZkFile* file, const WriterCall& call, const WindowSlot& window, const SpView& view,
                      const SpSettings& settings, const SpData& data, int16_t sourceTrace) {
  const WvRecord& record = data.record;
  const int curves = storedCurves(record);
  if (curves < 0) return kErrStructure;
  const int32_t points = storedPoints(record, curves);

  CurveWriter cw(file, call.progress);
  if (const int16_t s = cw.begin(call.position, call.curveTotal, call.windowPosition, call.windowCount,
                                 call.colours, call.colourCount))
    return s;
  BlockWriter& w = cw.out();

  cw.putWindowEntry();
  cw.step(12);

  ByteBuilder wb;
  // The zeros hold the links patched below: colours at 1, grids at 9, title at 13 and position at
  // 17.
  wb.u8(windowFlags(window)).u32(0).u16(0).u16(0).u32(0).u32(0).u32(0).u16(0);
  const uint32_t windowBlock = w.append(wb);
  w.linkHere(windowBlock + 1);
  cw.appendColourBlock(view.colText, view.colGrid, view.colBg);
  w.linkHere(windowBlock + 13);
  cw.appendTitleBlock(window.titleTemplate);
  w.linkHere(windowBlock + 9);
  const uint32_t grids = cw.appendGridList();
  // The X grid takes the first link and the Y grid the second; readWindow relies on this order.
  cw.appendGrid(grids + 2, 1, 10, view.showXGrid);
  cw.appendGrid(grids + 6, 1, 0, view.showYGrid);
  w.linkHere(windowBlock + 17);
  cw.appendPosition(window.geometry, call.windowState);
  cw.step(12);

  // Bit 0 is set for every spectrum curve, so the flags are 5 with a shown description and 1
  // without.
  cw.putCurveEntry(static_cast<uint16_t>(1 | (window.description.shown ? 4 : 0)), view.colText);
  cw.step(12);

  const uint32_t curveView = cw.appendCurveView();
  w.linkHere(curveView + 2);
  ByteBuilder xv;
  xv.u16(kViewX).f64(0).f64(0).u32(0).u16(0).u16(0).f64(0).f64(0);
  xv.u8(titleModeCode(settings.xTitleMode)).u8(1).f64(0).f64(0);
  xv.u8(static_cast<uint8_t>(settings.xScale)).i32(settings.firstBar).i32(settings.lastBar);
  xv.f64(settings.firstFreq).f64(settings.lastFreq).f64(settings.userFundamental);
  xv.u8(static_cast<uint8_t>(settings.barType)).u32(0);
  const uint32_t xView = w.append(xv);
  ByteBuilder cursors[2];
  for (int c = 0; c < 2; ++c) {
    const SpCursor& cursor = view.cursor[c];
    cursors[c].u32(static_cast<uint32_t>(cursor.colour)).i32(cursor.bar).i32(cursor.x);
  }
  cw.appendCursors(xView + kXViewCursorsAt, cursors[0], cursors[1]);
  w.linkHere(curveView + 6);
  ByteBuilder yv;
  yv.u16(kViewY).f64(0).f64(0).u32(0).u16(0).u16(0).f64(0).f64(0);
  // The vertical label shares the byte with the title mode as bit value 4, which readViews tests,
  // so the mode code must leave that bit free.
  yv.u8(titleModeCode(settings.yTitleMode) + (settings.vertYLabel ? 4 : 0)).u8(1).f64(0).f64(0);
  yv.u8(static_cast<uint8_t>(settings.yScale));
  yv.f64(settings.yMaxAmpl).f64(settings.yMaxRms).f64(settings.yMaxDb).f64(settings.yMaxPerc).u32(0);
  const uint32_t yView = w.append(yv);
  w.linkHere(yView + kViewColourAt);
  cw.appendCurveColour(settings.barColour);
  cw.step(12);

  cw.putDirectoryEntry(writtenText(settings.title));

  // putDirectoryEntry may append a long-name block, so the record link can only be set after it,
  // with the record block as the next append.
  cw.linkRecord();
  ByteBuilder rb;
  rb.u32(spectrumKind(curves)).u32(0);
  putDate(rb, record.date);
  rb.u32(0).u32(0).u16(kRecordFormat).u16(0).f64(1.0);
  // The offset is taken before the append because the block holds a link into itself, to the list
  // of two dimensions at its end.
  const uint32_t recordAt = w.end();
  rb.u32(recordAt + kDimensionListAt).u32(0).u16(0).u16(static_cast<uint16_t>(sourceTrace)).u32(0);
  rb.u16(2).u32(0).u32(0);
  w.append(rb);

  const std::string_view xTitle = writtenText(settings.xTitleTemplate);
  const std::string_view yTitle = writtenText(settings.yTitleTemplate);
  w.linkHere(recordAt + kDimensionListAt + 2);
  ByteBuilder xd = dimensionHead(points, xTitle, record.xUnit, record.xPerPoint, record.xStart, 1.0, xView);
  xd.u16(static_cast<uint16_t>(record.xStepExp)).u16(static_cast<uint16_t>(record.xDivs));
  xd.u16(static_cast<uint16_t>(record.xStepKind));
  const uint32_t xDim = w.append(xd);
  // Only curve 0's index table is stored. Without one the data link stays 0.
  if (curves > 0 && record.curves[0].indexArray != 0) {
    w.linkHere(xDim + kDimensionDataAt);
    cw.appendArray(record.curves[0], CurveWriter::CurveArray::Index, points);
  }
  w.linkHere(recordAt + kDimensionListAt + 6);
  // The stored count covers the levels 0 to fullScale, so 32767 is written as 32768. Unsigned
  // arithmetic keeps the addition defined at the largest int32_t, and the reader undoes it the
  // same way.
  const uint32_t fullScaleCount = static_cast<uint32_t>(record.fullScale) + 1u;
  ByteBuilder yd = dimensionHead(static_cast<int32_t>(fullScaleCount), yTitle, record.yUnit, record.yPerLevel,
                                 record.yOffset, record.yPerLevel, yView);
  yd.u16(static_cast<uint16_t>(record.yStepExp)).u16(static_cast<uint16_t>(record.yDivs));
  yd.u16(static_cast<uint16_t>(record.yStepKind));
  const uint32_t yDim = w.append(yd);
  // The level arrays lie one after the other, the last curve first.
  if (curves > 0) w.linkHere(yDim + kDimensionDataAt);
  // Only the first array written is linked; the reader finds each further one where the previous
  // ends. So nothing may be appended between them, and each must hold exactly `points` elements.
  // Three curves lie in the order 2, 1, 0.
  for (int c = curves - 1; c >= 0; --c) {
    const WvCurve& curve = record.curves[c];
    cw.appendArray(curve, CurveWriter::CurveArray::Levels, points);
  }
  cw.appendLongName(xDim + kDimensionLongNameAt, xTitle);
  cw.appendLongName(yDim + kDimensionLongNameAt, yTitle);
  w.linkHere(recordAt + 4);
  cw.appendDescription(window.description);
  w.linkHere(recordAt + 26);
  cw.appendProducer(writtenText(record.name), record.sourceKind);
  cw.step(52);
  const int16_t s = cw.finish();
  // Callers see a full disk at this stage as an ordinary write error.
  return s == kErrDiskFull ? kErrWrite : s;
}

namespace {

// Reads one spectrum curve into drafts of the caller's four records. The steps build on each
// other: the colour table serves the window and the views, and the X axis sets the point count for
// the levels.
class SpectrumReader {
 public:
  SpectrumReader(ZkFile* file, const SpectrumRecords& r, int32_t* progress)
      : in_(file),
        progress_(progress),
        window_(*r.window),
        view_(*r.view),
        settings_(*r.settings),
        record_(r.data->record) {}

  // The curve entry leads to the rest: its number finds the directory entry with title and record
  // link, its window number the window block, and its view link the two view blocks. The first
  // failure ends the call. The steps here add up to 100 (10 + 50 + 20 + 20).
  int16_t read(int32_t position, int16_t* sourceTrace) {
    if (const int16_t s = readHeader(in_, header_)) return s;
    if (header_.version <= 1.0) return kErrStructure;  // such files hold no spectra
    if (const int16_t s = requireTables(header_)) return s;
    if (const int16_t s = readColourTable(in_, header_.colourTable, colours_)) return s;
    addProgress(progress_, 10);
    CurveEntry entry;
    if (const int16_t s = readCurveEntry(in_, header_.curveTable, position, entry)) return s;
    DirectoryEntry dir;
    if (const int16_t s = findDirectoryEntry(in_, header_.directory, entry.number, dir)) return s;
    std::string title = dir.name;
    if (const int16_t s = readLongName(in_, dir.longName, title)) return s;
    if (!settings_.setText(settings_.get().title, title)) return kErrWorkMemory;
    if (const int16_t s = readRecord(dir.recordLink)) return s;
    addProgress(progress_, 50);
    uint32_t windowBlock = 0;
    if (const int16_t s = findWindowBlock(in_, header_.windowTable, entry.window, windowBlock)) return s;
    if (const int16_t s = readWindow(windowBlock)) return s;
    addProgress(progress_, 20);
    if (const int16_t s = readViews(entry.viewLink)) return s;
    addProgress(progress_, 20);

    // The drafts are committed together, after the last step that can fail, so a window never
    // arrives without its record.
    window_.commit();
    view_.commit();
    settings_.commit();
    record_.commit();
    *sourceTrace = source_;
    return kOk;
  }

 private:
  // The comparison is strict: a file of version 3.0 itself does not have the fields tested with
  // above(3.0).
  bool above(double v) const { return header_.version > v; }

  int16_t readRecord(uint32_t link) {
    RecordHead head;
    if (const int16_t s = readRecordHead(in_, link, head)) return s;
    const int curves = curvesOfKind(head.kind);
    if (curves == 0) return kErrKind;
    std::size_t lines = 0;
    if (const int16_t s = takeRecordHead(in_, head, header_.version, window_, record_, lines)) return s;
    WvRecord& r = record_.get();
    // With another record format no dimensions are read, and expecting 0 curves lets the record
    // pass without levels.
    if (head.format != kRecordFormat) return settleCurves(r, 0);

    const bool withSource = header_.version >= 10.0;
    std::vector<uint8_t> b;
    // The 18 bytes are 2 + 8 + 4 + 4; from version 10.0 on, two more 16-bit fields follow, the
    // second being the source trace.
    if (readBlock(in_, int64_t{link} + 32, withSource ? 22 : 18, b) != kOk) return kErrRead;
    ByteCursor t(b);
    t.u16();  // display flags: none for a spectrum
    t.f64();
    const uint32_t dimensions = t.u32();
    t.u32();
    if (withSource) {
      t.u16();
      const int16_t id = t.i16();
      // A number outside 1 to kMaxTraceId becomes 0, the same value that files without the field
      // give.
      source_ = id >= 1 && id <= kMaxTraceId ? id : 0;
    }
    std::vector<uint32_t> links;
    if (const int16_t s = readLinkList(in_, dimensions, links)) return s;
    for (uint32_t dim : links) {
      if (const int16_t s = readDimension(dim, curves)) return s;
    }
    // This also catches a list that has X points but no Y dimension, where the levels would be
    // missing.
    return settleCurves(r, curves);
  }

  // Handles one axis. A dimension without a view link, or whose view is neither X nor Y, is
  // skipped without an error.
  int16_t readDimension(uint32_t link, int curves) {
    DimensionBlock d;
    if (const int16_t s = readDimensionBlock(in_, link, header_.version, false, d)) return s;
    std::string title = d.title;

    // The axis is told by the view block the dimension links to.
    if (d.link48 == 0) return kOk;
    std::vector<uint8_t> b;
    if (readBlock(in_, d.link48, 2, b) != kOk) return kErrRead;
    const uint16_t axis = cursorOf(b).u16();
    if (axis != kViewX && axis != kViewY) return kOk;
    if (const int16_t s = readLongName(in_, d.longName, title)) return s;

    WvRecord& r = record_.get();
    SpSettings& set = settings_.get();
    const bool x = axis == kViewX;
    // Levels take the point count of the X axis, so it must come first, once.
    if (x ? haveX_ : (!haveX_ || haveY_)) return kErrStructure;
    if (!record_.setText(x ? r.xUnit : r.yUnit, unitText(d.unit))) return kErrWorkMemory;
    if (!settings_.setText(x ? set.xTitleTemplate : set.yTitleTemplate, title)) return kErrWorkMemory;
    if (x) {
      haveX_ = true;
      if (const int16_t s = takeXPoints(in_, d, r)) return s;
      r.xStepExp = d.prefix;
      // Files up to version 6.0 leave the divisions and step kind as the draft has them.
      if (above(6.0)) {
        r.xDivs = d.divisions;
        r.xStepKind = d.step;
      }
      // An existing axis turns its grid on for now. readWindow runs later and replaces this when
      // the stored switch is 0 or 1, so the record must be read before the window.
      view_.get().showXGrid = kTrue;
      return kOk;
    }
    haveY_ = true;
    // Inverse of the count written by writeSpectrum: 32768 gives a full scale of 32767.
    r.fullScale = static_cast<int32_t>(static_cast<uint32_t>(d.count) - 1u);
    r.yPerLevel = d.resolution;
    r.yOffset = d.origin;
    r.yStepExp = d.prefix;
    if (above(6.0)) {
      r.yDivs = d.divisions;
      r.yStepKind = d.step;
    }
    view_.get().showYGrid = kTrue;
    const int32_t points = r.curves[0].count;
    // A missing data link is fine only for a record without points.
    if (d.data == 0) return points == 0 ? kOk : kErrStructure;
    int64_t next = d.data;
    // Takes the arrays in the order they were written, last curve first; readArray moves `next` on
    // to the following one.
    for (int c = curves - 1; c >= 0; --c) {
      // `next` is 64 bits wide, so an offset beyond the 32-bit range is noticed here before the
      // cast cuts it off.
      if (next > UINT32_MAX) return kErrRead;
      WvCurve& curve = r.curves[c];
      if (const int16_t s =
              readArray(in_, static_cast<uint32_t>(next), points, ArrayRole::Levels, curve.levelArray, &next))
        return s;
      curve.count = points;
    }
    return kOk;
  }

  int16_t readWindow(uint32_t link) {
    std::vector<uint8_t> b;
    // The flags, two links and two 16-bit fields make 1 + 4 + 2 + 2 + 4 = 13 bytes; the title link
    // adds 4 in files above version 2.0.
    if (readBlock(in_, link, above(2.0) ? 17 : 13, b) != kOk) return kErrRead;
    ByteCursor c(b);
    takeWindowFlags(window_.get(), c.u8());
    const uint32_t colours = c.u32();
    c.u16();
    c.u16();
    const uint32_t grids = c.u32();
    const uint32_t title = above(2.0) ? c.u32() : 0;

    SpView& v = view_.get();
    if (const int16_t s = readWindowColours(in_, colours, colours_, v.colText, v.colGrid, v.colBg)) return s;
    uint32_t gridLinks[2] = {};
    if (const int16_t s = readLinkPair(in_, grids, gridLinks[0], gridLinks[1])) return s;
    int16_t* shown[2] = {&v.showXGrid, &v.showYGrid};
    for (int i = 0; i < 2; ++i) {
      if (readBlock(in_, gridLinks[i], kGridBlockSize, b) != kOk) return kErrRead;
      ByteCursor grid(b);
      // Skips a link and two 16-bit fields to reach the switch that appendGrid wrote.
      grid.skip(8);
      takeSwitch(grid.u8(), *shown[i]);
    }
    return readWindowTitle(in_, title, window_);
  }

  // Block sizes depend on the version. Up to 2.0 both views have 44 bytes, up to 3.0 they have 60,
  // and above that 98 for X and 97 for Y. Older files leave the scales, ranges and cursors as the
  // drafts hold them.
  int16_t readViews(uint32_t link) {
    uint32_t xView = 0, yView = 0;
    if (const int16_t s = readLinkPair(in_, link, xView, yView)) return s;
    std::vector<uint8_t> b;
    const std::size_t tail = above(3.0) ? 0 : above(2.0) ? 16 : 0;
    const std::size_t xSize = above(3.0) ? kXViewSize : 44 + tail;
    // The closing link of the Y view is not used here, so its 4 bytes are not asked for.
    const std::size_t ySize = above(3.0) ? kYViewSize - 4 : 44 + tail;
    SpSettings& set = settings_.get();

    if (readBlock(in_, xView, xSize, b) != kOk) return kErrRead;
    ByteCursor x(b);
    // The title mode lies at 42 in both views: 2 + 16 + 4 + 4 + 16.
    x.skip(42);
    set.xTitleMode = titleModeOf(x.u8());
    if (above(3.0)) {
      x.skip(1 + 16);
      const uint8_t scale = x.u8();
      // A scale code above the known range keeps the current setting; the same goes for the bar
      // type and the Y scale.
      if (scale <= SP_X_SCALE_FREQUENCY) set.xScale = scale;
      set.firstBar = x.i32();
      set.lastBar = x.i32();
      set.firstFreq = x.f64();
      set.lastFreq = x.f64();
      set.userFundamental = x.f64();
      const uint8_t type = x.u8();
      if (type <= 1) set.barType = type;
      if (const int16_t s = readCursors(x.u32())) return s;
    }

    if (readBlock(in_, yView, ySize, b) != kOk) return kErrRead;
    ByteCursor y(b);
    y.skip(kViewColourAt);
    const uint32_t colour = y.u32();
    // The cursor stands at 22 after the colour link, so 20 more bytes reach the title mode at 42.
    y.skip(42 - kViewColourAt - 4);
    const uint8_t code = y.u8();
    set.yTitleMode = titleModeOf(code);
    set.vertYLabel = (code & 4) ? kTrue : kFalse;
    if (above(3.0)) {
      y.skip(1 + 16);
      const uint8_t scale = y.u8();
      if (scale <= SP_Y_SCALE_AMPLITUDE) set.yScale = scale;
      set.yMaxAmpl = y.f64();
      set.yMaxRms = y.f64();
      set.yMaxDb = y.f64();
      set.yMaxPerc = y.f64();
    }
    // Unlike the cursor list, the colour block is required in files of every version.
    if (colour == 0) return kErrStructure;
    if (readBlock(in_, colour, 2, b) != kOk) return kErrRead;
    set.barColour = colourAt(colours_, cursorOf(b).u16(), set.barColour);
    return kOk;
  }

  // Without a list the cursors keep their values. The field order must match the cursor blocks
  // built in writeSpectrum.
  int16_t readCursors(uint32_t link) {
    if (link == 0) return kOk;
    uint32_t blocks[2] = {};
    if (const int16_t s = readLinkPair(in_, link, blocks[0], blocks[1])) return s;
    std::vector<uint8_t> b;
    for (int i = 0; i < 2; ++i) {
      if (readBlock(in_, blocks[i], kCursorSize, b) != kOk) return kErrRead;
      ByteCursor k(b);
      SpCursor& cursor = view_.get().cursor[i];
      cursor.colour = static_cast<int32_t>(k.u32());
      cursor.bar = k.i32();
      cursor.x = k.i32();
    }
    return kOk;
  }

  BlockReader in_;
  std::vector<int32_t> colours_;
  int32_t* progress_;
  Header header_;
  Draft<WindowSlot> window_;
  Draft<SpView> view_;
  Draft<SpSettings> settings_;
  RecordDraft record_;
  int16_t source_ = 0;
  // Set by readDimension to enforce X before Y and each axis at most once.
  bool haveX_ = false;
  bool haveY_ = false;
};

}  // namespace

// The pointers in `records` are dereferenced at once and sourceTrace is written on success, so
// none of them may be null.
int16_t readSpectrum(ZkFile* file, int32_t position, const SpectrumRecords& records, int32_t* progress,
                     int16_t* sourceTrace) {
  SpectrumReader reader(file, records, progress);
  return reader.read(position, sourceTrace);
}

}  // namespace zk::curve
