// What the link calls that other parts of the program provide. The defaults
// are neutral, or the link's own minimal form where the link must still work
// without the rest: a lost line closes the port. The wiring installs the
// connect with identify and rate search, and the disconnect that sets the
// instrument back to its first rate (connect/, dialogs/).
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

class QWidget;

namespace zk {

// The control form that suits the connected model.
enum class ControlPanelForm {
  kControl,     // the keys and the display of any model
  kRemoteP5x,   // the remote panel of the new generation from firmware 7.0
  kRemoteTomo,  // the remote panel of the P59 TOMO
};

struct LinkHooks {
  // Whether the program is ready for a command; the reconnect question waits
  // until it is.
  std::function<bool()> projIsReady;
  // The interactive connect (port, rate in/out, report failures) and the
  // disconnect (set the instrument back to its first rate first).
  std::function<void(int16_t port, int32_t& baud, bool report)> connect = [](int16_t, int32_t&, bool) {};
  std::function<void(bool restore)> disconnect;
  // The size the progress bar expects for a block of a waveform source with
  // this flag; negative when unknown (no correction).
  std::function<int32_t(int16_t source, int16_t flag)> expectedBlockSize = [](int16_t, int16_t) {
    return -1;
  };
  // One slice of an interval delay (at most a minute), with the event loop
  // running; and the plain sleep of the wait for the next clock second.
  std::function<void(int32_t ms)> intervalSlice;
  std::function<void(int32_t ms)> sleepMs;

  // Shows the control form (the control and remote panels).
  std::function<void(ControlPanelForm form)> showControlPanel = [](ControlPanelForm) {};
  // The folder in which the system names USB serial adapters by maker,
  // product and serial number.
  std::function<QString()> serialByIdFolder = [] { return QStringLiteral("/dev/serial/by-id"); };
  // Help on a topic of the link's dialogs.
  std::function<void(QWidget* form, int32_t contextId)> helpShowContext = [](QWidget*, int32_t) {};
};
LinkHooks& linkHooks();

}  // namespace zk
