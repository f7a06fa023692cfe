// The exports: opening, creating and closing curve files (a file of its own
// is written under a temporary name and renamed when complete), the
// questions about an open file, and the guards around the curve readers and
// writers.
#include <string>

#include "curve_codes.h"
#include "curve_kinds.h"
#include "file_state.h"
#include "frame_reader.h"
#include "safe_replace.h"
#include "zktrace.h"

namespace zk::curve {
namespace {

bool isEmpty(const char* path) { return path == nullptr || path[0] == '\0'; }

// No exception leaves a library export; the only ones that can arise are
// failed allocations of the library's own work memory.
template <class Body>
int16_t guarded(Body body) {
  try {
    return body();
  } catch (...) {
    return kErrWorkMemory;
  }
}

// Keeps what close needs to know: the total announced by the first writer
// call, how many calls succeeded, and whether one failed.
void noteWrite(ZkFile* file, const WriterCall& call, int16_t result) {
  LockedState state(file);
  if (!state) return;
  if (result != kOk) {
    // Nothing in this function clears the mark again, so one failed curve keeps the file
    // incomplete even when later calls succeed.
    state->failed = kTrue;
    return;
  }
  // Position 0 starts a new count, so the total that close compares with comes from this call and
  // not from later ones.
  if (call.position == 0) {
    state->curveTotal = call.curveTotal;
    state->curvesWritten = 0;
  }
  ++state->curvesWritten;
}

}  // namespace
}  // namespace zk::curve

using namespace zk::curve;

// State is attached only after the header has been read and accepted. On a failure past the open,
// the file is closed again, so the caller holds an open file only when the result is kOk.
ZK_API int16_t CurFileOpen(ZkFile* file, const char* path) {
  if (file == nullptr) return kErrOpen;
  if (ZkOpen(file, path, "rb") != 0) return kErrOpen;
  const int16_t s = guarded([&] {
    BlockReader in(file);
    Header h;
    if (const int16_t r = readHeader(in, h)) return r;
    return attachState(file) ? kOk : kErrState;
  });
  if (s != kOk) ZkClose(file, path);
  return s;
}

// An empty path is passed straight to ZkOpen and gets no replacement file. With a real path the
// data goes to a replacement, and CurFileClose decides whether that takes the path's place.
ZK_API int16_t CurFileCreate(ZkFile* file, const char* path) {
  if (file == nullptr) return kErrOpen;
  if (isEmpty(path)) {
    if (ZkOpen(file, path, "wb+") != 0) return kErrOpen;
    return attachState(file) ? kOk : kErrState;
  }
  if (zk::formats::openReplacement(file, path) != 0) return kErrOpen;
  if (!attachState(file)) {
    // The false marks the file as incomplete, so a create that fails here does not replace what is
    // at the path.
    zk::formats::closeReplacement(file, path, false);
    return kErrState;
  }
  return kOk;
}

// The bookkeeping is read before the file is closed and detached after it, since the decision to
// keep a replacement depends on it. A null file counts as closed already.
ZK_API int16_t CurFileClose(ZkFile* file, const char* path) {
  if (file == nullptr) return kOk;
  int16_t result = kOk;
  if (!isEmpty(path) && zk::formats::holdsReplacement(file)) {
    // Stays false when no state is found, so a file whose writes cannot be accounted for is not
    // put in place.
    bool complete = false;
    // The lock lasts only for this if, so it is released before closeReplacement and detachState
    // run.
    if (LockedState state(file); state) {
      // Every curve announced by the first writer call, and none failed; or
      // no curve at all, which leaves an empty file as a fresh create does.
      complete = !state->failed && (state->curveTotal < 0 || state->curvesWritten == state->curveTotal);
    }
    // A failed close is reported only for a complete file. Giving up an incomplete one still
    // returns kOk, as its failed write already returned a code of its own.
    if (!zk::formats::closeReplacement(file, path, complete) && complete) result = kErrWrite;
  } else {
    ZkClose(file, path);
  }
  detachState(file);
  return result;
}

ZK_API int16_t CurCurveCount(ZkFile* file, int16_t* count) {
  if (file == nullptr || count == nullptr) return kErrStructure;
  return guarded([&]() -> int16_t {
    BlockReader in(file);
    Header h;
    if (const int16_t s = readHeader(in, h)) return s;
    // Without a directory the count is -1 and the call succeeds, which lets the caller tell this
    // from a directory with 0 entries.
    if (h.directory == 0) {
      *count = -1;
      return kOk;
    }
    uint16_t n = 0;
    if (const int16_t s = readDirectoryCount(in, h.directory, h.version > 1.0, n)) return s;
    if (n > INT16_MAX) return kErrStructure;  // positions are 16-bit
    *count = static_cast<int16_t>(n);
    return kOk;
  });
}

