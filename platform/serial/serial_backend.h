// The operations the serial port layer of zkbase needs from the system, behind
// one interface so that tests can put an in-memory port in place of a device
// and produce the line errors that a pseudo-terminal never reports.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zk::serial {

// Line errors seen since the last look, as bits; the port layer turns the
// first one that is set into its event code.
enum LineError : uint32_t {
  kBreak = 1u << 0,
  kFraming = 1u << 1,
  kOverrun = 1u << 2,        // a character was lost in the port hardware
  kInputOverflow = 1u << 3,  // the driver's input queue overflowed
  kParity = 1u << 4,
  kOutputFull = 1u << 5,
  kDeviceError = 1u << 6,  // input/output error or the device vanished
};

// Output flow control as the caller asks for it: on, off, or as it was.
enum class FlowControl { kOff, kOn, kKeep };

class Backend {
 public:
  virtual ~Backend() = default;

  // Opens the device for exclusive use, non-blocking. Returns a handle >= 0,
  // or -1 with `error` set to an errno value.
  virtual int open(const std::string& path, int* error) = 0;
  virtual void close(int handle) = 0;

  // Raw 8N1, receiver on, modem lines ignored, DTR and RTS raised, reads that
  // return at once; the rate and output XON/XOFF as given. False when the
  // device refuses the settings (an unsupported rate, not a serial device).
  virtual bool setUp(int handle, int32_t baud, FlowControl outputFlow) = 0;
  // Changes only the rate and output XON/XOFF of a port already set up.
  virtual bool change(int handle, int32_t baud, FlowControl outputFlow) = 0;

  // What the driver already holds, up to `size` bytes: the count (0 when
  // nothing waits) or -1 on failure.
  virtual long read(int handle, void* data, std::size_t size) = 0;
  // The count the driver accepted (0 when its queue is full or output is held
  // by XOFF), or -1 on failure. Never waits.
  virtual long write(int handle, const void* data, std::size_t size) = 0;

  // Bytes written that the driver still holds for the line; 0 when none or
  // when the driver cannot tell. Never waits: a caller that must not lose
  // them waits for this to reach 0 before a purge, in its own event loop.
  virtual long outputQueued(int handle) = 0;
  // Drops what the driver holds, in the directions asked.
  virtual void purge(int handle, bool input, bool output) = 0;

  // The descriptor that becomes readable when bytes arrive (or the device
  // vanishes) and writable when the driver takes output again; -1 when the
  // back end has none to offer.
  virtual int descriptor(int handle) = 0;

  // Line errors since the last call, as LineError bits. False when the system
  // cannot tell (the caller then changes nothing).
  virtual bool takeErrors(int handle, uint32_t* errors) = 0;
};

// The back end on the system's serial devices (termios).
Backend& systemBackend();

// Text of an errno value for the user ("Permission denied").
std::string errorText(int error);

}  // namespace zk::serial
