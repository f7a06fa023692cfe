// The text operations through the real text library of the program folder.
#include <gtest/gtest.h>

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

}  // namespace
