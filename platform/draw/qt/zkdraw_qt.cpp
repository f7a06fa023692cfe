#include "zkdraw_qt.h"

#include <QFontMetrics>

#include <QPaintDevice>
#include <QString>
#include <algorithm>
#include <cmath>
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

// The picture a text is traced on: the glyphs with room around them for any
// overhang. Empty for a text larger than a picture of kMostPixels (a
// drawing's label at a giant size), which the painter draws each time.
struct TraceArea {
  QSize size;
  int margin = 0;
};

TraceArea traceArea(const QStaticText& glyphs, const QFont& font) {
  constexpr double kMostPixels = 4.0 * 1024 * 1024;
  const int margin = QFontMetrics(font).height() + 8;
  const double w = std::ceil(glyphs.size().width()) + 2.0 * margin;
  const double h = std::ceil(glyphs.size().height()) + 2.0 * margin;
  if (!(w > 0 && h > 0 && w * h <= kMostPixels)) return {};
  return {QSize(static_cast<int>(w), static_cast<int>(h)), margin};
}

// The pixels that glyphs without anti-aliasing set, found by drawing them
// once on a white picture of the area.
std::vector<zk::draw::LaidOutText::Run> traceGlyphs(const QStaticText& glyphs, const QFont& font,
                                                    const TraceArea& area) {
  std::vector<zk::draw::LaidOutText::Run> runs;
  const int margin = area.margin;
  QImage scratch(area.size, QImage::Format_RGB32);
  scratch.fill(Qt::white);
  QPainter painter(&scratch);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawStaticText(QPoint(margin, margin), glyphs);
  painter.end();
  // The picture's size is asked once, not at each pixel (it is a call into
  // Qt): a text forgotten to keep the store within its budget is traced
  // again at its next drawing, so the scan must be cheap.
  const int width = scratch.width();
  const int height = scratch.height();
  for (int y = 0; y < height; ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
    for (int x = 0; x < width; ++x) {
      if ((row[x] & 0xFFFFFF) == 0xFFFFFF) continue;
      if (!runs.empty() && runs.back().y == y - margin && runs.back().to == x - margin - 1)
        ++runs.back().to;
      else
        runs.push_back({y - margin, x - margin, x - margin});
    }
  }
  return runs;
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

bool ZkQtDc::writesStraight(const QPainter& painter, const QImage& image, bool clipKnown) {
  const QImage::Format f = image.format();
  if (f != QImage::Format_RGB32 && f != QImage::Format_ARGB32 && f != QImage::Format_ARGB32_Premultiplied)
    return false;
  return painter.transform().isIdentity() && (clipKnown || !painter.hasClipping());
}

QImage* ZkQtDc::directPicture(const QPainter& painter) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || device->devType() != QInternal::Image) return nullptr;
  auto* image = static_cast<QImage*>(device);
  return writesStraight(painter, *image) ? image : nullptr;
}

bool ZkQtDc::directPixels() const {
  // A clip that the painter got from elsewhere is not known here.
  return exactPixels() && writesStraight(painter_, *image_, clipSet_);
}

void ZkQtDc::applyMode() {
  painter_.setCompositionMode(mode_ == ZkPenMode::Invert ? QPainter::RasterOp_NotDestination
                                                         : QPainter::CompositionMode_SourceOver);
}

