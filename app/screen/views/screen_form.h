// The screen window's form: the visible picture scaled to the window
// (PbGraph) and, hidden, the image at its own size (PbDefGraph), which
// gives the window its aspect. On the picture the paging keys step through
// the pages and the right button opens the screen window's context menu.
#pragma once

#include <functional>

#include "windows/drawing/picture_box.h"
#include "windows/lifecycle/document_form.h"

namespace zk {

inline constexpr int kScreenImageHeight = 256;

// What the form asks of the main window above it.
struct ScreenFormHooks {
  std::function<void(int16_t n)> popupMenu = [](int16_t) {};
};
ScreenFormHooks& screenFormHooks();

class MfSc : public DocumentForm {
 public:
  explicit MfSc(QWidget* parent = nullptr);

  PictureBox* PbGraph;
  PictureBox* PbDefGraph;

 protected:
  void formLoad() override;
  void formActivate() override;
  void formDeactivate() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// The form of screen window n; null for any other window.
MfSc* ScrFormOf(int16_t n);
// The help of the form and its description boxes: a picture file's or an
// instrument screen's; the main window's help follows it.
void MfScSetHelpIds(int16_t n);

}  // namespace zk
