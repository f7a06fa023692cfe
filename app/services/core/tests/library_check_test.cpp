/*
 * Checks which kinds of work may go on when libraries in the program folder are missing or
 * damaged, and what the user is told. The tests spoil entries in a folder of links, ask for a kind
 * of work, and compare both the answer and the messages that the hooks recorded. A library needed
 * for one kind of work leads to a warning and blocks that work, while a missing base or text
 * library ends the start-up with a fatal box.
 */
#include "services/core/libcheck/library_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "services/core/hooks/scoped_hooks.h"
#include "zktest/program_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace zk::libcheck;

// A program folder of its own holding links to the built libraries, and
// hooks that record what would have been shown.
class LibraryCheckTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A warning is kept as its text id and argument, for example "12950 LIBZKSIGNAL.SO".
    hooks_->warnById = [this](int32_t id, const QString& arg) {
      shown_.push_back(QString::number(id) + " " + arg);
    };
    hooks_->fatalBox = [this](const QString& title, const QString& text) {
      shown_.push_back(title + ": " + text);
    };
    hooks_->productTitle = [] { return QStringLiteral("Zenkora Desk"); };
  }

  fs::path file(const char* name) const { return folder_.file(name); }

  zk::test::LinkedProgramFolder folder_;
  QStringList shown_;
  // Declared last and so destroyed first: the hooks set in SetUp capture this object and write to
  // shown_, which must outlive them.
  zk::ScopedHooks<LibCheckHooks> hooks_{libCheckHooks()};
};

TEST_F(LibraryCheckTest, EveryWorkPassesWhenAllLibrariesAreThere) {
  // The loop takes kWaveforms as the last kind of work; a kind added after it is not covered until
  // this bound is changed.
  for (int w = 0; w <= static_cast<int>(LibraryWork::kWaveforms); ++w) {
    EXPECT_TRUE(LangCheckLibrariesFor(static_cast<LibraryWork>(w))) << w;
  }
  EXPECT_TRUE(LangCheckLibraries("", "", "", ""));
  EXPECT_TRUE(shown_.isEmpty()) << shown_.join("; ").toStdString();
}

TEST_F(LibraryCheckTest, AnythingButALoadableLibraryCountsAsMissing) {
  using Spoil = void (*)(const fs::path&);
  const std::pair<const char*, Spoil> spoilers[] = {
      {"removed", [](const fs::path& p) { fs::remove(p); }},
      {"text file",
       [](const fs::path& p) {
         // The entry is a link to a built library, so it has to go first; writing through it would
         // overwrite the library itself.
         fs::remove(p);
         std::ofstream(p) << "not a library\n";
       }},
      {"empty file",
       [](const fs::path& p) {
         fs::remove(p);
         std::ofstream{p};
       }},
      {"folder",
       [](const fs::path& p) {
         fs::remove(p);
         fs::create_directory(p);
       }},
      // Loads, but is not one of ours: it has no VbLoad.
      {"foreign library",
       [](const fs::path& p) {
         fs::remove(p);
         fs::copy_file(fs::path(ZK_BINDTEST_DIR) / "libzkbindtest.so", p);
       }},
  };
  for (const auto& [what, spoil] : spoilers) {
    shown_.clear();
    spoil(file("libzksignal.so"));
    spoil(file("libzktable.so"));
    // The table files check zksignal first and stop there: one message.
    EXPECT_FALSE(LangCheckLibrariesFor(LibraryWork::kTableFiles)) << what;
    EXPECT_EQ(shown_, QStringList{"12950 LIBZKSIGNAL.SO"}) << what;
    // Work that does not need the two goes on.
    EXPECT_TRUE(LangCheckLibrariesFor(LibraryWork::kPictureFiles)) << what;
    EXPECT_TRUE(LangCheckLibrariesFor(LibraryWork::kStartUp)) << what;
    // The one message is still that of the table files: the two checks that passed must not add
    // any.
    EXPECT_EQ(shown_.size(), 1) << what;
    // Fresh links give the next spoiler real libraries to start from.
    folder_.link("libzksignal.so");
    folder_.link("libzktable.so");
  }
}

TEST_F(LibraryCheckTest, ContainerFilesCheckTheSecondGroupToo) {
  fs::remove(file("libzksections.so"));
  EXPECT_FALSE(LangCheckLibrariesFor(LibraryWork::kContainerFiles));
  EXPECT_EQ(shown_, QStringList{"12950 LIBZKSECTIONS.SO"});
}

TEST_F(LibraryCheckTest, AMissingBaseOrTextLibraryStopsTheStartUpWithTheBuiltInText) {
  for (const char* name : {"libzkbase.so", "libzktexts.so"}) {
    shown_.clear();
    fs::remove(file(name));
    std::ofstream(file(name)) << "garbage";
    EXPECT_FALSE(LangCheckLibrariesFor(LibraryWork::kStartUp)) << name;
    const QString upper = QString(name).toUpper();
    ASSERT_EQ(shown_.size(), 1) << name;
    // The text library may be the very one that fails, so this message cannot depend on the text
    // table. The part before the first colon is the box title, joined on by the recording hook,
    // and the product title hook supplies the name in the last line.
    EXPECT_EQ(shown_.front(), "Zenkora: Zenkora library " + upper +
                                  " can not be loaded.\rRun setup again.\rZenkora Desk aborted.");
    folder_.link(name);
  }
}

}  // namespace