void ZkQtDc::setPen(uint32_t colour, int32_t width) {
  const int32_t penWidth = width < 1 ? 1 : width;
  // Texts set the fore colour before each of them, mostly to the one it
  // is; a pen the painter still has is not made again.
  if (hasPen_ && penWidth == penWidth_ && pen_.color() == toQColor(colour) && painter_.pen() == pen_) return;
  penWidth_ = penWidth;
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
    // Grid lines and frames are straight: written as runs, not traced.
    if (from.y == y) {
      writeRun(x > from.x ? from.x : x + 1, y, x > from.x ? x - 1 : from.x, y);
      return;
    }
    if (from.x == x) {
      writeRun(x, y > from.y ? from.y : y + 1, x, y > from.y ? y - 1 : from.y);
      return;
    }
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

bool ZkQtDc::glyphPixelsDirect() const {
  return image_ != nullptr && image_->format() == QImage::Format_RGB32 &&
         writesStraight(painter_, *image_, clipSet_) && mode_ == ZkPenMode::Copy &&
         painter_.compositionMode() == QPainter::CompositionMode_SourceOver &&
         !painter_.testRenderHint(QPainter::TextAntialiasing) && painter_.opacity() == 1.0;
}

void ZkQtDc::writeGlyphs(int32_t x, int32_t y, const std::vector<zk::draw::LaidOutText::Run>& runs) {
  const QRect area = clipSet_ ? clip_.intersected(image_->rect()) : image_->rect();
  const QRgb rgb = textColour_.rgb();
  uchar* bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  for (const zk::draw::LaidOutText::Run& run : runs) {
    const int64_t py = int64_t{y} + run.y;
    if (py < area.top() || py > area.bottom()) continue;
    const int64_t from = std::max<int64_t>(int64_t{x} + run.from, area.left());
    const int64_t to = std::min<int64_t>(int64_t{x} + run.to, area.right());
    if (to < from) continue;
    QRgb* row = reinterpret_cast<QRgb*>(bits + py * stride);
    std::fill(row + from, row + to + 1, rgb);
  }
}

void ZkQtDc::writeRun(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  const QRect area = clipSet_ ? clip_.intersected(image_->rect()) : image_->rect();
  x0 = std::max(x0, area.left());
  y0 = std::max(y0, area.top());
  x1 = std::min(x1, area.right());
  y1 = std::min(y1, area.bottom());
  if (x1 < x0 || y1 < y0) return;
  const QRgb rgb = pen_.color().rgb();
  const bool invert = mode_ == ZkPenMode::Invert;
  uchar* bits = image_->bits();
  const qsizetype stride = image_->bytesPerLine();
  for (int32_t py = y0; py <= y1; ++py) {
    QRgb* row = reinterpret_cast<QRgb*>(bits + py * stride);
    if (invert) {
      for (int32_t px = x0; px <= x1; ++px) row[px] ^= 0x00FFFFFFu;
    } else {
      std::fill(row + x0, row + x1 + 1, rgb);
    }
  }
}

void ZkQtDc::setPixel(int32_t x, int32_t y, uint32_t colour) {
  // A pixel is set to its colour whatever the pen mode.
  if (image_ != nullptr && writesStraight(painter_, *image_, clipSet_)) {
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
  if (!hasPen_) return;
  if (directPixels() && mode_ == ZkPenMode::Copy && r.right > r.left && r.bottom > r.top) {
    // The border pixels, which Qt strokes many times slower. An inverting
    // pen is left to Qt: its outline of a small rectangle meets some pixels
    // twice, and so leaves them as they were.
    writeRun(r.left, r.top, r.right, r.top);
    writeRun(r.left, r.bottom, r.right, r.bottom);
    writeRun(r.left, r.top + 1, r.left, r.bottom - 1);
    writeRun(r.right, r.top + 1, r.right, r.bottom - 1);
    return;
  }
  const QBrush brush = painter_.brush();
  painter_.setBrush(Qt::NoBrush);
  // With a one-pixel pen, Qt's outline of (x, y, w - 1, h - 1) covers exactly
  // the border pixels of the inclusive rectangle.
  painter_.drawRect(QRect(area.left(), area.top(), area.width() - 1, area.height() - 1));
  painter_.setBrush(brush);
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
  // On a picture the glyphs laid out once are drawn where the text would
  // be, pixel for pixel; other devices lay the text out as they draw it, and
  // so does a text with control characters, which a layout would break.
  zk::draw::LaidOutText* laid = nullptr;
  if (image_ != nullptr && fontIsOurs() && painter_.transform().isIdentity() && !hasControls(text, length)) {
    zk::draw::TextLayouts& layouts = zk::draw::TextLayouts::instance();
    laid = &layouts.text(font_, {text, size_t(length)});
    if (!laid->prepared) {
      laid->glyphs.setTextFormat(Qt::PlainText);
      laid->glyphs.setText(fromSystemBytes(text, length));
      laid->glyphs.prepare(QTransform(), painter_.font());
      laid->prepared = true;
    }
    if (glyphPixelsDirect()) {
      // Glyphs without anti-aliasing set whole pixels to the text colour:
      // once traced, a text is written as its runs of pixels, many times
      // faster than Qt draws the glyphs again.
      if (!laid->traced && !laid->untraceable) {
        const TraceArea area = traceArea(laid->glyphs, painter_.font());
        laid->traced = !area.size.isEmpty() &&
                       layouts.keepPixels(*laid, traceGlyphs(laid->glyphs, painter_.font(), area));
        laid->untraceable = !laid->traced;
      }
      if (laid->traced) {
        writeGlyphs(x, y, laid->pixels);
        return;
      }
    }
  }
  const QPen pen = painter_.pen();
  painter_.setPen(textColour_);
  if (laid != nullptr)
    painter_.drawStaticText(QPoint(x, y), laid->glyphs);
  else
    painter_.drawText(QPoint(x, y + painter_.fontMetrics().ascent()), fromSystemBytes(text, length));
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
