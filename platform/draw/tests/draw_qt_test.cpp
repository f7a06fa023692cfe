// The Qt back end must keep the pixel rules that the drawing code relies on.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPicture>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "font_aliases.h"
#include "zkdraw_qt.h"
#include "zktest/private_user_folders.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kRed = 0x000000FF;

// A small picture, painted white, with a back end on it; `art()` gives the
// pixels as text: '.' white, '#' the given colour, '?' anything else.
struct Canvas {
  QImage image;
  QPainter painter;
  ZkQtDc dc;
  explicit Canvas(int w = 12, int h = 12)
      : image(w, h, QImage::Format_RGB32), painter((image.fill(Qt::white), &image)), dc(painter, &image) {}
  std::vector<std::string> art(uint32_t ink = kRed) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.height(); ++y) {
      std::string row;
      for (int x = 0; x < image.width(); ++x) {
        const uint32_t c = dc.getPixel(x, y);
        row += c == kWhite ? '.' : c == ink ? '#' : '?';
      }
      rows.push_back(row);
    }
    return rows;
  }
};

TEST(ZkQtDc, LinesLeaveOutTheirEndPixelInEveryDirection) {
  Canvas c;
  c.dc.setPen(kRed, 1);
  c.dc.moveTo(1, 1);
  c.dc.lineTo(5, 1);  // right
  c.dc.moveTo(10, 3);
  c.dc.lineTo(6, 3);  // left
  c.dc.moveTo(1, 3);
  c.dc.lineTo(1, 6);  // down
  c.dc.moveTo(3, 10);
  c.dc.lineTo(3, 7);  // up
  c.dc.moveTo(10, 10);
  c.dc.lineTo(7, 7);  // diagonal up-left
  c.dc.lineTo(7, 7);  // zero length draws nothing
  const std::vector<std::string> want = {
      "............",  //
      ".####.......",  //
      "............",  //
      ".#.....####.",  //
      ".#..........",  //
      ".#..........",  //
      "............",  //
      "............",  //
      "...#....#...",  //
      "...#.....#..",  //
      "...#......#.",  //
      "............",  //
  };
  c.painter.end();
  EXPECT_EQ(c.art(), want);
}

TEST(ZkQtDc, PolylineWithClosingPixelAndInclusiveRectangle) {
  Canvas c;
  c.dc.setPen(kRed, 1);
  c.dc.setBrush(kRed);
  c.dc.rectangle({7, 1, 9, 2});  // 3 x 2 pixels, both edges included
  c.dc.moveTo(1, 5);
  c.dc.lineTo(4, 8);
  c.dc.lineTo(8, 8);
  c.dc.setPixel(8, 8, kRed);
  c.dc.fillRect({0, 11, 2, 11}, kRed);
  c.painter.end();
  const std::vector<std::string> want = {
      "............",  //
      ".......###..",  //
      ".......###..",  //
      "............",  //
      "............",  //
      ".#..........",  //
      "..#.........",  //
      "...#........",  //
      "....#####...",  //
      "............",  //
      "............",  //
      "###.........",  //
  };
  EXPECT_EQ(c.art(), want);
}

TEST(ZkQtDc, InvertModeTwiceRestoresAndPixelsIgnoreTheMode) {
  Canvas c;
  c.dc.fillRect({0, 0, 11, 11}, 0x00123456);
  c.dc.setPenMode(ZkPenMode::Invert);
  c.dc.moveTo(0, 4);
  c.dc.lineTo(12, 4);
  EXPECT_EQ(c.dc.getPixel(3, 4), 0x00EDCBA9u);
  c.dc.moveTo(0, 4);
  c.dc.lineTo(12, 4);
  EXPECT_EQ(c.dc.getPixel(3, 4), 0x00123456u);
  c.dc.setPixel(5, 5, kRed);
  EXPECT_EQ(c.dc.getPixel(5, 5), kRed);
  EXPECT_EQ(c.dc.getPixel(-1, 0), kZkNoColour);
  EXPECT_EQ(c.dc.getPixel(12, 0), kZkNoColour);
}

