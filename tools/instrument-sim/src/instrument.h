// A simulated instrument on a pseudo-terminal. It hears commands closed by
// CR, answers each with a digit and CR ("0" accepted, "1".."6" refused) and,
// for a query, the reply that its model profile's handler gives: a line, a
// length-prefixed run, binary blocks, a stream of setup items, or blocks
// handed out one at a time on request. It hears only bytes sent at its own
// rate and paces the line at that rate (ten bit times a byte, both ways),
// switches rate on request (refused while a transfer is still under way),
// can hold the program's output back with XOFF, follows a fault script per
// command and logs what it received.
//
// It has no thread of its own: pump() does all the work, so a test drives it
// from its own loop (pumpUntil, or the event-loop driver in sim_driver.h) and
// stays deterministic; the command-line tool pumps it from a poll loop.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content.h"
#include "pty.h"
#include "wire.h"

namespace zk::sim {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

class Instrument;

// What a command handler answers: the acknowledge digit and, after "0", the
// reply.
struct Reply;

// Reads what follows an accepted command when that is data rather than a
// line (an upload, which may hold CR bytes). It gets the bytes heard so far,
// returns nothing while more must come, and once the data is complete it
// removes them from `heard` and returns the answer; line commands resume.
using DataReader = std::function<std::optional<Reply>(Instrument&, std::string& heard)>;

struct Reply {
  char ack = '0';
  std::vector<Segment> body;  // sent after an accepting acknowledge
  // Not empty: after the body the instrument hands out these blocks one at a
  // time. The program asks with the commands "0" (next), "1" (the same
  // again) and "2" (stop); each is acknowledged, and each block is followed
  // by CR.
  std::vector<Segment> onRequest;
  int32_t switchRate = 0;  // not 0: listen at this rate after the acknowledge
  DataReader readData;     // set: data follow the acknowledge
};

Reply accepted(std::vector<Segment> body = {});
Reply refused(char digit);

using Handler = std::function<Reply(Instrument&, const std::string& arguments)>;

struct Profile {
  int16_t model = -1;          // the program's model code
  std::string designation;     // as the identity reply names it
  std::string firmware;        // the version part of the identity reply, e.g. "V6.10"
  int32_t status = 0x2000;     // status word; 0x2000 = ready
  int32_t rate = 19200;        // rate at power-on
  std::vector<int32_t> rates;  // rates the switch command accepts
  // Set: the whole identity reply line, in place of "TESSARO <designation>;<firmware>".
  std::optional<std::string> identity;
  // By command word (the leading letters; the whole line when it has none,
  // so "" is the empty command). A word without a handler is refused with 1.
  std::map<std::string, Handler> handlers;

  // What the commands of the model answer from, and the uploads it received.
  Content content;
};

// Every model of the program's list, with a typical firmware version.
std::vector<Profile> allProfiles();
// The form of the version part the identity reply carries.
inline constexpr const char* kFirmwareForm =
    "a letter V, X, D or P and the version number, as in V7.00 or D1.01";
// The profile of a model code (7, 8, 10, 16..27); `firmware` not empty
// replaces its version part. Throws std::invalid_argument for other codes
// and for a firmware text of another form.
Profile profileFor(int16_t model, const std::string& firmware = "");

// What goes wrong on one command, for `times` commands (-1: always).
struct Fault {
  // The acknowledge.
  char refuse = 0;                 // acknowledge with this digit instead
  bool busy = false;               // acknowledge "2" and report busy to the next "ST"
  std::optional<std::string> ack;  // these bytes instead of the acknowledge line, and no reply
  bool silent = false;             // answer nothing at all
  milliseconds ackDelay{0};        // silence before the acknowledge
  // XOFF just before the acknowledge, XON this long after it: the program
  // hears the acknowledge but may not send until the XON.
  milliseconds holdOutput{0};

  // The reply.
  int stallAfter = -1;       // >= 0: stop after this many bytes behind the acknowledge
                             // (of `block`'s answer, where blocks go out on request) ...
  milliseconds stallFor{0};  // ... for this long
  bool hangUp = false;       // close the line instead of answering; with stallAfter, at the stall;
                             // with a block on request and no stallAfter, when it is asked for
  std::string trailing;      // bytes after the end of the reply
  int lastByte = -1;         // this byte in place of the reply's last (its closing CR)

  // One binary block of the reply, counted from 0 in the order they go out
  // (blocks handed out on request are counted by their place in that list).
  int block = -1;
  bool badHead = false;        // "#1" in place of "#0"
  int flag = -1;               // this flag byte instead of the block's own
  bool badChecksum = false;    // the checksum byte is off by one
  bool dropSeparator = false;  // the byte that follows the block (a comma or CR) is left out
  int failTimes = 0;           // a block on request goes out with a bad checksum this many times
  milliseconds blockDelay{0};  // each block on request goes out this long after it was asked for

  // One setup item, counted from 0.
  int item = -1;
  int marker = -1;  // this marker byte instead of 0x20 / 0xA0
  bool badItemChecksum = false;

