// The stored form of the description lines.
#include <gtest/gtest.h>

#include "windows/description/descr_packing.h"

namespace zk {
namespace {

// Checks both directions of the stored description: packing ends each line with a null byte, and
// reading cuts the bytes at those nulls and at the window's width. The first test packs lists,
// reads them back and pins exact bytes; the second feeds hand-made bytes to the reader alone. The
// explicit length here keeps null bytes inside a literal, where a plain C string would end.
QByteArray bytes(const char* text, int length) { return QByteArray(text, length); }

TEST(DescrPacking, LinesRoundTripThroughTheStoredForm) {
  // As long as the width given to the reader below, so the line must come back whole.
  const QString longest(72, u'w');
  const QStringList cases[] = {
      {QStringLiteral("a"), QString(), QStringLiteral("b")},
      {QString()},
      {longest, QString(), longest},
      // Outside ASCII, inside the code page: a micro sign, accents, the euro
      // sign and the last byte.
      {QString::fromUtf16(u"5 \u00b5s \u00e9\u00e8 \u20ac \u00ff"), QStringLiteral("  trailing  ")},
      QStringList(10, QStringLiteral("ten lines")),
  };
  for (const QStringList& lines : cases) {
    const QByteArray packed = DescrPackLines(lines);
    // An empty line has its null too, which keeps a list of one empty string distinct from an
    // empty list.
    EXPECT_EQ(packed.count('\0'), lines.size());
    EXPECT_EQ(DescrUnpackText(packed, 72), lines) << packed.toStdString();
  }
  EXPECT_EQ(DescrPackLines({QStringLiteral("a"), QString(), QStringLiteral("b")}), bytes("a\0\0b\0", 5));
  EXPECT_EQ(DescrPackLines({QString::fromUtf16(u"\u00b5\u20ac")}), bytes("\xb5\x80\0", 3));
  EXPECT_TRUE(DescrPackLines({}).isEmpty());
}

TEST(DescrPacking, ReadingFitsTheLinesToTheWidth) {
  // At width 50 the 120 digits give two full lines and 20 left over; those go in front of xyz,
  // making a third line of 23.
  const QString digits = [] {
    QString s;
    for (int i = 0; i < 120; ++i) s.append(QChar(u'0' + i % 10));
    return s;
  }();
  QByteArray eleven;
  for (int i = 1; i <= 11; ++i) eleven += QByteArray::number(i) + '\0';
  struct Case {
    const char* name;
    QByteArray packed;
    int width;
    QStringList lines;
  };
  const Case cases[] = {
      {"nothing", QByteArray(), 72, {}},
      {"no line end", QByteArray("abc"), 72, {}},
      {"text after the last line end is no line", bytes("ab\0cd", 5), 72, {QStringLiteral("ab")}},
      {"a long line flows into the next one, pushing it right",
       digits.toLatin1() + QByteArray("\0xyz\0", 5),
       50,
       {digits.left(50), digits.mid(50, 50), digits.mid(100) + QStringLiteral("xyz")}},
      {"what is left at the end becomes lines",
       QByteArray("abcdefg") + QByteArray(1, '\0'),
       3,
       {QStringLiteral("abc"), QStringLiteral("def"), QStringLiteral("g")}},
      {"more than ten lines: the rest goes", eleven, 72, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
      {"a carry past the tenth line goes", QByteArray(45, 'c') + QByteArray(1, '\0'), 4,
       QStringList(10, QStringLiteral("cccc"))},
      {"a window without width holds none", bytes("ab\0", 3), 0, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(DescrUnpackText(c.packed, c.width), c.lines) << c.name;
}

}  // namespace
}  // namespace zk
