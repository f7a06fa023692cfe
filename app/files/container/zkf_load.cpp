#include "files/container/zkf_load.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>

#include "files/container/current_file.h"
#include "files/curve/cur_errors.h"
#include "files/curve/cur_load.h"
#include "files/curve/register_ids.h"
#include "files/paths/file_helpers.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/link_keys.h"
#include "files/sheet/sheet_work.h"
#include "files/sheet/zks_load.h"
#include "files/texts/files_text_ids.h"
#include "services/core/binding/zksections_exports.h"
#include "services/core/binding/zksheet_exports.h"
#include "services/core/binding/zktrace_exports.h"
#include "services/core/errors/run_error.h"
#include "services/core/failure/failure_report.h"
#include "services/core/libcheck/library_check.h"
#include "services/core/texts/lang.h"
#include "services/core/texts/lang_text_ids.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"

namespace zk {
namespace {

// False when the section failed (and said so). A curve reader that stopped
// after its message leaves the curves before it standing: the section
// counts as loaded and the next one follows.
bool loadSection(ZkFile& file, int16_t type, const QString& path) {
  if (type == ZKF_TYPE_CURVE) {
    if (const int16_t rc = libzktrace::CurFileOpen(&file, ""); rc != CUR_OK) {
      CurReportError(file, rc, false, path);
      return false;
    }
    const int16_t loaded = CurLoadCurves(file, path);
    libzktrace::CurFileClose(&file, "");
    return loaded != 0;
  }
  if (libzksheet::ZksFileOpen(&file, "") != ZKS_OK) {
    FileShowNameMsg(files_text::kContainerNotLoaded, path);
    return false;
  }
  const SheetLoad loaded = ZksLoadSections(file, path);
  libzksheet::ZksFileClose(&file, "");
  if (loaded != SheetLoad::kLoaded) FileShowNameMsg(files_text::kContainerNotLoaded, path);
  return loaded == SheetLoad::kLoaded;
}

// The section's share of the bar, asked of the section itself; one that
// does not open counts nothing (its load tells why).
int32_t sectionWork(ZkFile& file, int16_t type, const QString& path) {
  int32_t work = 0;
  if (type == ZKF_TYPE_CURVE && libzktrace::CurFileOpen(&file, "") == CUR_OK) {
    work = CurCurveWork(file, path, false);
    libzktrace::CurFileClose(&file, "");
  } else if (type == ZKF_TYPE_SHEET && libzksheet::ZksFileOpen(&file, "") == ZKS_OK) {
    work = ZksLoadWorkTotal(file).value_or(0);
    libzksheet::ZksFileClose(&file, "");
  }
  return std::max(work, 0);
}

// The whole work, known before the first window is made.
int32_t estimate(ZkFile& file, const QString& path) {
  int32_t total = 0;
  for (int16_t index = 0; libzksections::ZkfSectSeek(&file, index) == ZKF_OK; ++index) {
    total += sectionWork(file, libzksections::ZkfSectType(&file), path);
    QCoreApplication::processEvents();
  }
  return total;
}

// Walks the directory; the result as ZkfLoadFile's, and whether the
// directory had any entry.
bool loadSections(ZkFile& file, const QString& path, bool& anyEntry) {
  for (int16_t index = 0; libzksections::ZkfSectSeek(&file, index) == ZKF_OK; ++index) {
    anyEntry = true;
    const int16_t type = libzksections::ZkfSectType(&file);
    if (type != ZKF_TYPE_CURVE && type != ZKF_TYPE_SHEET) continue;
    if (!loadSection(file, type, path)) return false;
    QCoreApplication::processEvents();
  }
  return true;
}

}  // namespace

bool ZkfLoadFile(const QString& path) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kContainerFiles)) return false;
  ZkFileObject object(kFileKindContainer);
  ZkFile& file = object.get();
  const QByteArray name = QFile::encodeName(path);
  if (libzksections::ZkfFileOpen(&file, name.constData()) != ZKF_OK) {
    FileShowNameMsg(files_text::kContainerNotLoaded, path);
    return false;
  }
  ZkfSetCurrentFile(path);
  ZkfClearLinkKeys();
  ZkfClearIdMap();
  bool anyEntry = false;
  bool loaded = false;
  try {
    ProgressStart(estimate(file, path));
    loaded = loadSections(file, path, anyEntry);
    ProgressStop();
  } catch (const RunError& e) {
    ProgressStop();
    libzksections::ZkfFileClose(&file, name.constData());
    MsgProgramFailure(QStringLiteral("ZkfLoad"), static_cast<int16_t>(e.number()),
                      QString::fromStdString(e.what()));
    return false;
  }
  if (!anyEntry && loaded) FileShowNameMsg(files_text::kContainerEmpty, path);
  libzksections::ZkfFileClose(&file, name.constData());
  // The windows that did load keep their links, also after a failure.
  ZkfRelinkWindows();
  ZkfApplyIdMap();
  return loaded;
}

}  // namespace zk
