// Fuzz target of the curve file readers. Beyond the sanitizers it checks
// what the readers promise: a result from the documented set, a failed read
// that leaves the caller's records bit for bit as they were, and records
// read in full whose counts stay inside their arrays.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "zkfuzz/fuzz_file.h"
#include "zktrace.h"

namespace {

// Turns arbitrary bytes into an in-memory curve file, opens it and asks every reader about its
// first positions, whatever kind of curve stands there. Each position gets new targets filled with
// earlier content, and a byte snapshot taken before a read shows whether a failure changed them. A
// broken promise ends in abort, which the fuzzer reports as a crash, while a refused file is an
// ordinary outcome.
void check(bool ok) {
  if (!ok) std::abort();
}

// The first curves of a file; a long directory adds nothing new.
constexpr int16_t kCurvesTried = 6;
// One trace's block of 100 slots; reads start at slot 0, so the longest run just fits.
constexpr int32_t kTable = 100;

// The codes a reader may give: success, read failure, no work memory and the 300 group. Open
// results such as -1 and 1 are not among them.
bool documented(int16_t r) { return r == 0 || r == 2 || r == 30 || (r >= 300 && r <= 306); }

void checkCurves(const WvRecord& r) {
  for (const WvCurve& c : r.curves) {
    if (c.levelArray == 0) {
      check(c.count == 0 && c.indexArray == 0);
      continue;
    }
    // The sign is checked before the cast, and the product is formed in 64 bits: a count of
    // 0x40000000 would wrap to 0 in 32 bits and pass. A count of 1000 needs at least 4000 bytes.
    check(c.count >= 0 && uint64_t(c.count) * 4 <= MemSize(c.levelArray));
    if (c.indexArray != 0) check(uint64_t(c.count) * 4 <= MemSize(c.indexArray));
  }
}

void freeText(void*& t) {
  SysStrFree(t);
  t = nullptr;
}

void freeRecord(WvRecord& r) {
  WvSmpsFree(&r);
  for (void** t : {&r.name, &r.yUnit, &r.xUnit, &r.yResText, &r.xResText}) freeText(*t);
}

struct Targets {
  WindowSlot slot{};
  WvWindow view{};
  WvTrace trace{};
  std::vector<WvRecord> table = std::vector<WvRecord>(kTable);
  WindowSlot spectrumSlot{};
  SpView spectrumView{};
  SpSettings settings{};
  SpData data{};

  // Texts and arrays of an earlier document, which a failed read keeps and
  // a successful one replaces.
  Targets() {
    slot.titleTemplate = CtoBstr("earlier", nullptr, 0);
    trace.title = CtoBstr("earlier", nullptr, 0);
    trace.traceId = 1;
    WvRecord& r = table[0];
    r.name = CtoBstr("earlier", nullptr, 0);
    // The count matches the two 4-byte elements allocated next, so the record also passes
    // checkCurves if a successful read leaves it alone.
    r.curves[0].count = 2;
    GenElemsAlloc(&r.curves[0].levelArray, 2, 4, 0);
    data.record.curves[0].count = 2;
    GenElemsAlloc(&data.record.curves[0].levelArray, 2, 4, 0);
  }
  ~Targets() {
    for (WindowSlot* s : {&slot, &spectrumSlot}) {
      freeText(s->titleTemplate);
      for (void*& line : s->description.lines) freeText(line);
    }
    for (void** t : {&trace.title, &trace.yTitle, &trace.xTitle}) freeText(*t);
    for (void** t : {&settings.title, &settings.yTitleTemplate, &settings.xTitleTemplate}) freeText(*t);
    for (WvRecord& r : table) freeRecord(r);
    freeRecord(data.record);
  }
  // A shallow image: texts and arrays enter as pointer values, so one replaced by another at a
  // different address shows as a change. The table's records are added from the vector's storage,
  // not the vector object.
  std::vector<unsigned char> bytes() const {
    std::vector<unsigned char> b;
    auto add = [&](const void* p, std::size_t n) {
      b.insert(b.end(), static_cast<const unsigned char*>(p), static_cast<const unsigned char*>(p) + n);
    };
    add(&slot, sizeof slot);
    add(&view, sizeof view);
    add(&trace, sizeof trace);
    add(table.data(), table.size() * sizeof(WvRecord));
    add(&spectrumSlot, sizeof spectrumSlot);
    add(&spectrumView, sizeof spectrumView);
    add(&settings, sizeof settings);
    add(&data, sizeof data);
    return b;
  }
};

void readCurve(ZkFile& file, int16_t curve) {
  // The type query may overwrite its position with -1, so it gets a copy and the later calls still
  // use curve.
  int16_t position = curve, kind = 0, last = 0, state = 0;
  WindowGeometry geometry{};
  check(documented(CurCurveType(&file, &position, &kind)));
  check(documented(CurLastInWin(&file, curve, &last)));
  check(documented(CurRdWinPos(&file, curve, &geometry, &state)));
  check(state >= 0 && state <= 2);

  Targets t;
  std::vector<unsigned char> before = t.bytes();
  // The value 5 is neither of the results for active (-1 or 0), so a failed read that sets that
  // output is noticed.
  int16_t active = 5, linkKey = 5, registerId = 5;
  int32_t progress = 0;
  int16_t r = CurRdWv(&file, curve, &t.slot, &t.view, &t.trace, t.table.data(), kTable, 0, &progress, &active,
                      &linkKey, &registerId);
  check(documented(r));
  if (r != 0) {
    check(t.bytes() == before && active == 5 && linkKey == 5 && registerId == 5);
  } else {
    check(t.trace.runCount >= 0 && t.trace.runCount <= 100);
    for (const WvRecord& rec : t.table) checkCurves(rec);
    check(registerId >= 0 && registerId <= 100);
    // A successful waveform read has changed the targets, so the snapshot is renewed; otherwise a
    // spectrum read that rightly fails on the same curve would abort below.
    before = t.bytes();
  }

  int16_t source = 5;
  r = CurRdSp(&file, curve, &t.spectrumSlot, &t.spectrumView, &t.settings, &t.data, &progress, &source);
  check(documented(r));
  if (r != 0) {
    // The snapshot covers the waveform targets too, so a failed spectrum read must leave those
    // alone as well.
    check(t.bytes() == before && source == 5);
  } else {
    checkCurves(t.data.record);
    check(source >= 0 && source <= 100);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const zk::fuzz::MemoryFile input(data, size);
  ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
  if (CurFileOpen(&file, input.path()) != 0) {
    // A refused open must leave neither a descriptor nor per-file state behind; only the path
    // string remains to be freed.
    check(file.descriptor == -1 && file.state == 0);
    SysStrFree(file.path);
    return 0;
  }
  int16_t count = 0;
  // The bound is inclusive: a count of 2 tries positions 0, 1 and 2, the last just past the
  // directory, and a count of 20 stops after position 6. A count of -1, for no directory, tries
  // none.
  if (CurCurveCount(&file, &count) == 0) {
    // Positions past the directory are asked as well.
    for (int16_t curve = 0; curve <= std::min(count, kCurvesTried); ++curve) readCurve(file, curve);
  }
  // Must succeed whatever the readers returned before it, and must clear the per-file state.
  check(CurFileClose(&file, input.path()) == 0);
  check(file.state == 0);
  SysStrFree(file.path);
  return 0;
}
