#include "zkdraw_qt.h"

#include <QFontMetrics>

#include <QPaintDevice>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "font_aliases.h"

#include "codepage/cp1252.h"

namespace {

QRect toQRect(const ZkRect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)); }

QString fromSystemBytes(const char* text, int32_t length) {
  QString s;
  if (text == nullptr || length <= 0) return s;
  s.reserve(length);
  for (int32_t i = 0; i < length; ++i)
    s.append(QChar(zk::cp1252::toUnicode(static_cast<unsigned char>(text[i]))));
  return s;
}

bool hasControls(const char* text, int32_t length) {
  return std::any_of(text, text + length, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

}  // namespace

ZkQtDc::ZkQtDc(QPainter& painter, QImage* image) : painter_(painter), image_(image) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  painter_.setRenderHint(QPainter::TextAntialiasing, false);
  setPen(0, 1);
  setNullBrush();
}

QColor ZkQtDc::toQColor(uint32_t c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

uint32_t ZkQtDc::fromQRgb(QRgb rgb) {
  return static_cast<uint32_t>(qRed(rgb)) | (static_cast<uint32_t>(qGreen(rgb)) << 8) |
         (static_cast<uint32_t>(qBlue(rgb)) << 16);
}

bool ZkQtDc::exactPixels() const {
  return image_ != nullptr && hasPen_ && penWidth_ <= 1 && painter_.transform().isIdentity();
}

bool ZkQtDc::directPixels() const {
  if (!exactPixels()) return false;
  const QImage::Format f = image_->format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
    return false;
  // A clip that the painter got from elsewhere is not known here.
  return clipSet_ || !painter_.hasClipping();
}

void ZkQtDc::applyMode() {
  painter_.setCompositionMode(mode_ == ZkPenMode::Invert ? QPainter::RasterOp_NotDestination
                                                         : QPainter::CompositionMode_SourceOver);
}

void ZkQtDc::setPen(uint32_t colour, int32_t width) {
  penWidth_ = width < 1 ? 1 : width;
  pen_ = QPen(toQColor(colour));
  pen_.setWidth(penWidth_ == 1 ? 0 : penWidth_);
  pen_.setCosmetic(penWidth_ == 1);
  pen_.setCapStyle(Qt::SquareCap);
  pen_.setJoinStyle(Qt::MiterJoin);
  hasPen_ = true;
  painter_.setPen(pen_);
}

void ZkQtDc::setNullPen() {
  hasPen_ = false;
  painter_.setPen(Qt::NoPen);
}

void ZkQtDc::setBrush(uint32_t colour) { painter_.setBrush(QBrush(toQColor(colour))); }

void ZkQtDc::setNullBrush() { painter_.setBrush(Qt::NoBrush); }

void ZkQtDc::setPenMode(ZkPenMode mode) {
  mode_ = mode;
  applyMode();
}

void ZkQtDc::setClip(const ZkRect* clip) {
  if (clip == nullptr) {
    clipSet_ = false;
    painter_.setClipping(false);
    return;
  }
  clipSet_ = true;
  clip_ = toQRect(*clip);
  painter_.setClipRect(clip_);
}

namespace {

// Bresenham from the start up to, not including, the end pixel. Coordinates
// come clamped to +-32767 from the callers, so the 64-bit error term cannot
// overflow.
template <typename Plot>
void forEachLinePixel(ZkPoint from, ZkPoint to, Plot plot) {
  const int64_t dx = std::llabs(static_cast<int64_t>(to.x) - from.x);
  const int64_t dy = -std::llabs(static_cast<int64_t>(to.y) - from.y);
  const int32_t sx = from.x < to.x ? 1 : -1;
  const int32_t sy = from.y < to.y ? 1 : -1;
  int64_t err = dx + dy;
  int32_t px = from.x;
  int32_t py = from.y;
  while (px != to.x || py != to.y) {
    plot(px, py);
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      px += sx;
    }
    if (e2 <= dx) {
      err += dx;
      py += sy;
    }
  }
}

}  // namespace

void ZkQtDc::moveTo(int32_t x, int32_t y) { current_ = {x, y}; }

void ZkQtDc::lineTo(int32_t x, int32_t y) {
  const ZkPoint from = current_;
  current_ = {x, y};
  if (!hasPen_ || (from.x == x && from.y == y)) return;
  if (!exactPixels()) {
    painter_.drawLine(from.x, from.y, x, y);
    return;
  }
  if (directPixels()) {
    const QRgb rgb = pen_.color().rgb();
    const QRect area = clipSet_ ? clip_.intersected(image_->rect()) : image_->rect();
    const int32_t left = area.left(), top = area.top(), right = area.right(), bottom = area.bottom();
    uchar* bits = image_->bits();  // detaches once, not per pixel
    const qsizetype stride = image_->bytesPerLine();
    const bool invert = mode_ == ZkPenMode::Invert;
    forEachLinePixel(from, {x, y}, [&](int32_t px, int32_t py) {
      if (px < left || px > right || py < top || py > bottom) return;
      QRgb& pixel = reinterpret_cast<QRgb*>(bits + py * stride)[px];
      pixel = invert ? (pixel ^ 0x00FFFFFFu) : rgb;
    });
    return;
  }
  std::vector<QPoint> points;
  forEachLinePixel(from, {x, y}, [&](int32_t px, int32_t py) { points.emplace_back(px, py); });
  painter_.drawPoints(points.data(), static_cast<int>(points.size()));
}

