/*
 * Creates the program's one hook table on first use, with Qt's folder dialog as chooser and the
 * header's defaults elsewhere.
 */
#include "transfer/state/transfer_hooks.h"

#include <QFileDialog>

namespace zk {

TransferHooks& transferHooks() {
  static TransferHooks hooks = [] {
    TransferHooks h;
    h.chooseFolder = [](QWidget* owner, const QString& title, const QString& start) {
      return QFileDialog::getExistingDirectory(owner, title, start, QFileDialog::ShowDirsOnly);
    };
    return h;
  }();
  return hooks;
}

}  // namespace zk
