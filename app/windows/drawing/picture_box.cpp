#include "windows/drawing/picture_box.h"

#include <QPaintEvent>
#include <algorithm>
#include <cmath>

#include "font_aliases.h"
#include "zkdraw_qt.h"

namespace zk {
namespace {

constexpr double kPointsPerPixel = 72.0 / 96.0;
constexpr char kDefaultFace[] = "MS Sans Serif";
constexpr double kDefaultPoints = 8.25;

}  // namespace

struct PictureBox::Open {
  // A box without pixels still measures text: it paints on a spare pixel.
  QImage spare;
  QPainter painter;
  std::unique_ptr<ZkQtDc> dc;
};

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFontName(QString::fromLatin1(kDefaultFace));
  setFontSize(kDefaultPoints);
}

PictureBox::~PictureBox() = default;

const QImage& PictureBox::picture() {
  fitPicture();
  return image_;
}

void PictureBox::fitPicture() {
  // A hidden widget gets its resize events late; the picture follows the
  // size itself. Drawing that is open keeps its picture until it ends.
  if (depth_ > 0 || image_.size() == size()) return;
  QImage fresh(size(), QImage::Format_RGB32);
  if (fresh.isNull()) {
    image_ = QImage();
    return;
  }
  fresh.fill(ZkQtDc::toQColor(back_));
  if (!image_.isNull()) {
    QPainter p(&fresh);
    p.drawImage(0, 0, image_);
  }
  image_ = fresh;
}

void PictureBox::setForeColour(uint32_t colour) {
  fore_ = colour;
  if (open_ != nullptr) {
    open_->dc->setPen(fore_, 1);
    open_->dc->setTextColour(fore_);
  }
}

void PictureBox::setDrawMode(ZkPenMode mode) {
  mode_ = mode;
  if (open_ != nullptr) open_->dc->setPenMode(mode_);
}

bool PictureBox::setFontName(const QString& face) {
  if (!draw::faceInstalled(face)) return false;
  face_ = face;
  applyFont();
  return true;
}

bool PictureBox::setFontSize(double points) {
  if (!(points > 0)) return false;
  const double pixels = std::max(1.0, std::nearbyint(points / kPointsPerPixel));
  if (pixels > kLargestFontPixels) return false;
  points_ = pixels * kPointsPerPixel;
  applyFont();
  return true;
}

void PictureBox::setFontBold(bool bold) {
  bold_ = bold;
  applyFont();
}

void PictureBox::setFontItalic(bool italic) {
  italic_ = italic;
  applyFont();
}

void PictureBox::applyFont() {
  if (open_ != nullptr) open_->dc->setFont(face_.toLatin1().constData(), points_, bold_, italic_);
}

void PictureBox::paintEvent(QPaintEvent* event) {
  fitPicture();
  QPainter p(this);
  p.fillRect(event->rect(), ZkQtDc::toQColor(back_));
  p.drawImage(event->rect().topLeft(), image_, event->rect());
}

PictureDc::PictureDc(PictureBox& box) : box_(box) {
  if (box_.depth_ > 0) {
    ++box_.depth_;
    return;
  }
  // The picture takes the box's size before the drawing opens: a box that
  // was only laid out (never painted nor asked for its picture) would
  // otherwise be drawn on the spare pixel, and a box that grew clipped.
  box_.fitPicture();
  ++box_.depth_;
  auto open = std::make_unique<PictureBox::Open>();
  QImage* target = &box_.image_;
  if (target->isNull()) {
    open->spare = QImage(1, 1, QImage::Format_RGB32);
    target = &open->spare;
  }
  open->painter.begin(target);
  open->dc = std::make_unique<ZkQtDc>(open->painter, target);
  box_.open_ = std::move(open);
  box_.setForeColour(box_.fore_);
  box_.setDrawMode(box_.mode_);
  box_.applyFont();
}

PictureDc::~PictureDc() {
  if (--box_.depth_ > 0) return;
  box_.open_->dc.reset();
  box_.open_->painter.end();
  box_.open_.reset();
  box_.update();
}

ZkDc& PictureDc::dc() { return *box_.open_->dc; }

QPainter& PictureDc::painter() { return box_.open_->painter; }

}  // namespace zk
