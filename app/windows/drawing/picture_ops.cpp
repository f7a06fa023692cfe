/*
 * Draws and measures on picture boxes through a PictureDc that an operation opens for itself, so
 * calls made inside a caller's scope share that surface. Measuring goes the same way, through
 * extent, and so also schedules a repaint when its scope is the outermost. Text is handed over as
 * the bytes of toAnsi, and text drawn on a box is logged first. PbFrameBox and PbValueBox are
 * built from the smaller operations and leave the box's text colour changed, the latter its font
 * as well.
 */
#include "windows/drawing/picture_ops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "services/core/locale/locale_values.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/texts/ansi_text.h"
#include "windows/drawing/picture_fonts.h"
#include "zkdraw_qt.h"

namespace zk {
namespace {

// The dots of a dotted line: so many pixels drawn, so many left out.
constexpr int32_t kDotOn = 3;
constexpr int32_t kDotPeriod = 6;

int32_t roundToInt(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

ZkPoint extent(PictureBox& box, const QString& text) {
  const std::string bytes = toAnsi(text);
  PictureDc dc(box);
  return dc->textExtent(bytes.data(), static_cast<int32_t>(bytes.size()));
}

// A vertical line from y0 towards y1, y1 left out, in dots; each dot is a
// short line so that the inverting mode touches each pixel once.
void dottedVerticalLine(ZkDc& dc, int32_t x, int32_t y0, int32_t y1) {
  // A positive length and a sign let one loop run both ways. From 10 to 20 it draws 10 to 13 and
  // 16 to 19; a last dot is cut at length so that it cannot pass y1.
  const int32_t step = y1 >= y0 ? 1 : -1;
  const int32_t length = (y1 - y0) * step;
  for (int32_t from = 0; from < length; from += kDotPeriod) {
    const int32_t to = std::min(from + kDotOn, length);
    dc.moveTo(x, y0 + from * step);
    dc.lineTo(x, y0 + to * step);
  }
}

void line(ZkDc& dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  dc.moveTo(x0, y0);
  dc.lineTo(x1, y1);
}

// Each list that is set gets one entry per text, so when both are set together the same index
// finds a text and its place.
void logText(PictureBox& box, int32_t x, int32_t y, const QString& text) {
  if (QStringList* log = box.textLog()) log->append(text);
  if (QList<QPoint>* places = box.textPlaces()) places->append(QPoint(x, y));
}

}  // namespace

void PbClear(PictureBox& box) {
  PictureDc dc(box);
  const QImage& picture = box.picture();
  if (picture.isNull()) return;
  dc->setClip(nullptr);
  dc->fillRect(PbRect{0, 0, picture.width() - 1, picture.height() - 1}, box.backColour());
}

void PbSetSizePixels(PictureBox& box, int16_t w, int16_t h) {
  box.resize(std::max<int16_t>(w, 0), std::max<int16_t>(h, 0));
  // Asking for the picture makes it take the new size at once, not at the next paint or drawing.
  // While a PictureDc is open on the box, the picture keeps its old size.
  box.picture();
}

PbRect PbClientRect(const PictureBox& box) { return PbRect{0, 0, box.width() - 1, box.height() - 1}; }

void PbTextOut(PictureBox& box, int32_t x, int32_t y, const QString& text) {
  logText(box, x, y, text);
  const std::string bytes = toAnsi(text);
  PictureDc dc(box);
  dc->textOut(x, y, bytes.data(), static_cast<int32_t>(bytes.size()));
}

void PbTextOutColor(PictureBox& box, int32_t x, int32_t y, const QString& text, uint32_t colour) {
  box.setForeColour(colour);
  PbTextOut(box, x, y, text);
}

void PbTextOutRight(PictureBox& box, int32_t x, int32_t y, const QString& text) {
  if (text.isEmpty()) return;
  const QString before = StringsBeforeDecimal(text, QString());
  // With "12.5" at x = 100 and "12" 14 pixels wide, the text starts at 86 and its separator stands
  // at 100.
  PbTextOut(box, x - PbTextWidth(box, before), y, text);
}

int32_t PbTextWidth(PictureBox& box, const QString& text) { return extent(box, text).x; }

int32_t PbTextHeight(PictureBox& box, const QString& text) { return extent(box, text).y; }

double PbNumberWidth(PictureBox& box, const QString& number) {
  qsizetype digits = number.size();
  double extra = 0;
  const QString decimal(localeValues().decimalSep);
  if (number.contains(decimal)) {
    extra += PbTextWidth(box, decimal);
    --digits;
  }
  const QString minus = QStringLiteral("-");
  if (number.contains(minus)) {
    extra += PbTextWidth(box, minus);
    --digits;
  }
  // At most one separator and one minus sign are taken out; the other characters count as digits.
  // For "-12.5" with "0" 6 wide, the separator 3 and the minus 4, this gives 3 * 6 + 7 = 25.
  return static_cast<double>(digits) * PbTextWidth(box, QStringLiteral("0")) + extra;
}

int32_t PbTextHeightSum(PictureBox& box, std::span<const QString> texts) {
  int32_t sum = 0;
  for (const QString& text : texts) sum += PbTextHeight(box, text);
  return sum;
}

int32_t PbTextWidthMax(PictureBox& box, std::span<const QString> texts) {
  int32_t widest = 0;
  for (const QString& text : texts) widest = std::max(widest, PbTextWidth(box, text));
  return widest;
}

void PbFillRect(PictureBox& box, const PbRect& rect, uint32_t colour) {
  PictureDc dc(box);
  dc->fillRect(rect, colour);
}

void PbFrameBox(PictureBox& box, const PbRect& rect, uint32_t background, uint32_t frame,
                uint32_t captionColour, const QString& caption) {
  PbFillRect(box, rect, background);
  box.setForeColour(frame);
  {
    PictureDc dc(box);
    dc->setNullBrush();
    dc->rectangle(rect);
  }
  if (caption.isEmpty()) return;
  const double tw = PbTextWidth(box, caption);
  const double th = PbTextHeight(box, caption);
  const int32_t h = roundToInt(th);
  PbRect area;
  area.left = roundToInt((rect.right - rect.left - tw) / 2 + rect.left);
  area.top = rect.top - h / 2;
  area.right = roundToInt(tw + area.left);
  area.bottom = roundToInt(th + area.top);
  // Filling first breaks the frame line behind the caption. The area starts half a text height
  // above that line: with rect.top 50 and h 13 it begins at 44.
  PbFillRect(box, area, background);
  PbTextOutColor(box, area.left, area.top, caption, captionColour);
}

void PbValueBox(PictureBox& box, const PbRect& rect, const QString& text, int32_t x, uint32_t background,
                uint32_t textColour, const PbFont& font, bool vertical) {
  PbFillRect(box, rect, background);
  PbFontRestore(box, font);
  const int32_t th = PbTextHeight(box, text);
  const int32_t m = roundToInt((rect.bottom + rect.top) / 2.0);
  box.setForeColour(textColour);
  if (!vertical) {
    PbTextOut(box, x, roundToInt(m - th / 2.0), text);
    return;
  }
  const int32_t tw = PbTextWidth(box, text);
  if (tw <= 0 || th <= 0) return;
  // The vertical text does not go through PbTextOut, so it is logged here.
  logText(box, x, roundToInt(m - tw / 2.0), text);
  // The text is drawn upright on a scratch picture of the same font and
  // colours, then each of its pixels is set turned a quarter left.
  QImage scratch(tw, th, QImage::Format_RGB32);
  scratch.fill(ZkQtDc::toQColor(background));
  {
    QPainter painter(&scratch);
    ZkQtDc upright(painter, &scratch);
    upright.setFont(box.fontName().toLatin1().constData(), box.fontSize(), box.fontBold(), box.fontItalic());
    upright.setTextColour(textColour);
    const std::string bytes = toAnsi(text);
    upright.textOut(0, 0, bytes.data(), static_cast<int32_t>(bytes.size()));
  }
  const int32_t b = roundToInt(m - tw / 2.0);
  // The background takes the same way through QRgb as the scratch pixels, so the two compare equal
  // where no text was drawn.
  const uint32_t back = ZkQtDc::fromQRgb(ZkQtDc::toQColor(background).rgb());
  PictureDc dc(box);
  for (int32_t j = 0; j < tw; ++j) {
    for (int32_t i = 0; i < th; ++i) {
      const uint32_t colour = ZkQtDc::fromQRgb(scratch.pixel(j, i));
      // Scratch column 0 lands lowest and later columns go up; scratch row 0 becomes the left
      // column. With tw 40 and m 50, b is 30: column 0 goes to y 70 and column 39 to y 31.
      if (colour != back) dc->setPixel(x + i, tw + b - j, colour);
    }
  }
}

void PbCursorLine(PictureBox& box, const PbRect& plot, int32_t x, int32_t size, int16_t number,
                  bool skipLine) {
  PictureDc dc(box);
  if (!skipLine) {
    if (plot.left <= x && x <= plot.right) {
      box.setDrawStyle(PbDrawStyle::Dotted);
      dottedVerticalLine(dc.dc(), x, plot.top + 2, plot.bottom);
    }
    box.setDrawStyle(PbDrawStyle::Solid);
    // Row k reaches k columns to each side and lies k rows higher, so the triangle points down at
    // the plot.
    for (int32_t k = 0; k <= size; ++k) line(dc.dc(), x - k, plot.top - 1 - k, x + k, plot.top - 1 - k);
  }
  box.setDrawStyle(PbDrawStyle::Solid);
  const int32_t b = plot.top - size - 3;
  if (number == 1) {
    line(dc.dc(), x, b - 6, x, b + 1);
    // The flag starts one column left of the stem: a pixel drawn twice in the inverting mode would
    // turn back.
    line(dc.dc(), x - 1, b - 5, x - 3, b - 5);
  } else if (number == 2) {
    const ZkPoint figure[] = {{x - 2, b - 5}, {x - 1, b - 6}, {x + 1, b - 6}, {x + 2, b - 5},
                              {x + 2, b - 4}, {x - 2, b},     {x + 3, b}};
    dc->moveTo(figure[0].x, figure[0].y);
    for (const ZkPoint& p : std::span(figure).subspan(1)) dc->lineTo(p.x, p.y);
  }
}

void PbDibCopy(QPainter& target, const PbRect& targetRect, const QImage& source, const PbRect& sourceRect) {
  // Rectangles here are left, top, width, height.
  if (source.isNull() || targetRect.right <= 0 || targetRect.bottom <= 0 || sourceRect.right <= 0 ||
      sourceRect.bottom <= 0)
    return;
  // The picture goes over as plain colours, without smoothing.
  const QImage colours = source.convertToFormat(QImage::Format_RGB888);
  // The painter is the caller's, so its hint and composition mode are put back for what it draws
  // next. Source mode replaces the target's pixels whatever mode was set before.
  target.save();
  target.setRenderHint(QPainter::SmoothPixmapTransform, false);
  target.setCompositionMode(QPainter::CompositionMode_Source);
  target.drawImage(QRect(targetRect.left, targetRect.top, targetRect.right, targetRect.bottom), colours,
                   QRect(sourceRect.left, sourceRect.top, sourceRect.right, sourceRect.bottom));
  target.restore();
}

void PbCopyPicture(PictureBox& source, PictureBox& target, bool stretch) {
  // This QImage shares its pixels until one side is written to, so the drawing below does not
  // change it even when source and target are the same box.
  const QImage picture = source.picture();
  const PbRect from{0, 0, source.width(), source.height()};
  const PbRect to = stretch ? PbRect{0, 0, target.width(), target.height()} : from;
  PictureDc dc(target);
  PbDibCopy(dc.painter(), to, picture, from);
}

}  // namespace zk
