// The Instrument section of the settings file: whether the link was
// connected at the last exit (then the start-up connects silently), the port,
// the rate and the three time-out classes.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

inline constexpr char kInstrumentSection[] = "Instrument";
inline constexpr int32_t kDefaultBaud = 19200;

void InstrReadSettings(const QString& path);
void InstrWriteSettings(const QString& path);
// The port number of a ComPort value ("Com1", "COM12", "COM123"): every digit
// after the three-letter prefix. A number outside 1..255, or none, gives 1.
int16_t InstrPortFromSetting(const QString& value);
// At start-up: nothing connected, no rate to restore, no line lost, no
// ending asked.
void InstrResetLinkState();

}  // namespace zk