TEST(ZkQtDc, ClipRectangleIsInclusiveAndCanBeRemoved) {
  Canvas c;
  const ZkRect clip{2, 2, 4, 4};
  c.dc.setClip(&clip);
  c.dc.fillRect({0, 0, 11, 11}, kRed);
  c.dc.setClip(nullptr);
  c.dc.setPixel(11, 11, kRed);
  c.painter.end();
  const auto art = c.art();
  EXPECT_EQ(art[1], "............");
  EXPECT_EQ(art[2], "..###.......");
  EXPECT_EQ(art[4], "..###.......");
  EXPECT_EQ(art[5], "............");
  EXPECT_EQ(art[11], "...........#");
}

// The same drawing on a 32-bit picture, which the back end writes straight
// into, and on a picture of another format, which Qt draws; both given as
// 32-bit pixels.
template <typename Draw>
bool drawnAlikeBothWays(int width, int height, const ZkRect* clip, Draw draw) {
  auto paint = [&](QImage::Format format) {
    QImage image(width, height, format);
    image.fill(QColor(0x12, 0x34, 0x56));
    QPainter painter(&image);
    ZkQtDc dc(painter, &image);
    if (clip != nullptr) dc.setClip(clip);
    draw(dc);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
  };
  return paint(QImage::Format_RGB32) == paint(QImage::Format_RGB888);
}

// Pixels are written straight only into a 32-bit picture painted without a
// transform, and inside a clip only when the writer knows it; elsewhere the
// painter sets them.
TEST(ZkQtDc, PixelsAreWrittenStraightOnlyIntoPlain32BitPictures) {
  struct Case {
    const char* what;
    QImage::Format format;
    bool moved;
    bool clipped;
    bool clipKnown;
    bool direct;
  };
  const Case cases[] = {
      {"32-bit", QImage::Format_RGB32, false, false, false, true},
      {"with alpha", QImage::Format_ARGB32, false, false, false, true},
      {"premultiplied", QImage::Format_ARGB32_Premultiplied, false, false, false, true},
      {"24-bit", QImage::Format_RGB888, false, false, false, false},
      {"16-bit", QImage::Format_RGB16, false, false, false, false},
      {"moved", QImage::Format_RGB32, true, false, false, false},
      {"clipped elsewhere", QImage::Format_RGB32, false, true, false, false},
      {"clipped by the writer", QImage::Format_RGB32, false, true, true, true},
  };
  for (const Case& c : cases) {
    QImage image(8, 8, c.format);
    QPainter painter(&image);
    if (c.moved) painter.translate(1, 0);
    if (c.clipped) painter.setClipRect(1, 1, 4, 4);
    EXPECT_EQ(ZkQtDc::writesStraight(painter, image, c.clipKnown), c.direct) << c.what;
    EXPECT_EQ(ZkQtDc::directPicture(painter), c.direct && !c.clipped ? &image : nullptr) << c.what;
  }
  QPicture recorded;
  QPainter painter(&recorded);
  EXPECT_EQ(ZkQtDc::directPicture(painter), nullptr);
}

// Straight lines and frames are written into a 32-bit picture as runs; Qt
// strokes the outline and the traced pixels. Both must set the same pixels,
// in either pen mode, inside a clip or not.
TEST(ZkQtDc, RunsWrittenStraightMatchTheTracedAndStrokedPixels) {
  const std::vector<ZkRect> rects = {{1, 1, 10, 8},  {3, 2, 4, 3}, {0, 0, 11, 11},
                                     {-3, 5, 6, 14}, {6, 6, 6, 9}, {2, 7, 9, 7}};
  const std::vector<std::pair<ZkPoint, ZkPoint>> lines = {{{0, 2}, {11, 2}}, {{11, 5}, {-2, 5}},
                                                          {{4, 0}, {4, 12}}, {{8, 11}, {8, -1}},
                                                          {{2, 9}, {9, 9}},  {{1, 1}, {1, 1}}};
  const ZkRect clip{2, 3, 8, 9};
  for (const bool invert : {false, true}) {
    for (const ZkRect* c : {static_cast<const ZkRect*>(nullptr), &clip}) {
      EXPECT_TRUE(drawnAlikeBothWays(12, 12, c,
                                     [&](ZkQtDc& dc) {
                                       dc.setPen(kRed, 1);
                                       dc.setNullBrush();
                                       if (invert) dc.setPenMode(ZkPenMode::Invert);
                                       for (const ZkRect& r : rects) dc.rectangle(r);
                                       for (const auto& [from, to] : lines) {
                                         dc.moveTo(from.x, from.y);
                                         dc.lineTo(to.x, to.y);
                                       }
                                     }))
          << "invert " << invert << ", clipped " << (c != nullptr);
    }
  }
}

