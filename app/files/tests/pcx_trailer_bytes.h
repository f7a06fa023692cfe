// A PCX file as other producers end it: the description trailer after the
// picture, and the edge that opening such a file draws around the picture.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace zk::testing {

// The count, each line with its length and end of line, the block's length
// and the mark.
inline QByteArray pcxTrailer(const std::vector<QString>& lines) {
  QByteArray block = QByteArray::number(static_cast<int>(lines.size())).rightJustified(2, ' ');
  for (const QString& line : lines) {
    const QByteArray text = line.toLatin1() + "\n";
    block += QByteArray::number(static_cast<int>(text.size())).rightJustified(2, ' ') + text;
  }
  return block + QByteArray::number(static_cast<int>(block.size()) + 8).rightJustified(4, ' ') + "PCX_";
}

// The picture with a one-pixel edge in the colour inside its corner.
inline QImage withPcxEdge(QImage picture) {
  const QRgb edge = picture.pixel(1, 1);
  for (int x = 0; x < picture.width(); ++x) {
    picture.setPixel(x, 0, edge);
    picture.setPixel(x, picture.height() - 1, edge);
  }
  for (int y = 0; y < picture.height(); ++y) {
    picture.setPixel(0, y, edge);
    picture.setPixel(picture.width() - 1, y, edge);
  }
  return picture;
}

}  // namespace zk::testing
