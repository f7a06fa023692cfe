#include "profile/profile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using zk::profile::ProfileDocument;

class ProfileFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/zkprofileXXXXXX";
    folder_ = mkdtemp(pattern);
    path_ = folder_ + "/zkdesk.ini";
  }
  void TearDown() override { fs::remove_all(folder_); }

  void put(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
  std::string get() const {
    std::ifstream in(path_, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string folder_;
  std::string path_;
};

TEST(ProfileDocument, FindsSectionsAndKeysWithoutRegardToCaseAndTrimsValues) {
  const ProfileDocument doc(
      "; comment\r\n[Zenkora]\r\nWinState = 2 \r\n\r\n[file]\r\nPath=\t/home/a b/\r\nName=\r\n"
      "[FILE]\r\nPath=second\r\n");
  EXPECT_EQ(doc.value("zenkora", "winstate"), "2");
  EXPECT_EQ(doc.value("File", "PATH"), "/home/a b/");  // first section of the name wins
  EXPECT_EQ(doc.value("File", "Name"), "");
  EXPECT_EQ(doc.value("File", "Absent"), std::nullopt);
  EXPECT_EQ(doc.value("Absent", "Path"), std::nullopt);
  EXPECT_EQ(doc.value("Zenkora", "Path"), std::nullopt);  // keys belong to their own section
}

// An editor that saves UTF-8 may put a byte-order mark before the first
// line: the first section is found, and a write keeps the mark.
TEST(ProfileDocument, AByteOrderMarkIsNoPartOfTheFirstLine) {
  for (const std::string eol : {"\r\n", "\n", "\r"}) {
    ProfileDocument doc("\xEF\xBB\xBF[Zenkora]" + eol + "WinState=2" + eol);
    EXPECT_EQ(doc.value("Zenkora", "WinState"), "2");
    ASSERT_TRUE(doc.setValue("Zenkora", "WinState", "3"));
    EXPECT_EQ(doc.bytes(), "\xEF\xBB\xBF[Zenkora]" + eol + "WinState=3" + eol);
  }
}

TEST(ProfileDocument, WritesChangeOnlyTheirLine) {
  struct Case {
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
  };
  const Case cases[] = {
      // Replaced in place; the file's spelling of the key and its line ending stay.
      {"; keep me\r\n[A]\r\nwinstate = 1\r\nx=y\r\n", "a", "WinState", "2",
       "; keep me\r\n[A]\r\nwinstate=2\r\nx=y\r\n"},
      // A new key follows the last key of its section, before blank lines and later sections.
      {"[A]\nk=1\n\n[B]\nm=2\n", "A", "n", "3", "[A]\nk=1\nn=3\n\n[B]\nm=2\n"},
      {"[A]\n[B]\nm=2\n", "A", "n", "3", "[A]\nn=3\n[B]\nm=2\n"},
      // A new section goes at the end, with the file's own line ending.
      {"[A]\r\nk=1\r\n", "B", "n", "3", "[A]\r\nk=1\r\n[B]\r\nn=3\r\n"},
      // An unterminated last line is closed first.
      {"[A]\nk=1", "A", "n", "3", "[A]\nk=1\nn=3\n"},
      {"[A]\nk=1", "B", "n", "", "[A]\nk=1\n[B]\nn=\n"},
      {"", "A", "k", "v", "[A]\nk=v\n"},
  };
  for (const Case& c : cases) {
    ProfileDocument doc(c.before);
    EXPECT_TRUE(doc.setValue(c.section, c.key, c.value));
    EXPECT_EQ(doc.bytes(), c.after) << c.before;
  }
}

// Every value a line can carry reads back as it was written: one that
// reading would change (blanks at its ends are trimmed, quotes around it
// taken away) is written in quotes, any other as it stands, so values
// stored before read as they did.
TEST(ProfileDocument, ValuesReadBackAsWrittenBlanksAndQuotesAtTheirEndsToo) {
  const std::pair<std::string, std::string> cases[] = {
      {"/home/a b/", "/home/a b/"},
      {" report.csv", "\" report.csv\""},
      {"report.csv ", "\"report.csv \""},
      {"\treport.csv", "\"\treport.csv\""},
      {" ", "\" \""},
      {"\"q\".csv", "\"q\".csv"},
      {"\"q\"", "\"\"q\"\""},
      {"\"", "\""},
      {"say \"hi\"", "say \"hi\""},
      {"", ""},
  };
  for (const auto& [value, stored] : cases) {
    ProfileDocument doc("[File]\nName=old\n");
    ASSERT_TRUE(doc.setValue("File", "Name", value)) << value;
    EXPECT_EQ(doc.bytes(), "[File]\nName=" + stored + "\n") << value;
    EXPECT_EQ(ProfileDocument(doc.bytes()).value("File", "Name"), value) << value;
  }
  // Lines written by hand or before: trimmed, and a quoted value unquoted.
  const ProfileDocument old("[File]\nPath= /a b/ \nName=  \" x \"  \nQ=\"\nR=a\"b\"\n");
  EXPECT_EQ(old.value("File", "Path"), "/a b/");
  EXPECT_EQ(old.value("File", "Name"), " x ");
  EXPECT_EQ(old.value("File", "Q"), "\"");
  EXPECT_EQ(old.value("File", "R"), "a\"b\"");
}

TEST(ProfileDocument, LineBreaksNeverBecomeKeysOrSections) {
  const std::string before = "[Rec]\nPath=/old/\n";
  const std::string injected[] = {"/x\n[Instrument]\nConnected=1", "/x\rConnected=1",
                                  std::string("/x\0y", 4)};
  for (const std::string& value : injected) {
    ProfileDocument doc(before);
    EXPECT_FALSE(doc.setValue("Rec", "Path", value));
    EXPECT_FALSE(doc.setValue("Rec", value, "1"));
    EXPECT_FALSE(doc.setValue(value, "Path", "1"));
    EXPECT_EQ(doc.bytes(), before);
  }
}

TEST_F(ProfileFileTest, ReadsDefaultsFromAMissingFileAndCreatesItOnTheFirstWrite) {
  EXPECT_EQ(zk::profile::readString(path_, "File", "Name", "dflt"), "dflt");
  EXPECT_EQ(zk::profile::readInt(path_, "Window", "Toolbar", 1), 1);
  EXPECT_TRUE(zk::profile::writeString(path_, "File", "Name", "a.hgl"));
  EXPECT_EQ(get(), "[File]\nName=a.hgl\n");
  // Only the file itself is left behind, no temporary.
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(ProfileFileTest, IntegersTakeTheLeadingNumber) {
  put("[W]\na=12abc\nb=\nc=-7\nd=+3\ne=x1\nf=99999999999\ng=-99999999999\n");
  const std::pair<const char*, int32_t> cases[] = {
      {"a", 12}, {"b", 0}, {"c", -7}, {"d", 3}, {"e", 0}, {"f", INT32_MAX}, {"g", INT32_MIN}, {"absent", 55}};
  for (const auto& [key, expected] : cases)
    EXPECT_EQ(zk::profile::readInt(path_, "W", key, 55), expected) << key;
}

TEST_F(ProfileFileTest, ABatchWritesTheFileOnceKeepingItsMode) {
  put("[A]\nk=1\n");
  chmod(path_.c_str(), 0640);
  struct stat before {};
  stat(path_.c_str(), &before);
  {
    zk::profile::WriteBatch batch;
    EXPECT_TRUE(zk::profile::writeString(path_, "A", "k", "2"));
    EXPECT_TRUE(zk::profile::writeString(path_, "B", "m", "3"));
    EXPECT_EQ(zk::profile::readString(path_, "A", "k", ""), "2");  // reads see the pending writes
    EXPECT_EQ(get(), "[A]\nk=1\n");                                // nothing written yet
  }
  EXPECT_EQ(get(), "[A]\nk=2\n[B]\nm=3\n");
  struct stat after {};
  stat(path_.c_str(), &after);
  EXPECT_EQ(after.st_mode & 0777, 0640u);
  EXPECT_NE(after.st_ino, before.st_ino);  // replaced by rename, not rewritten in place
}

TEST_F(ProfileFileTest, AnUnwritableFolderFailsTheWriteAndKeepsTheFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes anywhere";
  put("[A]\nk=1\n");
  chmod(folder_.c_str(), 0500);
  EXPECT_FALSE(zk::profile::writeString(path_, "A", "k", "2"));
  chmod(folder_.c_str(), 0700);
  EXPECT_EQ(get(), "[A]\nk=1\n");
}

// Settings and logs go to the user's folders, never beside the program, even
// where its folder is writable (a build folder).
TEST_F(ProfileFileTest, DataFolderIsTheOverrideElseTheUsersConfigFolder) {
  struct Variable {
    const char* name;
    std::string saved;
    bool set;
  };
  Variable vars[] = {{"ZK_DATA_DIR", "", false}, {"XDG_CONFIG_HOME", "", false}, {"HOME", "", false}};
  for (Variable& v : vars) {
    if (const char* value = std::getenv(v.name)) v = {v.name, value, true};
  }
  struct Case {
    const char* data;  // nullptr: unset
    const char* config;
    const char* home;
    std::string folder;
  };
  const std::string config = folder_ + "/config";
  const std::string home = folder_ + "/home";
  const Case cases[] = {
      {"/somewhere/else", config.c_str(), home.c_str(), "/somewhere/else"},
      {nullptr, config.c_str(), home.c_str(), config + "/zkdesk"},
      {"", config.c_str(), home.c_str(), config + "/zkdesk"},
      {nullptr, "relative/config", home.c_str(), home + "/.config/zkdesk"},
      {nullptr, nullptr, home.c_str(), home + "/.config/zkdesk"},
  };
  for (const Case& c : cases) {
    const char* values[] = {c.data, c.config, c.home};
    for (std::size_t i = 0; i < 3; ++i) {
      if (values[i] != nullptr)
        setenv(vars[i].name, values[i], 1);
      else
        unsetenv(vars[i].name);
    }
    EXPECT_EQ(zk::profile::dataFolder(folder_), c.folder) << c.folder;
    if (c.folder.rfind(folder_, 0) == 0) {
      EXPECT_TRUE(fs::is_directory(c.folder)) << "made when missing";
    }
  }
  for (const Variable& v : vars) {
    if (v.set)
      setenv(v.name, v.saved.c_str(), 1);
    else
      unsetenv(v.name);
  }
}

}  // namespace
