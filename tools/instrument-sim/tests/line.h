// The program's side of a simulated instrument in the simulator's own tests:
// a CommPort of zkbase on the pseudo-terminal, pumping the instrument while
// it waits.
#pragma once

#include <chrono>
#include <string>

#include "instrument.h"
#include "zkbase.h"

namespace zk::sim::testing {

using namespace std::chrono_literals;

inline constexpr int16_t kPort = 17;

// The program's side: a CommPort on the instrument's pseudo-terminal.
class Line {
 public:
  Line(Instrument& sim, int32_t baud, int16_t xonXoff = 0) : sim_(sim) {
    ComPortOverride(kPort, sim.path().c_str());
    port_.PortNumber = kPort;
    port_.Baud = baud;
    port_.XonXoff = xonXoff;
    port_.InSize = 12288;
    port_.OutSize = 512;
    GenComOpen(&port_);
  }
  ~Line() {
    GenComClose(&port_);
    ComPortOverride(kPort, nullptr);
  }
  CommPort& port() { return port_; }

  void send(const std::string& text) {
    GenComOutFlush(&port_);
    GenComOutput(&port_, text.data(), int16_t(text.size()));
  }
  // What arrives until `expected` bytes are in or the limit passes.
  std::string receive(std::size_t expected, std::chrono::milliseconds limit = 2000ms) {
    pumpUntil(
        sim_, [&] { return GenComInBufferCount(&port_) >= int16_t(expected); }, limit);
    std::string got(std::size_t(port_.InCount), '\0');
    port_.InWanted = port_.InCount;
    GenComInput(&port_, got.data());
    return got;
  }
  std::string ask(const std::string& command, std::size_t expected) {
    send(command + "\r");
    return receive(expected);
  }
  void setRate(int32_t baud) {
    port_.Baud = baud;
    GenComSettingsSet(&port_);
  }

 private:
  Instrument& sim_;
  CommPort port_{};
};

}  // namespace zk::sim::testing
