// The picture box the progress bar is drawn in. It keeps its picture in an
// image and only copies it to the screen when painted, so drawing works (and
// can be checked) without a screen.
#pragma once

#include <QImage>
#include <QWidget>

namespace zk {

class ProgressBox : public QWidget {
 public:
  explicit ProgressBox(QWidget* parent = nullptr);

  // The picture, sized to the box.
  QImage& picture();
  const QImage& picture() const { return picture_; }
  void clear();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace zk
