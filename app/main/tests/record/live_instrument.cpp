/*
 * Runs a simulated instrument behind a pseudo-terminal and turns what it hears into transcript
 * lines. The constructor publishes the terminal's path through the environment, so it has to run
 * before the program looks up its port. Faults, actions and scripted readings all work through the
 * simulator's handler table, keyed by command word. Marks are kept apart from the simulator's log,
 * each with the log's length at that moment, and heardLines() merges the two.
 */
#include "main/tests/record/live_instrument.h"

#include "main/tests/record/record_program.h"
#include "main/tests/record/transcript.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

namespace zk::record {
namespace {

// The command's word, as the instrument's handlers are keyed: its leading
// letters, or the whole line when it has none.
std::string wordOf(const std::string& command) {
  std::size_t n = 0;
  while (n < command.size() && command[n] >= 'A' && command[n] <= 'Z') ++n;
  return n == 0 ? command : command.substr(0, n);
}

QString printable(const std::string& bytes) {
  QString out;
  // Unsigned, so that bytes from 0x80 up don't turn negative and fail the hex form; a carriage
  // return comes out as <0d>.
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      out += QChar(c);
    } else {
      out += QStringLiteral("<%1>").arg(c, 2, 16, QChar(u'0'));
    }
  }
  return out;
}

}  // namespace

LiveInstrument::LiveInstrument(int16_t model) : sim_(sim::profileFor(model)), driver_(sim_) {
  sim_.setPacing(true);
  // O_NOCTTY keeps the terminal from becoming the process's controlling one, and O_CLOEXEC keeps
  // child processes from inheriting the descriptor.
  held_ = ::open(sim_.path().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  setenv("ZK_COM1", sim_.path().c_str(), 1);
  // Its number is whichever the system hands out.
  Transcript::nameEverywhere(QString::fromStdString(sim_.path()), QStringLiteral("<the line>"));
  SetHeardMarker([this](const QString& text) { mark(text); });
}

LiveInstrument::~LiveInstrument() {
  // The marker captured `this`, so it must go before the object does.
  SetHeardMarker(nullptr);
  if (held_ >= 0) ::close(held_);
}

// A command the program sent has been heard once its acknowledge was read,
// before the command that sent it returned: the log holds it by then.
void LiveInstrument::mark(const QString& text) { marks_.emplace_back(sim_.log().size(), text); }

void LiveInstrument::faultOn(const std::string& word, int nth, const sim::Fault& fault) {
  // A fault goes with the next command of its word: set once the one
  // before it has been heard.
  if (nth <= 1) {
    sim_.setFault(word, fault);
    return;
  }
  onHeard(word, nth - 1, [this, word, fault] { sim_.setFault(word, fault); });
}

// Wraps the word's present handler, so several calls on one word stack up, the newest acting
// first. A bare "QM" counts whatever its arguments; "QM 1" counts only that exact command.
void LiveInstrument::onHeard(const std::string& command, int nth, std::function<void()> act) {
  sim::Handler& handler = sim_.profile().handlers[wordOf(command)];
  // Shared, because copying a std::function copies its lambda, and the copies must go on with one
  // count.
  auto count = std::make_shared<int>(0);
  handler = [before = handler, command, nth, act, count](sim::Instrument& i, const std::string& args) {
    const std::string heard = args.empty() ? wordOf(command) : wordOf(command) + " " + args;
    if ((command == wordOf(command) || heard == command) && ++*count == nth) act();
    return before ? before(i, args) : sim::refused('1');
  };
}

void LiveInstrument::answerReadings(std::string all, std::vector<std::string> values) {
  content().readings = all;
  auto next = std::make_shared<std::size_t>(0);
  // Replaces the handler outright: an onHeard() on "QM" has to come after this call, or it is
  // lost.
  sim_.profile().handlers["QM"] = [all, values, next](sim::Instrument&, const std::string& args) {
    if (args.empty()) return sim::accepted({sim::line(all)});
    // With two values, successive queries get the first, the second, then the second again.
    const std::string& v = values[std::min(*next, values.size() - 1)];
    ++*next;
    return sim::accepted({sim::line(v)});
  };
}

QStringList LiveInstrument::heardLines() const {
  QStringList out;
  int32_t rate = 0;
  QString last;
  int repeats = 0;
  auto flush = [&] {
    // The run's line is already written, so the count is added to it: three equal commands end in
    // "(3 times)". This must happen before anything else is appended.
    if (repeats > 1) out.last() += QStringLiteral(" (%1 times)").arg(repeats);
    repeats = 0;
  };
  auto mark = marks_.begin();
  auto marksBefore = [&](std::size_t entry) {
    // A mark made when the log held 3 entries carries 3 and so lands before log[3].
    for (; mark != marks_.end() && mark->first <= entry; ++mark) {
      flush();
      out << QStringLiteral("  -- ") + mark->second;
      // Forgetting the last line keeps equal commands on either side of a mark from merging into
      // one run.
      last.clear();
    }
  };
  const std::vector<sim::LogEntry>& log = sim_.log();
  for (std::size_t i = 0; i < log.size(); ++i) {
    const sim::LogEntry& e = log[i];
    marksBefore(i);
    if (e.rate != rate) {
      flush();
      rate = e.rate;
      out << QStringLiteral("at %1 baud:").arg(rate);
      last.clear();
    }
    const QString command = e.command.empty() ? QStringLiteral("(an empty command)") : printable(e.command);
    const QString line = e.understood ? QStringLiteral("  ") + command
                                      : QStringLiteral("  bytes at another rate: ") + printable(e.command);
    if (line == last) {
      ++repeats;
      continue;
    }
    flush();
    out << line;
    last = line;
    repeats = 1;
  }
  flush();
  // Marks made after the last command carry the log's full size, which the loop never reaches.
  marksBefore(log.size());
  if (sim_.hungUp()) out << QStringLiteral("the line is hung up");
  return out;
}

}  // namespace zk::record
