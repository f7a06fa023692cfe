/*
 * The Qt back end of ZkDc: draws with a QPainter that the caller has begun on
 * a QImage, a printer or a PDF writer. Anti-aliasing is switched off so that
 * pictures compare pixel for pixel.
 *
 * On a QImage painted without a transform, thin lines are drawn pixel by
 * pixel so that the left-out end pixel holds in every direction (Qt's own
 * cosmetic lines leave out the pixel with the larger coordinate, not the end
 * one); on a 32-bit QImage those pixels are written straight into the image,
 * inside the clip rectangle set here, which is many times faster than
 * painting them one by one; so are straight lines and the frames of
 * rectangles (as runs), and texts, whose glyphs (drawn without
 * anti-aliasing) are traced once into the runs of pixels they set. On other
 * devices lines go through
 * QPainter::drawLine; there a pixel is far smaller than the line and the end
 * pixel does not show.
 */
#ifndef ZKDRAW_QT_H
#define ZKDRAW_QT_H

#include <QFont>
#include <QImage>
#include <QPainter>
#include <vector>

#include "text_layouts.h"
#include "zkdraw.h"

class ZkQtDc final : public ZkDc {
 public:
  /* `painter` must be active for the lifetime of this object. `image` is the
   * painter's device when it is a QImage: it makes pixel reads and exact
   * thin lines possible. */
  explicit ZkQtDc(QPainter& painter, QImage* image = nullptr);

  void setPen(uint32_t colour, int32_t width) override;
  void setNullPen() override;
  void setBrush(uint32_t colour) override;
  void setNullBrush() override;
  void setPenMode(ZkPenMode mode) override;
  void setClip(const ZkRect* clip) override;
  void moveTo(int32_t x, int32_t y) override;
  void lineTo(int32_t x, int32_t y) override;
  void setPixel(int32_t x, int32_t y, uint32_t colour) override;
  uint32_t getPixel(int32_t x, int32_t y) const override;
  void rectangle(const ZkRect& rect) override;
  void fillRect(const ZkRect& rect, uint32_t colour) override;
  void polygon(const ZkPoint* points, int32_t count) override;
  void setFont(const char* face, double points, bool bold, bool italic) override;
  void setTextColour(uint32_t colour) override;
  void textOut(int32_t x, int32_t y, const char* text, int32_t length) override;
  ZkPoint textExtent(const char* text, int32_t length) const override;
  void bitmapCopy(int32_t x, int32_t y, const ZkBitmap& bitmap) override;

  static QColor toQColor(uint32_t colour);
  static uint32_t fromQRgb(QRgb rgb);
  /* Whether pixels may be written straight into `image`, the picture
   * `painter` draws on, instead of painted: a 32-bit picture painted without
   * a transform and without a clip, other than one the writer knows and
   * keeps to (`clipKnown`). */
  static bool writesStraight(const QPainter& painter, const QImage& image, bool clipKnown = false);
  /* The picture `painter` draws on when it is a QImage that pixels may be
   * written straight into (writesStraight, without a clip); null
   * otherwise. */
  static QImage* directPicture(const QPainter& painter);

 private:
  bool exactPixels() const;
  bool directPixels() const;
  // The pen written straight into the image over an inclusive run of rows
  // and columns, inside the clip (directPixels only).
  void writeRun(int32_t x0, int32_t y0, int32_t x1, int32_t y1);
  // Texts written as the pixels their glyphs set: on a 32-bit picture
  // without transform, blending or a clip from elsewhere.
  bool glyphPixelsDirect() const;
  void writeGlyphs(int32_t x, int32_t y, const std::vector<zk::draw::LaidOutText::Run>& runs);
  void applyMode();
  // The layouts of texts in the font set here, while it is still the
  // painter's; null after a font came from elsewhere.
  bool fontIsOurs() const;

  QPainter& painter_;
  QImage* image_;
  QPen pen_;
  bool hasPen_ = true;
  int32_t penWidth_ = 1;
  ZkPenMode mode_ = ZkPenMode::Copy;
  ZkPoint current_{0, 0};
  QColor textColour_{Qt::black};
  bool fontSet_ = false;
  zk::draw::FontRequest font_;
  QFont applied_;
  bool clipSet_ = false;
  QRect clip_;
};

#endif /* ZKDRAW_QT_H */
