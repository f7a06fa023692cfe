// Runs a simulated instrument inside the event loop of the thread that owns
// it: its descriptor wakes it when the program writes, a precise timer when
// paced output or heard bytes fall due. A test and the program's link share
// that thread, so every local event loop the link runs keeps the instrument
// going, and timers of both sides fire in the order they fall due however
// loaded the machine is.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "instrument.h"

namespace zk::sim {

class SimDriver : public QObject {
 public:
  explicit SimDriver(Instrument& instrument);
  ~SimDriver() override;
  SimDriver(const SimDriver&) = delete;
  SimDriver& operator=(const SimDriver&) = delete;

  Instrument& instrument() { return sim_; }

 private:
  void run();
  void reschedule();

  Instrument& sim_;
  std::unique_ptr<QSocketNotifier> read_;
  std::unique_ptr<QSocketNotifier> write_;
  QTimer timer_;
};

}  // namespace zk::sim
