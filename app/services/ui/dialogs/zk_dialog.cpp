/*
 * Pairs each load of a form with one unload, using loaded_ as the guard.
 */
#include "services/ui/dialogs/zk_dialog.h"

#include <QCloseEvent>

namespace zk {

void ZkDialog::load() {
  if (loaded_) return;
  loaded_ = true;
  formLoad();
}

void ZkDialog::unload() {
  if (!loaded_) return;
  // Cleared before formUnload, so an unload called from there returns at once.
  loaded_ = false;
  formUnload();
  done(QDialog::Rejected);
}

void ZkDialog::closeEvent(QCloseEvent* event) {
  if (loaded_ && !formQueryUnload()) {
    event->ignore();
    return;
  }
  event->accept();
  unload();
}

void ZkDialog::reject() {}

}  // namespace zk
