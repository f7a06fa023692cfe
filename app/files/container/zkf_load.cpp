#include "files/container/zkf_load.h"

#include <QCoreApplication>
#include <QFile>
#include <algorithm>
#include <memory>
#include <vector>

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

// One section of the container, opened once: its work is counted before
// the first window is made and it is loaded at its turn. It shares the
// container's descriptor (every read seeks first) and holds a reader state
// of its own, so that every section stays open from its count to its load.
class OpenSection {
 public:
  OpenSection(const ZkFile& container, int16_t type) : type_(type) {
    file_.descriptor = container.descriptor;
    file_.sectionIndex = container.sectionIndex;
    file_.sectionBase = container.sectionBase;
    file_.sectionLength = container.sectionLength;
    file_.kind = container.kind;
    opened_ =
        type == ZKF_TYPE_CURVE ? libzktrace::CurFileOpen(&file_, "") : libzksheet::ZksFileOpen(&file_, "");
  }
  ~OpenSection() { close(); }
  OpenSection(const OpenSection&) = delete;
  OpenSection& operator=(const OpenSection&) = delete;

  // The section's share of the bar; one that does not open counts nothing
  // (its load tells why).
  int32_t work(const QString& path) {
    if (opened_ != 0) return 0;
    const int32_t work =
        type_ == ZKF_TYPE_CURVE ? CurCurveWork(file_, path, false) : ZksLoadWorkTotal(file_).value_or(0);
    return std::max(work, 0);
  }

  // False when the section failed (and said so). A curve reader that
  // stopped after its message leaves the curves before it standing: the
  // section counts as loaded and the next one follows.
  bool load(const QString& path) {
    if (type_ == ZKF_TYPE_CURVE) {
      if (opened_ != CUR_OK) {
        CurReportError(file_, opened_, false, path);
        return false;
      }
      const CurveLoad loaded = CurLoadCurves(file_, path);
      close();
      return loaded != CurveLoad::kFailed;
    }
    if (opened_ != ZKS_OK) {
      FileShowNameMsg(files_text::kContainerNotLoaded, path);
      return false;
    }
    const SheetLoad loaded = ZksLoadSections(file_, path);
    close();
    if (loaded != SheetLoad::kLoaded) FileShowNameMsg(files_text::kContainerNotLoaded, path);
    return loaded == SheetLoad::kLoaded;
  }

 private:
  void close() {
    if (opened_ != 0) return;
    if (type_ == ZKF_TYPE_CURVE) {
      libzktrace::CurFileClose(&file_, "");
    } else {
      libzksheet::ZksFileClose(&file_, "");
    }
    opened_ = -1;
  }

  ZkFile file_{};
  int16_t type_;
  int16_t opened_;  // the open's code, 0 while open
};

// Walks the directory once: each curve and sheet section opened, and the
// whole work, known before the first window is made.
std::vector<std::unique_ptr<OpenSection>> openSections(ZkFile& file, const QString& path, int32_t& work,
                                                       bool& anyEntry) {
  std::vector<std::unique_ptr<OpenSection>> sections;
  for (int16_t index = 0; libzksections::ZkfSectSeek(&file, index) == ZKF_OK; ++index) {
    anyEntry = true;
    const int16_t type = libzksections::ZkfSectType(&file);
    if (type != ZKF_TYPE_CURVE && type != ZKF_TYPE_SHEET) continue;
    sections.push_back(std::make_unique<OpenSection>(file, type));
    work += sections.back()->work(path);
    QCoreApplication::processEvents();
  }
  return sections;
}

// The result as ZkfLoadFile's.
bool loadSections(std::vector<std::unique_ptr<OpenSection>>& sections, const QString& path) {
  for (const std::unique_ptr<OpenSection>& section : sections) {
    if (!section->load(path)) return false;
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
    int32_t work = 0;
    std::vector<std::unique_ptr<OpenSection>> sections = openSections(file, path, work, anyEntry);
    ProgressStart(work);
    loaded = loadSections(sections, path);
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
