#include "page/render/render_box.h"

namespace zk {

PictureBox& PagePrintBox() {
  // Never shown and never deleted: it must outlive every window that
  // renders into it, up to the application's end.
  static PictureBox* box = new PictureBox;
  return *box;
}

}  // namespace zk
