// Which window a new or fetched document goes to: an existing window it may
// overwrite, a new one, or (all windows of its kind being open, and the user
// agreeing) the oldest window of its kind.
#pragma once

#include <cstdint>
#include <span>

#include "zksignal.h"

namespace zk {

// What a kind's window getter says about the document it brings.
struct DocumentRequest {
  int16_t kind = 0;
  int16_t source = 0;
  // Waveform documents: the source of trace i is source + offset i.
  std::span<const int16_t> sourceOffsets;
  bool hasRecords = false;
  // 0 or the window to try first when overwriting.
  int16_t preferred = 0;
  // Only `preferred` may be overwritten, no other window that fits.
  bool preferredOnly = false;
};

// The window number for the document, or 0. `overwrite` asks on entry for a
// matching window to be overwritten and says on return whether one was
// (its title and description are then kept).
int16_t WindowSlotChoose(const DocumentRequest& request, bool& overwrite);
// WindowSlotChoose, then the entry starts the new document with `geometry`.
int16_t WindowSlotCreate(const DocumentRequest& request, bool& overwrite, const WindowGeometry& geometry);
// The window of the kind that a full kind offers to overwrite: the oldest,
// among equal times the lowest number; 0 when none is open.
int16_t WindowOldestOfKind(int16_t kind);
// Whether window n may take the document in overwrite mode: same instrument
// as the one connected now, same kind, records and source, and for waveform
// windows exactly one trace per offset, each from its own source.
bool WindowMatchesDocument(const DocumentRequest& request, int16_t n);

}  // namespace zk
