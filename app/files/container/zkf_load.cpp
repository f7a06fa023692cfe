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
#include "files/paths/file_read.h"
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
#include "windows/table/window_table.h"
#include "windows/table/windows_made.h"

namespace zk {
namespace {

enum class SectionLoad { kWhole, kPart, kFailed };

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

  // A failed section has said so: which window of the file could not be
  // read when windows of it (`made` since the load began) stand. A curve
  // reader that stopped after its message leaves the curves before it
  // standing, as does a curve left out for its size: the section counts as
  // loaded, in part, and the next one follows.
  SectionLoad load(const QString& path, const WindowsMade& made) {
    const auto windowsRead = [&made] { return static_cast<int>(made.since().size()); };
    if (type_ == ZKF_TYPE_CURVE) {
      if (opened_ != CUR_OK) {
        CurReportError(file_, opened_, false, path, windowsRead());
        return SectionLoad::kFailed;
      }
      const CurveLoad loaded = CurLoadCurves(file_, path, windowsRead());
      close();
      if (loaded == CurveLoad::kFailed) return SectionLoad::kFailed;
      return loaded == CurveLoad::kAllRead ? SectionLoad::kWhole : SectionLoad::kPart;
    }
    const SheetLoad loaded = opened_ == ZKS_OK ? ZksLoadSections(file_, path) : SheetLoad::kFailed;
    close();
    if (loaded == SheetLoad::kLoaded) return SectionLoad::kWhole;
    if (const int read = windowsRead(); read > 0) {
      FileShowWindowNotRead(path, read + 1);
    } else {
      FileShowNameMsg(files_text::kContainerNotLoaded, path);
    }
    return SectionLoad::kFailed;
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

// Whole only when every section was; a failed one ends the load.
SectionLoad loadSections(std::vector<std::unique_ptr<OpenSection>>& sections, const QString& path,
                         const WindowsMade& made) {
  SectionLoad result = SectionLoad::kWhole;
  for (const std::unique_ptr<OpenSection>& section : sections) {
    const SectionLoad loaded = section->load(path, made);
    if (loaded == SectionLoad::kFailed) return loaded;
    if (loaded == SectionLoad::kPart) result = loaded;
    QCoreApplication::processEvents();
  }
  return result;
}

}  // namespace

FileRead ZkfLoadFile(const QString& path) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kContainerFiles)) return FileRead::kNone;
  ZkFileObject object(kFileKindContainer);
  ZkFile& file = object.get();
  const QByteArray name = QFile::encodeName(path);
  if (libzksections::ZkfFileOpen(&file, name.constData()) != ZKF_OK) {
    FileShowNameMsg(files_text::kContainerNotLoaded, path);
    return FileRead::kNone;
  }
  // While it loads, and after it failed, there is no current file: the
  // caption names no file that may not be read whole, and no window counts
  // as stored in one.
  ZkfSetCurrentFile(QString());
  ZkfClearLinkKeys();
  ZkfClearIdMap();
  const WindowsMade made;
  bool anyEntry = false;
  SectionLoad loaded = SectionLoad::kFailed;
  try {
    int32_t work = 0;
    std::vector<std::unique_ptr<OpenSection>> sections = openSections(file, path, work, anyEntry);
    ProgressStart(work);
    loaded = loadSections(sections, path, made);
    ProgressStop();
  } catch (const RunError& e) {
    ProgressStop();
    libzksections::ZkfFileClose(&file, name.constData());
    MsgProgramFailure(QStringLiteral("ZkfLoad"), static_cast<int16_t>(e.number()),
                      QString::fromStdString(e.what()));
    return FileRead::kNone;
  }
  if (!anyEntry && loaded == SectionLoad::kWhole) FileShowNameMsg(files_text::kContainerEmpty, path);
  libzksections::ZkfFileClose(&file, name.constData());
  // Only a file that loaded whole is what the open windows stand for: a
  // save over one that left windows out would drop them without a word.
  if (loaded == SectionLoad::kWhole) {
    ZkfSetCurrentFile(path);
    for (const int16_t n : made.since()) WindowSavedStampSet(true, n);
  }
  // The windows that did load keep their links, also after a failure.
  ZkfRelinkWindows();
  ZkfApplyIdMap();
  if (loaded == SectionLoad::kFailed) return FileRead::kNone;
  return loaded == SectionLoad::kWhole ? FileRead::kWhole : FileRead::kPart;
}

}  // namespace zk
