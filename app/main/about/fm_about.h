// The About box: the program's name, use, copyright, version and trademark
// beside a picture of the instrument. Enter and Esc open the version window,
// as Info does.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "services/ui/dialogs/zk_dialog.h"

namespace zk {

// What the About box shows and where the version window looks.
struct AboutFacts {
  QString versionText;  // "4.5"
  QString programFolder;
  QString helpFolder;
};

class FmAbout : public ZkDialog {
 public:
  explicit FmAbout(AboutFacts facts, QWidget* parent = nullptr);

  QLabel* LbProd;
  QLabel* LbUse1;
  QLabel* LbCopy;
  QLabel* LbVers;
  QLabel* LbTM;
  QLabel* ImInstr;
  QPushButton* BtClose;
  QPushButton* BtInfo;
  QPushButton* BtHelp;

 protected:
  void formLoad() override;
  void formUnload() override;
  // Esc is the Info button's, as is Enter.
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void infoClicked();

  AboutFacts facts_;
};

void AboutShow(const AboutFacts& facts);

}  // namespace zk
