// Curve files of older format versions, laid out byte by byte as those
// versions stored them: one window, one curve, one record.
#pragma once

#include <string>
#include <vector>

#include "file_image.h"
#include "zkbase.h"
#include "zksignal.h"

namespace curvetest {

inline void addProducer(FileImage& f, uint32_t linkAt, const std::string& name, double version,
                        uint16_t kind) {
  const uint32_t head = f.addLinked(linkAt, Block().u16(0).u32(0).u32(0).u32(0).u32(0));
  const uint32_t chain = f.addLinked(head + 10, Block().u32(0).u32(0));
  const uint32_t producer = f.addLinked(chain, Block().u16(1).raw("Zenkora").zeros(9).u32(0));
  Block names;
  const uint32_t at = f.size();
  names.u16(static_cast<uint32_t>(name.size() + 8))
      .u32(at + 6)
      .u16(static_cast<uint32_t>(name.size()))
      .raw(name);
  if (version >= 8.0) names.u16(kind);
  f.addLinked(producer + 18, names);
}

// Header, and for versions above 1.0 the colour table (red, green, blue),
// a window table of one window and a curve table of one curve. The links
// of the window block and the curve view block are left for the caller.
struct OldFrame {
  uint32_t windowEntry = 0;
  uint32_t curveEntry = 0;
  uint32_t directoryEntry = 0;
};

inline OldFrame addOldFrame(FileImage& f, double version, const std::string& title) {
  OldFrame frame;
  f.add(Block().raw("CUR_").f64(version).f64(version < 9.0 ? version : 9.0).zeros(24));
  if (version > 1.0) {
    Block colours;
    colours.u8(1).u32(f.size() + 5).u16(3);
    colour(colours, 0x0000FF);
    colour(colours, 0x00FF00);
    colour(colours, 0xFF0000);
    f.addLinked(32, colours);
    frame.windowEntry = f.addLinked(36, Block().u16(1).u16(1).u32(0)) + 2;
    frame.curveEntry = f.addLinked(40, Block().u16(1).u16(1).u32(0).u16(0).u32(0).u16(1).u16(1)) + 2;
  }
  Block dir = name12(Block().u16(1), title);
  dir.u16(1).u32(0);
  if (version > 1.0) dir.u32(0);
  frame.directoryEntry = f.addLinked(20, dir) + 2;
  if (version > 1.0 && title.size() > 12) f.addLinked(frame.directoryEntry + 18, counted(title.substr(12)));
  return frame;
}

// A dimension block as a file of `version` holds it, with its settings
// block (code, steps per division, view origin) behind it.
inline uint32_t addOldDimension(FileImage& f, double version, int32_t count, const std::string& title,
                                uint16_t unit, double resolution, double origin, int16_t prefix,
                                int16_t divisions, int16_t step, uint16_t code, double perDivision,
                                double viewOrigin) {
  Block d;
  d.i32(count).u32(0);
  d = name12(d, title);
  d.u16(unit).u16(0).f64(resolution).f64(origin).f64(1.0).u32(0);
  if (version > 1.0) d.u32(0);
  if (version > 3.0) d.u16(static_cast<uint16_t>(prefix));
  if (version > 6.0) d.u16(static_cast<uint16_t>(divisions)).u16(static_cast<uint16_t>(step));
  const uint32_t at = f.add(d);
  f.addLinked(at + 48, Block().u16(code).f64(perDivision).f64(viewOrigin).u32(0));
  return at;
}

// The values of the old waveform file below, as the waveform records hold
// them after reading.
struct OldWave {
  static constexpr int32_t kPoints = 6;
  static std::vector<int32_t> stored0() { return {10, 32767, -32767, -32768, -5, 100}; }  // 16-bit
  static std::vector<int32_t> stored1() { return {1, 2, 3, 4, -1, -128}; }                // 8-bit
  static std::vector<int32_t> levels0() {
    return {10, WV_LEVEL_OVERLOAD, WV_LEVEL_UNDERLOAD, WV_LEVEL_NOT_MEASURED, -5, 100};
  }
  static std::vector<int32_t> levels1() {
    return {1, WV_LEVEL_OVERLOAD, WV_LEVEL_UNDERLOAD, WV_LEVEL_NOT_MEASURED, -1, -128};
  }
};

// One waveform window of one trace whose record has two curves: curve 0 in
// 16-bit levels, curve 1 in 8-bit levels. `title` is the window title
// block's text (versions above 2.0).
inline FileImage oldWaveformFile(double v, const std::string& windowTitle = "Old window %s") {
  FileImage f;
  const OldFrame frame = addOldFrame(f, v, "Old trace name");

  Block rb;
  rb.u32(2).u32(0).raw("133735").raw("20011119").u32(0).u32(0).u16(1).u16(0x400).f64(1.0).u32(0).u32(0);
  const uint32_t record = f.addLinked(frame.directoryEntry + 14, rb);
  f.addLinked(record + 4, counted("Line one\nLine two\n"));
  addProducer(f, record + 26, "Old record", v, 7);
  const uint32_t list = f.addLinked(record + 42, Block().u16(3).u32(0).u32(0).u32(0));
  const uint32_t x = addOldDimension(f, v, OldWave::kPoints, "Time", 1, 0.5, -1.0, -3, 12, 2, 1, 4, -2.0);
  f.put32(list + 2, x);
  const uint32_t y0 = addOldDimension(f, v, 256, "Volt", 3, 0.25, 1.0, -2, 6, 3, 2, 8, 3.0);
  f.put32(list + 6, y0);
  f.addLinked(y0 + 4, dataArray(2, OldWave::stored0()));
  const uint32_t y1 = addOldDimension(f, v, 256, "Volt", 3, 0.25, 1.0, -2, 6, 3, 4, 8, 3.0);
  f.put32(list + 10, y1);
  f.addLinked(y1 + 4, dataArray(1, OldWave::stored1()));
  if (v <= 1.0) return f;

  // The window: flags description and data block, colours text red, grid
  // green, background blue.
  Block wb;
  wb.u8(1 | 2).u32(0).u16(0).u16(0).u32(0);
  if (v > 2.0) wb.u32(0);
  if (v > 4.0) wb.u32(0);
  if (v > 5.0) wb.u16(0);  // the active curve
  const uint32_t window = f.addLinked(frame.windowEntry + 2, wb);
  f.addLinked(window + 1, Block().u16(0).u16(1).u16(2));
  if (v > 2.0) f.addLinked(window + 13, counted(windowTitle));
  const uint32_t grids = f.addLinked(window + 9, Block().u16(2).u32(0).u32(0));
  f.addLinked(grids + 2, Block().u32(0).u16(1).u16(21).u8(255));
  f.addLinked(grids + 6, Block().u32(0).u16(0).u16(0).u8(0));
  if (v > 4.0) {
    f.addLinked(window + 17,
                Block().u16(10).u16(20).u16(300).u16(200).u16(280).u16(static_cast<uint16_t>(-5)).u16(2));
  }

  const uint32_t view = f.addLinked(frame.curveEntry + 8, Block().u16(2).u32(0).u32(0));
  Block xv;
  xv.u16(1).f64(0).f64(-4.0).u32(0).u16(0).u16(0).f64(-4.0).f64(6.1).u8(2).u8(1);
  if (v > 2.0) xv.f64(-3.0).f64(2.0);
  if (v > 3.0) xv.u32(0);
  const uint32_t xView = f.addLinked(view + 2, xv);
  if (v > 3.0) {
    const uint32_t cursors = f.addLinked(xView + 60, Block().u16(2).u32(0).u32(0));
    if (v > 5.0) {
      f.addLinked(cursors + 2, Block().i32(0x00FFFF).f64(0.75).i32(11));
      f.addLinked(cursors + 6, Block().i32(0xFF00FF).f64(-1e20).i32(22));
    } else {
      f.addLinked(cursors + 2, Block().i32(0x00FFFF).i32(2).i32(11));
      f.addLinked(cursors + 6, Block().i32(0xFF00FF).i32(static_cast<int32_t>(0x80000001u)).i32(22));
    }
  }
  Block yv;
  yv.u16(2).f64(0).f64(0).u32(0).u16(0).u16(0).f64(-1.1).f64(7.0).u8(2 + 4).u8(1);
  if (v > 2.0) yv.f64(0.0).f64(4.0);
  const uint32_t yView = f.addLinked(view + 6, yv);
  f.addLinked(yView + 18, Block().u16(2).u16(1).u16(0).u16(0));
  return f;
}

// A spectrum window of format 3.0 or 9.0 whose source record has one curve.
inline FileImage oldSpectrumFile(double v) {
  FileImage f;
  const OldFrame frame = addOldFrame(f, v, "Old spectrum");

  Block rb;
  rb.u32(4).u32(0).raw("080000").raw("19990101").u32(0).u32(0).u16(1).u16(0).f64(1.0).u32(0).u32(0);
  rb.u16(0).u16(9).u32(0);  // a source id that only files from 10.0 on hand back
  const uint32_t record = f.addLinked(frame.directoryEntry + 14, rb);
  addProducer(f, record + 26, "Old copy", v, 3);
  const uint32_t list = f.addLinked(record + 42, Block().u16(2).u32(0).u32(0));

  const uint32_t view = f.addLinked(frame.curveEntry + 8, Block().u16(2).u32(0).u32(0));
  Block xv;
  xv.u16(1).f64(0).f64(0).u32(0).u16(0).u16(0).f64(0).f64(0).u8(2).u8(1).f64(0).f64(0);
  if (v > 3.0) xv.u8(1).i32(3).i32(30).f64(10).f64(300).f64(50).u8(1).u32(0);
  const uint32_t xView = f.addLinked(view + 2, xv);
  if (v > 3.0) {
    const uint32_t cursors = f.addLinked(xView + 94, Block().u16(2).u32(0).u32(0));
    f.addLinked(cursors + 2, Block().u32(0x123456).i32(4).i32(44));
    f.addLinked(cursors + 6, Block().u32(0x654321).i32(-1).i32(0));
  }
  Block yv;
  yv.u16(2).f64(0).f64(0).u32(0).u16(0).u16(0).f64(0).f64(0).u8(0 + 4).u8(1).f64(0).f64(0);
  if (v > 3.0) yv.u8(2).f64(1).f64(2).f64(3).f64(4).u32(0);
  const uint32_t yView = f.addLinked(view + 6, yv);
  f.addLinked(yView + 18, Block().u16(1).u16(1).u16(0).u16(0));

  auto dimension = [&](int32_t count, const std::string& title, uint16_t unit, double res, double origin,
                       uint32_t viewLink) {
    Block d;
    d.i32(count).u32(0);
    d = name12(d, title);
    d.u16(unit).u16(0).f64(res).f64(origin).f64(1.0).u32(viewLink).u32(0);
    if (v > 3.0) d.u16(static_cast<uint16_t>(-4));
    if (v > 6.0) d.u16(9).u16(2);
    return f.add(d);
  };
  const uint32_t x = dimension(4, "Frequency", 2, 0.001, 0.0, xView);
  f.put32(list + 2, x);
  const uint32_t y = dimension(65536, "Level", 3, 0.5, -2.0, yView);
  f.put32(list + 6, y);
  f.addLinked(y + 4, dataArray(4, {5, 6, 7, 8}));

  Block wb;
  wb.u8(4).u32(0).u16(0).u16(0).u32(0).u32(0);
  if (v > 4.0) wb.u32(0).u16(0);
  const uint32_t window = f.addLinked(frame.windowEntry + 2, wb);
  f.addLinked(window + 1, Block().u16(2).u16(1).u16(0));
  f.addLinked(window + 13, counted("Old spectrum window"));
  const uint32_t grids = f.addLinked(window + 9, Block().u16(2).u32(0).u32(0));
  f.addLinked(grids + 2, Block().u32(0).u16(1).u16(10).u8(0));
  f.addLinked(grids + 6, Block().u32(0).u16(1).u16(0).u8(1));
  return f;
}

}  // namespace curvetest
