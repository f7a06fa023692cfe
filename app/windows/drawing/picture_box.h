// A picture box: a widget that keeps its picture in an image and only copies
// it to the screen when painted, so that every drawing works the same on a
// hidden box, offscreen and on screen. The box carries the drawing state that
// its drawing operations share: back colour, text (fore) colour, font, draw
// mode and draw style. Drawing goes through the drawing surface ZkDc, which a
// PictureDc opens on the box's picture.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <cstdint>
#include <memory>

#include "zkdraw.h"

class ZkQtDc;

namespace zk {

// The rectangle record of the drawing layer, in pixels; right and bottom
// are included.
using PbRect = ZkRect;

// Colours of the drawing layer, 0x00BBGGRR.
inline constexpr uint32_t kPbBlack = 0x00000000;
inline constexpr uint32_t kPbWhite = 0x00FFFFFF;

enum class PbDrawStyle { Solid, Dotted };

class PictureBox : public QWidget {
 public:
  explicit PictureBox(QWidget* parent = nullptr);
  ~PictureBox() override;

  // The picture, as large as the box.
  const QImage& picture();

  uint32_t backColour() const { return back_; }
  void setBackColour(uint32_t colour) { back_ = colour; }
  uint32_t foreColour() const { return fore_; }
  void setForeColour(uint32_t colour);
  ZkPenMode drawMode() const { return mode_; }
  void setDrawMode(ZkPenMode mode);
  PbDrawStyle drawStyle() const { return style_; }
  void setDrawStyle(PbDrawStyle style) { style_ = style; }

  // The font. A size is taken as the nearest whole number of pixels at 96
  // pixels per inch, and read back as that: a step smaller than a pixel
  // does not change the size, as a font of the screen does not. Sizes of 0
  // and below, and above the largest, are refused; so are faces that are
  // not installed (the alias table decides).
  QString fontName() const { return face_; }
  double fontSize() const { return points_; }
  bool fontBold() const { return bold_; }
  bool fontItalic() const { return italic_; }
  bool setFontName(const QString& face);
  bool setFontSize(double points);
  void setFontBold(bool bold);
  void setFontItalic(bool italic);

  // While a log is set, every text drawn on the box is added to it as
  // well, in the order drawn: what a window shows written on its graph,
  // read as its user reads it. None (nullptr) keeps nothing. `places`,
  // when given, gets where each stands (its top-left), so that texts
  // drawn on one line can be read as that line.
  void setTextLog(QStringList* log, QList<QPoint>* places = nullptr) {
    textLog_ = log;
    textPlaces_ = places;
  }
  QStringList* textLog() const { return textLog_; }
  QList<QPoint>* textPlaces() const { return textPlaces_; }

  // Height in pixels of the largest font size a box takes.
  static constexpr int kLargestFontPixels = 400;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  friend class PictureDc;

  void fitPicture();
  void applyFont();

  QImage image_;
  uint32_t back_ = kPbWhite;
  uint32_t fore_ = kPbBlack;
  ZkPenMode mode_ = ZkPenMode::Copy;
  PbDrawStyle style_ = PbDrawStyle::Solid;
  QString face_;
  double points_ = 0;
  bool bold_ = false;
  bool italic_ = false;
  QStringList* textLog_ = nullptr;
  QList<QPoint>* textPlaces_ = nullptr;

  // The drawing surface while a PictureDc is open; nested scopes share it.
  struct Open;
  std::unique_ptr<Open> open_;
  int depth_ = 0;
};

// Draws into a box's picture for as long as it lives: the surface starts
// with the box's font, its fore colour as pen and text colour and its draw
// mode. Scopes nest; the box is repainted when the outermost one ends.
class PictureDc {
 public:
  explicit PictureDc(PictureBox& box);
  ~PictureDc();
  PictureDc(const PictureDc&) = delete;
  PictureDc& operator=(const PictureDc&) = delete;

  ZkDc& dc();
  ZkDc* operator->() { return &dc(); }
  // The painter under the surface, for what the surface does not draw
  // (stretched pictures).
  QPainter& painter();

 private:
  PictureBox& box_;
};

}  // namespace zk
