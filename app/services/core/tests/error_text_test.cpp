/*
 * Checks how an error code becomes a text id and a text, with fixture texts in the place of the
 * real table. Known codes have a text assigned to them, -1 takes the text of a pending line event
 * from a hook, and other codes share one general text that names the code.
 */
#include "services/core/general/error_text.h"

#include <gtest/gtest.h>

#include "services/core/hooks/scoped_hooks.h"
#include "zktest/text_fixture.h"

namespace {

class ErrorTextTest : public ::testing::Test {
 protected:
  ErrorTextTest() {
    // Each text holds its own id, so a code that leads to the wrong entry shows up in the text as
    // well as in the id.
    for (TextId id : {12600, 12610, 12620, 12630, 12670, 12650, 12660, 12640, 12710, 12770, 12700, 12780,
                      13400, 13420, 13410, 13430, 12501, 12530, 12540, 12550, 13270, 14230, 12830})
      texts.set(id, QString("text %1").arg(id));
    // The code replaces %s and text 12312 replaces @2, so code 8 gives "Error 8 on the scope."
    texts.set(12510, "Error %s on the @2.");
    texts.set(12312, "scope");
  }
  zk::test::FixtureTexts texts;
  zk::ScopedHooks<zk::ErrorTextHooks> hooks{zk::errorTextHooks()};
};

TEST_F(ErrorTextTest, EveryKnownCodeHasItsText) {
  // The mapping is not one to one: codes 4 and 10 both lead to 12630.
  const std::pair<zk::ErrorCode, TextId> table[] = {
      {1, 12600},  {2, 12610},  {3, 12620},  {4, 12630},  {5, 12670},  {6, 12650},  {7, 12660},  {9, 12640},
      {10, 12630}, {13, 12710}, {14, 12770}, {15, 12700}, {16, 12780}, {17, 13400}, {19, 13420}, {20, 13410},
      {21, 13430}, {23, 12501}, {25, 12530}, {27, 12540}, {28, 12550}, {41, 13270}, {42, 14230},
  };
  for (const auto& [code, id] : table) {
    TextId textId = -1;
    QString text;
    zk::GeneralErrorText(code, textId, text);
    EXPECT_EQ(textId, id) << code;
    EXPECT_EQ(text, QString("text %1").arg(id)) << code;
  }
}

TEST_F(ErrorTextTest, OtherCodesNameThemselvesInTheGeneralText) {
  for (zk::ErrorCode code : {0, 8, 18, 26, -2, 32767, -32768}) {
    TextId textId = -1;
    QString text;
    zk::GeneralErrorText(code, textId, text);
    EXPECT_EQ(textId, 12510) << code;
    EXPECT_EQ(text, QString("Error %1 on the scope.").arg(code));
  }
}

TEST_F(ErrorTextTest, LineErrorTakesThePendingEventsText) {
  TextId textId = -1;
  // The old content shows that the text is cleared, not left alone, when no event is pending.
  QString text = "stale";
  zk::GeneralErrorText(-1, textId, text);
  EXPECT_EQ(textId, 0);
  EXPECT_EQ(text, "");

  hooks->commEventTextId = [] { return TextId{12830}; };
  zk::GeneralErrorText(-1, textId, text);
  EXPECT_EQ(textId, 12830);
  EXPECT_EQ(text, "text 12830");
}

}  // namespace
