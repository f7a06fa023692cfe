// Where a document written by a format library goes is decided when it is
// created: a link repointed while it is written changes nothing, and the
// close puts the new file in that place or says it failed. It never
// reports success with the document left beside the file under another
// name.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "temp_dir.h"
#include "zkbase.h"
#include "zksections.h"
#include "zksheet.h"
#include "zktrace.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<unsigned char>;

const Bytes kEarlier{'e', 'a', 'r', 'l', 'i', 'e', 'r'};
const Bytes kOther{'o', 't', 'h', 'e', 'r'};

// A writer of a file of its own: a whole document without windows between
// its create and its close (a curve file without curves is empty).
struct Writer {
  const char* name;
  std::function<int16_t(ZkFile*, const char*)> create;
  std::function<int16_t(ZkFile*, const char*)> close;
};

const std::vector<Writer>& writers() {
  static const std::vector<Writer> table{
      {"container", [](ZkFile* f, const char* p) { return ZkfFileCreate(f, p, 2); }, ZkfFileClose},
      {"sheet",
       [](ZkFile* f, const char* p) {
         const int16_t created = ZksFileCreate(f, p);
         return created != 0 ? created : ZksEofCreate(f);
       },
       ZksFileClose},
      {"curve", CurFileCreate, CurFileClose},
  };
  return table;
}

class Replacement : public ::testing::Test {
 protected:
  void TearDown() override { release(); }

  void release() {
    if (file.descriptor >= 0) ::close(file.descriptor);
    file.descriptor = -1;
    SysStrFree(file.path);
    file.path = nullptr;
  }

  // Every file under the folder, links as links.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(dir.path("")))
      if (!e.is_directory()) out.push_back(e.path().lexically_relative(dir.path("")).string());
    std::sort(out.begin(), out.end());
    return out;
  }

  // The folder for one writer: its document, another file, and a link to
  // the document.
  std::string prepare(const Writer& w) {
    const std::string folder = std::string(w.name) + "/";
    fs::create_directories(dir.path(folder + "a"));
    fs::create_directories(dir.path(folder + "b"));
    dir.write(folder + "a/doc", kEarlier);
    dir.write(folder + "b/other", kOther);
    fs::create_symlink("a/doc", dir.path(folder + "link"));
    return folder;
  }

  TempDir dir;
  ZkFile file{nullptr, -1, 0, 0, 0, 0, 0, 0};
};

TEST_F(Replacement, ALinkRepointedWhileADocumentIsWrittenChangesNotWhereItGoes) {
  for (const Writer& w : writers()) {
    const std::string folder = prepare(w);
    const std::string link = dir.path(folder + "link");
    ASSERT_EQ(w.create(&file, link.c_str()), 0) << w.name;
    fs::remove(link);
    fs::create_symlink("b/other", link);

    EXPECT_EQ(w.close(&file, link.c_str()), 0) << w.name;
    EXPECT_NE(TempDir::read(dir.path(folder + "a/doc")), kEarlier) << w.name << ": the file the link named";
    EXPECT_EQ(TempDir::read(dir.path(folder + "b/other")), kOther) << w.name;
    EXPECT_EQ(fs::read_symlink(link), "b/other") << w.name;
    release();
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"container/a/doc", "container/b/other", "container/link",
                                               "curve/a/doc", "curve/b/other", "curve/link", "sheet/a/doc",
                                               "sheet/b/other", "sheet/link"}));
}

TEST_F(Replacement, ACloseForAnotherPathFailsAndLeavesEveryFile) {
  for (const Writer& w : writers()) {
    const std::string folder = prepare(w);
    ASSERT_EQ(w.create(&file, dir.path(folder + "a/doc").c_str()), 0) << w.name;
    EXPECT_NE(w.close(&file, dir.path(folder + "b/other").c_str()), 0) << w.name;
    EXPECT_EQ(file.descriptor, -1) << w.name;
    EXPECT_EQ(TempDir::read(dir.path(folder + "a/doc")), kEarlier) << w.name;
    EXPECT_EQ(TempDir::read(dir.path(folder + "b/other")), kOther) << w.name;
    release();
  }
  EXPECT_EQ(names(), (std::vector<std::string>{"container/a/doc", "container/b/other", "container/link",
                                               "curve/a/doc", "curve/b/other", "curve/link", "sheet/a/doc",
                                               "sheet/b/other", "sheet/link"}));
}

}  // namespace
