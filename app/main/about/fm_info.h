// The version window: the program's files and the system libraries it runs
// on, each with its file and product version.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "main/about/component_versions.h"
#include "services/ui/dialogs/zk_dialog.h"

namespace zk {

class FmInfo : public ZkDialog {
 public:
  // Both folders end with "/".
  FmInfo(const QString& programFolder, const QString& helpFolder, QWidget* parent = nullptr);

  QGroupBox* FrInfo;
  QLabel* LbNameTitle;
  QLabel* LbFileTitle;
  QLabel* LbProdTitle;
  std::array<QLabel*, kProgramRows> LbName{};
  std::array<QLabel*, kProgramRows> LbFile{};
  std::array<QLabel*, kProgramRows> LbProd{};
  std::array<QLabel*, kSystemRows> LbSysName{};
  std::array<QLabel*, kSystemRows> LbSysFile{};
  std::array<QLabel*, kSystemRows> LbSysProd{};
  QPushButton* BtClose;
  QPushButton* BtHelp;

  const QString& programFolder() const { return programFolder_; }
  const QString& helpFolder() const { return helpFolder_; }

 protected:
  void formLoad() override;
  void formUnload() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  QString programFolder_;
  QString helpFolder_;
};

// Captions and geometry of the window from the text table.
void IniLocalizeInfo(FmInfo* form);
// The window's help context and the What's-This ids of its controls.
void IniSetInfoHelpIds(FmInfo* form);
// Fills the version columns.
void ListComponentVersions(FmInfo* form);

// Shows the version window, the program busy meanwhile.
void InfoShow(const QString& programFolder, const QString& helpFolder);

}  // namespace zk