TEST(ZkQtDc, PolygonFillsEvenOddAndBitmapKeepsColourOrder) {
  Canvas c;
  c.dc.setPen(kRed, 1);
  c.dc.setBrush(kRed);
  const ZkPoint quad[] = {{1, 1}, {1, 5}, {5, 5}, {5, 1}};
  c.dc.polygon(quad, 4);
  EXPECT_EQ(c.dc.getPixel(3, 3), kRed);
  EXPECT_EQ(c.dc.getPixel(1, 1), kRed);
  EXPECT_EQ(c.dc.getPixel(5, 5), kRed);
  EXPECT_EQ(c.dc.getPixel(6, 3), kWhite);

  const uint32_t pixels[] = {0x00010203, 0x00FF0000, 0, 0x00000080, 0x0000FF00, 0};
  c.dc.bitmapCopy(8, 8, ZkBitmap{pixels, 2, 2, 3});
  EXPECT_EQ(c.dc.getPixel(8, 8), 0x00010203u);
  EXPECT_EQ(c.dc.getPixel(9, 8), 0x00FF0000u);
  EXPECT_EQ(c.dc.getPixel(8, 9), 0x00000080u);
  EXPECT_EQ(c.dc.getPixel(9, 9), 0x0000FF00u);
}

TEST(ZkQtDc, TextHangsBelowItsAnchor) {
  Canvas c(80, 40);
  c.dc.setFont("Liberation Sans", 12, false, false);
  c.dc.setTextColour(0);
  c.dc.textOut(10, 10, "Hg\xB5", 3);
  const ZkPoint extent = c.dc.textExtent("Hg\xB5", 3);
  c.painter.end();
  EXPECT_GT(extent.x, 0);
  EXPECT_GE(extent.y, 14);  // 12 points at 96 pixels per inch is 16 pixels
  int top = -1;
  int left = -1;
  for (int y = 0; y < 40 && top < 0; ++y)
    for (int x = 0; x < 80; ++x)
      if (c.dc.getPixel(x, y) != kWhite) {
        top = y;
        break;
      }
  for (int x = 0; x < 80 && left < 0; ++x)
    for (int y = 0; y < 40; ++y)
      if (c.dc.getPixel(x, y) != kWhite) {
        left = x;
        break;
      }
  EXPECT_GE(top, 10);
  EXPECT_LT(top, 16);
  EXPECT_GE(left, 10);
  EXPECT_LT(left, 14);
}

