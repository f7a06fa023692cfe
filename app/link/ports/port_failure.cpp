/*
 * Turns the port layer's last open error into a message the user can act on. PortLastOpenFailure
 * sorts the error number into a problem and, for missing rights, looks up the device's group and
 * mode; PortShowOpenFailure picks the text from that. The error is the one of the latest open, so
 * ask before another port is opened.
 */
#include "link/ports/port_failure.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "link/ports/port_list.h"
#include "link/ports/ports_text_ids.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/errors/run_error.h"
#include "services/ui/msgbox/message_box.h"

namespace zk {
namespace {

// The group most systems give serial devices, named when the device's own
// group cannot be told.
const QString kUsualSerialGroup = QStringLiteral("dialout");

PortProblem problemOf(int error) {
  switch (error) {
    case ENOENT:
    case ENODEV:
    case ENXIO:
      return PortProblem::kMissing;
    case EBUSY:
      return PortProblem::kBusy;
    case EACCES:
    case EPERM:
      return PortProblem::kNotPermitted;
    default:
      return PortProblem::kOther;
  }
}

int lastOpenError() {
  try {
    return libzkbase::ComOpenError(nullptr);
  } catch (const RunError&) {
    // Zero matches none of the listed error numbers, so problemOf makes it kOther and the general
    // message appears.
    return 0;
  }
}

}  // namespace

QString PortDeviceGroup(const QString& path) {
  struct stat st {};
  if (path.isEmpty() || ::stat(path.toLocal8Bit().constData(), &st) != 0) return {};
  long size = ::sysconf(_SC_GETGR_R_SIZE_MAX);
  // sysconf may answer -1 when it has no fixed limit; 16384 is then only a first guess.
  std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
  group entry{};
  group* found = nullptr;
  // ERANGE means the group entry did not fit. The buffer doubles until it reaches 1 MiB, from
  // 16384 after six rounds, so the loop always ends.
  while (::getgrgid_r(st.st_gid, &entry, buffer.data(), buffer.size(), &found) == ERANGE &&
         buffer.size() < (std::size_t{1} << 20)) {
    buffer.resize(buffer.size() * 2);
  }
  // A group without a name is told by its number, so the result is empty only when the path itself
  // could not be examined.
  return found != nullptr ? QString::fromLocal8Bit(found->gr_name) : QString::number(st.st_gid);
}

bool PortDeviceOpenToGroup(const QString& path) {
  struct stat st {};
  if (path.isEmpty() || ::stat(path.toLocal8Bit().constData(), &st) != 0) return true;
  // Both bits are needed: mode 0660 gives true, 0640 and 0600 give false.
  return (st.st_mode & S_IRGRP) != 0 && (st.st_mode & S_IWGRP) != 0;
}

PortFailure PortLastOpenFailure(int16_t number) {
  PortFailure f;
  f.problem = problemOf(lastOpenError());
  const QString device = PortDevicePath(number);
  f.port = QStringLiteral("COM") + QString::number(number);
  if (!device.isEmpty()) f.port += QStringLiteral(" (") + device + QStringLiteral(")");
  if (f.problem == PortProblem::kNotPermitted) {
    f.group = PortDeviceGroup(device);
    // Reached when the number has no device path or the device cannot be examined; openToGroup
    // then comes out true, so the message names this usual group.
    if (f.group.isEmpty()) f.group = kUsualSerialGroup;
    f.openToGroup = PortDeviceOpenToGroup(device);
  }
  return f;
}

void PortShowOpenFailure(int16_t number) {
  const PortFailure f = PortLastOpenFailure(number);
  switch (f.problem) {
    case PortProblem::kMissing:
      MsgShowById1(ports_text::kPortMissing, f.port);
      break;
    case PortProblem::kBusy:
      MsgShowById1(ports_text::kPortBusy, f.port);
      break;
    case PortProblem::kNotPermitted:
      if (f.openToGroup)
        MsgShowById2(ports_text::kPortNotPermitted, f.port, f.group);
      else
        MsgShowById1(ports_text::kPortClosedToGroup, f.port);
      break;
    case PortProblem::kOther:
      MsgShowById(ports_text::kPortUnusable);
      break;
  }
}

}  // namespace zk
