// Why a port could not be opened, told so that the user can act on it: a
// port that names no device, a device another program holds for itself, and
// a device the user may not open (with the group that owns it, which the
// user needs to join, or, when the device gives its group no access, saying
// so) each have their own message.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

enum class PortProblem {
  kMissing,       // no device behind the number, or the device is gone
  kBusy,          // another program holds the device
  kNotPermitted,  // the user lacks the rights on the device
  kOther,
};

struct PortFailure {
  PortProblem problem = PortProblem::kOther;
  QString port;   // "COM3", with the device in brackets when there is one
  QString group;  // the group that owns the device (kNotPermitted)
  // The device lets its group read and write it (kNotPermitted): joining
  // the group helps; without it nobody but the owner may open it.
  bool openToGroup = true;
};

// The failure of the last open of port `number`, from the port layer's
// reason.
PortFailure PortLastOpenFailure(int16_t number);
// The name of the group that owns `path`; empty when it cannot be told.
QString PortDeviceGroup(const QString& path);
// Whether `path` lets its group read and write it; true when it cannot be
// told.
bool PortDeviceOpenToGroup(const QString& path);
// Shows the message of the last failed open of port `number`.
void PortShowOpenFailure(int16_t number);

}  // namespace zk
