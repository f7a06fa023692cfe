#include "instrument.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>

namespace zk::sim {
namespace {

constexpr char kCr = '\r';

Reply accepted(std::string body = {}) {
  Reply r;
  r.body = std::move(body);
  return r;
}

Reply refused(char digit) {
  Reply r;
  r.ack = digit;
  return r;
}

Reply acknowledgeOnly(Instrument&, const std::string&) { return {}; }

Reply identity(Instrument& instrument, const std::string&) {
  const Profile& p = instrument.profile();
  return accepted("TESSARO " + p.designation + ";" + p.firmware + kCr);
}

Reply status(Instrument& instrument, const std::string&) {
  return accepted(std::to_string(instrument.profile().status) + kCr);
}

// The busy check after a refusal "2": bit value 8 while busy.
Reply busyStatus(Instrument& instrument, const std::string&) {
  return accepted(std::to_string(instrument.takeBusy() ? 8 : 0) + kCr);
}

// The acknowledge still goes out at the old rate; only what follows it is
// heard at the new one.
Reply switchRate(Instrument& instrument, const std::string& arguments) {
  int32_t rate = 0;
  const char* end = arguments.data() + arguments.size();
  auto [last, ec] = std::from_chars(arguments.data(), end, rate);
  const std::vector<int32_t>& rates = instrument.profile().rates;
  if (ec != std::errc() || last != end || std::find(rates.begin(), rates.end(), rate) == rates.end()) {
    return refused('1');
  }
  Reply r;
  r.switchRate = rate;
  return r;
}

struct Model {
  int16_t code;
  const char* designation;
  const char* firmware;
};

// The new generation (19..27) runs at 38400 from power-on and also knows
// 38400 and 57600; the older models stop at 19200.
constexpr Model kModels[] = {
    {7, "M41", "V1.08"},      {8, "M42", "V2.02"},   {10, "M43", "V2.02"},  {16, "P52", "V1.00"},
    {17, "P56", "V1.00"},     {18, "P59", "V1.00"},  {19, "P52B", "V6.10"}, {20, "P52C", "V6.10"},
    {21, "P56B", "V6.10"},    {22, "P56C", "V6.10"}, {23, "P59B", "V6.10"}, {24, "P59C", "V7.01"},
    {25, "P59TOMO", "V7.03"}, {26, "R31C", "V7.03"}, {27, "R32C", "V7.03"},
};

Profile makeProfile(const Model& m) {
  Profile p;
  p.model = m.code;
  p.designation = m.designation;
  p.firmware = m.firmware;
  const bool newGeneration = m.code >= 19;
  p.rate = newGeneration ? 38400 : 19200;
  p.rates = {1200, 2400, 4800, 9600, 19200};
  if (newGeneration) p.rates.insert(p.rates.end(), {38400, 57600});
  p.handlers = {
      {"", acknowledgeOnly}, {"ID", identity}, {"IS", status}, {"ST", busyStatus}, {"PC", switchRate}};
  return p;
}

}  // namespace

std::vector<Profile> allProfiles() {
  std::vector<Profile> all;
  for (const Model& m : kModels) all.push_back(makeProfile(m));
  return all;
}

Profile profileFor(int16_t model, const std::string& firmware) {
  for (const Model& m : kModels) {
    if (m.code != model) continue;
    Profile p = makeProfile(m);
    if (!firmware.empty()) p.firmware = firmware;
    return p;
  }
  throw std::invalid_argument("no instrument profile for model " + std::to_string(model));
}

bool pumpUntil(Instrument& instrument, const std::function<bool()>& done, milliseconds limit) {
  const Clock::time_point end = Clock::now() + limit;
  for (;;) {
    instrument.pump();
    if (done()) return true;
    const Clock::time_point now = Clock::now();
    if (now >= end) return false;
    // Bytes cross a pseudo-terminal through a kernel worker, so a short
    // sleep rather than only the instrument's own descriptor is waited on.
    pollfd p{instrument.fd(), POLLIN, 0};
    ::poll(&p, instrument.hungUp() ? 0 : 1, 1);
  }
}

std::string commandWord(const std::string& line) {
  std::size_t n = 0;
  while (n < line.size() && std::isalpha(static_cast<unsigned char>(line[n]))) ++n;
  return n == 0 ? line : line.substr(0, n);
}

Instrument::Instrument(Profile profile) : profile_(std::move(profile)), rate_(profile_.rate) {}

bool Instrument::takeBusy() {
  const bool was = busy_;
  busy_ = false;
  return was;
}

void Instrument::send(const std::string& bytes, milliseconds delay) {
  queue(Clock::now() + delay, bytes);
  flush(Clock::now());
}

bool Instrument::pump(Clock::time_point now) {
  bool moved = false;
  char chunk[4096];
  for (;;) {
    const long n = pty_.read(chunk, sizeof chunk);
    if (n <= 0) break;
    moved = true;
    hear(chunk, std::size_t(n), now);
  }
  return flush(now) || moved;
}

std::optional<Clock::time_point> Instrument::nextDue() const {
  if (out_.empty() || hungUp()) return std::nullopt;
  return out_.front().due;
}

void Instrument::hear(const char* data, std::size_t size, Clock::time_point now) {
  // A pseudo-terminal carries bytes at any rate; what a real line at another
  // rate would garble is dropped here, together with any half-heard command.
  const int32_t programRate = pty_.slaveBaud();
  const bool programFlow = pty_.slaveOutputFlow();
  if (programRate != rate_) {
    log_.push_back({std::string(data, size), programRate, false, programFlow});
    line_.clear();
    return;
  }
  for (std::size_t i = 0; i < size; ++i) {
    if (reader_) {
      data_.append(data + i, size - i);
      readData(programRate, programFlow, now);
      if (reader_) return;
      // Whatever followed the data is heard as lines again.
      std::string rest;
      rest.swap(data_);
      hear(rest.data(), rest.size(), now);
      return;
    }
    if (data[i] != kCr) {
      line_.push_back(data[i]);
      continue;
    }
    std::string line;
    line.swap(line_);
    log_.push_back({line, programRate, true, programFlow});
    answer(line, now);
  }
}

void Instrument::readData(int32_t programRate, bool programFlow, Clock::time_point now) {
  const std::size_t before = data_.size();
  std::optional<Reply> reply = reader_(*this, data_);
  if (!reply) return;
  const std::size_t used = before - std::min(before, data_.size());
  log_.push_back({"<" + std::to_string(used) + " data bytes>", programRate, true, programFlow});
  reader_ = nullptr;
  deliver(*reply, Fault{}, now);
}

std::optional<Fault> Instrument::takeFault(const std::string& word) {
  auto it = faults_.find(word);
  if (it == faults_.end()) return std::nullopt;
  Fault fault = it->second;
  if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
  return fault;
}

void Instrument::answer(const std::string& line, Clock::time_point now) {
  const std::string word = commandWord(line);
  std::string arguments = line.substr(word.size());
  arguments.erase(0, arguments.find_first_not_of(' ') == std::string::npos
                         ? arguments.size()
                         : arguments.find_first_not_of(' '));
  const Fault fault = takeFault(word).value_or(Fault{});
  const Clock::time_point due = now + fault.ackDelay;
  if (fault.hangUp) {
    queue(due, {}, true);
    return;
  }
  Reply reply;
  if (fault.busy) {
    busy_ = true;
    reply.ack = '2';
  } else if (fault.refuse) {
    reply.ack = fault.refuse;
  } else if (auto h = profile_.handlers.find(word); h != profile_.handlers.end()) {
    reply = h->second(*this, arguments);
  } else {
    reply.ack = '1';
  }
  deliver(reply, fault, now);
}

void Instrument::deliver(const Reply& reply, const Fault& fault, Clock::time_point now) {
  const Clock::time_point due = now + fault.ackDelay;
  std::string bytes{reply.ack, kCr};
  if (reply.ack == '0') bytes += reply.body;
  const std::size_t ackSize = 2;
  if (fault.stallAfter >= 0 && ackSize + std::size_t(fault.stallAfter) < bytes.size()) {
    const std::size_t cut = ackSize + std::size_t(fault.stallAfter);
    queue(due, bytes.substr(0, cut));
    queue(due + fault.stallFor, bytes.substr(cut));
  } else {
    queue(due, bytes);
  }
  if (reply.switchRate) rate_ = reply.switchRate;
  if (reply.ack == '0' && reply.readData) reader_ = reply.readData;
}

void Instrument::queue(Clock::time_point due, std::string bytes, bool hangUp) {
  // Output leaves in the order it was made, however its delays compare.
  if (!out_.empty()) due = std::max(due, out_.back().due);
  out_.push_back({due, std::move(bytes), hangUp});
}

bool Instrument::flush(Clock::time_point now) {
  bool moved = false;
  while (!out_.empty() && out_.front().due <= now && pty_.isOpen()) {
    Output& o = out_.front();
    if (o.hangUp) {
      pty_.hangUp();
      out_.clear();
      return true;
    }
    const long n = o.bytes.empty() ? 0 : pty_.write(o.bytes.data(), o.bytes.size());
    if (n < 0) break;
    moved = moved || n > 0;
    o.bytes.erase(0, std::size_t(n));
    if (!o.bytes.empty()) break;  // the program's side is full; try again later
    out_.pop_front();
  }
  return moved;
}

}  // namespace zk::sim
