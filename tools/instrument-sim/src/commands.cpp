/*
 * Answers the remote commands of the simulated instrument. A handler gets the instrument and the
 * argument text, and returns a reply that accepts, with or without data, or refuses with a code
 * character. The handlers keep no state of their own: it lives in the profile's content and
 * status, so a setup that one command stores is what a later query sends. Uploads take two steps:
 * the first reply carries a readData function, which returns nothing until the whole upload is
 * heard, then takes its bytes off the buffer and gives the final reply.
 */
#include "commands.h"

#include <algorithm>
#include <charconv>

namespace zk::sim {
namespace {

constexpr char kCr = '\r';
constexpr uint8_t kLastScreenBlock = 0x80;
constexpr uint8_t kScreenBlock = 0x01;
constexpr char kEmptyMemory = '2';

bool isM4x(const Instrument& i) { return isM4xModel(i.profile().model); }
bool hasReplay(const Instrument& i) { return !isM4x(i); }
Content& content(Instrument& i) { return i.profile().content; }

// Reads the leading number only: "12x" gives 12. Empty text, a leading space or plus sign, or a
// number too large for int gives the fallback.
int numberOf(const std::string& text, int fallback = -1) {
  int n = fallback;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() ? n : fallback;
}

// Empty parts are kept, so "a,,b" gives three parts and an empty text gives one empty part.
std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

Reply acknowledge(Instrument&, const std::string&) { return accepted(); }

// The status word's hold bit follows "HO" and "AT", as the instrument
// reports a hold it was put on.
constexpr int32_t kHoldBit = 0x0100;
Reply hold(Instrument& i, const std::string&) {
  i.setStatus(i.profile().status | kHoldBit);
  return accepted();
}
Reply run(Instrument& i, const std::string&) {
  // Clears the hold bit alone; the other status bits stay as they were.
  i.setStatus(i.profile().status & ~kHoldBit);
  return accepted();
}

Reply setMode(Instrument& i, const std::string& args) {
  if (isM4x(i)) return refused('1');
  // Kept for "QI 50" to report; an argument that is no number is stored as 0.
  content(i).modeReply = numberOf(args, 0);
  return accepted();
}

Reply queryInfo(Instrument& i, const std::string& args) {
  if (isM4x(i) || args != "50") return refused('1');
  return accepted({line(std::to_string(content(i).modeReply))});
}

Reply replay(Instrument& i, const std::string& args) {
  if (!hasReplay(i)) return refused('1');
  std::pair<int, int>& r = content(i).replay;
  if (!args.empty()) {
    // A frame the memory does not hold is refused as an empty memory is.
    const int frame = numberOf(args, r.second);
    // Frames count back from 0. With 3 frames held, 0, -1 and -2 pass and -3 is refused; with none
    // held even 0 is refused. However many are held, -99 is the furthest back.
    if (frame > 0 || frame <= -std::min(r.first, 100)) return refused(kEmptyMemory);
    r.second = frame;
    return accepted();
  }
  return accepted({line(" " + std::to_string(r.first) + ", " + std::to_string(r.second))});
}

// "RS n" recalls memory n into the actual setup, "SS n" saves it there. A
// memory that holds no setup is refused with 2, as the instrument tells an
// empty memory.
Reply recallSetup(Instrument& i, const std::string& args) {
  const auto it = content(i).setups.find(numberOf(args));
  if (it == content(i).setups.end()) return refused(kEmptyMemory);
  content(i).setups[0] = it->second;
  return accepted();
}

Reply saveSetup(Instrument& i, const std::string& args) {
  const int n = numberOf(args);
  // Number 0 is the actual setup itself, and a missing or unreadable number reads as -1, so both
  // are refused.
  if (n < 1) return refused('1');
  content(i).setups[n] = content(i).setups[0];
  return accepted();
}

// The version number of the firmware text: "V2.02" is 2.02.
double firmwareVersion(const std::string& firmware) {
  // Stays 0 when no number follows the first character, so such a firmware counts as older than
  // 2.0.
  double version = 0;
  if (firmware.size() > 1) std::from_chars(firmware.data() + 1, firmware.data() + firmware.size(), version);
  return version;
}

// Only an M4x from firmware 2.0 on sends a memory's setup when asked for it
// directly; the others recall the memory first.
bool sendsMemoriesDirectly(const Instrument& i) {
  return isM4x(i) && firmwareVersion(i.profile().firmware) >= 2.0;
}

Reply querySetup(Instrument& i, const std::string& args) {
  // The rule concerns only a query that names a memory; a bare "QS" sends the actual setup on any
  // model.
  if (!args.empty() && content(i).directSetupRule && !sendsMemoriesDirectly(i)) return refused('1');
  const auto it = content(i).setups.find(args.empty() ? 0 : numberOf(args));
  if (it == content(i).setups.end()) return refused(kEmptyMemory);
  return accepted(setupStream(it->second));
}

// The items of an uploaded setup, or nothing while more must come; `bad`
// when the bytes are no setup.
std::optional<std::size_t> setupEnd(const std::string& heard, bool& bad) {
  bad = false;
  if (heard.size() < 2) return std::nullopt;
  if (heard[0] != '#' || heard[1] != '0') {
    bad = true;
    return heard.size();
  }
  std::size_t at = 2;
  for (;;) {
    if (heard.size() < at + 4) return std::nullopt;
    const auto marker = uint8_t(heard[at]);
    // The length is 16 bits, high byte first: 0x01 0x02 means 258 data bytes.
    const std::size_t n = std::size_t(uint8_t(heard[at + 2])) << 8 | uint8_t(heard[at + 3]);
    if (heard.size() < at + 4 + n + 1) return std::nullopt;
    // A wrong checksum does not stop the walk: the end of the upload must still be found so that
    // all its bytes can be taken off the buffer.
    if (checksum(heard.substr(at + 4, n)) != uint8_t(heard[at + 4 + n])) bad = true;
    at += 4 + n + 1;
    if (marker == kItemLast) return at;
    if (marker != kItemMore) {
      bad = true;
      return at;
    }
  }
}

Reply programSetup(Instrument&, const std::string& args) {
  const std::string command = args.empty() ? "PS" : "PS " + args;
  const int memory = args.empty() ? 0 : numberOf(args);
  Reply r;
  // The command and memory are captured by value because the function runs after this handler has
  // returned.
  r.readData = [command, memory](Instrument& i, std::string& heard) -> std::optional<Reply> {
    bool bad = false;
    const std::optional<std::size_t> end = setupEnd(heard, bad);
    // One byte beyond the last item is awaited, the closing CR. Until it is there nothing is
    // changed, so the call can be repeated with more bytes.
    if (!end || heard.size() < *end + 1) return std::nullopt;
    const bool ended = heard[*end] == kCr;
    // Recorded before the verdict and without the closing byte, so refused uploads are kept too.
    content(i).uploads.push_back({command, heard.substr(0, *end)});
    SetupItems items;
    for (std::size_t at = 2; !bad && at + 4 <= *end;) {
      const std::size_t n = std::size_t(uint8_t(heard[at + 2])) << 8 | uint8_t(heard[at + 3]);
      items.push_back({uint8_t(heard[at + 1]), heard.substr(at + 4, n)});
      // Steps over the 4 header bytes, the data and the checksum: an item at 2 with 3 data bytes
      // puts the next at 10.
      at += n + 5;
    }
    // Bytes after the upload stay in the buffer. The erase comes before the verdict, so a refused
    // upload is consumed as well.
    heard.erase(0, *end + 1);
    if (bad || !ended) return refused('1');
    content(i).setups[memory] = items;
    return Reply{};
  };
  return r;
}

Reply viewScreen(Instrument& i, const std::string& args) {
  return content(i).emptyScreens.count(numberOf(args)) ? refused('2') : accepted();
}

Reply queryScreen(Instrument& i, const std::string& args) {
  if (args.empty()) {
    const std::string& dump = content(i).screens[0];
    return accepted({lengthPrefix(dump.size()), text(dump)});
  }
  const std::vector<std::string> parts = split(args, ',');
  // The arguments must be "screen,form,B"; any other shape leaves -1, which the range check
  // refuses.
  const int form = parts.size() == 3 && parts[2] == "B" ? numberOf(parts[1]) : -1;
  if (form < 10 || form > 12) return refused('1');
  const int screen = numberOf(parts[0]);
  if (content(i).emptyScreens.count(screen)) return refused('2');
  if (screen == 0 && form == 10 && content(i).refuseCompressedActual) return refused('2');
  // Forms 10 to 12 pick screens 1 to 3; entry 0 is the dump a bare "QP" sends.
  const std::string& data = content(i).screens[form - 9];
  // At least 1, since a block size of 0 would keep the loop from advancing.
  const std::size_t step = std::max<std::size_t>(content(i).screenBlockSize, 1);
  Reply r = accepted({lengthPrefix(data.size())});
  for (std::size_t at = 0; at < data.size(); at += step) {
    // With 2000 bytes in steps of 1000, the block at 1000 is already the last, so no empty block
    // follows it.
    const bool last = at + step >= data.size();
    r.onRequest.push_back(block(last ? kLastScreenBlock : kScreenBlock, data.substr(at, step)));
  }
  return r;
}

Reply queryWaveform(Instrument& i, const std::string& args) {
  const auto it = content(i).waveforms.find(numberOf(args));
  if (it == content(i).waveforms.end()) return refused('1');
  const bool m4x = isM4x(i);
  return accepted({block(kHeaderBlock, traceHeader(it->second, m4x)), text(","),
                   block(m4x ? kDataBlock : kWideDataBlock, traceSamples(it->second)), text("\r")});
}

// "PW n,v", then "#0", the data block of a 16-bit length and CR.
Reply programWaveform(Instrument&, const std::string& args) {
  const std::string command = "PW " + args;
  Reply r;
  r.readData = [command](Instrument& i, std::string& heard) -> std::optional<Reply> {
    constexpr std::size_t kHead = 5;  // "#0", flag, 16-bit length
    if (heard.size() < kHead) return std::nullopt;
    const std::size_t n = std::size_t(uint8_t(heard[3])) << 8 | uint8_t(heard[4]);
    // Index just past the checksum, where the CR belongs. For 4 data bytes it is 10: the checksum
    // sits at 9, and 11 bytes must be heard.
    const std::size_t end = kHead + n + 1;
    if (heard.size() < end + 1) return std::nullopt;
    const bool good = heard.compare(0, 2, "#0") == 0 && uint8_t(heard[2]) == kDataBlock &&
                      checksum(heard.substr(kHead, n)) == uint8_t(heard[end - 1]) && heard[end] == kCr;
    // The samples are only recorded here; the waveforms that "QW" sends do not change.
    content(i).uploads.push_back({command, heard.substr(0, end)});
    heard.erase(0, end + 1);
    return good ? Reply{} : refused('1');
  };
  return r;
}

// "QM" all readings; "QM<id>", "QM<id>,V" and "QM <id>,<id>..." the values
// of the readings named, joined by commas.
Reply queryReadings(Instrument& i, const std::string& args) {
  if (args.empty()) {
    if (i.profile().model == 7) return refused('1');
    return accepted({line(content(i).readings)});
  }
  std::string values;
  for (const std::string& part : split(args, ',')) {
    // "V" names no reading, so it adds neither a value nor a comma.
    if (part == "V") continue;
    if (!values.empty()) values += ',';
    const auto it = content(i).reading.find(numberOf(part));
    values += it == content(i).reading.end() ? std::string() : it->second;
  }
  return accepted({line(values)});
}

}  // namespace

void addInstrumentCommands(Profile& p) {
  // Replaces the whole content by the model's defaults, so set the model before this call and any
  // content of your own after it.
  p.content = defaultContent(p.model);
  for (const char* word : {"AS", "DS"}) p.handlers[word] = acknowledge;
  p.handlers["HO"] = hold;
  p.handlers["AT"] = run;
  p.handlers["VS"] = viewScreen;
  p.handlers["IM"] = setMode;
  p.handlers["QI"] = queryInfo;
  p.handlers["RP"] = replay;
  p.handlers["RS"] = recallSetup;
  p.handlers["SS"] = saveSetup;
  p.handlers["QS"] = querySetup;
  p.handlers["PS"] = programSetup;
  p.handlers["QP"] = queryScreen;
  p.handlers["QW"] = queryWaveform;
  p.handlers["PW"] = programWaveform;
  p.handlers["QM"] = queryReadings;
}

}  // namespace zk::sim
