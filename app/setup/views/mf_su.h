// The form of a setup window: the picture the setup is drawn into and, over
// it, the name box. The description band below them belongs to the window
// layer.
#pragma once

#include "setup/views/setup_name_edit.h"
#include "windows/drawing/picture_box.h"
#include "windows/lifecycle/document_form.h"

namespace zk {

class MfSu : public DocumentForm {
 public:
  explicit MfSu(QWidget* parent = nullptr);

  PictureBox* PbGraph;
  SetupNameEdit* TbSetup;

 protected:
  void formLoad() override;

 private:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace zk
