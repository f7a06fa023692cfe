#include "instrument.h"

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <stdexcept>
#include <string_view>

#include "commands.h"

namespace zk::sim {
namespace {

constexpr char kCr = '\r';
constexpr int kBitsPerByte = 10;  // start bit, eight data bits, stop bit
constexpr const char* kRateCommand = "PC";
constexpr char kCannotNow = '2';

Reply acknowledgeOnly(Instrument&, const std::string&) { return {}; }

Reply identity(Instrument& instrument, const std::string&) {
  const Profile& p = instrument.profile();
  if (p.identity) return accepted({line(*p.identity)});
  return accepted({line("TESSARO " + p.designation + ";" + p.firmware)});
}

Reply status(Instrument& instrument, const std::string&) {
  return accepted({line(std::to_string(instrument.profile().status))});
}

// The busy check after a refusal "2": bit value 8 while busy.
Reply busyStatus(Instrument& instrument, const std::string&) {
  return accepted({line(std::to_string(instrument.takeBusy() ? 8 : 0))});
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
  const bool newGeneration = isNewGenerationModel(m.code);
  p.rate = newGeneration ? 38400 : 19200;
  p.rates = {1200, 2400, 4800, 9600, 19200};
  if (newGeneration) p.rates.insert(p.rates.end(), {38400, 57600});
  p.handlers = {{"", acknowledgeOnly},
                {"ID", identity},
                {"IS", status},
                {"ST", busyStatus},
                {kRateCommand, switchRate}};
  addInstrumentCommands(p);
  return p;
}

Clock::duration byteTimeAt(int32_t rate) {
  using std::chrono::nanoseconds;
  return rate > 0 ? std::chrono::duration_cast<Clock::duration>(
                        nanoseconds(int64_t{kBitsPerByte} * 1'000'000'000 / rate))
                  : Clock::duration::zero();
}

// A block or item as it goes out, spoiled as the fault says.
std::string spoilBlock(const Segment& s, const Fault& fault, bool isTarget, bool badChecksum) {
  std::string bytes = encode(s);
  if (isTarget) {
    if (fault.badHead) bytes[1] = '1';
    if (fault.flag >= 0) bytes[2] = char(fault.flag);
    badChecksum = badChecksum || fault.badChecksum;
  }
  if (badChecksum) bytes.back() = char(bytes.back() + 1);
  return bytes;
}

std::string spoilItem(const Segment& s, const Fault& fault, bool isTarget) {
  std::string bytes = encode(s);
  if (isTarget) {
    if (fault.marker >= 0) bytes[0] = char(fault.marker);
    if (fault.badItemChecksum) bytes.back() = char(bytes.back() + 1);
  }
  return bytes;
}

// A letter the program knows and a decimal version number.
bool isFirmwareText(const std::string& text) {
  if (text.empty() || std::string_view("XxVvDdPp").find(text[0]) == std::string_view::npos) return false;
  std::size_t at = 1;
  const auto digits = [&] {
    const std::size_t from = at;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) ++at;
    return at > from;
  };
  if (!digits()) return false;
  if (at < text.size() && text[at] == '.') {
    ++at;
    if (!digits()) return false;
  }
  return at == text.size();
}

}  // namespace

Reply accepted(std::vector<Segment> body) {
  Reply r;
  r.body = std::move(body);
  return r;
}

Reply refused(char digit) {
  Reply r;
  r.ack = digit;
  return r;
}

std::vector<Profile> allProfiles() {
  std::vector<Profile> all;
  for (const Model& m : kModels) all.push_back(makeProfile(m));
  return all;
}

Profile profileFor(int16_t model, const std::string& firmware) {
  for (const Model& m : kModels) {
    if (m.code != model) continue;
    Profile p = makeProfile(m);
    if (firmware.empty()) return p;
    // The program reads a version only behind one of these letters; any
    // other text would pass for firmware 0 without a word.
    if (!isFirmwareText(firmware)) {
      throw std::invalid_argument("firmware \"" + firmware +
                                  "\" is not as an instrument sends it: " + kFirmwareForm);
    }
    p.firmware = firmware;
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

std::chrono::nanoseconds Instrument::byteTime() const {
  return pacing_ ? std::chrono::duration_cast<std::chrono::nanoseconds>(byteTimeAt(rate_))
                 : std::chrono::nanoseconds::zero();
}

bool Instrument::takeBusy() {
  const bool was = busy_;
  busy_ = false;
  return was;
}

void Instrument::send(const std::string& bytes, milliseconds delay) {
  Output& o = queue(Clock::now() + delay, bytes);
  o.flow = bytes.size() == 1 && (bytes[0] == kXon || bytes[0] == kXoff);
  flush(Clock::now());
  if (wakeUp_) wakeUp_();
}

void Instrument::hangUpNow() {
  queue(Clock::now(), {}).hangUp = true;
  flush(Clock::now());
  if (wakeUp_) wakeUp_();
}

bool Instrument::pump(Clock::time_point now) {
  const std::size_t before = received_.size();
  take(now);
  while (!in_.empty() && in_.front().at <= now) {
    const Heard h = in_.front();
    in_.pop_front();
    hear(h);
  }
  return flush(now) || received_.size() != before;
}

std::optional<Clock::time_point> Instrument::nextDue() const {
  std::optional<Clock::time_point> next;
  if (!in_.empty()) next = in_.front().at;
  if (!out_.empty() && !blocked_ && !hungUp()) {
    const Output& o = out_.front();
    const Clock::time_point at = o.hangUp || o.bytes.empty() ? startOf(o) : startOf(o) + o.byte;
    if (!next || at < *next) next = at;
  }
  return next;
}

bool Instrument::stillSending() const {
  return std::any_of(out_.begin(), out_.end(), [](const Output& o) { return !o.flow && !o.bytes.empty(); });
}

Clock::time_point Instrument::startOf(const Output& o) const { return std::max(o.due, txFree_ + o.gap); }

void Instrument::take(Clock::time_point now) {
  // What the program wrote is read at once but heard one byte time after
  // the other, so the command is complete only when a real line would
  // have carried it.
  const Clock::duration perByte = pacing_ ? byteTimeAt(rate_) : Clock::duration::zero();
  char chunk[4096];
  for (;;) {
    const long n = pty_.read(chunk, sizeof chunk);
    if (n <= 0) break;
    const int32_t programRate = pty_.slaveBaud();
    const bool programFlow = pty_.slaveOutputFlow();
    Clock::time_point at = std::max(rxFree_, now);
    for (long i = 0; i < n; ++i) {
      at += perByte;
      in_.push_back({at, chunk[i], programRate, programFlow});
    }
    rxFree_ = at;
  }
}

void Instrument::forgetHeard() {
  log_.clear();
  flowLog_.clear();
  received_.clear();
  receivedAt_.clear();
}

void Instrument::hear(const Heard& h) {
  received_.push_back(h.byte);
  receivedAt_.push_back(h.at);
  // A pseudo-terminal carries bytes at any rate; what a real line at another
  // rate would garble is dropped here, together with any half-heard command.
  if (h.rate != rate_) {
    // One entry per run of bytes at one wrong rate, so that the rates a
    // program tries one after the other stand apart in the log.
    if (garbling_ && !log_.empty() && log_.back().rate == h.rate) {
      log_.back().command.push_back(h.byte);
    } else {
      log_.push_back({std::string(1, h.byte), h.rate, false, h.flow, h.at});
    }
    garbling_ = true;
    line_.clear();
    return;
  }
  garbling_ = false;
  if (reader_) {
    data_.push_back(h.byte);
    readData(h.at);
    return;
  }
  if (h.byte != kCr) {
    line_.push_back(h.byte);
    return;
  }
  std::string line;
  line.swap(line_);
  log_.push_back({line, h.rate, true, h.flow, h.at});
  answer(line, h.at);
}

void Instrument::readData(Clock::time_point now) {
  const std::size_t before = data_.size();
  std::optional<Reply> reply = reader_(*this, data_);
  if (!reply) return;
  const std::size_t used = before - std::min(before, data_.size());
  log_.push_back(
      {"<" + std::to_string(used) + " data bytes>", pty_.slaveBaud(), true, pty_.slaveOutputFlow(), now});
  reader_ = nullptr;
  deliver(*reply, Fault{}, now);
  // Whatever followed the data is heard as lines again.
  std::string rest;
  rest.swap(data_);
  for (char c : rest) hear({now, c, rate_, pty_.slaveOutputFlow()});
}

std::optional<Fault> Instrument::takeFault(const std::string& word) {
  auto it = faults_.find(word);
  if (it == faults_.end()) return std::nullopt;
  Fault fault = it->second;
  if (it->second.times > 0 && --it->second.times == 0) faults_.erase(it);
  return fault;
}

void Instrument::answer(const std::string& line, Clock::time_point now) {
  // A transfer still under way: the rest of a reply still going out, or
  // blocks still to be handed out on request. A rate switch then would
  // garble the rest, so it is refused.
  const bool transferOpen = stillSending() || (onRequest_ && onRequest_->next < onRequest_->blocks.size());
  if (onRequest_ && answerRequest(line, now)) return;
  const std::string word = commandWord(line);
  std::string arguments = line.substr(word.size());
  const std::size_t first = arguments.find_first_not_of(' ');
  arguments.erase(0, first == std::string::npos ? arguments.size() : first);
  const Fault fault = takeFault(word).value_or(Fault{});
  if (fault.silent) return;
  if (fault.hangUp && fault.stallAfter < 0 && fault.block < 0) {
    queue(now + fault.ackDelay, {}).hangUp = true;
    return;
  }
  Reply reply;
  if (fault.busy) {
    busy_ = true;
    reply.ack = '2';
  } else if (fault.refuse) {
    reply.ack = fault.refuse;
  } else if (word == kRateCommand && transferOpen) {
    reply.ack = kCannotNow;
  } else if (auto h = profile_.handlers.find(word); h != profile_.handlers.end()) {
    reply = h->second(*this, arguments);
  } else {
    reply.ack = '1';
  }
  deliver(reply, fault, now);
}

// The block handshake: "0" hands out the next block, "1" the same again,
// "2" ends it; any other command ends it too and is answered as usual.
bool Instrument::answerRequest(const std::string& line, Clock::time_point now) {
  OnRequest& r = *onRequest_;
  if (line == "2") {
    onRequest_.reset();
    queue(now, std::string{'0', kCr});
    return true;
  }
  if (line != "0" && line != "1") {
    onRequest_.reset();
    return false;
  }
  if (line == "0" || r.sent == 0) {
    r.sent = 0;
    ++r.next;
  }
  const std::size_t k = r.next - 1;
  if (k >= r.blocks.size()) {
    queue(now, std::string{'1', kCr});
    return true;
  }
  ++r.sent;
  const bool isTarget = r.fault.block == int(k);
  if (isTarget && r.fault.hangUp && r.fault.stallAfter < 0) {
    queue(now, {}).hangUp = true;
    return true;
  }
  const bool failing = isTarget && r.sent <= r.fault.failTimes;
  std::string bytes{'0', kCr};
  bytes += spoilBlock(r.blocks[k], r.fault, isTarget, failing);
  if (!(isTarget && r.fault.dropSeparator)) bytes.push_back(kCr);
  const Clock::time_point due = now + r.fault.blockDelay;
  if (isTarget) {
    // A stall or a hang-up meant for this block comes inside it.
    queueReply(bytes, r.fault, due);
  } else {
    queue(due, bytes);
  }
  return true;
}

std::string Instrument::encodeBody(const std::vector<Segment>& body, const Fault& fault) const {
  std::string out;
  int blocks = 0;
  int items = 0;
  bool dropNext = false;
  for (const Segment& s : body) {
    switch (s.kind) {
      case Segment::Kind::kText:
        out += dropNext && !s.bytes.empty() ? s.bytes.substr(1) : s.bytes;
        dropNext = false;
        break;
      case Segment::Kind::kBlock: {
        const bool isTarget = fault.block == blocks++;
        out += spoilBlock(s, fault, isTarget, false);
        dropNext = isTarget && fault.dropSeparator;
        break;
      }
      case Segment::Kind::kItem:
        out += spoilItem(s, fault, fault.item == items++);
        break;
    }
  }
  return out;
}

void Instrument::deliver(const Reply& reply, const Fault& fault, Clock::time_point now) {
  const Clock::time_point due = now + fault.ackDelay;
  if (fault.holdOutput.count() > 0) queue(due, std::string(1, kXoff)).flow = true;
  const bool accepting = !fault.ack && reply.ack == '0';
  std::string bytes = fault.ack ? *fault.ack : std::string{reply.ack, kCr};
  if (accepting) bytes += encodeBody(reply.body, fault);
  if (accepting && fault.lastByte >= 0 && !reply.body.empty()) bytes.back() = char(fault.lastByte);
  bytes += fault.trailing;
  queueReply(bytes, fault, due);
  if (fault.holdOutput.count() > 0) queue(due, std::string(1, kXon), fault.holdOutput).flow = true;
  if (reply.switchRate) rate_ = reply.switchRate;
  if (accepting && reply.readData) reader_ = reply.readData;
  if (accepting && !reply.onRequest.empty()) onRequest_ = OnRequest{reply.onRequest, fault};
}

void Instrument::queueReply(const std::string& bytes, const Fault& fault, Clock::time_point due) {
  const std::size_t ackSize = fault.ack ? 0 : 2;
  if (fault.stallAfter < 0 || ackSize + std::size_t(fault.stallAfter) >= bytes.size()) {
    queue(due, bytes);
    return;
  }
  const std::size_t cut = ackSize + std::size_t(fault.stallAfter);
  queue(due, bytes.substr(0, cut));
  if (fault.hangUp) {
    queue(due, {}, fault.stallFor).hangUp = true;
  } else {
    queue(due, bytes.substr(cut), fault.stallFor);
  }
}

Instrument::Output& Instrument::queue(Clock::time_point due, std::string bytes, Clock::duration gap) {
  // Output leaves in the order it was made, however its delays compare.
  if (!out_.empty()) due = std::max(due, out_.back().due);
  Output o;
  o.due = due;
  o.gap = gap;
  o.byte = pacing_ ? byteTimeAt(rate_) : Clock::duration::zero();
  o.bytes = std::move(bytes);
  out_.push_back(std::move(o));
  return out_.back();
}

bool Instrument::flush(Clock::time_point now) {
  bool moved = false;
  blocked_ = false;
  while (!out_.empty() && pty_.isOpen()) {
    Output& o = out_.front();
    const Clock::time_point start = startOf(o);
    if (start > now) break;
    if (o.hangUp) {
      pty_.hangUp();
      out_.clear();
      return true;
    }
    // Only the bytes whose last bit has left by now.
    std::size_t n = o.bytes.size();
    if (o.byte.count() > 0) n = std::min<std::size_t>(n, std::size_t((now - start) / o.byte));
    if (n == 0 && !o.bytes.empty()) break;
    const long w = n == 0 ? 0 : pty_.write(o.bytes.data(), n);
    if (w < 0) break;
    if (w == 0 && n > 0) {
      blocked_ = true;
      break;
    }
    moved = moved || w > 0;
    if (o.flow) {
      for (long i = 0; i < w; ++i) {
        flowLog_.push_back(
            {o.bytes[std::size_t(i)] == kXoff, o.byte.count() > 0 ? start + o.byte * (i + 1) : now});
      }
    }
    txFree_ = o.byte.count() > 0 ? start + o.byte * w : now;
    o.bytes.erase(0, std::size_t(w));
    o.gap = Clock::duration::zero();
    if (!o.bytes.empty()) {
      blocked_ = std::size_t(w) < n;  // the program's side is full; try again when it has room
      if (blocked_) break;
      continue;
    }
    out_.pop_front();
  }
  return moved;
}

}  // namespace zk::sim
