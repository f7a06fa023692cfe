// The commands the link tests give the simulated instrument, each a whole
// command operation (bracket, exchange, the reads of its reply), and the
// instrument's side of them: a reply line of any length, an acknowledge
// alone, a waveform-like reply of two blocks, screen blocks on request, a
// setup reply, and an upload of data that may hold CR.
#pragma once

#include <QString>
#include <charconv>
#include <string>

#include "instrument.h"
#include "link/comm/comm_layer.h"
#include "link/exchange/blocks.h"
#include "link/exchange/exchange.h"
#include "wire.h"

namespace zk::testing {

inline const std::string kHeaderData = "header-10b";
inline std::string dataBytes(std::size_t n) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = char((i * 31 + 7) % 256);
  return s;
}
inline const std::string kScreenParts[] = {"first screen part", "second part", "last"};
inline const std::vector<std::pair<uint8_t, std::string>> kSetupItems = {{130, "NAME"},
                                                                         {131, std::string(1, '\x01')}};

inline int argumentOf(const std::string& arguments, int fallback) {
  int n = fallback;
  std::from_chars(arguments.data(), arguments.data() + arguments.size(), n);
  return n;
}

// The instrument, at `rate`, knowing the test commands besides its own.
inline sim::Profile testProfile(int32_t rate = 38400, std::string* uploaded = nullptr) {
  using namespace sim;
  Profile p = profileFor(23);
  p.rate = rate;
  p.rates.push_back(1200);
  p.handlers["AS"] = [](Instrument&, const std::string&) { return accepted(); };
  p.handlers["BIG"] = [](Instrument&, const std::string& args) {
    return accepted({line(std::string(std::size_t(argumentOf(args, 10)), 'x'))});
  };
  // "QW" and the data length (200 by default).
  p.handlers["QW"] = [](Instrument&, const std::string& args) {
    const std::size_t space = args.find(' ');
    const int n = space == std::string::npos ? 200 : argumentOf(args.substr(space + 1), 200);
    return accepted({block(kHeaderBlock, kHeaderData), text(","),
                     block(kWideDataBlock, dataBytes(std::size_t(n))), text("\r")});
  };
  p.handlers["QP"] = [](Instrument&, const std::string&) {
    Reply r = accepted({lengthPrefix(30)});
    r.onRequest = {block(0x01, kScreenParts[0]), block(0x02, kScreenParts[1]), block(0x80, kScreenParts[2])};
    return r;
  };
  p.handlers["QS"] = [](Instrument&, const std::string&) { return accepted(setupStream(kSetupItems)); };
  // "UP n": n data bytes follow, then CR.
  p.handlers["UP"] = [uploaded](Instrument&, const std::string& args) {
    const std::size_t n = std::size_t(argumentOf(args, 0));
    Reply r;
    r.readData = [n, uploaded](Instrument&, std::string& heard) -> std::optional<Reply> {
      if (heard.size() < n + 1) return std::nullopt;
      if (uploaded) *uploaded = heard.substr(0, n);
      heard.erase(0, n + 1);
      return Reply{};
    };
    return r;
  };
  return p;
}

// Each operation brackets its exchange and returns its outcome.
inline LinkError opAcknowledge() {
  if (!CommBeginExchange()) return CommCheckError();
  InstrSendCommand(QStringLiteral("AS"), linkState().shortTimeout);
  CommEndExchange();
  return CommCheckError();
}

inline LinkError opReplyLine(int length = 10, ByteArray* reply = nullptr) {
  if (!CommBeginExchange()) return CommCheckError();
  const ByteArray got = InstrQuery(QStringLiteral("BIG %1").arg(length), true, linkState().shortTimeout);
  if (reply) *reply = got;
  CommEndExchange();
  return CommCheckError();
}

// "QW": the header block, a comma, the wide data block and CR.
inline LinkError opWaveform(int length = 200, ByteArray* data = nullptr) {
  if (!CommBeginExchange()) return CommCheckError();
  InstrQuery(QStringLiteral("QW10 %1").arg(length), false, linkState().longTimeout);
  if (CommCheckError() == kLinkOk) {
    const ByteArray header = InstrReadBlock(0, kBlockHeader);
    if (InstrExpectByte(',')) {
      const ByteArray block = InstrReadBlock(0, kBlockDataWide);
      if (data) *data = block;
      InstrExpectByte(kCr);
    }
  }
  CommEndExchange();
  return CommCheckError();
}

// "QP": the length prefix, then the blocks on request.
inline LinkError opScreen(ByteArray* joined = nullptr) {
  if (!CommBeginExchange()) return CommCheckError();
  InstrQuery(QStringLiteral("QP 0,12,B"), false, linkState().longTimeout);
  if (CommCheckError() == kLinkOk) {
    CommTimerArm(linkState().longTimeout);
    InstrReadUntil(',');
    const ByteArray got = CommCheckError() == kLinkOk ? InstrReadScreenBlocks() : ByteArray{};
    if (joined) *joined = got;
    if (CommCheckError() == kLinkOk) InstrExpectNothingMore();
  }
  CommEndExchange();
  return CommCheckError();
}

inline LinkError opSetup(ByteArray* setup = nullptr) {
  if (!CommBeginExchange()) return CommCheckError();
  InstrQuery(QStringLiteral("QS"), false, linkState().longTimeout);
  if (CommCheckError() == kLinkOk) {
    const ByteArray got = InstrReadSetupItems(linkState().longTimeout);
    if (setup) *setup = got;
  }
  CommEndExchange();
  return CommCheckError();
}

// "UP n" with output flow control on, then the n bytes as a command.
inline LinkError opUpload(const std::string& data) {
  if (!CommBeginExchange()) return CommCheckError();
  CommSetXonXoff(1);
  InstrSendCommand(QStringLiteral("UP %1").arg(data.size()), linkState().shortTimeout);
  if (CommCheckError() == kLinkOk)
    InstrSendCommand(ByteArray(data.begin(), data.end()), linkState().mediumTimeout);
  CommSetXonXoff(0);
  CommEndExchange();
  return CommCheckError();
}

}  // namespace zk::testing
