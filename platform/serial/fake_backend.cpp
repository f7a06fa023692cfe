/*
 * Keeps a record in memory for each open port, which the Backend calls and the test both reach by
 * handle through port(). Writes append to the record's sent bytes and reads consume its incoming
 * ones; neither feeds the other. Closing erases the record, so a test has to look at its results
 * first.
 */
#include "fake_backend.h"

#include <algorithm>
#include <cstring>

namespace zk::serial {

FakeBackend::Port& FakeBackend::port(int handle) {
  // A lookup with find adds no entry, so a stray handle does not change isOpen or openCount.
  auto it = ports_.find(handle);
  // A closed handle reaches a scratch port, so a stray call shows up as
  // missing effects in the test rather than as a crash in the library.
  static Port scratch;
  return it == ports_.end() ? scratch : it->second;
}

int FakeBackend::open(const std::string& path, int* error) {
  if (auto it = refused_.find(path); it != refused_.end()) {
    *error = it->second;
    return -1;
  }
  // Numbers only go up, so a closed handle never reaches a port opened later.
  lastHandle_ = nextHandle_++;
  ports_[lastHandle_].path = path;
  return lastHandle_;
}

void FakeBackend::close(int handle) { ports_.erase(handle); }

bool FakeBackend::setUp(int handle, int32_t baud, FlowControl outputFlow) {
  Port& p = port(handle);
  p.calls.push_back("setUp");
  p.baud = baud;
  if (outputFlow != FlowControl::kKeep) p.outputFlow = outputFlow == FlowControl::kOn;
  // A rate of zero or less fails, yet the call and the rate are already recorded.
  return baud > 0;
}

bool FakeBackend::change(int handle, int32_t baud, FlowControl outputFlow) {
  Port& p = port(handle);
  p.calls.push_back("change");
  p.baud = baud;
  if (outputFlow != FlowControl::kKeep) p.outputFlow = outputFlow == FlowControl::kOn;
  return baud > 0;
}

long FakeBackend::read(int handle, void* data, std::size_t size) {
  Port& p = port(handle);
  if (p.readFails) return -1;
  const std::size_t n = std::min(size, p.incoming.size());
  std::copy_n(p.incoming.begin(), n, static_cast<unsigned char*>(data));
  p.incoming.erase(p.incoming.begin(), p.incoming.begin() + static_cast<std::ptrdiff_t>(n));
  return static_cast<long>(n);
}

long FakeBackend::write(int handle, const void* data, std::size_t size) {
  Port& p = port(handle);
  if (p.writeFails) return -1;
  // With writeRoom 3, a write of 5 bytes sends 3 and returns 3; the next returns 0, not -1.
  const std::size_t n = std::min(size, p.writeRoom);
  p.writeRoom -= n;
  p.sent.append(static_cast<const char*>(data), n);
  if (p.queueWrites) p.queued += n;
  return static_cast<long>(n);
}

long FakeBackend::outputQueued(int handle) { return static_cast<long>(port(handle).queued); }

void FakeBackend::purge(int handle, bool input, bool output) {
  Port& p = port(handle);
  if (input) {
    p.calls.push_back("purge in");
    p.incoming.clear();
  }
  if (output) {
    p.calls.push_back("purge out");
    // The purged bytes still stand in sent.
    p.dropped += p.queued;
    p.queued = 0;
  }
}

int FakeBackend::descriptor(int handle) { return port(handle).descriptor; }

bool FakeBackend::takeErrors(int handle, uint32_t* errors) {
  Port& p = port(handle);
  if (p.errorsUnknown) return false;
  *errors = p.errors;
  // Reading clears the errors, so each is reported once.
  p.errors = 0;
  return true;
}

}  // namespace zk::serial
