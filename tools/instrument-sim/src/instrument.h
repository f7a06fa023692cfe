// A simulated instrument on a pseudo-terminal. It hears commands closed by
// CR, answers each with a digit and CR ("0" accepted, "1".."6" refused) and,
// for a query, the reply that its model profile's handler gives. It hears
// only bytes sent at its own rate, switches rate on request, can hold the
// program's output back with XOFF, follows a fault script per command and
// logs every command it received.
//
// It has no thread of its own: pump() does all the work, so a test drives it
// from its own loop and stays deterministic; the command-line tool pumps it
// from a poll loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pty.h"

namespace zk::sim {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class Instrument;

// What a command handler answers: the acknowledge digit and, after "0", the
// reply bytes (a line with its CR, a length-prefixed or binary block).
struct Reply;

// Reads what follows an accepted command when that is data rather than a
// line (an upload, which may hold CR bytes). It gets the bytes heard so far,
// returns nothing while more must come, and once the data is complete it
// removes them from `heard` and returns the answer; line commands resume.
using DataReader = std::function<std::optional<Reply>(Instrument&, std::string& heard)>;

struct Reply {
  char ack = '0';
  std::string body;
  int32_t switchRate = 0;  // not 0: listen at this rate after the acknowledge
  DataReader readData;     // set: data follow the acknowledge
};

using Handler = std::function<Reply(Instrument&, const std::string& arguments)>;

struct Profile {
  int16_t model = -1;          // the program's model code
  std::string designation;     // as the identity reply names it
  std::string firmware;        // the version part of the identity reply, e.g. "V6.10"
  int32_t status = 0x2000;     // status word; 0x2000 = ready
  int32_t rate = 19200;        // rate at power-on
  std::vector<int32_t> rates;  // rates the switch command accepts
  // By command word (the leading letters; the whole line when it has none,
  // so "" is the empty command). A word without a handler is refused with 1.
  std::map<std::string, Handler> handlers;
};

// Every model of the program's list, with a typical firmware version.
std::vector<Profile> allProfiles();
// The profile of a model code (7, 8, 10, 16..27); `firmware` not empty
// replaces its version part. Throws std::invalid_argument for other codes.
Profile profileFor(int16_t model, const std::string& firmware = "");

// What goes wrong on one command, for `times` commands (-1: always).
struct Fault {
  char refuse = 0;           // acknowledge with this digit instead
  bool busy = false;         // acknowledge "2" and report busy to the next "ST"
  milliseconds ackDelay{0};  // silence before the acknowledge
  int stallAfter = -1;       // >= 0: stop the reply after this many bytes ...
  milliseconds stallFor{0};  // ... for this long
  bool hangUp = false;       // close the line instead of answering
  int times = 1;
};

struct LogEntry {
  std::string command;  // without its CR; for bytes not understood, the raw bytes
  int32_t rate;         // the rate the program's side was set to
  bool understood;      // false: sent at another rate than ours
  bool outputFlow;      // the program's side obeyed XON/XOFF meanwhile
};

class Instrument {
 public:
  explicit Instrument(Profile profile);

  const std::string& path() const { return pty_.slavePath(); }
  int fd() const { return pty_.master(); }
  const Profile& profile() const { return profile_; }
  int32_t rate() const { return rate_; }
  bool hungUp() const { return !pty_.isOpen(); }
  const std::vector<LogEntry>& log() const { return log_; }
  Pty& pty() { return pty_; }

  void setFault(const std::string& command, const Fault& fault) { faults_[command] = fault; }
  void setStatus(int32_t status) { profile_.status = status; }
  bool takeBusy();  // the busy flag a refused "2" left, cleared by reading it

  // Stops or resumes the program's output (when it obeys XON/XOFF).
  void sendXoff() { send("\x13"); }
  void sendXon() { send("\x11"); }
  // Queues raw bytes to the program, now.
  void send(const std::string& bytes, milliseconds delay = milliseconds(0));

  // Reads what the program sent, answers complete commands and sends the
  // output that is due. Returns true when it moved any byte.
  bool pump(Clock::time_point now = Clock::now());
  // When the next queued output falls due; empty when nothing waits.
  std::optional<Clock::time_point> nextDue() const;

 private:
  struct Output {
    Clock::time_point due;
    std::string bytes;
    bool hangUp = false;
  };

  void hear(const char* data, std::size_t size, Clock::time_point now);
  void answer(const std::string& line, Clock::time_point now);
  void deliver(const Reply& reply, const Fault& fault, Clock::time_point now);
  void readData(int32_t programRate, bool programFlow, Clock::time_point now);
  std::optional<Fault> takeFault(const std::string& word);
  void queue(Clock::time_point due, std::string bytes, bool hangUp = false);
  bool flush(Clock::time_point now);

  Profile profile_;
  Pty pty_;
  int32_t rate_;
  bool busy_ = false;
  std::string line_;
  DataReader reader_;  // set while data, not lines, are expected
  std::string data_;
  std::map<std::string, Fault> faults_;
  std::deque<Output> out_;
  std::vector<LogEntry> log_;
};

// Pumps the instrument until `done` holds or `limit` has passed, sleeping in
// poll() between rounds. True when `done` held.
bool pumpUntil(Instrument& instrument, const std::function<bool()>& done, milliseconds limit);

// The command word of a command line: its leading letters, or the whole
// line when it starts with none.
std::string commandWord(const std::string& line);

}  // namespace zk::sim
