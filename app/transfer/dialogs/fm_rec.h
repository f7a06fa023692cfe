// The recorder dialog, shown just before a recording transfer starts: the
// folder that holds recordings, the recording's name (its own folder in
// there) and the type of the files. Start makes the recording's folder
// (asking first when it exists) and keeps the choice; Cancel starts nothing.
#pragma once

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "services/ui/dialogs/zk_dialog.h"
#include "transfer/state/rec_target.h"

namespace zk {

class FmRec : public ZkDialog {
 public:
  explicit FmRec(QWidget* parent = nullptr);

  QGroupBox* FrRec;
  QLabel* LbDir;
  QLineEdit* TbPath;
  QPushButton* BtSelDir;
  QLabel* LbName;
  QLineEdit* TbName;
  QLabel* LbType;
  QComboBox* CbType;
  QPushButton* BtOk;
  QPushButton* BtCancel;
  QPushButton* BtHelp;

  // The file type of each entry of CbType.
  const QStringList& listedTypes() const { return types_; }

 protected:
  void formLoad() override;
  void formUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void fillTypes();
  // The checks of Start in their order; the first failure says why.
  bool check();
  void startClicked();

  RecordingTarget copy_;
  QStringList types_;
};

}  // namespace zk
