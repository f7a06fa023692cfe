// The text operations through the real text library of the program folder.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "services/core/general/error_text.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/strings/value_text.h"
#include "services/core/texts/lang.h"
#include "zktest/text_fixture.h"

namespace {

class TextLibraryTest : public ::testing::Test {
 protected:
  zk::test::ShippedTexts texts_;
  zk::ScopedHooks<zk::LangInstrumentHooks> instrument_{zk::langInstrumentHooks()};
};

TEST_F(TextLibraryTest, PlaceholdersExpandWithTheTablesWords) {
  const QString productLine = zk::LangText(zk::lang_text::kProductLine);
  const QString instrument = zk::LangText(zk::lang_text::kInstrument);
  ASSERT_FALSE(productLine.isEmpty());
  ASSERT_FALSE(instrument.isEmpty());
  EXPECT_EQ(zk::LangExpand("@1 / @2 / @3"), productLine + " / " + instrument + " / " + instrument);

  zk::langInstrumentHooks().modelCode = [] { return zk::InstrumentModel::kP59; };
  zk::langInstrumentHooks().modelName = [](zk::InstrumentModel) { return QString("M-18"); };
  EXPECT_EQ(zk::LangExpand("@3"), "M-18");
}

TEST_F(TextLibraryTest, MissingIdsAndArgumentsCrossTheBoundary) {
  EXPECT_EQ(zk::LangText(9999), "");
  EXPECT_EQ(zk::LangTextOr(9999, QStringLiteral("caf\u00E9 @2")),
            QStringLiteral("caf\u00E9 ") + zk::LangText(zk::lang_text::kInstrument));
  EXPECT_EQ(zk::LangText1(9999, "x"), "");

  TextId id = 0;
  QString text;
  zk::GeneralErrorText(8, id, text);
  EXPECT_EQ(id, 12510);
  EXPECT_TRUE(text.contains("8")) << text.toStdString();
  EXPECT_FALSE(text.contains("%s")) << text.toStdString();
}

TEST_F(TextLibraryTest, WindowsCodePageTextsArriveAsUnicode) {
  EXPECT_EQ(zk::LangText(16432), QStringLiteral("\u00B0C"));
  QString unit;
  // A degree unit takes no prefix whatever the value's exponent.
  EXPECT_EQ(zk::StringsFormatValue(1500, 0, 3, QStringLiteral("\u00B0C"), unit), "1500");
  EXPECT_EQ(unit, QStringLiteral("\u00B0C"));
  EXPECT_EQ(zk::StringsPrefixText(-6), "u");
}

// The library's words are read once and kept; another table put in its
// place (a language switch) is what the texts show at once, and the
// library's words come back with it, as do the unit words of values.
TEST_F(TextLibraryTest, KeptWordsGiveWayToAnotherTableAndReturn) {
  const QString shipped = zk::LangText(16904);
  ASSERT_FALSE(shipped.isEmpty());
  QString unit;
  zk::StringsFormatValue(0.002, -3, -3, QStringLiteral("V"), unit);
  EXPECT_EQ(unit, "mV");
  {
    zk::test::FixtureTexts other({{16904, QStringLiteral("Nom")}, {16405, QStringLiteral("milli")}});
    EXPECT_EQ(zk::LangText(16904), "Nom");
    zk::StringsFormatValue(0.002, -3, -3, QStringLiteral("V"), unit);
    EXPECT_EQ(unit, "milliV");
  }
  EXPECT_EQ(zk::LangText(16904), shipped);
  zk::StringsFormatValue(0.002, -3, -3, QStringLiteral("V"), unit);
  EXPECT_EQ(unit, "mV");
}

// The conversions of a table text, read here from its wording: "%s" or
// "%d", "%%" being a percent sign.
qsizetype conversionsOf(const QString& text) {
  static const QRegularExpression conversion(QStringLiteral("%[%sd]"));
  qsizetype n = 0;
  for (auto it = conversion.globalMatch(text); it.hasNext();) n += it.next().captured() != "%%" ? 1 : 0;
  return n;
}

// Every text of the table takes all of its arguments, in order, however
// many it holds: none shows an empty place where a value was given.
TEST_F(TextLibraryTest, EveryTextTakesAllOfItsArguments) {
  int withSix = 0;
  for (TextId id = 10000; id < 20000; ++id) {
    const QString wording = zk::LangText(id);
    const qsizetype n = conversionsOf(wording);
    if (n == 0) continue;
    QStringList args;
    for (qsizetype i = 1; i <= n; ++i) args << QStringLiteral("<arg %1>").arg(i);
    const QString text = zk::LangTextArgs(id, args);
    qsizetype from = 0;
    for (const QString& a : args) {
      const qsizetype at = text.indexOf(a, from);
      ASSERT_GE(at, 0) << id << ": " << a.toStdString() << " missing from " << text.toStdString();
      from = at + a.size();
    }
    EXPECT_EQ(conversionsOf(text), 0) << id << ": " << text.toStdString();
    if (n >= 6) ++withSix;
  }
  // The table holds the cell check's message of six.
  EXPECT_GE(withSix, 1);
}

TEST_F(TextLibraryTest, TheCellChecksMessageNamesTheValue) {
  EXPECT_EQ(zk::LangTextArgs(13784, {"t.csv", "5", "3", "2", "1", "0.041"}),
            "The table file t.csv cannot be read whole: 5 of its values are not shown as their cells hold "
            "them. The first is sample 3 of curve 2 of group 1, whose cell holds 0.041.");
  EXPECT_EQ(zk::LangTextArgs(13788, {"t.csv", "3", "2", "1", "0.041"}),
            "The table file t.csv cannot be read whole: a value is not shown as its cell holds it, sample 3 "
            "of curve 2 of group 1, whose cell holds 0.041.");
  // A path longer than the library formats, of characters no 8-bit text
  // holds, stands whole, and the value after it too.
  const QString path = QString(1200, u'd') + QStringLiteral("/\u0414\u0430\u043D\u043D\u044B\u0435.csv");
  const QString text = zk::LangTextArgs(13788, {path, "3", "2", "1", "0.041"});
  EXPECT_TRUE(text.contains(path + " cannot be read whole")) << text.toStdString();
  EXPECT_TRUE(text.endsWith("whose cell holds 0.041.")) << text.toStdString();
}

}  // namespace
