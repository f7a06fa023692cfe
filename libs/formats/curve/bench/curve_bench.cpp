// A waveform window of four traces, each showing one record of 54000 points
// (the longest the instrument sends), written to a curve file and read back,
// next to a plain write and read of the same number of bytes. A file of its
// own is written with the same safety as the plain one (a new file, synced,
// renamed over the old); a container section is written in place.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "read_back.h"
#include "temp_dir.h"

namespace {

using namespace curvetest;

// Times curve writes and reads against bare system calls that move the same number of bytes. One
// shared fixture builds the window, saves it once and keeps the bytes of that file; their count
// sizes the plain transfers and feeds the throughput figures on both sides. Each benchmark fetches
// the fixture before its timed loop, so building the data is not measured. The reads use the file
// the fixture saved, while the writes go to other names in the same folder.
constexpr int32_t kPoints = 54000;
// Traces sit 100 table slots apart, so four of them use slots 0, 100, 200 and 300, and their
// colours are entries 3 to 6 of the seven in the list. A fifth trace would need an eighth colour.
constexpr int kTracesWritten = 4;

struct Window {
  WindowSlot slot{};
  WvWindow view{};
  WvTrace traces[kTracesWritten]{};
  std::vector<WvRecord> table = std::vector<WvRecord>(kTableSize);
  std::vector<int32_t> colours{0xFFFFFF, 0x808080, 0, 0xFF, 0xFF00, 0xFF0000, 0xFFFF};

  Window() {
    describe(slot, "Scope", {"four traces"});
    for (int t = 0; t < kTracesWritten; ++t) {
      std::vector<int32_t> levels(kPoints);
      // The trace number shifts the phase, so the four traces hold different samples, all within
      // 30000 either side of zero.
      for (int32_t i = 0; i < kPoints; ++i)
        levels[static_cast<std::size_t>(i)] = static_cast<int32_t>(30000 * std::sin(i * 0.01 + t));
      fillRecord(table[static_cast<std::size_t>(t * 100)], static_cast<int16_t>(t * 100),
                 static_cast<int16_t>(t + 1), {{levels}}, "trace record");
      WvTrace& trace = traces[t];
      trace.traceId = static_cast<int16_t>(t + 1);
      trace.firstSlot = trace.shownSlot = static_cast<int16_t>(t * 100);
      trace.runCount = 1;
      trace.title = text("Trace");
      trace.colour = colours[static_cast<std::size_t>(3 + t)];
    }
  }
  ~Window() {
    freeTexts(slot);
    for (WvTrace& t : traces) freeTexts(t);
    for (WvRecord& r : table) freeRecord(r);
  }

