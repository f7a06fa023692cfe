/*
 * Counts the windows a file's directory lists, and notes whether a part of it is out of reach, by
 * walking its curves or sections through the format libraries. A curve or sheet file is counted
 * directly. A container is walked section by section, the same two counts serving its curve and
 * sheet sections, and the results are added up.
 */
#include "main/tests/fuzz/listed_windows.h"

#include <QFile>

#include "files/curve/cur_errors.h"
#include "files/paths/zk_file_object.h"
#include "services/core/binding/zksections_exports.h"
#include "services/core/binding/zksheet_exports.h"
#include "services/core/binding/zktrace_exports.h"

namespace zk::fuzz {
namespace {

// A curve file's windows: the first curve starts one, and so does each
// curve after the last of a window.
ListedWindows curveWindows(ZkFile& file) {
  int16_t count = 0;
  // A failed or non-positive count gives no windows and marks the file unreadable.
  if (libzktrace::CurCurveCount(&file, &count) != CUR_OK || count <= 0) return {0, true};
  ListedWindows listed{1, false};
  // The file's last curve is not asked, since no curve after it could start a window: of five
  // curves with 1 and 4 ending windows, 0 to 3 are asked and two windows counted.
  for (int16_t curve = 0; curve + 1 < count; ++curve) {
    int16_t last = 0;
    if (libzktrace::CurLastInWin(&file, curve, &last) == CUR_OK && last != 0) ++listed.windows;
  }
  return listed;
}

// A sheet's windows: one per section. A chain of sections that breaks off
// may hide more.
ListedWindows sheetWindows(ZkFile& file) {
  ListedWindows listed;
  int16_t found = ZKS_OK;
  // The count so far doubles as the index of the next section.
  while ((found = libzksheet::ZksSectSeek(&file, static_cast<int16_t>(listed.windows))) == ZKS_OK) {
    if (libzksheet::ZksSectType(&file) == ZKS_SECT_NONE) listed.unreadable = true;
    ++listed.windows;
  }
  if (found != ZKS_ABSENT) listed.unreadable = true;
  return listed;
}

// One section of an open container, opened as the format library reads it:
// its own file object on the container's descriptor.
ListedWindows sectionWindows(const ZkFile& container, int16_t type) {
  ZkFileObject object(container.kind);
  ZkFile& section = object.get();
  section.descriptor = container.descriptor;
  section.sectionIndex = container.sectionIndex;
  section.sectionBase = container.sectionBase;
  section.sectionLength = container.sectionLength;
  // Stands for a section of another type or one its library refuses.
  ListedWindows listed{0, true};
  if (type == ZKF_TYPE_CURVE && libzktrace::CurFileOpen(&section, "") == CUR_OK) {
    listed = curveWindows(section);
    libzktrace::CurFileClose(&section, "");
  } else if (type == ZKF_TYPE_SHEET && libzksheet::ZksFileOpen(&section, "") == ZKS_OK) {
    listed = sheetWindows(section);
    libzksheet::ZksFileClose(&section, "");
  }
  return listed;
}

ListedWindows containerWindows(ZkFile& file) {
  ListedWindows listed;
  for (int16_t index = 0;; ++index) {
    const int16_t rc = libzksections::ZkfSectSeek(&file, index);
    // The regular end of the walk; another failure keeps the windows counted so far but marks the
    // container.
    if (rc == ZKF_SECT_SEEK_INDEX) break;
    if (rc != ZKF_OK) {
      listed.unreadable = true;
      break;
    }
    const int16_t type = libzksections::ZkfSectType(&file);
    // Skipped here, as sectionWindows would report a free section as unreadable.
    if (type == ZKF_TYPE_FREE) continue;
    const ListedWindows section = sectionWindows(file, type);
    listed.windows += section.windows;
    listed.unreadable = listed.unreadable || section.unreadable;
  }
  return listed;
}

}  // namespace

std::optional<ListedWindows> ListedWindowsOf(const QString& path, std::string_view type) {
  const QByteArray name = QFile::encodeName(path);
  std::optional<ListedWindows> listed;
  if (type == "zkf") {
    ZkFileObject object(kFileKindContainer);
    if (libzksections::ZkfFileOpen(object.ptr(), name.constData()) != ZKF_OK) return std::nullopt;
    // Counted before the close, because the sections are read through this object's descriptor.
    listed = containerWindows(object.get());
    libzksections::ZkfFileClose(object.ptr(), name.constData());
  } else if (type == "cur") {
    ZkFileObject object(kFileKindCurve);
    if (libzktrace::CurFileOpen(object.ptr(), name.constData()) != CUR_OK) return std::nullopt;
    listed = curveWindows(object.get());
    libzktrace::CurFileClose(object.ptr(), name.constData());
  } else if (type == "zks") {
    ZkFileObject object(kFileKindSheet);
    if (libzksheet::ZksFileOpen(object.ptr(), name.constData()) != ZKS_OK) return std::nullopt;
    listed = sheetWindows(object.get());
    libzksheet::ZksFileClose(object.ptr(), name.constData());
  }
  return listed;
}

}  // namespace zk::fuzz
