// The serial port: the caller's CommPort record over a back end of the
// platform layer. Nothing here waits for the line: reads take what the
// driver holds, writes keep what the port did not take for a later try.
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>

#include "port_backend.h"
#include "serial/port_map.h"
#include "serial/serial_backend.h"
#include "zkbase.h"

namespace {

using zk::serial::Backend;
using zk::serial::FlowControl;

Backend* g_backend = nullptr;
ZkComTraceProvider g_trace = nullptr;

struct OpenError {
  int error = 0;
  std::string text;
} g_openError;

Backend& backend() { return g_backend ? *g_backend : zk::serial::systemBackend(); }

bool isOpen(const CommPort* port) { return port != nullptr && port->Opened != 0; }

void trace(const CommPort* port, int16_t kind, const void* bytes, int32_t count) {
  if (g_trace != nullptr) g_trace(port->PortNumber, kind, bytes, count);
}

void recordEvent(CommPort* port, int16_t event) {
  port->Event = event;
  trace(port, ZK_TRACE_EVENT, nullptr, event);
}

FlowControl flowOf(int16_t xonXoff) {
  if (xonXoff == 1) return FlowControl::kOn;
  if (xonXoff == 0) return FlowControl::kOff;
  return FlowControl::kKeep;
}

void noteOpenFailure(CommPort* port, int error, const std::string& what) {
  g_openError = {error, what + ": " + zk::serial::errorText(error)};
  port->Handle = -1;
}

// One read into the free room behind the bytes held: the count read, 0 when
// the buffer is full or nothing waits, -1 on failure.
long gatherOnce(CommPort* port) {
  if (port->InCount < 0 || port->InCount > port->InSize) return -1;
  if (port->InCount == port->InSize) return 0;
  ZkLockedBlock block(port->InBuffer);
  if (!block || block.size() < uint32_t(port->InSize)) return -1;
  const long n =
      backend().read(port->Handle, block.data() + port->InCount, std::size_t(port->InSize - port->InCount));
  if (n > 0) {
    trace(port, ZK_TRACE_RECEIVED, block.data() + port->InCount, int32_t(n));
    port->InCount = int16_t(port->InCount + n);
  }
  return n;
}

void gather(CommPort* port) {
  while (gatherOnce(port) > 0) {
  }
}

// Hands the pending output to the port; what it does not take stays at the
// front of the buffer for the next try.
void writePending(CommPort* port) {
  if (port->OutCount <= 0 || port->OutCount > port->OutSize) return;
  ZkLockedBlock block(port->OutBuffer);
  if (!block || block.size() < uint32_t(port->OutCount)) return;
  while (port->OutCount > 0) {
    const long n = backend().write(port->Handle, block.data(), std::size_t(port->OutCount));
    if (n <= 0) return;
    trace(port, ZK_TRACE_SENT, block.data(), int32_t(n));
    std::memmove(block.data(), block.data() + n, std::size_t(port->OutCount - n));
    port->OutCount = int16_t(port->OutCount - n);
  }
}

int16_t eventOf(uint32_t errors) {
  using namespace zk::serial;
  constexpr struct {
    uint32_t bit;
    int16_t event;
  } kOrder[] = {{kBreak, COMM_EVENT_BREAK},       {kFraming, COMM_EVENT_FRAMING},
                {kOverrun, COMM_EVENT_OVERRUN},   {kInputOverflow, COMM_EVENT_INPUT_OVERFLOW},
                {kParity, COMM_EVENT_PARITY},     {kOutputFull, COMM_EVENT_OUTPUT_FULL},
                {kDeviceError, COMM_EVENT_DEVICE}};
  for (const auto& o : kOrder) {
    if (errors & o.bit) return o.event;
  }
  return COMM_EVENT_NONE;
}

}  // namespace

namespace zk::serial {
void useBackend(Backend* backend) { g_backend = backend; }
}  // namespace zk::serial

ZK_API void GenComOpen(CommPort* port) {
  if (port == nullptr) return;
  if (isOpen(port)) GenComClose(port);
  g_openError = {};
  const std::string name = "COM" + std::to_string(port->PortNumber);
  if (port->InSize <= 0 || port->OutSize <= 0) return noteOpenFailure(port, EINVAL, name);
  const std::string path = zk::serial::systemPortMap().pathFor(port->PortNumber);
  if (path.empty()) return noteOpenFailure(port, ENOENT, name);

  int error = 0;
  const int handle = backend().open(path, &error);
  if (handle < 0) return noteOpenFailure(port, error, path);
  if (!backend().setUp(handle, port->Baud, flowOf(port->XonXoff))) {
    backend().close(handle);
    return noteOpenFailure(port, EINVAL, path);
  }
  port->InBuffer = 0;
  port->OutBuffer = 0;
  if (GenElemsAlloc(&port->InBuffer, port->InSize, 1, 0) != 0 ||
      GenElemsAlloc(&port->OutBuffer, port->OutSize, 1, 0) != 0) {
    GenElemsFree(&port->InBuffer);
    GenElemsFree(&port->OutBuffer);
    backend().close(handle);
    return noteOpenFailure(port, ENOMEM, path);
  }
  port->Handle = handle;
  port->InCount = 0;
  port->OutCount = 0;
  port->Opened = ZK_TRUE;
}

