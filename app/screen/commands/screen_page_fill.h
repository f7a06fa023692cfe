// A fetched screen into a page of a window's record: the reply is converted
// into a record of its own first, so a reply that does not convert costs no
// window its screen, and only then moved into the page.
#pragma once

#include <cstdint>

#include "services/core/general/bytes.h"
#include "services/core/instrument/instrument_model.h"
#include "zkpict.h"

namespace zk {

class ScreenScratch {
 public:
  ScreenScratch();
  ~ScreenScratch();
  ScreenScratch(const ScreenScratch&) = delete;
  ScreenScratch& operator=(const ScreenScratch&) = delete;

  // The reply in transfer form `mode` into the scratch page; false when it
  // does not convert.
  bool convert(int16_t page, int16_t mode, const ByteArray& reply, InstrumentModel model);
  // Moves the converted page and palettes into `target`, with what the
  // conversion decided about its colours.
  void moveInto(ScreenRecord& target, int16_t page);

 private:
  ScreenRecord r_{};
};

}  // namespace zk
