#include "link/connect/instrument_settings.h"

#include <algorithm>

#include "link/comm/comm_layer.h"
#include "link/control/control_commands.h"
#include "services/core/settings/ini_file.h"

namespace zk {
namespace {

constexpr qsizetype kPortPrefixLength = 3;  // "COM"

// A rate of the table, or 0 (search from the fastest rate), which an
// automation command leaves behind when its connect failed.
bool isUsableRate(int32_t baud) {
  return baud == 0 || std::find(kBaudTable.begin() + 1, kBaudTable.end(), baud) != kBaudTable.end();
}

}  // namespace

int16_t InstrPortFromSetting(const QString& value) {
  int number = 0;
  for (qsizetype i = kPortPrefixLength; i < value.size() && value[i] >= u'0' && value[i] <= u'9'; ++i) {
    number = number * 10 + (value[i].unicode() - u'0');
    // A number this long is no port: refused, not wrapped into the range.
    if (number > kHighestComPort) return kLowestComPort;
  }
  return number >= kLowestComPort ? static_cast<int16_t>(number) : kLowestComPort;
}

void InstrReadSettings(const QString& path) {
  using namespace settings;
  LinkState& s = linkState();
  s.connectedAtLastExit = IniReadBool(path, kInstrumentSection, "Connected", false);
  QString port;
  IniReadString(path, kInstrumentSection, "ComPort", QStringLiteral("Com1"), port);
  s.configuredPort = InstrPortFromSetting(port);
  // A rate outside the table would fail every open of the port and so end
  // the search at once; the default rate is searched from instead.
  const int32_t baud = IniReadLong(path, kInstrumentSection, "BaudRate", kDefaultBaud);
  s.configuredBaud = isUsableRate(baud) ? baud : kDefaultBaud;
  s.shortTimeout = IniReadTimeout(path, kInstrumentSection, "ShortTimeout", kDefaultShortTimeout);
  s.mediumTimeout = IniReadTimeout(path, kInstrumentSection, "MediumTimeout", kDefaultMediumTimeout);
  s.longTimeout = IniReadTimeout(path, kInstrumentSection, "LongTimeout", kDefaultLongTimeout);
  // The extended key command carries exactly four digits.
  const int16_t access = IniReadInt(path, kInstrumentSection, "KeyAccess", kDefaultKeyAccess);
  CntrlKeyAccessNumber() = access >= kMinKeyAccess && access <= kMaxKeyAccess ? access : kDefaultKeyAccess;
}

void InstrWriteSettings(const QString& path) {
  using namespace settings;
  const LinkState& s = linkState();
  IniWriteBool(path, kInstrumentSection, "Connected", s.connected);
  IniWriteString(path, kInstrumentSection, "ComPort", CommPortName());
  IniWriteLong(path, kInstrumentSection, "BaudRate", s.configuredBaud);
  IniWriteLong(path, kInstrumentSection, "ShortTimeout", s.shortTimeout);
  IniWriteLong(path, kInstrumentSection, "MediumTimeout", s.mediumTimeout);
  IniWriteLong(path, kInstrumentSection, "LongTimeout", s.longTimeout);
  IniWriteInt(path, kInstrumentSection, "KeyAccess", CntrlKeyAccessNumber());
}

void InstrResetLinkState() {
  LinkState& s = linkState();
  s.connected = false;
  s.firstContactBaud = 0;
  s.linkLost = false;
  s.endingAsked = false;
  s.givenUp = false;
}

}  // namespace zk
