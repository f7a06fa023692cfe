// Screen records made from the simulated instrument's screens, converted as
// the fetch converts them, so pictures drawn from them are what a window
// shows of the simulator's screen.
#pragma once

#include <string>

#include "link/commands/screen/screen_convert.h"
#include "zkpict.h"

namespace zk::test {

// Owns the record's blocks.
struct OwnedRecord {
  ScreenRecord r{};
  OwnedRecord() = default;
  OwnedRecord(const OwnedRecord&) = delete;
  OwnedRecord& operator=(const OwnedRecord&) = delete;
  ~OwnedRecord() { ScreenRecordFreeBlocks(r); }
};

// Page 99 of `record` from the bytes of one transfer form; false when they
// did not convert.
inline bool convertInto(OwnedRecord& record, const std::string& bytes, int16_t mode, InstrumentModel model) {
  ScreenRecord& r = record.r;
  r.type = SCR_TYPE_SCREEN;
  r.colBg = 0xFFFFFF;
  r.colMg = 0xC0C0C0;
  r.colFg = 0;
  r.firstPage = r.currentPage = 99;
  r.pageCount = 1;
  const ByteArray dump(bytes.begin(), bytes.end());
  return InstrScreenToRecord(r, 99, mode, dump, model);
}

}  // namespace zk::test
