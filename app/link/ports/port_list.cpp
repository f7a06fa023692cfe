/*
 * Lists the ports that zkbase maps and finds a USB adapter's name by following the links of a
 * folder to the device they lead to. PortDevicePath goes through the whole list again on each
 * call, so nothing is cached and a changed map shows at once.
 */
#include "link/ports/port_list.h"

#include <QDir>
#include <QFileInfo>

#include "link/comm/link_state.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/errors/run_error.h"
#include "services/core/texts/ansi_text.h"

namespace zk {

std::vector<PortInfo> PortListAll(const QString& byIdFolder) {
  std::vector<PortInfo> ports;
  try {
    for (int16_t index = 0; index < kHighestComPort; ++index) {
      int16_t number = 0;
      void* path = nullptr;
      // The index counts entries and is not the port number; any result other than 0 ends the
      // list.
      if (libzkbase::ComPortList(index, &number, &path) != 0) break;
      PortInfo info;
      info.number = number;
      info.device = takeSysString(path);
      info.adapter = PortAdapterName(info.device, byIdFolder);
      ports.push_back(std::move(info));
    }
  } catch (const RunError&) {
    // Without zkbase there are no ports to offer.
  }
  return ports;
}

QString PortDevicePath(int16_t number) {
  // The empty folder makes PortAdapterName return at once, which spares a folder scan for each
  // port.
  for (const PortInfo& p : PortListAll(QString())) {
    if (p.number == number) return p.device;
  }
  return {};
}

QString PortAdapterName(const QString& device, const QString& byIdFolder) {
  if (device.isEmpty() || byIdFolder.isEmpty()) return {};
  const QString target = QFileInfo(device).canonicalFilePath();
  // A dangling link in the folder also resolves to an empty path and would otherwise match a
  // device that is gone.
  if (target.isEmpty()) return {};
  const QDir folder(byIdFolder);
  // QDir::System is needed because links to device files do not count as regular files. Sorting by
  // name settles which link wins when several lead to the same device.
  for (const QFileInfo& link :
       folder.entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    if (link.canonicalFilePath() == target) return link.fileName();
  }
  return {};
}

}  // namespace zk
