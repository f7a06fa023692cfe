// zk-instrument-sim: serves a simulated instrument on a pseudo-terminal until
// interrupted, and prints every command it hears.
//
//   zk-instrument-sim [--model CODE] [--firmware VERSION] [--rate BAUD] [--unpaced] [--marks]
//                     [--extra-trace] [--direct-setup-rule] [--help]
//
// VERSION is written as the instrument writes it, a letter and the number
// (V7.00); any other text is refused rather than read as firmware 0. CODE
// and BAUD are whole decimal numbers: a model the simulator has and a rate
// that model runs at, else refused, rather than cut or wrapped into
// another. The line is paced at the instrument's rate (ten bit times a
// byte) unless --unpaced is given. Its waveforms and readings are measured
// and within range; --marks puts overloads and values not measured into
// them. A P5x or R3x shows no extra trace unless --extra-trace is given.
// Every model sends a memory's setup asked for directly ("QS n") unless
// --direct-setup-rule is given: then only an M4x from firmware 2.0 on does,
// and the others refuse it as a syntax error. It prints the command that
// starts the program beside it with port COM1 on the instrument (ZK_COM<n>
// names any port number).
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "instrument.h"

namespace {

volatile std::sig_atomic_t g_stop = 0;

void onSignal(int) { g_stop = 1; }

// Asked for, the usage goes to the output and is no error; after words it
// does not know, it goes to the error output.
int usage(bool asked) {
  std::FILE* out = asked ? stdout : stderr;
  std::fprintf(
      out,
      "usage: zk-instrument-sim [--model CODE] [--firmware VERSION] [--rate BAUD] [--unpaced] [--marks] "
      "[--extra-trace] [--direct-setup-rule] [--help]\n"
      "VERSION: %s\n"
      "BAUD: a rate the model runs at, by default the one it starts at\n"
      "--extra-trace: a read of input A on a P5x or R3x also brings an extra trace\n"
      "--direct-setup-rule: only an M4x from firmware 2.0 on sends a memory's setup asked for with \"QS n\"; "
      "the others refuse it\n"
      "models:",
      zk::sim::kFirmwareForm);
  for (const zk::sim::Profile& p : zk::sim::allProfiles()) {
    std::fprintf(out, " %d=%s", p.model, p.designation.c_str());
  }
  std::fprintf(out, "\n");
  return asked ? 0 : 2;
}

// A whole decimal number, nothing before or after it, that fits; else
// nothing.
std::optional<int32_t> wholeNumber(const std::string& text) {
  int32_t value = 0;
  const char* end = text.data() + text.size();
  const auto [last, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || last != end) return std::nullopt;
  return value;
}

std::string ratesOf(const zk::sim::Profile& profile) {
  std::string list;
  for (int32_t r : profile.rates) list += (list.empty() ? "" : ", ") + std::to_string(r);
  return list;
}

std::string printable(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      out.push_back(char(c));
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      out += hex;
    }
  }
  return out;
}

// zkdesk is built into the same folder as this tool.
std::string programBeside() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("zkdesk") : (self.parent_path() / "zkdesk").string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string model = "19";
  std::optional<std::string> firmware;
  std::optional<std::string> rate;
  bool paced = true;
  bool marks = false;
  bool extraTrace = false;
  bool directSetupRule = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return usage(true);
    if (arg == "--unpaced") {
      paced = false;
      continue;
    }
    if (arg == "--marks") {
      marks = true;
      continue;
    }
    if (arg == "--extra-trace") {
      extraTrace = true;
      continue;
    }
    if (arg == "--direct-setup-rule") {
      directSetupRule = true;
      continue;
    }
    if (i + 1 >= argc) return usage(false);
    if (arg == "--model") {
      model = argv[++i];
    } else if (arg == "--firmware") {
      firmware = argv[++i];
    } else if (arg == "--rate") {
      rate = argv[++i];
    } else {
      return usage(false);
    }
  }
  try {
    const std::optional<int32_t> code = wholeNumber(model);
    if (!code || *code < std::numeric_limits<int16_t>::min() || *code > std::numeric_limits<int16_t>::max()) {
      throw std::invalid_argument("no instrument profile for model \"" + model + "\"");
    }
    // An empty version is no version: it would start with the model's own.
    if (firmware && firmware->empty()) {
      throw std::invalid_argument(std::string("firmware \"\" is not as an instrument sends it: ") +
                                  zk::sim::kFirmwareForm);
    }
    zk::sim::Profile profile = zk::sim::profileFor(int16_t(*code), firmware.value_or(""));
    if (rate) {
      const std::optional<int32_t> baud = wholeNumber(*rate);
      if (!baud || std::find(profile.rates.begin(), profile.rates.end(), *baud) == profile.rates.end()) {
        throw std::invalid_argument("rate \"" + *rate + "\" is not one the " + profile.designation +
                                    " runs at: " + ratesOf(profile));
      }
      profile.rate = *baud;
    }
    if (marks) zk::sim::putSpecialValues(profile.content);
    if (extraTrace) zk::sim::putExtraTrace(profile.content, profile.model);
    profile.content.directSetupRule = directSetupRule;
    zk::sim::Instrument instrument(std::move(profile));
    instrument.setPacing(paced);
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::printf("%s %s at %d baud on %s\n", instrument.profile().designation.c_str(),
                instrument.profile().firmware.c_str(), instrument.rate(), instrument.path().c_str());
    std::printf(
        "start the program against it in another terminal, then Connect on COM1:\n"
        "  ZK_COM1=%s %s\n",
        instrument.path().c_str(), programBeside().c_str());
    std::fflush(stdout);
    std::size_t shown = 0;
    // Bytes at a wrong rate gather in one entry; it is shown once the line
    // has been quiet for a moment or another entry follows.
    std::size_t lastReceived = 0;
    auto quietSince = zk::sim::Clock::now();
    while (!g_stop && !instrument.hungUp()) {
      int timeout = 100;
      if (auto due = instrument.nextDue()) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*due - zk::sim::Clock::now());
        timeout = int(std::max<int64_t>(0, std::min<int64_t>(timeout, wait.count())));
      }
      pollfd p{instrument.fd(), short(POLLIN | (instrument.outputBlocked() ? POLLOUT : 0)), 0};
      ::poll(&p, 1, timeout);
      instrument.pump();
      const auto now = zk::sim::Clock::now();
      if (instrument.received().size() != lastReceived) {
        lastReceived = instrument.received().size();
        quietSince = now;
      }
      const std::vector<zk::sim::LogEntry>& log = instrument.log();
      for (; shown < log.size(); ++shown) {
        const zk::sim::LogEntry& e = log[shown];
        if (shown + 1 == log.size() && !e.understood && now - quietSince < std::chrono::seconds(1)) break;
        std::printf("%s %s (program at %d baud)\n", e.understood ? "heard" : "garbled",
                    printable(e.command).c_str(), e.rate);
      }
      std::fflush(stdout);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zk-instrument-sim: %s\n", e.what());
    return 1;
  }
  return 0;
}