ZK_API void GenComClose(CommPort* port) {
  if (!isOpen(port)) return;
  port->InCount = 0;
  port->OutCount = 0;
  GenElemsFree(&port->InBuffer);
  GenElemsFree(&port->OutBuffer);
  backend().close(port->Handle);
  port->Handle = -1;
  port->Opened = ZK_FALSE;
}

ZK_API void GenComSettingsSet(CommPort* port) {
  if (!isOpen(port)) return;
  // Nothing waits here for queued output: the program has one thread, and
  // the caller lets the output leave in its own event loop first.
  backend().purge(port->Handle, true, true);
  backend().change(port->Handle, port->Baud, flowOf(port->XonXoff));
}

ZK_API void GenComInput(CommPort* port, void* data) {
  if (!isOpen(port)) return;
  gather(port);
  if (port->InWanted <= 0 || data == nullptr || port->InCount <= 0) return;
  const int16_t n = port->InCount < port->InWanted ? port->InCount : port->InWanted;
  ZkLockedBlock block(port->InBuffer);
  if (!block || block.size() < uint32_t(port->InCount)) return;
  std::memcpy(data, block.data(), std::size_t(n));
  std::memmove(block.data(), block.data() + n, std::size_t(port->InCount - n));
  port->InCount = int16_t(port->InCount - n);
}

ZK_API int16_t GenComInBufferCount(CommPort* port) {
  if (!isOpen(port)) return 0;
  gather(port);
  return port->InCount;
}

ZK_API void GenComInFlush(CommPort* port) {
  if (!isOpen(port)) return;
  gather(port);
  port->InCount = 0;
}

ZK_API void GenComOutput(CommPort* port, const void* data, int16_t count) {
  if (!isOpen(port)) return;
  writePending(port);
  if (count < 0 || (count > 0 && data == nullptr)) return;
  if (port->OutCount < 0 || int32_t{port->OutCount} + count > port->OutSize) {
    recordEvent(port, COMM_EVENT_OUTPUT_FULL);
    return;
  }
  {
    ZkLockedBlock block(port->OutBuffer);
    if (!block || block.size() < uint32_t(port->OutCount + count)) return;
    if (count > 0) std::memcpy(block.data() + port->OutCount, data, std::size_t(count));
    port->OutCount = int16_t(port->OutCount + count);
  }
  writePending(port);
}

ZK_API int16_t GenComOutBufferCount(CommPort* port) {
  if (port == nullptr) return 0;
  if (!isOpen(port)) return port->OutCount;
  // The sender waits for this count to reach 0; retrying here moves bytes
  // held back by XOFF or a full queue without a further GenComOutput.
  writePending(port);
  // Bytes the driver still holds have not left either: a purge now would
  // drop them.
  const long total = long{port->OutCount} + backend().outputQueued(port->Handle);
  return int16_t(total > INT16_MAX ? INT16_MAX : total);
}

ZK_API void GenComOutFlush(CommPort* port) {
  if (!isOpen(port)) return;
  backend().purge(port->Handle, false, true);
  port->OutCount = 0;
}

ZK_API void GenComTrigger(CommPort* port) {
  if (!isOpen(port)) return;
  writePending(port);
  uint32_t errors = 0;
  if (!backend().takeErrors(port->Handle, &errors)) return;
  if (const int16_t event = eventOf(errors); event != COMM_EVENT_NONE) recordEvent(port, event);
}

ZK_API void ZkSetComTraceProvider(ZkComTraceProvider provider) { g_trace = provider; }

ZK_API int32_t ComDescriptor(CommPort* port) {
  return isOpen(port) ? backend().descriptor(port->Handle) : -1;
}

ZK_API int16_t ComPortOverride(int16_t number, const char* path) {
  return zk::serial::systemPortMap().setOverride(number, path ? path : "") ? ZK_OK : ZK_FAILED;
}

ZK_API int16_t ComPortList(int16_t index, int16_t* number, void** path) {
  if (index < 0) return ZK_FAILED;
  const std::vector<zk::serial::PortEntry> ports = zk::serial::systemPortMap().list();
  if (std::size_t(index) >= ports.size()) return ZK_FAILED;
  const zk::serial::PortEntry& entry = ports[std::size_t(index)];
  if (number) *number = int16_t(entry.number);
  if (path) zkStdToBstr(path, entry.path);
  return ZK_OK;
}

ZK_API int32_t ComOpenError(void** text) {
  if (text) zkStdToBstr(text, g_openError.text);
  return g_openError.error;
}
