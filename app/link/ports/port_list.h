// The serial ports the port map knows, for the user to choose from: each by
// its number, with its device and, for a USB adapter, the name the system
// gives the adapter in /dev/serial/by-id (maker, product and serial number),
// which tells two adapters apart where the device names do not.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace zk {

struct PortInfo {
  int16_t number = 0;
  QString device;   // the device path
  QString adapter;  // the adapter's name; empty when the system gives none
};

// Every port of the map, ascending by number, with the adapters' names from
// `byIdFolder` (none when empty); empty without zkbase.
std::vector<PortInfo> PortListAll(const QString& byIdFolder);
// The device a port number names; empty when it names none.
QString PortDevicePath(int16_t number);
// The name of the link in `byIdFolder` that leads to `device`; empty when none.
QString PortAdapterName(const QString& device, const QString& byIdFolder);

}  // namespace zk
