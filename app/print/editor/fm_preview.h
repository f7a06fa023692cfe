// The print preview window: the sheet on the left, a column of buttons and
// the two switches on the right, the selected item's edges in a frame below
// the sheet. Its events go to the editor; it shows what the editor says.
#pragma once

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <array>
#include <memory>

#include "print/editor/preview_editor.h"
#include "print/preview/preview_page.h"
#include "services/ui/dialogs/zk_dialog.h"
#include "windows/drawing/picture_box.h"

namespace zk {

// The sheet's picture box: mouse events go to the editor.
class PreviewPicture : public PictureBox {
 public:
  explicit PreviewPicture(QWidget* parent) : PictureBox(parent) { setMouseTracking(true); }
  PreviewEditor* editor = nullptr;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class FmPreview : public ZkDialog, public PreviewView {
 public:
  explicit FmPreview(QWidget* parent = nullptr);
  ~FmPreview() override;

  PreviewPicture* PbPreview;
  QPushButton* BtPrint;
  QPushButton* BtSetup;
  QPushButton* BtClose;
  QPushButton* BtCancel;
  QPushButton* BtDflt;
  QCheckBox* ChOutline;
  QCheckBox* ChTitle;
  QPushButton* BtAdd;
  QPushButton* BtDel;
  QPushButton* BtWhatsThis;
  QPushButton* BtHelp;
  QGroupBox* FrPos;
  std::array<QLabel*, 4> LbPos{};
  std::array<QLabel*, 4> LbPosVal{};

  PreviewEditor& editor() { return *editor_; }
  PreviewPage& page() { return *page_; }

  // PreviewView.
  void setChecks(bool border, bool title) override;
  void setPositions(const std::array<QString, 4>& texts) override;
  void setEditButtons(bool enabled) override;
  void setPointer(Qt::CursorShape shape) override;
  void focusHelp() override;
  void focusPrint() override;
  QPoint pointerPosition() override;
  std::vector<int16_t> chooseWindows(const std::vector<int16_t>& windows, int16_t preselected) override;

 protected:
  void formLoad() override;
  void formUnload() override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void layoutForm(bool first);
  void placePicture();
  void printClicked();
  void setupClicked();
  void closeClicked();
  void cancelClicked();

  std::unique_ptr<PreviewPage> page_;
  std::unique_ptr<PreviewEditor> editor_;
  bool savedBorder_ = true;
  bool savedTitle_ = false;
  bool inLayout_ = false;
};

// File > Print Preview: the preview, modal, once a printer can be used.
void PrevPreviewCommand();

}  // namespace zk
