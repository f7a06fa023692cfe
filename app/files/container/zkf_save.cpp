#include "files/container/zkf_save.h"

#include <QFile>
#include <vector>

#include "files/container/current_file.h"
#include "files/curve/cur_errors.h"
#include "files/curve/cur_save.h"
#include "files/paths/file_helpers.h"
#include "files/paths/zk_file_object.h"
#include "files/sheet/sheet_work.h"
#include "files/sheet/zks_save.h"
#include "files/texts/files_text_ids.h"
#include "services/core/binding/zksections_exports.h"
#include "services/core/libcheck/library_check.h"
#include "services/ui/msgbox/message_box.h"
#include "services/ui/progress/progress.h"
#include "services/ui/status/ready_state.h"
#include "waveform/data/point_values.h"
#include "waveform/waveform_access.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// Graphs go into curve sections, every other kind into sheet sections.
int16_t sectionTypeOf(int16_t n) {
  FileFace* face = DocumentKindFor(WindowKindOf(n))->file();
  return face && face->section(n) == FileSection::kCurve ? ZKF_TYPE_CURVE : ZKF_TYPE_SHEET;
}

struct Run {
  int16_t type;
  WindowList windows;
};

std::vector<Run> runsOf(const WindowList& list) {
  std::vector<Run> runs;
  for (int i = 0; i < list.count; ++i) {
    const int16_t type = sectionTypeOf(list.at(i));
    if (runs.empty() || runs.back().type != type) runs.push_back({type, {}});
    runs.back().windows.append(list.at(i));
  }
  return runs;
}

// A run that fails ends the save. `told` says whether its section writer
// showed its own message; a failure of the container's framing shows none.
bool writeRun(ZkFile& file, const Run& run, bool& told) {
  if (libzksections::ZkfSectCreate(&file, run.type) != ZKF_OK) return false;
  const bool written = run.type == ZKF_TYPE_SHEET ? ZksSave(file, QString(), run.windows)
                                                  : CurSaveWindows(file, QString(), run.windows);
  told = !written;
  return written && libzksections::ZkfSectClose(&file) == ZKF_OK;
}

// The values shown that a container keeps only at their levels: the
// written values of the waveform windows' records (a cell typed with a
// digit more than its curve's step, readings through the ranges).
int64_t valuesOffTheirLevels(const WindowList& list) {
  int64_t off = 0;
  for (int i = 0; i < list.count; ++i) {
    WavForEachTrace(list.at(i), [&off](int16_t t, const WvTrace&) {
      for (int32_t slot = WavTraceFirstRecord(t); slot >= 0 && slot <= WavTraceLastRecord(t); ++slot) {
        if (const WvRecord* rec = WavRecord(slot)) off += WavPointValuesOffTheirLevels(*rec);
      }
    });
  }
  return off;
}

}  // namespace

bool ZkfSave(const QString& path, const WindowList& list) {
  if (!libcheck::LangCheckLibrariesFor(libcheck::LibraryWork::kContainerFiles)) return false;
  ZkFileObject object(kFileKindContainer);
  ZkFile& file = object.get();
  const QByteArray name = QFile::encodeName(path);
  if (libzksections::ZkfFileCreate(&file, name.constData(), list.count) != ZKF_OK) {
    MsgShowById(files_text::kNotSaved);
    return false;
  }
  const std::vector<Run> runs = runsOf(list);
  int32_t work = 0;
  for (const Run& run : runs)
    work += run.type == ZKF_TYPE_SHEET ? ZksSaveWorkTotal(run.windows) : CurSaveWork(run.windows);
  ProgressStart(work);
  // The old file is worth more than a container without some of the
  // windows: the first run that fails ends the save, and the close then
  // leaves the old file as it was.
  bool whole = true;
  bool told = false;
  for (const Run& run : runs)
    if (!(whole = writeRun(file, run, told))) break;
  ProgressStop();
  const int16_t closed = libzksections::ZkfFileClose(&file, name.constData());
  StatClearMessage();
  if (!whole || closed != ZKF_OK) {
    if (!told) MsgShowById(files_text::kNotSaved);
    return false;
  }
  ZkfSetCurrentFile(path);
  for (int i = 0; i < list.count; ++i) {
    WindowMarkWritten(list.at(i), true);
    WindowSavedStampSet(true, list.at(i));
  }
  // Said as the table's import says what it rounds: the file opened again
  // shows these values at the nearest step.
  FileShowCountMsg(files_text::kSavedAtSteps, files_text::kSavedAtStepsOne, path, valuesOffTheirLevels(list));
  return true;
}

}  // namespace zk
