// The simulated instrument a live case's program works with, on a pseudo-
// terminal that the program knows as COM1 and run in the program's own
// event loop, paced as a real line is; what it heard, written out for the
// transcript; and moments in a transfer, found by the commands it hears,
// at which a case ends the program or takes the line away.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "instrument.h"
#include "sim_driver.h"

namespace zk::record {

class LiveInstrument {
 public:
  // The model's instrument; the program's COM1 from now on.
  explicit LiveInstrument(int16_t model);
  ~LiveInstrument();
  LiveInstrument(const LiveInstrument&) = delete;
  LiveInstrument& operator=(const LiveInstrument&) = delete;

  sim::Instrument& sim() { return sim_; }
  sim::Content& content() { return sim_.profile().content; }

  // `fault` on the `nth` command `word` heard from now on.
  void faultOn(const std::string& word, int nth, const sim::Fault& fault);
  // `act` runs when the instrument hears `command` (its word, "QW") for the
  // `nth` time, before it answers; it runs once.
  void onHeard(const std::string& command, int nth, std::function<void()> act);
  // The answer of the query of values ("QM" with readings named): each
  // query takes the next of `values`, the last for ever after.
  void answerReadings(std::string all, std::vector<std::string> values);

  // A line "-- text" among what it heard, after what it has heard so far.
  void mark(const QString& text);

  // What it heard, in order, a line a command: a run of the same command
  // as one line with its count, a change of the program's rate where it
  // came, bytes sent at another rate as such, and the marks where they
  // came.
  QStringList heardLines() const;

 private:
  sim::Instrument sim_;
  sim::SimDriver driver_;
  // Each mark with the count of log entries before it.
  std::vector<std::pair<std::size_t, QString>> marks_;
  // The line's device held open while the case runs: after a hang-up its
  // number is not handed to a case running beside this one, whose program
  // would find it in use, nor does this case's program meet another's line.
  int held_ = -1;
};

}  // namespace zk::record