// Texts are laid out once per font and text and drawn from that layout
// again: each drawing must be the one the painter itself makes at the text's
// baseline, in any font the surface is asked for and after a change of font.
TEST(ZkQtDc, TextsDrawnAgainLookAsThePainterDrawsThem) {
  struct Case {
    const char* face;
    double points;
    bool bold;
    bool italic;
  };
  const Case fonts[] = {{"MS Sans Serif", 8.25, false, false},
                        {"Small Fonts", 5.25, false, false},
                        {"Arial", 12, true, false},
                        {"Courier New", 9.75, false, true},
                        {"Times New Roman", 18, true, true},
                        {"MS Sans Serif", 8.25, false, false}};
  const std::string texts[] = {"0", "-12.50 mV", "Max <x> & y",
                               "1,5 \xB5s (\xB0"
                               "C)",
                               " spaced  out "};
  for (int pass = 0; pass < 2; ++pass) {
    for (const Case& f : fonts) {
      for (const std::string& t : texts) {
        Canvas ours(160, 40);
        ours.dc.setFont(f.face, f.points, f.bold, f.italic);
        ours.dc.setTextColour(0x00102030);
        ours.dc.textOut(7, 5, t.data(), static_cast<int32_t>(t.size()));
        const ZkPoint extent = ours.dc.textExtent(t.data(), static_cast<int32_t>(t.size()));
        QImage reference(160, 40, QImage::Format_RGB32);
        reference.fill(Qt::white);
        QPainter painter(&reference);
        painter.setFont(ours.painter.font());
        painter.setPen(QColor(0x30, 0x20, 0x10));
        const QString text = QString::fromLatin1(t.data(), static_cast<qsizetype>(t.size()));
        painter.drawText(QPoint(7, 5 + painter.fontMetrics().ascent()), text);
        EXPECT_EQ(extent.x, painter.fontMetrics().horizontalAdvance(text)) << f.face << " " << t;
        EXPECT_EQ(extent.y, painter.fontMetrics().height()) << f.face << " " << t;
        painter.end();
        ours.painter.end();
        EXPECT_TRUE(ours.image == reference) << f.face << " " << f.points << " " << t << " pass " << pass;
      }
    }
  }
}

// Texts that reach past the picture's edge or into a clip keep to them as
// Qt's own glyph drawing does, in the colour set for each: a text drawn
// again keeps its traced pixels, not its colour.
TEST(ZkQtDc, TextsAtTheEdgeAndInAClipSetTheSamePixelsAsQtDraws) {
  const std::vector<ZkPoint> places = {{-6, -4}, {30, 12}, {52, 20}, {3, 25}};
  const auto texts = [&](ZkQtDc& dc) {
    dc.setFont("Arial", 12, true, true);
    dc.setTextColour(0x00F0E0D0);
    for (const ZkPoint& p : places) dc.textOut(p.x, p.y, "Wg\xB5|", 4);
    dc.setTextColour(kRed);
    dc.textOut(20, 2, "Wg\xB5|", 4);
  };
  const ZkRect clip{5, 6, 40, 24};
  EXPECT_TRUE(drawnAlikeBothWays(64, 32, nullptr, texts));
  EXPECT_TRUE(drawnAlikeBothWays(64, 32, &clip, texts));
}

// A font set on the painter behind the surface's back is the one texts are
// measured and drawn in, not the one the surface set last.
TEST(ZkQtDc, AFontSetOnThePainterItselfIsTheOneUsed) {
  Canvas c(200, 60);
  c.dc.setFont("Arial", 8, false, false);
  const ZkPoint small = c.dc.textExtent("Wide text", 9);
  QFont large = c.painter.font();
  large.setPointSizeF(large.pointSizeF() * 3);
  c.painter.setFont(large);
  const ZkPoint big = c.dc.textExtent("Wide text", 9);
  EXPECT_EQ(big.x, c.painter.fontMetrics().horizontalAdvance(QStringLiteral("Wide text")));
  EXPECT_GT(big.x, 2 * small.x);
  EXPECT_GT(big.y, 2 * small.y);
  // The surface's own font comes back when it is asked for again.
  c.dc.setFont("Arial", 8, false, false);
  EXPECT_EQ(c.dc.textExtent("Wide text", 9).x, small.x);
}

// One label, drawn on a picture of its own in a font of the given size.
QImage labelDrawn(const std::string& label, double points) {
  Canvas c(200, 60);
  c.dc.setFont("Arial", points, true, false);
  c.dc.setTextColour(0x00102030);
  c.dc.textOut(4, 3, label.data(), static_cast<int32_t>(label.size()));
  c.painter.end();
  return c.image;
}