// `curve` is both input and output: it brings the position and comes back as -1 when there is no
// curve of a known kind there. That is still kOk, and `kind` then keeps its old value, so callers
// must look at `curve` before they use `kind`.
ZK_API int16_t CurCurveType(ZkFile* file, int16_t* curve, int16_t* kind) {
  if (file == nullptr || curve == nullptr || kind == nullptr) return kErrStructure;
  return guarded([&]() -> int16_t {
    BlockReader in(file);
    Header h;
    if (const int16_t s = readHeader(in, h)) return s;
    const bool longNames = h.version > 1.0;
    uint16_t n = 0;
    if (h.directory == 0 || *curve < 0) {
      *curve = -1;
      return kOk;
    }
    if (const int16_t s = readDirectoryCount(in, h.directory, longNames, n)) return s;
    if (*curve >= n) {
      *curve = -1;
      return kOk;
    }
    DirectoryEntry entry;
    if (const int16_t s = readDirectoryEntry(in, h.directory, longNames, *curve, entry)) return s;
    if (entry.recordLink == 0) {
      // A curve written without records is a trace whose run was empty.
      if (longNames && entry.number != 0) {
        *kind = CUR_KIND_WAVEFORM;
      } else {
        *curve = -1;
      }
      return kOk;
    }
    std::vector<uint8_t> b;
    // The kind is the first u32 of the record, so four bytes are enough to tell the curves apart
    // without parsing the rest.
    if (readBlock(in, entry.recordLink, 4, b) != kOk) return kErrRead;
    switch (cursorOf(b).u32()) {
      case kWaveform1:
      case kWaveform2:
      case kWaveform3:
        *kind = CUR_KIND_WAVEFORM;
        break;
      case kSpectrum1:
      case kSpectrum2:
      case kSpectrum3:
        *kind = CUR_KIND_SPECTRUM;
        break;
      // An unknown record kind is treated like a missing curve and not as an error, so a caller
      // can step over it.
      default:
        *curve = -1;
    }
    return kOk;
  });
}

// Compares the window of this curve with that of the next table entry. This works because the
// curves of one window stand next to each other in the table.
ZK_API int16_t CurLastInWin(ZkFile* file, int16_t curve, int16_t* last) {
  if (file == nullptr || last == nullptr) return kErrStructure;
  return guarded([&]() -> int16_t {
    BlockReader in(file);
    Header h;
    if (const int16_t s = readHeader(in, h)) return s;
    if (h.version < 2.0) {
      *last = kTrue;  // such files keep every curve in a window of its own
      return kOk;
    }
    if (const int16_t s = requireTables(h)) return s;
    CurveEntry entry, following;
    if (const int16_t s = readCurveEntry(in, h.curveTable, curve, entry)) return s;
    uint16_t count = 0;
    if (const int16_t s = readCurveCount(in, h.curveTable, count)) return s;
    // The final entry has no successor to compare with: with a count of 5, curve 4 ends here and
    // entry 5 is never asked for.
    if (curve == count - 1) {
      *last = kTrue;
      return kOk;
    }
    if (const int16_t s = readCurveEntry(in, h.curveTable, curve + 1, following)) return s;
    *last = following.window == entry.window ? kFalse : kTrue;
    return kOk;
  });
}

ZK_API int16_t CurRdWinPos(ZkFile* file, int16_t curve, WindowGeometry* geometry, int16_t* state) {
  if (file == nullptr || geometry == nullptr || state == nullptr) return kErrStructure;
  return guarded([&]() -> int16_t {
    BlockReader in(file);
    Header h;
    if (const int16_t s = readHeader(in, h)) return s;
    if (const int16_t s = requireTables(h)) return s;
    CurveEntry entry;
    if (const int16_t s = readCurveEntry(in, h.curveTable, curve, entry)) return s;
    uint32_t block = 0;
    if (const int16_t s = findWindowBlock(in, h.windowTable, entry.window, block)) return s;
    // Version 4.0 itself is refused too, and the negated form also catches a version that is not a
    // number.
    if (!(h.version > 4.0)) return kErrStructure;  // no placement stored yet
    std::vector<uint8_t> b;
    if (readBlock(in, block, 21, b) != kOk) return kErrRead;
    ByteCursor c(b);
    // The link to the placement block fills bytes 17 to 20, hence the 21 bytes read above.
    c.skip(17);
    const uint32_t position = c.u32();
    if (position == 0) return kErrStructure;
    const bool wide = h.version >= 9.0;
    // The sizes follow from the fields: eight 32-bit values and a u16 make 34 bytes, six 16-bit
    // values and a u16 make 14.
    if (readBlock(in, position, wide ? 34 : 14, b) != kOk) return kErrRead;
    ByteCursor p(b);
    int32_t* values[8] = {
        &geometry->left,       &geometry->top,         &geometry->width,          &geometry->height,
        &geometry->graphWidth, &geometry->graphHeight, &geometry->baseGraphWidth, &geometry->baseGraphHeight};
    int32_t read[8] = {};
    // The narrow form lacks the last two values, so baseGraphWidth and baseGraphHeight keep what
    // the caller had in them.
    const int n = wide ? 8 : 6;
    for (int i = 0; i < n; ++i) read[i] = wide ? p.i32() : p.i16();
    // Stored states 0 to 2 are passed on; a larger one, such as 7, becomes 0.
    const uint16_t stored = p.u16();
    for (int i = 0; i < n; ++i) *values[i] = read[i];
    *state = stored <= 2 ? static_cast<int16_t>(stored) : int16_t{0};
    return kOk;
  });
}

