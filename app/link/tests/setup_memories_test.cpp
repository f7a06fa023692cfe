// Setup memories read from the simulated instrument: recalled or read
// directly, and listed with their names, an empty memory named "0"; the
// first memory that cannot be read told once and the listing ended there.
#include <gtest/gtest.h>

#include "link/commands/memories/setup_memories.h"
#include "link/commands/setup/setup_items.h"
#include "link/tests/commands_fixture.h"

namespace {

using namespace zk;
using namespace zk::testing;
using Strings = std::vector<std::string>;

TEST_F(CommandTest, AMemoryIsRecalledUnlessItCanBeReadDirectly) {
  startModel(8);
  content().setups[1002] = content().setups[2];
  ByteArray setup;
  EXPECT_EQ(SetQueryMemory(3, setup, false), kLinkOk);
  EXPECT_FALSE(setup.empty());
  EXPECT_EQ(SetQueryMemory(17, setup, false), kLinkOk) << "memories from 16 on are recalled as n + 985";
  EXPECT_EQ(SetQueryMemory(5, setup, true), kSetupMemoryEmpty);
  EXPECT_TRUE(setup.empty());
  EXPECT_EQ(SetQueryMemory(0, setup, false), kLinkOk);
  EXPECT_EQ(heard(), (Strings{"RS 3", "QS", "RS 1002", "QS", "QS 5", "ST", "QS"}));
}

TEST_F(CommandTest, MemoryListsNameEmptyMemoriesZero) {
  startModel(20);
  linkState().firmware = 7.0;
  content().setups.erase(2);
  const std::vector<SetupMemoryItem> list = SetListMemories(4);
  ASSERT_EQ(list.size(), 5u);
  const char name[] =
      "LINE 1\0LINE 2\0LINE 3\0LINE 4\0"
      "14/12/2026\0"
      "10:30:00";
  EXPECT_EQ(list[0].name, QString::fromLatin1(name, sizeof name));
  EXPECT_FALSE(list[0].display.isEmpty()) << "the time it was read";
  EXPECT_EQ(list[1].display, list[1].name);
  EXPECT_EQ(list[2].name, "0");
  EXPECT_EQ(list[4].name, "0");
  EXPECT_TRUE(questions.empty()) << "an empty memory is no error";

  const std::vector<SetupMemoryItem> names = SetListMemoryNames(1, 2);
  ASSERT_EQ(names.size(), 2u);
  EXPECT_EQ(names[0].display, "14/12/2026 ") << "the date line after the four name lines";
  EXPECT_EQ(names[1].name, "0");

  // A memory that cannot be read is told, and the reading ends there: it
  // and the memories after it stay unnamed.
  sim->setFault("QS", refusing('3'));
  const std::vector<SetupMemoryItem> failed = SetListMemories(1);
  ASSERT_EQ(failed.size(), 2u);
  EXPECT_TRUE(failed[0].name.isEmpty());
  EXPECT_TRUE(failed[1].name.isEmpty());
  EXPECT_EQ(questions.size(), 1u);
}

// A model that cannot send a memory's setup directly refuses the first
// memory asked so: one message, no other memory asked, every memory after
// the active setup unnamed. An M4x that sends them names them.
TEST_F(CommandTest, AModelThatRefusesAMemoryAskedDirectlyIsToldOnce) {
  startModel(23);
  content().directSetupRule = true;
  const std::vector<SetupMemoryItem> list = SetListMemoryNames(0, 15);
  ASSERT_EQ(list.size(), 16u);
  EXPECT_FALSE(list[0].name.isEmpty()) << "the active setup comes";
  for (std::size_t m = 1; m < list.size(); ++m) EXPECT_TRUE(list[m].name.isEmpty()) << m;
  EXPECT_EQ(questions, std::vector<int32_t>{12600});
  EXPECT_EQ(heard(), (Strings{"QS", "QS 1"}));

  TearDown();
  SetUp();
  questions.clear();
  startModel(8);
  content().directSetupRule = true;
  const std::vector<SetupMemoryItem> direct = SetListMemories(5);
  ASSERT_EQ(direct.size(), 6u);
  for (std::size_t m = 1; m <= 3; ++m) EXPECT_TRUE(!direct[m].name.isEmpty() && direct[m].name != "0") << m;
  EXPECT_EQ(direct[4].name, "0");
  EXPECT_TRUE(questions.empty());
}

}  // namespace
