#include "transfer/state/recorders.h"

#include <QString>
#include <QStringList>
#include <exception>

#include "transfer/state/rec_target.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_state.h"
#include "zksignal.h"

namespace zk {
namespace {

constexpr char kContainerType[] = "ZKF";

// Saves the list to the file; true only when the file was written.
bool save(QString path, int16_t allowedTypes, const SaveWindowList& list) {
  if (path.isEmpty()) return false;
  return transferHooks().saveByExt(path, allowedTypes, list, true) && !path.isEmpty();
}

}  // namespace

bool RecSaveScreen(int16_t window, int16_t screenInUpdate) {
  try {
    SaveWindowList list;
    list.windows = {window};
    list.preselect = window;
    list.kindsMask = WINDOW_KIND_SCREEN;
    // Screens of one update would otherwise all take the update's one name,
    // and only the last would remain.
    const QString suffix =
        transferState().itemsPerUpdate > 1 ? QStringLiteral("-%1").arg(screenInUpdate + 1) : QString();
    return save(RecFileName(suffix), kSavePictures | kSaveHgl, list);
  } catch (const std::exception&) {
    return false;
  }
}

bool RecSaveWaveforms(const std::array<int16_t, kRecSourceEntries>& windows,
                      const std::array<bool, kRecSourceEntries>& selected, bool oneWindow) {
  try {
    SaveWindowList all;
    all.kindsMask = WINDOW_KIND_WAVEFORM;
    QStringList suffixes;
    for (size_t i = 0; i < kRecSourceEntries; ++i) {
      // The one window of all curves is recorded whichever inputs were
      // chosen: its number stands in entry 0.
      const bool counts = windows[i] > 0 && (oneWindow || selected[i]);
      if (counts) {
        all.windows.push_back(windows[i]);
        all.preselect = windows[i];
        QString suffix = RecTraceSuffix(static_cast<int16_t>(i));
        // Two curves without letters of their own would write one file; a
        // plain number after the update's would read as another update.
        if (suffixes.contains(suffix)) suffix += QStringLiteral("-%1").arg(i + 1);
        suffixes << suffix;
      }
      if (oneWindow) break;
    }
    if (all.windows.empty()) return false;

    const bool container = recordingTarget().fileType == QLatin1String(kContainerType);
    if (container || all.windows.size() == 1)
      return save(RecFileName(QString()),
                  container ? int16_t{0} : int16_t{kSavePictures | kSaveTables | kSaveHgl}, all);

    bool recorded = false;
    for (size_t k = 0; k < all.windows.size(); ++k) {
      SaveWindowList one;
      one.windows = {all.windows[k]};
      one.kindsMask = WINDOW_KIND_WAVEFORM;
      QString path = RecFileName(suffixes[static_cast<qsizetype>(k)]);
      if (path.isEmpty()) return false;
      // A type the save layer does not take for this curve: the next one
      // may still be recorded.
      if (!transferHooks().saveByExt(path, kSavePictures | kSaveTables | kSaveHgl, one, true)) continue;
      // A curve whose file could not be written fails the update, although
      // an earlier curve of it was written.
      if (path.isEmpty()) return false;
      recorded = true;
    }
    return recorded;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace zk
