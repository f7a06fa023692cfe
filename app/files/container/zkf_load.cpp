#include "files/container/zkf_load.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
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

// One section the directory lists, opened once: its work is counted before
// the first window is made and it is loaded at its turn. It shares the
// container's descriptor (every read seeks first) and holds a reader state
// of its own, so that every section stays open from its count to its load.
// A section that cannot be selected (it runs past the end of the file,
// overlaps another, its entry is cut short) or is of a type no reader takes
// is damaged: it fails at its turn, as a section whose reader fails does.
class OpenSection {
 public:
  OpenSection(const ZkFile& container, int16_t type) : type_(type) {
    file_.descriptor = container.descriptor;
    file_.sectionIndex = container.sectionIndex;
    file_.sectionBase = container.sectionBase;
    file_.sectionLength = container.sectionLength;
    file_.kind = container.kind;
    if (type == ZKF_TYPE_CURVE) {
      opened_ = libzktrace::CurFileOpen(&file_, "");
    } else if (type == ZKF_TYPE_SHEET) {
      opened_ = libzksheet::ZksFileOpen(&file_, "");
    }
  }
  // A damaged section: its entry could not be selected, or its type is none
  // a reader takes.
  OpenSection() : type_(ZKF_TYPE_FREE) {}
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

  // A failed section notes in `unread` which window of the file could not
  // be read: the first after those that stand (`made` since the load
  // began). A curve reader that stopped after its message leaves the curves
  // before it standing, as does a curve left out for its size: the section
  // counts as loaded, in part, and the next one follows.
  SectionLoad load(const QString& path, const WindowsMade& made, FileUnreadWindow& unread) {
    const auto windowsRead = [&made] { return static_cast<int>(made.since().size()); };
    if (type_ == ZKF_TYPE_CURVE) {
      if (opened_ != CUR_OK) {
        CurReportError(file_, opened_, false, path, windowsRead(), &unread);
        return SectionLoad::kFailed;
      }
      const CurveLoad loaded = CurLoadCurves(file_, path, windowsRead(), &unread);
      close();
      if (loaded == CurveLoad::kFailed) return SectionLoad::kFailed;
      return loaded == CurveLoad::kAllRead ? SectionLoad::kWhole : SectionLoad::kPart;
    }
    const SheetLoad loaded =
        type_ == ZKF_TYPE_SHEET && opened_ == ZKS_OK ? ZksLoadSections(file_, path) : SheetLoad::kFailed;
    close();
    if (loaded == SheetLoad::kLoaded) return SectionLoad::kWhole;
    unread.note(windowsRead() + 1);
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
  int16_t opened_ = -1;  // the open's code, 0 while open
};

// The layout zksections.h documents: a header, then the directory's
// entries.
constexpr qint64 kContainerHeader = 28;
constexpr qint64 kDirectoryEntry = 16;

struct ListedSections {
  std::vector<std::unique_ptr<OpenSection>> sections;
  // Bytes after the directory that no section it lists holds (a count or
  // a length damaged): they cannot be read, so the file cannot be read
  // whole. Not looked for once an entry is damaged, which fails anyway.
  bool unlistedBytes = false;
};

// Walks the directory once, to its last entry: each section it lists opened
// (a damaged one kept to fail at its turn), and the whole work known before
// the first window is made. A free entry lists nothing; one that selects
// bytes is a section whose type was lost. Sections never overlap, so they
// hold every byte after the directory only when their lengths add up to
// them.
ListedSections openSections(ZkFile& file, const QString& path, int32_t& work) {
  ListedSections listed;
  const qint64 size = QFileInfo(path).size();
  qint64 held = 0;
  for (int16_t index = 0;; ++index) {
    const int16_t selected = libzksections::ZkfSectSeek(&file, index);
    if (selected == ZKF_SECT_SEEK_INDEX) {
      listed.unlistedBytes = held != size - kContainerHeader - kDirectoryEntry * index;
      break;
    }
    const int16_t type = selected == ZKF_OK ? libzksections::ZkfSectType(&file) : selected;
    if (type == ZKF_TYPE_FREE && file.sectionBase == 0 && file.sectionLength == 0) continue;
    if (type == ZKF_TYPE_CURVE || type == ZKF_TYPE_SHEET) {
      listed.sections.push_back(std::make_unique<OpenSection>(file, type));
      work += listed.sections.back()->work(path);
      // An open section (no length) reaches to the end of the file.
      held += file.sectionLength != 0 ? file.sectionLength : size - file.sectionBase;
    } else {
      listed.sections.push_back(std::make_unique<OpenSection>());
    }
    // A directory that cannot be read on holds nothing more to list.
    if (selected != ZKF_OK) break;
    QCoreApplication::processEvents();
  }
  return listed;
}

// Whole only when every section was; a failed one ends the load.
SectionLoad loadSections(std::vector<std::unique_ptr<OpenSection>>& sections, const QString& path,
                         const WindowsMade& made, FileUnreadWindow& unread) {
  SectionLoad result = SectionLoad::kWhole;
  for (const std::unique_ptr<OpenSection>& section : sections) {
    const SectionLoad loaded = section->load(path, made, unread);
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
  FileUnreadWindow unread;
  bool anySection = false;
  SectionLoad loaded = SectionLoad::kFailed;
  try {
    int32_t work = 0;
    ListedSections listed = openSections(file, path, work);
    anySection = !listed.sections.empty();
    ProgressStart(work);
    loaded = loadSections(listed.sections, path, made, unread);
    ProgressStop();
    // What no section holds counts as the window after those read. A load
    // in part has told its own reader's message and is not whole anyway.
    if (listed.unlistedBytes && loaded == SectionLoad::kWhole) {
      unread.note(static_cast<int>(made.since().size()) + 1);
      loaded = SectionLoad::kFailed;
    }
  } catch (const RunError& e) {
    ProgressStop();
    libzksections::ZkfFileClose(&file, name.constData());
    MsgProgramFailure(QStringLiteral("ZkfLoad"), static_cast<int16_t>(e.number()),
                      QString::fromStdString(e.what()));
    return FileRead::kNone;
  }
  libzksections::ZkfFileClose(&file, name.constData());
  if (!anySection && !unread.any()) FileShowNameMsg(files_text::kContainerEmpty, path);
  // Said once every section had its turn: whether windows of the file stand
  // decides between naming the window and refusing the file.
  unread.tell(path, static_cast<int>(made.since().size()), files_text::kContainerNotLoaded);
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
