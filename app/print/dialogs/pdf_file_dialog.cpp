#include "print/dialogs/pdf_file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

#include "print/dialogs/dialogs_text_ids.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

// Where the user keeps documents; the home folder when that folder does not
// exist (a fresh account), since a dialog cannot start in a missing folder.
QString documentsFolder() {
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

}  // namespace

QString PdfAskFileName(const QString& proposed) {
  QFileDialog dialog(nullptr, LangText(dialogs_text::kPrintTitle));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setNameFilter(QStringLiteral("PDF (*.pdf)"));
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  // A bare or relative name would start in whatever folder the program was
  // started from.
  const QFileInfo last(proposed);
  if (!proposed.isEmpty() && last.isAbsolute()) {
    dialog.setDirectory(last.absolutePath());
    dialog.selectFile(last.fileName());
  } else {
    dialog.setDirectory(documentsFolder());
    if (!proposed.isEmpty()) dialog.selectFile(last.fileName());
  }
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.front();
}

}  // namespace zk
