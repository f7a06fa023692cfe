// The window selection dialog: the windows of the shared window list, of
// which the user chooses one or more for printing, saving, inserting into
// the page preview, or one for copying. It reads the list's purpose and
// preselection when it loads and writes the chosen windows back on OK;
// any other way out leaves the list empty.
#pragma once

#include <QListWidget>
#include <QPushButton>
#include <array>
#include <cstdint>

#include "windows/forms/option_dialog.h"

namespace zk {

class FmWinSel : public OptionDialog {
 public:
  explicit FmWinSel(QWidget* parent = nullptr);

  // 0: several windows may be chosen; 1: one window.
  std::array<QListWidget*, 2> LxWin;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtAll;
  QPushButton* BtClear;
  QPushButton* BtHelp;

  // The list on show.
  QListWidget* list() const;

 protected:
  void formLoad() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void updateButtons();
  void selectAll(bool selected);
  void okClicked();
  void cancelClicked() override;

  bool single_ = false;
  int offset_ = 0;
  bool loading_ = false;
};

}  // namespace zk