ZK_API int16_t CurRdSp(ZkFile* file, int16_t curve, WindowSlot* window, SpView* view, SpSettings* settings,
                       SpData* data, int32_t* progress, int16_t* sourceTrace) {
  // `progress` is left out of the check and handed on as it came.
  if (file == nullptr || window == nullptr || view == nullptr || settings == nullptr || data == nullptr ||
      sourceTrace == nullptr)
    return kErrStructure;
  return guarded([&] {
    return readSpectrum(file, curve, SpectrumRecords{window, view, settings, data}, progress, sourceTrace);
  });
}

ZK_API int16_t CurWrSp(ZkFile* file, int16_t curvePosition, int16_t curveTotal, int16_t windowPosition,
                       int16_t windowCount, const WindowSlot* window, const SpView* view,
                       const SpSettings* settings, const SpData* data, const int32_t* colours,
                       int32_t colourCount, int16_t windowState, int32_t* progress, int16_t sourceTrace) {
  // With no curves to write the call ends before noteWrite, so it neither counts as a curve nor
  // marks the file as failed.
  if (curveTotal == 0) return kOk;
  if (file == nullptr) return kErrStructure;
  const WriterCall call{curvePosition, curveTotal,  windowPosition, windowCount,
                        colours,       colourCount, windowState,    progress};
  // Starting from the error means that a missing record also reaches noteWrite as a failure, and
  // close will then not put the file in place.
  int16_t result = kErrStructure;
  if (window != nullptr && view != nullptr && settings != nullptr && data != nullptr) {
    result =
        guarded([&] { return writeSpectrum(file, call, *window, *view, *settings, *data, sourceTrace); });
  }
  noteWrite(file, call, result);
  return result;
}

ZK_API int16_t CurRdWv(ZkFile* file, int16_t curve, WindowSlot* window, WvWindow* view, WvTrace* trace,
                       WvRecord* records, int32_t recordCount, int16_t firstSlot, int32_t* progress,
                       int16_t* active, int16_t* linkKey, int16_t* registerId) {
  if (file == nullptr || window == nullptr || view == nullptr || trace == nullptr || records == nullptr ||
      active == nullptr || linkKey == nullptr || registerId == nullptr)
    return kErrStructure;
  return guarded([&]() -> int16_t {
    // Seeded with the caller's values because readWaveform changes only the extras that the file
    // holds; the others must come back as they were.
    WaveformExtras extras{*active, *linkKey, *registerId};
    const int16_t s = readWaveform(file, curve, WaveformRecords{window, view, trace, records, recordCount},
                                   firstSlot, progress, extras);
    if (s == kOk) {
      *active = extras.active;
      *linkKey = extras.linkKey;
      *registerId = extras.registerId;
    }
    return s;
  });
}

ZK_API int16_t CurWrWv(ZkFile* file, int16_t curve, int16_t curveTotal, int16_t windowPosition,
                       int16_t windowCount, const WindowSlot* window, const WvWindow* view,
                       const WvTrace* trace, const WvRecord* records, int32_t recordCount,
                       const int32_t* colours, int32_t colourCount, int16_t windowState, int32_t* progress,
                       int16_t active, int16_t linkKey, int16_t registerId) {
  if (curveTotal == 0) return kOk;
  if (file == nullptr) return kErrStructure;
  const WriterCall call{curve,   curveTotal,  windowPosition, windowCount,
                        colours, colourCount, windowState,    progress};
  int16_t result = kErrStructure;
  // `records` is not checked here; it goes to writeWaveform together with its count.
  if (window != nullptr && view != nullptr && trace != nullptr) {
    result = guarded([&] {
      return writeWaveform(file, call, *window, *view, *trace, records, recordCount,
                           WaveformExtras{active, linkKey, registerId});
    });
  }
  noteWrite(file, call, result);
  return result;
}
