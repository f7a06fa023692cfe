// The one file replacement: a target reached through symbolic links keeps
// its links and gets the new content in the file they lead to; a link that
// leads nowhere is refused; a replacement whose bytes the disk cannot
// commit never takes the old file's place.
#include "file_replace.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "zktest/failing_sync.h"

namespace {

namespace fs = std::filesystem;

class FileReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zkreplace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_ / "locked", fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }

  std::string path(const std::string& name) const { return (root_ / name).string(); }
  void put(const std::string& name, const std::string& bytes) const {
    fs::create_directories(fs::path(path(name)).parent_path());
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string get(const std::string& name) const {
    std::ifstream in(path(name), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void link(const std::string& text, const std::string& name) const {
    fs::create_directories(fs::path(path(name)).parent_path());
    fs::create_symlink(text, path(name));
  }
  // Every file and link under the root but the named ones: what a
  // replacement left behind.
  std::vector<std::string> othersThan(const std::vector<std::string>& known) const {
    std::vector<std::string> out;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root_)) {
      if (fs::is_directory(e.symlink_status())) continue;
      const std::string name = e.path().lexically_relative(root_).string();
      if (std::find(known.begin(), known.end(), name) == known.end()) out.push_back(name);
    }
    return out;
  }

  fs::path root_;
};

TEST_F(FileReplaceTest, ALinkStaysALinkAndTheFileItLeadsToIsReplacedWithItsMode) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // text, name
    const char* target;
  };
  const Case cases[] = {
      {"a relative link beside the file", {{"doc.zkf", "a/link.zkf"}}, "a/link.zkf"},
      {"an absolute link", {{"@/a/doc.zkf", "b/link.zkf"}}, "b/link.zkf"},
      {"a chain read from each link's own folder",
       {{"../a/doc.zkf", "c/second.zkf"}, {"../c/second.zkf", "d/first.zkf"}},
       "d/first.zkf"},
  };
  for (const Case& c : cases) {
    put("a/doc.zkf", "earlier");
    ASSERT_EQ(::chmod(path("a/doc.zkf").c_str(), 0640), 0);
    std::vector<std::string> known{"a/doc.zkf"};
    for (const auto& [text, name] : c.links) {
      link(text.starts_with('@') ? root_.string() + text.substr(1) : text, name);
      known.push_back(name);
    }
    zk::replace::Replacement replacement;
    const int fd = zk::replace::createReplacement(path(c.target).c_str(), replacement);
    ASSERT_GE(fd, 0) << c.name;
    EXPECT_EQ(fs::canonical(fs::path(replacement.name).parent_path()), fs::canonical(root_ / "a"))
        << c.name << ": beside the linked file";
    EXPECT_EQ(fs::canonical(replacement.file), fs::canonical(root_ / "a/doc.zkf")) << c.name;
    ASSERT_EQ(::write(fd, "new", 3), 3);
    ::close(fd);
    ASSERT_TRUE(zk::replace::putReplacementInPlace(replacement, true)) << c.name;

    EXPECT_EQ(get("a/doc.zkf"), "new") << c.name;
    for (const auto& [text, name] : c.links) {
      EXPECT_TRUE(fs::is_symlink(path(name))) << c.name << ": " << name;
    }
    struct stat st {};
    ASSERT_EQ(::stat(path("a/doc.zkf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u) << c.name;
    EXPECT_EQ(othersThan(known), std::vector<std::string>()) << c.name;
    for (const std::string& name : known) fs::remove(path(name));
  }
  // A plain file is its own replacement's file, linked or not.
  put("plain.txt", "x");
  ASSERT_TRUE(zk::replace::replaceFileContent(path("plain.txt").c_str(), "y"));
  EXPECT_EQ(get("plain.txt"), "y");
}

TEST_F(FileReplaceTest, ALinkThatLeadsNowhereIsRefusedAndLeftAsItWas) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;
    const char* target;
    int error;
  };
  const Case cases[] = {
      {"a dangling link", {{"missing.zkf", "dangling.zkf"}}, "dangling.zkf", ENOENT},
      {"a chain ending in a missing folder",
       {{"gone/doc.zkf", "one.zkf"}, {"one.zkf", "two.zkf"}},
       "two.zkf",
       ENOENT},
      {"a loop", {{"loop-b", "loop-a"}, {"loop-a", "loop-b"}}, "loop-a", ELOOP},
  };
  for (const Case& c : cases) {
    std::vector<std::string> known;
    for (const auto& [text, name] : c.links) {
      link(text, name);
      known.push_back(name);
    }
    zk::replace::Replacement replacement;
    errno = 0;
    EXPECT_LT(zk::replace::createReplacement(path(c.target).c_str(), replacement), 0) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
    errno = 0;
    EXPECT_FALSE(zk::replace::replaceFileContent(path(c.target).c_str(), "new")) << c.name;
    EXPECT_EQ(errno, c.error) << c.name;
    for (const auto& [text, name] : c.links) {
      EXPECT_TRUE(fs::is_symlink(path(name))) << c.name;
      EXPECT_EQ(fs::read_symlink(path(name)).string(), text) << c.name;
    }
    EXPECT_EQ(othersThan(known), std::vector<std::string>()) << c.name;
    for (const std::string& name : known) fs::remove(path(name));
  }
}