void ZkQtDc::setPixel(int32_t x, int32_t y, uint32_t colour) {
  // A pixel is set to its colour whatever the pen mode.
  if (image_ != nullptr && painter_.transform().isIdentity() && (clipSet_ || !painter_.hasClipping()) &&
      (image_->format() == QImage::Format_RGB32 || image_->format() == QImage::Format_ARGB32)) {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
    if (clipSet_ && !clip_.contains(x, y)) return;
    reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = toQColor(colour).rgb();
    return;
  }
  if (mode_ != ZkPenMode::Copy) painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter_.fillRect(QRect(x, y, 1, 1), toQColor(colour));
  if (mode_ != ZkPenMode::Copy) applyMode();
}

uint32_t ZkQtDc::getPixel(int32_t x, int32_t y) const {
  if (image_ == nullptr || !image_->valid(x, y)) return kZkNoColour;
  return fromQRgb(image_->pixel(x, y));
}

void ZkQtDc::rectangle(const ZkRect& r) {
  if (r.right < r.left || r.bottom < r.top) return;
  const QRect area = toQRect(r);
  if (painter_.brush().style() != Qt::NoBrush) painter_.fillRect(area, painter_.brush());
  if (hasPen_) {
    const QBrush brush = painter_.brush();
    painter_.setBrush(Qt::NoBrush);
    // With a one-pixel pen, Qt's outline of (x, y, w - 1, h - 1) covers exactly
    // the border pixels of the inclusive rectangle.
    painter_.drawRect(QRect(area.left(), area.top(), area.width() - 1, area.height() - 1));
    painter_.setBrush(brush);
  }
}

void ZkQtDc::fillRect(const ZkRect& r, uint32_t colour) {
  if (r.right < r.left || r.bottom < r.top) return;
  painter_.fillRect(toQRect(r), toQColor(colour));
}

void ZkQtDc::polygon(const ZkPoint* points, int32_t count) {
  if (points == nullptr || count < 2) return;
  std::vector<QPoint> q;
  q.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) q.emplace_back(points[i].x, points[i].y);
  painter_.drawPolygon(q.data(), count, Qt::OddEvenFill);
}

void ZkQtDc::setFont(const char* face, double points, bool bold, bool italic) {
  const QPaintDevice* device = painter_.device();
  zk::draw::FontRequest request{face ? face : "",
                                points,
                                bold,
                                italic,
                                device ? device->devType() : 0,
                                device ? device->logicalDpiY() : 96};
  if (fontIsOurs() && request == font_) return;
  painter_.setFont(zk::draw::TextLayouts::instance().font(request));
  font_ = std::move(request);
  applied_ = painter_.font();
  fontSet_ = true;
}

bool ZkQtDc::fontIsOurs() const {
  // A copy of the painter's font shares its data: the comparison is cheap.
  return fontSet_ && painter_.font() == applied_;
}

void ZkQtDc::setTextColour(uint32_t colour) { textColour_ = toQColor(colour); }

void ZkQtDc::textOut(int32_t x, int32_t y, const char* text, int32_t length) {
  if (text == nullptr || length <= 0) return;
  const QPen pen = painter_.pen();
  painter_.setPen(textColour_);
  // On a picture the glyphs laid out once are drawn where the text would
  // be, pixel for pixel; other devices lay the text out as they draw it, and
  // so does a text with control characters, which a layout would break.
  if (image_ != nullptr && fontIsOurs() && painter_.transform().isIdentity() && !hasControls(text, length)) {
    zk::draw::LaidOutText& laid = zk::draw::TextLayouts::instance().text(font_, {text, size_t(length)});
    if (!laid.prepared) {
      laid.glyphs.setTextFormat(Qt::PlainText);
      laid.glyphs.setText(fromSystemBytes(text, length));
      laid.glyphs.prepare(QTransform(), painter_.font());
      laid.prepared = true;
    }
    painter_.drawStaticText(QPoint(x, y), laid.glyphs);
  } else {
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), fromSystemBytes(text, length));
  }
  painter_.setPen(pen);
}

ZkPoint ZkQtDc::textExtent(const char* text, int32_t length) const {
  const auto measure = [&] {
    const QFontMetrics metrics = painter_.fontMetrics();
    return ZkPoint{metrics.horizontalAdvance(fromSystemBytes(text, length)), metrics.height()};
  };
  if (!fontIsOurs()) return measure();
  zk::draw::LaidOutText& laid = zk::draw::TextLayouts::instance().text(
      font_, {text, size_t(text != nullptr && length > 0 ? length : 0)});
  if (!laid.measured) {
    laid.extent = measure();
    laid.measured = true;
  }
  return laid.extent;
}

void ZkQtDc::bitmapCopy(int32_t x, int32_t y, const ZkBitmap& b) {
  if (b.pixels == nullptr || b.width <= 0 || b.height <= 0 || b.stride < b.width) return;
  QImage picture(b.width, b.height, QImage::Format_RGB32);
  for (int32_t row = 0; row < b.height; ++row) {
    const uint32_t* in = b.pixels + static_cast<size_t>(row) * static_cast<size_t>(b.stride);
    auto* out = reinterpret_cast<QRgb*>(picture.scanLine(row));
    for (int32_t col = 0; col < b.width; ++col)
      out[col] = qRgb(static_cast<int>(in[col] & 0xFF), static_cast<int>((in[col] >> 8) & 0xFF),
                      static_cast<int>((in[col] >> 16) & 0xFF));
  }
  painter_.drawImage(QPoint(x, y), picture);
}