  int times = 1;
};

struct LogEntry {
  std::string command;      // without its CR; for bytes not understood, the raw bytes
  int32_t rate;             // the rate the program's side was set to
  bool understood;          // false: sent at another rate than ours
  bool outputFlow;          // the program's side obeyed XON/XOFF meanwhile
  Clock::time_point heard;  // when its last byte had crossed the line
};

// A flow-control byte the instrument put on the line, and when.
struct FlowEntry {
  bool held;  // true XOFF, false XON
  Clock::time_point at;
};

class Instrument {
 public:
  explicit Instrument(Profile profile);

  const std::string& path() const { return pty_.slavePath(); }
  int fd() const { return pty_.master(); }
  const Profile& profile() const { return profile_; }
  Profile& profile() { return profile_; }
  int32_t rate() const { return rate_; }
  bool hungUp() const { return !pty_.isOpen(); }
  const std::vector<LogEntry>& log() const { return log_; }
  const std::vector<FlowEntry>& flowLog() const { return flowLog_; }
  // Forgets what it heard and logged so far, so that a long run's record
  // does not grow with every command.
  void forgetHeard();
  // Every byte heard, in order, whatever the rate.
  const std::string& received() const { return received_; }
  Clock::time_point receivedAt(std::size_t index) const { return receivedAt_.at(index); }
  Pty& pty() { return pty_; }

  // Off: bytes cross as fast as the pseudo-terminal moves them.
  void setPacing(bool on) { pacing_ = on; }
  // The time one byte takes on the line at the present rate (0 unpaced).
  std::chrono::nanoseconds byteTime() const;

  void setFault(const std::string& command, const Fault& fault) { faults_[command] = fault; }
  void setStatus(int32_t status) { profile_.status = status; }
  bool takeBusy();  // the busy flag a refused "2" left, cleared by reading it

  // Stops or resumes the program's output (when it obeys XON/XOFF).
  void sendXoff() { send(std::string(1, kXoff)); }
  void sendXon() { send(std::string(1, kXon)); }
  // Queues raw bytes to the program, after the output already queued.
  void send(const std::string& bytes, milliseconds delay = milliseconds(0));
  // Closes the line after the output already queued.
  void hangUpNow();

  // Called whenever output is queued from outside pump(), so that a driver
  // can reschedule.
  void setWakeUp(std::function<void()> wakeUp) { wakeUp_ = std::move(wakeUp); }

  // Reads what the program sent, answers complete commands and sends the
  // output that is due. Returns true when it moved any byte.
  bool pump(Clock::time_point now = Clock::now());
  // When pump() has work next (output or heard bytes falling due); empty
  // when nothing waits.
  std::optional<Clock::time_point> nextDue() const;
  // The program's side took no more output; wait until it is writable.
  bool outputBlocked() const { return blocked_; }

 private:
  static constexpr char kXon = 0x11;
  static constexpr char kXoff = 0x13;

  struct Output {
    Clock::time_point due;    // not before this
    Clock::duration gap{0};   // and this long after the line fell idle
    Clock::duration byte{0};  // line time of one byte, at the rate it was made for
    std::string bytes;
    bool hangUp = false;
    bool flow = false;  // XON/XOFF bytes
  };
  struct Heard {
    Clock::time_point at;  // when its last bit had arrived
    char byte;
    int32_t rate;  // the program's side, when it was read
    bool flow;
  };
  struct OnRequest {
    std::vector<Segment> blocks;
    Fault fault;
    std::size_t next = 0;  // the block "0" hands out
    int sent = 0;          // times the present block went out
  };

  void take(Clock::time_point now);
  void hear(const Heard& h);
  void answer(const std::string& line, Clock::time_point now);
  bool answerRequest(const std::string& line, Clock::time_point now);
  void deliver(const Reply& reply, const Fault& fault, Clock::time_point now);
  void readData(Clock::time_point now);
  std::optional<Fault> takeFault(const std::string& word);
  Output& queue(Clock::time_point due, std::string bytes, Clock::duration gap = {});
  void queueReply(const std::string& bytes, const Fault& fault, Clock::time_point due);
  std::string encodeBody(const std::vector<Segment>& body, const Fault& fault) const;
  bool flush(Clock::time_point now);
  Clock::time_point startOf(const Output& o) const;
  // Reply bytes are queued that have not gone out yet.
  bool stillSending() const;

  Profile profile_;
  Pty pty_;
  int32_t rate_;
  bool pacing_ = true;
  bool busy_ = false;
  bool blocked_ = false;
  std::string line_;
  DataReader reader_;  // set while data, not lines, are expected
  std::string data_;
  std::optional<OnRequest> onRequest_;
  std::map<std::string, Fault> faults_;
  std::deque<Output> out_;
  std::deque<Heard> in_;
  Clock::time_point txFree_{};  // when the line to the program falls idle
  Clock::time_point rxFree_{};  // when the line from the program falls idle
  std::vector<LogEntry> log_;
  std::vector<FlowEntry> flowLog_;
  bool garbling_ = false;
  std::string received_;
  std::vector<Clock::time_point> receivedAt_;
  std::function<void()> wakeUp_;
};

// Pumps the instrument until `done` holds or `limit` has passed, sleeping in
// poll() between rounds. True when `done` held.
bool pumpUntil(Instrument& instrument, const std::function<bool()>& done, milliseconds limit);

// The command word of a command line: its leading letters, or the whole
// line when it starts with none.
std::string commandWord(const std::string& line);

}  // namespace zk::sim