// What the text store holds, by its own count, checked against its
// contents: whether it keeps `text`, and that the bytes it counts are the
// estimate of the texts it holds with their runs.
bool storeHolds(const std::string& text) {
  bool found = false;
  zk::draw::TextLayouts::instance().forEachText(
      [&](std::string_view bytes, const zk::draw::LaidOutText&) { found = found || bytes == text; });
  return found;
}

size_t costOfWhatTheStoreHolds() {
  using zk::draw::TextLayouts;
  size_t bytes = 0;
  TextLayouts::instance().forEachText([&](std::string_view text, const zk::draw::LaidOutText& laid) {
    // The key is the font's index, then the text.
    bytes += TextLayouts::kTextBytes + TextLayouts::kBytesPerCharacter * (text.size() + 1) +
             laid.pixels.capacity() * sizeof(zk::draw::LaidOutText::Run);
  });
  return bytes;
}

// The kept texts and their traced pixels are bounded by the memory they
// take, runs included: long texts drawn past the budget make the store
// forget the texts used longest ago, while a text drawn again and again
// meanwhile stays. A forgotten text is traced again into the same pixels.
TEST(TextLayouts, TextsPastTheBudgetAreForgottenAndDrawnAgainAlike) {
  using zk::draw::TextLayouts;
  TextLayouts& store = TextLayouts::instance();
  Q_EMIT qGuiApp->fontDatabaseChanged();
  const std::string once = "Wg -12.5 \xB5V";
  const std::string often = "Wg 3.25 ms";
  const QImage first = labelDrawn(once, 14);
  const QImage kept = labelDrawn(often, 10);
  ASSERT_TRUE(storeHolds(once) && storeHolds(often));
  Canvas c(40, 20);
  c.dc.setFont("Courier New", 9, false, false);
  std::string text(300, '#');
  size_t drawn = 0;
  size_t forgotten = 0;
  while (forgotten < 50 && drawn < 20000) {
    const std::string number = std::to_string(drawn++);
    text.replace(0, number.size(), number);
    const size_t before = store.textCount();
    c.dc.textOut(0, 0, text.data(), static_cast<int32_t>(text.size()));
    ASSERT_LE(store.bytes(), TextLayouts::kByteBudget) << drawn << " texts";
    if (store.textCount() <= before) ++forgotten;
    if (drawn % 64 == 0) {
      ASSERT_TRUE(storeHolds(often)) << drawn << " texts";
      EXPECT_TRUE(labelDrawn(often, 10) == kept) << drawn << " texts";
    }
  }
  ASSERT_EQ(forgotten, 50u) << "the texts never filled the budget";
  EXPECT_TRUE(storeHolds(often));
  EXPECT_FALSE(storeHolds(once));
  EXPECT_EQ(store.bytes(), costOfWhatTheStoreHolds());
  EXPECT_GT(store.bytes(), TextLayouts::kByteBudget * 9 / 10);
  EXPECT_TRUE(labelDrawn(once, 14) == first);
  EXPECT_TRUE(labelDrawn(often, 10) == kept);
  EXPECT_EQ(store.bytes(), costOfWhatTheStoreHolds());
}

// Texts that are laid out but never traced (drawn anti-aliased, or on a
// picture that is not 32-bit, or only measured) count against the same
// budget: drawn past it, they too make the store forget the oldest.
TEST(TextLayouts, TextsNeverTracedStayWithinTheBudget) {
  using zk::draw::TextLayouts;
  TextLayouts& store = TextLayouts::instance();
  Q_EMIT qGuiApp->fontDatabaseChanged();
  QImage shallow(40, 20, QImage::Format_RGB16);
  QPainter painter(&shallow);
  ZkQtDc onShallow(painter, &shallow);
  Canvas smooth(40, 20);
  smooth.painter.setRenderHint(QPainter::TextAntialiasing, true);
  Canvas measured(40, 20);
  std::string text(1000, '#');
  size_t drawn = 0;
  size_t forgotten = 0;
  while (forgotten < 50 && drawn < 5000) {
    const std::string number = std::to_string(drawn);
    text.replace(0, number.size(), number);
    ZkQtDc& dc = drawn % 3 == 0 ? onShallow : drawn % 3 == 1 ? smooth.dc : measured.dc;
    ++drawn;
    dc.setFont("Courier New", 9, false, false);
    const size_t before = store.textCount();
    if (&dc == &measured.dc)
      dc.textExtent(text.data(), static_cast<int32_t>(text.size()));
    else
      dc.textOut(0, 0, text.data(), static_cast<int32_t>(text.size()));
    ASSERT_LE(store.bytes(), TextLayouts::kByteBudget) << drawn << " texts";
    if (store.textCount() <= before) ++forgotten;
  }
  ASSERT_EQ(forgotten, 50u) << "the texts never filled the budget";
  store.forEachText([](std::string_view, const zk::draw::LaidOutText& laid) { EXPECT_FALSE(laid.traced); });
  EXPECT_EQ(store.bytes(), costOfWhatTheStoreHolds());
}