  // Stops at the first curve that fails but still closes the file, because the close stands left
  // of the && and runs whatever ok holds. With an empty path the same curves go to the open
  // container section.
  bool write(ZkFile& file, const char* path) const {
    if (CurFileCreate(&file, path) != 0) return false;
    bool ok = true;
    for (int t = 0; t < kTracesWritten && ok; ++t) {
      // Curve t of 4, in window 0 of 1. Trace 0 is passed as the active one (-1), and that call
      // also writes the window block; the others pass 0.
      ok = CurWrWv(&file, static_cast<int16_t>(t), kTracesWritten, 0, 1, &slot, &view, &traces[t],
                   table.data(), kTableSize, colours.data(), static_cast<int32_t>(colours.size()), 0, nullptr,
                   static_cast<int16_t>(t == 0 ? -1 : 0), 0, 0) == 0;
    }
    return CurFileClose(&file, path) == 0 && ok;
  }
};

// The folder must stay the first member: path and written are built from it during initialisation,
// and it is destroyed last.
struct Fixture {
  TempDir dir;
  Window window;
  std::string path = dir.path("bench.cur");       // read
  std::string written = dir.path("written.cur");  // written over and over
  std::vector<unsigned char> bytes;
  Fixture() {
    ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
    window.write(file, path.c_str());
    SysStrFree(file.path);
    // Read only after the save has closed, since the file takes its real name in the close.
    bytes = TempDir::read(path);
  }
};

Fixture& fixture() {
  static Fixture f;
  return f;
}

// The file read is in the page cache for both readers, whatever the write
// benchmarks pushed out of it.
void warm(const Fixture& f) { benchmark::DoNotOptimize(TempDir::read(f.path).size()); }

void curveWriteFile(benchmark::State& state) {
  Fixture& f = fixture();
  for (auto _ : state) {
    // Every round starts from a fresh ZkFile, whose path string outlives the close and is released
    // separately.
    ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
    if (!f.window.write(file, f.written.c_str())) state.SkipWithError("write failed");
    SysStrFree(file.path);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

void plainWriteFile(benchmark::State& state) {
  Fixture& f = fixture();
  // In the same folder as the target, so the rename stays on one file system and replaces the old
  // file in one step.
  const std::string temp = f.written + ".plain";
  for (auto _ : state) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    bool ok = fd >= 0 && ::write(fd, f.bytes.data(), f.bytes.size()) == static_cast<ssize_t>(f.bytes.size());
    ok = ok && ::fsync(fd) == 0;
    // The close is evaluated first, so the descriptor is released even after a failed write or
    // sync, and the rename is reached only when every step succeeded.
    ok = ::close(fd) == 0 && ok;
    if (!ok || std::rename(temp.c_str(), f.written.c_str()) != 0) state.SkipWithError("write failed");
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

void curveWriteSection(benchmark::State& state) {
  Fixture& f = fixture();
  ZkFile file{nullptr, -1, 0, 0, 0, 0, 0, 0};
  ZkOpen(&file, f.dir.path("container").c_str(), "wb+");
  for (auto _ : state) {
    // A fresh section at the end of the container, as a save makes it.
    if (::ftruncate(file.descriptor, 0) != 0 || !f.window.write(file, ""))
      state.SkipWithError("write failed");
  }
  // The empty path of each round's close keeps the container open; a non-empty one ends it here.
  ZkClose(&file, "x");
  SysStrFree(file.path);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

void plainWriteSection(benchmark::State& state) {
  Fixture& f = fixture();
  const int fd = ::open(f.dir.path("plain").c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  for (auto _ : state) {
    // The offset is given as 0 in the call, so the file position does not matter and no seek is
    // timed.
    if (::ftruncate(fd, 0) != 0 ||
        ::pwrite(fd, f.bytes.data(), f.bytes.size(), 0) != static_cast<ssize_t>(f.bytes.size()))
      state.SkipWithError("write failed");
  }
  ::close(fd);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

void curveRead(benchmark::State& state) {
  Fixture& f = fixture();
  warm(f);
  ZkFile file{nullptr, -1, 0, 0, 0, 1, 0, 0};
  for (auto _ : state) {
    // Created in the loop, so its construction and destruction count towards the time.
    ReadBack back;  // three targets reused for the four traces
    bool ok = CurFileOpen(&file, f.path.c_str()) == 0;
    for (int t = 0; t < kTracesWritten && ok; ++t) {
      int16_t active = 0, key = 0, id = 0;
      WvTrace& target = back.traces[t % kTraces];
      // For t = 3 this is the first target again, now with id 4 and its record going to slot 300.
      target.traceId = static_cast<int16_t>(t + 1);
      ok = CurRdWv(&file, static_cast<int16_t>(t), &back.slot, &back.view, &target, back.table.data(),
                   kTableSize, static_cast<int16_t>(t * 100), nullptr, &active, &key, &id) == 0;
    }
    CurFileClose(&file, f.path.c_str());
    if (!ok) state.SkipWithError("read failed");
  }
  SysStrFree(file.path);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

void plainRead(benchmark::State& state) {
  Fixture& f = fixture();
  warm(f);
  // Allocated once, outside the timing; a read shorter than this buffer counts as a failure.
  std::vector<unsigned char> target(f.bytes.size());
  for (auto _ : state) {
    const int fd = ::open(f.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0 || ::read(fd, target.data(), target.size()) != static_cast<ssize_t>(target.size()))
      state.SkipWithError("read failed");
    ::close(fd);
    benchmark::DoNotOptimize(target.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(f.bytes.size()));
}

}  // namespace

// Each curve benchmark is followed by its plain counterpart, so the pairs stand together in the
// report.
BENCHMARK(curveRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(curveWriteSection)->Unit(benchmark::kMicrosecond);
BENCHMARK(plainWriteSection)->Unit(benchmark::kMicrosecond);
BENCHMARK(curveWriteFile)->Unit(benchmark::kMillisecond);
BENCHMARK(plainWriteFile)->Unit(benchmark::kMillisecond);
