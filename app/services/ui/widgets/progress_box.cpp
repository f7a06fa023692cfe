/*
 * Keeps the bar's image at the widget's size; a change of size replaces it with an empty one in
 * the window colour, so the bar must be drawn again.
 */
#include "services/ui/widgets/progress_box.h"

#include <QPainter>

namespace zk {

ProgressBox::ProgressBox(QWidget* parent) : QWidget(parent) { setObjectName("ProgressBar"); }

QImage& ProgressBox::picture() {
  if (picture_.size() != size()) {
    picture_ = QImage(size(), QImage::Format_RGB32);
    picture_.fill(palette().color(QPalette::Window));
  }
  return picture_;
}

void ProgressBox::clear() {
  picture().fill(palette().color(QPalette::Window));
  update();
}

void ProgressBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawImage(0, 0, picture());
}

void ProgressBox::resizeEvent(QResizeEvent*) { clear(); }

}  // namespace zk