// Fonts and texts come from the font database: a change of it (a font
// added) empties both stores, and a surface whose font was set before draws
// its texts as before.
TEST(TextLayouts, AChangeOfTheFontDatabaseEmptiesBothStores) {
  zk::draw::TextLayouts& store = zk::draw::TextLayouts::instance();
  Canvas c(200, 60);
  c.dc.setFont("Times New Roman", 16, false, true);
  c.dc.setTextColour(kRed);
  c.dc.textOut(4, 3, "Before 1.5 ms", 13);
  const QImage before = c.image.copy();
  EXPECT_GT(store.fontCount(), 0u);
  EXPECT_GT(store.textCount(), 0u);
  EXPECT_GT(store.bytes(), 0u);
  Q_EMIT qGuiApp->fontDatabaseChanged();
  EXPECT_EQ(store.fontCount(), 0u);
  EXPECT_EQ(store.textCount(), 0u);
  EXPECT_EQ(store.bytes(), 0u);
  c.image.fill(Qt::white);
  c.dc.textOut(4, 3, "Before 1.5 ms", 13);
  c.painter.end();
  EXPECT_TRUE(c.image == before);
  EXPECT_EQ(store.fontCount(), 1u);
  EXPECT_EQ(store.textCount(), 1u);
}

}  // namespace

int main(int argc, char** argv) {
  const zk::test::PrivateUserFolders userFolders;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

namespace {

TEST(FontAliases, WindowsFacesDrawWithInstalledFontsOfTheSameMetrics) {
  struct Case {
    const char* face;
    const char* family;
  };
  const Case cases[] = {
      {"Courier New", "Liberation Mono"},
      {"courier new", "Liberation Mono"},
      {"Arial", "Liberation Sans"},
      {"MS Sans Serif", "DejaVu Sans"},
      {"Small Fonts", "DejaVu Sans"},
      {"No Such Face", "DejaVu Sans"},
      {"", "DejaVu Sans"},
      {"DejaVu Serif", "DejaVu Serif"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zk::draw::installedFamily(c.face), QString(c.family)) << c.face;
  }
}

TEST(FontAliases, AFaceIsInstalledThroughItsAliasOrByItsOwnName) {
  EXPECT_TRUE(zk::draw::faceInstalled("Small Fonts"));
  EXPECT_TRUE(zk::draw::faceInstalled("ms dialog light"));
  EXPECT_TRUE(zk::draw::faceInstalled("DejaVu Serif"));
  // The stand-in draws these, but a caller choosing among faces must not
  // take them for installed ones.
  EXPECT_FALSE(zk::draw::faceInstalled("No Such Face"));
  EXPECT_FALSE(zk::draw::faceInstalled(""));
}

TEST(FontAliases, TheBackEndSelectsTheAlias) {
  QImage image(40, 20, QImage::Format_RGB32);
  QPainter painter(&image);
  ZkQtDc dc(painter, &image);
  dc.setFont("Courier New", 10, false, false);
  EXPECT_EQ(QFontInfo(painter.font()).family(), QString("Liberation Mono"));
}

}  // namespace
