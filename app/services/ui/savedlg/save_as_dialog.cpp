/*
 * Shows the Save As dialog on behalf of zkbase, which reaches it through the provider registered
 * at the end. The call record fills in the title, filters, folder and name, and its callbacks may
 * rewrite the name field when the type changes or OK is pressed. The dialog keeps a pointer to
 * that record, so the record must outlive it. The result is the chosen path, or null when the user
 * cancels.
 */
#include "services/ui/savedlg/save_as_dialog.h"

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/texts/ansi_text.h"

namespace zk::savedlg {
namespace {

QString fromSystem(const char* text) { return fromAnsi(text != nullptr ? text : ""); }

// Names and paths cross the dialog as the file system's bytes, so that a
// name the code page cannot hold reaches the file whole.
QString fromName(const char* bytes) { return QFile::decodeName(bytes != nullptr ? bytes : ""); }

// `selected` is written on acceptance alone; after a cancel it keeps the caller's value.
void* showSaveAs(const GenSaveDlgCall* call, int16_t* selected) {
  SaveAsDialog dialog(call, QApplication::activeWindow());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return nullptr;
  *selected = dialog.filterIndex();
  return libzkbase::CtoBstr(QFile::encodeName(dialog.selectedFiles().front()).constData(), nullptr, 0);
}

}  // namespace

SaveAsHooks& saveAsHooks() {
  static SaveAsHooks hooks;
  return hooks;
}

void addHelpButton(QFileDialog& dialog, const QString& helpFile, int16_t context) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  // A dialog without a grid layout simply gets no Help button.
  if (grid == nullptr) return;
  auto* help = new QPushButton(QFileDialog::tr("&Help"), &dialog);
  // rowCount() is one past the last row, so the button opens a new row, in the last column.
  grid->addWidget(help, grid->rowCount(), grid->columnCount() - 1);
  QObject::connect(help, &QPushButton::clicked, &dialog,
                   [helpFile, context] { saveAsHooks().help(helpFile, context); });
}

// Parts are read in pairs, and a last part without a partner is dropped. "Plot|*.HGL;*.plt"
// becomes "Plot (*.HGL *.hgl *.plt *.PLT)".
QStringList nameFiltersOf(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList filters;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
      for (const QString& spelling : {pattern, pattern.toLower(), pattern.toUpper()}) {
        if (!patterns.contains(spelling)) patterns += spelling;
      }
    }
    filters += parts[i] + QStringLiteral(" (") + patterns.join(u' ') + u')';
  }
  return filters;
}

SaveAsDialog::SaveAsDialog(const GenSaveDlgCall* call, QWidget* parent) : QFileDialog(parent), call_(call) {
  // The grid layout and the name field used below belong to Qt's own widget dialog, so this option
  // comes first.
  setOption(QFileDialog::DontUseNativeDialog);
  setAcceptMode(QFileDialog::AcceptSave);
  setFileMode(QFileDialog::AnyFile);
  // Qt's option has the opposite sense: it is set when the prompt flag is missing.
  setOption(QFileDialog::DontConfirmOverwrite, (call->flags & GEN_OFN_OVERWRITEPROMPT) == 0);
  setWindowTitle(fromSystem(call->title));
  setNameFilters(nameFiltersOf(fromSystem(call->filter)));
  // The index counts from 1; one out of range leaves the dialog's own selection.
  if (call->filterIndex >= 1 && call->filterIndex <= nameFilters().size()) {
    selectNameFilter(nameFilters().at(call->filterIndex - 1));
  }
  if (const QString folder = fromName(call->folder); !folder.isEmpty()) setDirectory(folder);
  selectFile(fromName(call->fileName));

  if ((call->flags & GEN_OFN_SHOWHELP) != 0)
    addHelpButton(*this, fromSystem(call->helpFile), call->helpContext);
  // Connected last, so that the set-up above cannot call typeChanged.
  connect(this, &QFileDialog::filterSelected, this, [this] { followType(); });
}

int16_t SaveAsDialog::filterIndex() const {
  // A selection that is not in the list gives -1 + 1 = 0.
  return static_cast<int16_t>(nameFilters().indexOf(selectedNameFilter()) + 1);
}

// Looks the field up by the object name Qt gives it; callers must handle null.
QLineEdit* SaveAsDialog::nameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

void SaveAsDialog::followType() {
  QLineEdit* field = nameField();
  if (field == nullptr || call_->typeChanged == nullptr) return;
  // A null answer leaves the typed name as it is.
  if (void* text = call_->typeChanged(call_, filterIndex(), QFile::encodeName(field->text()).constData())) {
    field->setText(takeSysName(text));
  }
}

void SaveAsDialog::accept() {
  // A name without an extension gets the type's before the dialog checks it,
  // so the question about replacing a file asks about the name saved.
  QLineEdit* field = nameField();
  if (field != nullptr && call_->fileOk != nullptr) {
    if (void* text = call_->fileOk(call_, filterIndex(), QFile::encodeName(field->text()).constData())) {
      field->setText(takeSysName(text));
    }
  }
  // The base class may still keep the dialog open, for example when the user declines to replace a
  // file.
  QFileDialog::accept();
}

void registerSaveAsDialog() { libzkbase::GenSaveDlgSetProvider(showSaveAs); }

}  // namespace zk::savedlg
