// The Save As dialog that zkbase shows for the program: a Qt file dialog (not
// the desktop's own, so that the type list and the name field can be
// followed) that calls zkbase's name rules back when the type changes and
// when OK is pressed. The program registers it once at start-up.
#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "zkbase.h"

class QLineEdit;

namespace zk::savedlg {

struct SaveAsHooks {
  // The Help button of the file dialogs opens the program's help at this
  // context; the help window replaces the default, which does nothing.
  std::function<void(const QString& helpFile, int16_t context)> help = [](const QString&, int16_t) {};
};
SaveAsHooks& saveAsHooks();

// A Help button under the file dialog's buttons that opens the help at
// `context` through the hook above.
void addHelpButton(QFileDialog& dialog, const QString& helpFile, int16_t context);

// "desc|*.HGL|..." as name filters of the dialog, "desc (*.HGL *.hgl)":
// file names are case-sensitive here, so both spellings of each pattern match.
QStringList nameFiltersOf(const QString& filter);

class SaveAsDialog : public QFileDialog {
 public:
  explicit SaveAsDialog(const GenSaveDlgCall* call, QWidget* parent = nullptr);

  // The filter selected now, from 1.
  int16_t filterIndex() const;
  QLineEdit* nameField() const;

  void accept() override;

 private:
  void followType();

  const GenSaveDlgCall* call_;
};

// Registers the dialog with zkbase.
void registerSaveAsDialog();

}  // namespace zk::savedlg