TEST_F(FileReplaceTest, ALinkIntoAFolderThatMayNotBeWrittenIsRefusedAsThatFolderIs) {
  put("locked/doc.zkf", "earlier");
  link("locked/doc.zkf", "link.zkf");
  fs::permissions(root_ / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(path("locked").c_str(), W_OK) == 0) GTEST_SKIP() << "this user writes read-only folders";
  errno = 0;
  EXPECT_FALSE(zk::replace::replaceFileContent(path("link.zkf").c_str(), "new"));
  EXPECT_EQ(errno, EACCES);
  EXPECT_FALSE(zk::replace::replaceFileContent(path("locked/doc.zkf").c_str(), "new"));
  EXPECT_EQ(errno, EACCES) << "the same refusal as the file itself";
  EXPECT_EQ(get("locked/doc.zkf"), "earlier");
  EXPECT_TRUE(fs::is_symlink(path("link.zkf")));
  EXPECT_EQ(othersThan({"locked/doc.zkf", "link.zkf"}), std::vector<std::string>());
}

// Only bytes on the disk may take the old file's place: a rename first
// would leave an empty or torn file after a power cut.
TEST_F(FileReplaceTest, AReplacementTheDiskCannotCommitLeavesTheOldFile) {
  put("doc.zkf", "earlier");
  zk::test::FailingSync failing(root_.string());
  errno = 0;
  EXPECT_FALSE(zk::replace::replaceFileContent(path("doc.zkf").c_str(), "new"));
  EXPECT_EQ(errno, EIO);
  EXPECT_EQ(failing.failures(), 1);
  EXPECT_EQ(get("doc.zkf"), "earlier");
  EXPECT_EQ(othersThan({"doc.zkf"}), std::vector<std::string>());
}

// The file a replacement takes the place of is fixed when it is made: a
// link repointed before it is put in place does not send it elsewhere.
TEST_F(FileReplaceTest, ALinkRepointedMeanwhileStillGetsTheFileItNamedAtTheStart) {
  put("a/doc.zkf", "earlier");
  put("b/other.zkf", "other");
  link("a/doc.zkf", "link.zkf");
  zk::replace::Replacement replacement;
  const int fd = zk::replace::createReplacement(path("link.zkf").c_str(), replacement);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "new", 3), 3);
  ::close(fd);
  fs::remove(path("link.zkf"));
  link("b/other.zkf", "link.zkf");

  EXPECT_TRUE(zk::replace::putReplacementInPlace(replacement, true));
  EXPECT_EQ(get("a/doc.zkf"), "new");
  EXPECT_EQ(get("b/other.zkf"), "other");
  EXPECT_EQ(fs::read_symlink(path("link.zkf")), "b/other.zkf");
  EXPECT_EQ(othersThan({"a/doc.zkf", "b/other.zkf", "link.zkf"}), std::vector<std::string>());
}

