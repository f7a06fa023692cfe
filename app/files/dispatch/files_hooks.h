// What the document files call outside themselves and what tests script: the
// Open dialog (the paths chosen, none when cancelled), the Save As dialog
// and the reading log's restore, which lives above the files.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace zk {

// What the Save As dialog is given and gives back.
struct SaveDialogCall {
  QString title;
  QString filter;           // label and pattern alternating, "|" after each
  int16_t filterIndex = 0;  // from 1; 0 the first
  int16_t helpContext = 0;
  QString folder;
  QString name;
};

struct FilesHooks {
  // The Open dialog with multiple selection and a Help button; the chosen
  // paths, none when cancelled.
  std::function<QStringList(const QString& title, int16_t helpContext, const QString& filter,
                            const QString& folder, const QString& name)>
      openDialog;
  // The Save As dialog of zkbase; the chosen path, empty when cancelled.
  std::function<QString(const SaveDialogCall& call)> saveDialog;
  // The reading log's restore from a .ZKR file; 0 when nothing was opened,
  // kZkrRestoredInPart when its readings up to a damaged update were.
  std::function<int16_t(const QString& path)> zkrRestoreLog;
};
FilesHooks& filesHooks();

// What zkrRestoreLog answers for a log read up to a damaged update (the
// restore's own answer; the wiring checks that the two agree).
inline constexpr int16_t kZkrRestoredInPart = -2;

}  // namespace zk
