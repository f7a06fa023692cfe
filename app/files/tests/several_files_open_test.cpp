// Files chosen together in File > Open while every window of their kind is
// in use: whether to overwrite the oldest is asked once for the whole
// choice, and asked anew at the next File > Open. The answer No opens none
// of them and names those that were not opened.
#include <algorithm>

#include "files/dispatch/open_by_ext.h"
#include "files/tests/every_kind_fixture.h"
#include "files/texts/files_text_ids.h"
#include "services/core/texts/lang.h"
#include "windows/choice/choice_text_ids.h"
#include "zktest/fake_clock.h"
#include "zktest/scripted_message_box.h"

namespace zk::testing {
namespace {

class SeveralFilesOpenTest : public EveryKindTest {
 protected:
  // The screen windows whose documents changed since `serials` was taken
  // (an overwrite gives a window a new serial).
  static int replacedSince(const std::vector<uint32_t>& serials) {
    int replaced = 0;
    for (int16_t n = 1; n <= kWindowCount; ++n) {
      if (WindowSerial(n) != serials[static_cast<std::size_t>(n)]) ++replaced;
    }
    return replaced;
  }
  static std::vector<uint32_t> serials() {
    std::vector<uint32_t> out(kWindowCount + 1);
    for (int16_t n = 1; n <= kWindowCount; ++n) out[static_cast<std::size_t>(n)] = WindowSerial(n);
    return out;
  }
  QStringList drawings(const QStringList& names) {
    QStringList paths;
    for (const QString& name : names) {
      writeFile(name, "IN;SP1;PU0,0;PD100,100;");
      paths << pathOf(name);
    }
    return paths;
  }
  // The "overwrite the oldest?" questions among the boxes.
  static std::size_t questions(const test::ScriptedMessageBox& boxes) {
    const QString question = LangText(choice_text::kOverwriteOldest);
    return static_cast<std::size_t>(
        std::count_if(boxes.requests().begin(), boxes.requests().end(),
                      [&](const MsgBoxRequest& r) { return r.text == question; }));
  }
};

TEST_F(SeveralFilesOpenTest, TheOverwriteQuestionIsAskedOnceForEachOpen) {
  // A second apart, so that the oldest is the first one made.
  test::FakeClock clock;
  const int16_t capacity = KindTraitsOf(kKindScreen).capacity;
  for (int16_t i = 0; i < capacity; ++i) {
    ASSERT_NE(hpglScreen(), 0);
    clock.advance(1000);
  }
  ASSERT_EQ(WindowCountOfKind(kKindScreen), capacity);
  for (const auto& [names, replaced] :
       {std::pair{QStringList{"a.hgl", "b.hgl", "c.hgl"}, 3}, std::pair{QStringList{"d.hgl", "e.hgl"}, 2}}) {
    SCOPED_TRACE(names.join(u' ').toStdString());
    const std::vector<uint32_t> before = serials();
    test::ScriptedMessageBox yes({kMsgYes});
    FileOpenPaths(drawings(names));
    EXPECT_EQ(questions(yes), 1u);
    EXPECT_EQ(yes.requests().size(), 1u) << yes.shown().join(u'\n').toStdString();
    EXPECT_EQ(replacedSince(before), replaced);
    EXPECT_EQ(WindowCountOfKind(kKindScreen), capacity);
    clock.advance(1000);
  }
  const std::vector<uint32_t> before = serials();
  test::ScriptedMessageBox no({kMsgNo});
  FileOpenPaths(drawings({"f.hgl", "g.hgl", "h.hgl"}));
  EXPECT_EQ(questions(no), 1u);
  EXPECT_EQ(no.requests().back().text, LangText2(files_text::kFilesNotOpened, "f.hgl", "g.hgl, h.hgl"));
  EXPECT_EQ(replacedSince(before), 0);
}

}  // namespace
}  // namespace zk::testing
