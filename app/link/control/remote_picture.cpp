/*
 * Paints the front in layers, from the background through case, bezel and screen to the keys, each
 * covering part of the one before. The key rectangles come from the same tables that decide
 * clicks, so a key moved there moves here too.
 */
#include "link/control/remote_picture.h"

#include <QPainter>
#include <QPainterPath>

#include "link/control/key_map.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

// The screen picture's place; the bezel frames it.
constexpr QRect kScreenArea{71, 59, 323, 243};
constexpr int kBezel = 8;
constexpr QRect kCase{20, 12, 420, 610};
constexpr int kCaseRadius = 36;

QColor keyColour(int16_t key) {
  constexpr int16_t kOnOff = 9;
  constexpr int16_t kAuto = 14;
  if (key == kOnOff) return QColor(0xc8, 0x3a, 0x2e);
  if (key == kAuto) return QColor(0x2e, 0x9b, 0x3a);
  return QColor(0xd8, 0xd8, 0xd0);
}

}  // namespace

QImage RemotePanelPicture(bool tomo) {
  QImage picture(kRemotePanelSize, QImage::Format_RGB32);
  picture.fill(QColor(0xe4, 0xe4, 0xe0));
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);

  QPainterPath body;
  body.addRoundedRect(kCase, kCaseRadius, kCaseRadius);
  p.fillPath(body, tomo ? QColor(0x3b, 0x4a, 0x5c) : QColor(0x5a, 0x5a, 0x58));
  p.setPen(QPen(QColor(0x22, 0x22, 0x22), 2));
  p.drawPath(body);

  // Eight pixels wider on each side: from (63, 51), 339 by 259 pixels.
  const QRect bezel = kScreenArea.adjusted(-kBezel, -kBezel, kBezel, kBezel);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0x1c, 0x1c, 0x1c));
  p.drawRoundedRect(bezel, 6, 6);
  p.setBrush(Qt::black);
  p.drawRect(kScreenArea);

  QFont font = p.font();
  font.setPixelSize(9);
  p.setFont(font);
  // Pen and brush are set anew for each key, because the name drawn last changes the pen.
  for (const KeyArea& area : CntrlKeyAreas()) {
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1));
    p.setBrush(keyColour(area.key));
    p.drawRoundedRect(area.rect, 4, 4);
    // The key's name, as far as it fits; the arrow keys' areas are narrow.
    const QString name = p.fontMetrics().elidedText(LangText(CntrlKeyTextId(area.key, tomo)), Qt::ElideRight,
                                                    area.rect.width() - 2);
    p.setPen(QColor(0x20, 0x20, 0x20));
    p.drawText(area.rect, Qt::AlignCenter, name);
  }
  // Ends painting before the image is handed out, while the painter still refers to it.
  p.end();
  return picture;
}

}  // namespace zk