// Every name the folder takes can be saved: a name too long to take the
// temporary mark as well is cut short for the temporary file, at a
// character's start, and nothing is left beside the file afterwards.
TEST_F(FileReplaceTest, ANameOfTheLongestLengthIsReplacedAndCreated) {
  const auto repeat = [](std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
  };
  struct Case {
    const char* name;
    std::string file;
  };
  const Case cases[] = {
      {"255 ASCII bytes", std::string(251, 'a') + ".zkf"},
      // 日本: the cut for the mark falls inside a character.
      {"CJK of 255 bytes", "ab" + repeat("\xE6\x97\xA5", 82) + "\xE6\x9C\xAC.zkf"},
      {"Greek of 255 bytes", repeat("\xCE\xA9", 126) + ".zk"},  // Ω
  };
  for (const Case& c : cases) {
    ASSERT_EQ(c.file.size(), 255u) << c.name;
    for (const bool exists : {true, false}) {
      if (exists) put(c.file, "earlier");
      zk::replace::Replacement replacement;
      const int fd = zk::replace::createReplacement(path(c.file).c_str(), replacement);
      ASSERT_GE(fd, 0) << c.name << ": " << std::strerror(errno);
      const std::string made = fs::path(replacement.name).filename().string();
      EXPECT_LE(made.size(), 255u) << c.name;
      const std::size_t kept = made.find(".tmp-");
      ASSERT_NE(kept, std::string::npos) << c.name;
      EXPECT_EQ(c.file.substr(0, kept), made.substr(0, kept)) << c.name << ": the name's beginning";
      EXPECT_NE(static_cast<unsigned char>(c.file[kept]) & 0xC0, 0x80)
          << c.name << ": at a character's start";
      ASSERT_EQ(::write(fd, "new", 3), 3);
      ::close(fd);
      ASSERT_TRUE(zk::replace::putReplacementInPlace(replacement, true)) << c.name;
      EXPECT_EQ(get(c.file), "new") << c.name;
      EXPECT_TRUE(zk::replace::replaceFileContent(path(c.file).c_str(), "newer")) << c.name;
      EXPECT_EQ(get(c.file), "newer") << c.name;
      EXPECT_EQ(othersThan({c.file}), std::vector<std::string>()) << c.name;
      fs::remove(path(c.file));
    }
  }
}

// Only a regular file is replaced: a pipe, a socket or a folder, named or
// reached through a link, is refused at once and stays what it was. Nothing
// opens the pipe, which would wait for a reader.
TEST_F(FileReplaceTest, ATargetThatIsNoRegularFileIsRefusedAndLeftAsItWas) {
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0666), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = path("socket");
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  ASSERT_EQ(::bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
  fs::create_directories(path("folder"));
  link("pipe", "link-to-pipe");
  struct Case {
    const char* target;
    int error;
  };
  for (const Case c :
       {Case{"pipe", EINVAL}, Case{"socket", EINVAL}, Case{"folder", EISDIR}, Case{"link-to-pipe", EINVAL}}) {
    zk::replace::Replacement replacement;
    errno = 0;
    EXPECT_LT(zk::replace::createReplacement(path(c.target).c_str(), replacement), 0) << c.target;
    EXPECT_EQ(errno, c.error) << c.target;
    errno = 0;
    EXPECT_FALSE(zk::replace::replaceFileContent(path(c.target).c_str(), "new")) << c.target;
    EXPECT_EQ(errno, c.error) << c.target;
  }
  ::close(listener);
  EXPECT_TRUE(fs::is_fifo(path("pipe")));
  EXPECT_TRUE(fs::is_socket(path("socket")));
  EXPECT_TRUE(fs::is_directory(path("folder")));
  EXPECT_TRUE(fs::is_symlink(path("link-to-pipe")));
  EXPECT_EQ(othersThan({"pipe", "socket", "link-to-pipe"}), std::vector<std::string>());
}

}  // namespace
