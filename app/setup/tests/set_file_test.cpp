// Setup files built in the test: the valid ones open with their fields,
// every other one gives its message; no file is left open and a file that
// is not there is a run-time error.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>

#include "services/core/errors/run_error.h"
#include "setup/files/set_file.h"
#include "zktest/program_folder.h"

namespace zk {
namespace {

using Bytes = ByteArray;

// Low byte first, whatever the host's order. The masks let negative values through as their two's
// complement: -1 becomes FF FF, and 0x8000 reads back as -32768 in an int16.
void put16(Bytes& out, int32_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}
void putText(Bytes& out, const std::string& text) { out.insert(out.end(), text.begin(), text.end()); }

// Describes a setup file field by field, with defaults that make a valid one. A test changes the
// fields it is about and calls bytes(), so the rest of the file stays right.
struct SetFile {
  std::string magic = "SET_";
  double version = 1.0;
  std::string identity = "TESSARO P52B;V6.10";
  int16_t memory = 3;
  // The length 8 is given because the bytes contain a NUL, which would otherwise end the text. The
  // literal is split before "AB" since A and B are hex digits and would be read as part of \x02.
  // The ninth byte is the sum of the two letters, 65 + 66 = 131.
  std::string block = std::string(
                          "#0\xA0\x82\x00\x02"
                          "AB",
                          8) +
                      char('A' + 'B');
  // The explicit length keeps both NULs: two times six characters and a NUL make 14.
  std::string name = std::string("LINE 1\0LINE 2\0", 14);
  // Lengths as written, when they lie.
  std::optional<int32_t> idLen, blockLen, nameLen;

  // Writes the fields in file order. A length follows the real text unless its optional is set;
  // then only the number lies and the text stays whole.
  Bytes bytes() const {
    Bytes out;
    putText(out, magic);
    // Shifting the copied bits writes the version little-endian on any host; copying the double's
    // memory straight out would follow the host's order.
    uint64_t bits = 0;
    std::memcpy(&bits, &version, sizeof bits);
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<uint8_t>(bits >> (8 * i)));
    put16(out, idLen.value_or(static_cast<int32_t>(identity.size())));
    putText(out, identity);
    // The two unused fields get values other than zero, so a reader that took one for the memory
    // or a length would fail here.
    put16(out, 0x1234);
    put16(out, 0x5678);
    put16(out, memory);
    put16(out, blockLen.value_or(static_cast<int32_t>(block.size())));
    putText(out, block);
    put16(out, nameLen.value_or(static_cast<int32_t>(name.size())));
    putText(out, name);
    return out;
  }
};

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

TEST(SetFileParse, ValidFilesOpenWithTheirFields) {
  SetFileContent c;
  SetFile f;
  ASSERT_EQ(SetParseSetFile(f.bytes(), c), SetFileStatus::kOk);
  EXPECT_EQ(c.type, InstrumentModel::kP52B);
  EXPECT_EQ(c.memory, 3);
  EXPECT_EQ(c.block, bytesOf(f.block));
  EXPECT_EQ(c.name, QString::fromLatin1(f.name.data(), static_cast<qsizetype>(f.name.size())));

  // Bytes after the name are not read; an empty block is a setup.
  Bytes trailing = f.bytes();
  trailing.insert(trailing.end(), {1, 2, 3});
  EXPECT_EQ(SetParseSetFile(trailing, c), SetFileStatus::kOk);
  // The written block length follows to 0, as it is taken from the block itself.
  f.block.clear();
  f.identity = "TESSARO R31C;V7.03";
  ASSERT_EQ(SetParseSetFile(f.bytes(), c), SetFileStatus::kOk);
  EXPECT_TRUE(c.block.empty());
  EXPECT_EQ(c.type, InstrumentModel::kR31C);

  // A name counts with its first 22 characters.
  f.name = std::string(30, 'N');
  // The stored length, 30, is true and inside the file; the name is cut, not refused.
  ASSERT_EQ(SetParseSetFile(f.bytes(), c), SetFileStatus::kOk);
  EXPECT_EQ(c.name, QString(22, u'N'));
}

// Each row spoils one field of a valid file, so the status can come from that field alone. The
// three lengths are tried both negative and past the end, the name's by a single byte.
TEST(SetFileParse, EveryOtherFileGivesItsMessageAndChangesNothing) {
  struct Row {
    const char* what;
    std::function<void(SetFile&)> spoil;
    SetFileStatus expected;
  };
  const Row rows[] = {
      {"a lower-case magic", [](SetFile& f) { f.magic = "set_"; }, SetFileStatus::kNotSetupFile},
      {"another magic", [](SetFile& f) { f.magic = "SETX"; }, SetFileStatus::kNotSetupFile},
      {"version 1.0000001", [](SetFile& f) { f.version = 1.0000001; }, SetFileStatus::kNotSetupFile},
      {"version 2", [](SetFile& f) { f.version = 2; }, SetFileStatus::kNotSetupFile},
      {"an unknown identity", [](SetFile& f) { f.identity = "TESSARO X99;V1.00"; },
       SetFileStatus::kUnknownInstrument},
      {"an empty identity", [](SetFile& f) { f.identity.clear(); }, SetFileStatus::kUnknownInstrument},
      {"a negative identity length", [](SetFile& f) { f.idLen = -1; }, SetFileStatus::kNotSetupFile},
      {"a negative block length", [](SetFile& f) { f.blockLen = -2; }, SetFileStatus::kNotSetupFile},
      {"the largest negative name length", [](SetFile& f) { f.nameLen = 0x8000; },
       SetFileStatus::kNotSetupFile},
      {"a block length past the end", [](SetFile& f) { f.blockLen = 0x7FFF; }, SetFileStatus::kNotSetupFile},
      {"a name length one past the end",
       [](SetFile& f) { f.nameLen = static_cast<int32_t>(f.name.size() + 1); }, SetFileStatus::kNotSetupFile},
      {"an identity length past the end", [](SetFile& f) { f.idLen = 0x7FFF; }, SetFileStatus::kNotSetupFile},
  };
  for (const Row& r : rows) {
    SetFile f;
    r.spoil(f);
    SetFileContent c;
    // A marker unlike the file's memory, 3: if a refused file had been partly copied into the
    // content, it would be gone.
    c.memory = 99;
    EXPECT_EQ(SetParseSetFile(f.bytes(), c), r.expected) << r.what;
    EXPECT_EQ(c.memory, 99) << r.what;
  }

  // Cut short anywhere before the name's last byte.
  const Bytes whole = SetFile{}.bytes();
  // Stops one byte before the full size, because the whole file is valid. The cuts fall inside
  // each field in turn, size 0 being an empty file.
  for (std::size_t size = 0; size < whole.size(); ++size) {
    SetFileContent c;
    EXPECT_EQ(SetParseSetFile(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size)), c),
              SetFileStatus::kNotSetupFile)
        << size;
  }
}

int openDescriptors() {
  return static_cast<int>(QDir("/proc/self/fd").entryList(QDir::NoDotAndDotDot).size());
}

// Both files get the same known time. The bad one holds just the magic, so it can be opened and
// read but is refused when parsed.
TEST(SetFileRead, TheFileIsDatedByItsLastChangeAndAlwaysClosed) {
  test::useProgramFolder();
  QTemporaryDir dir;
  const QString good = dir.filePath("good.set");
  const QString bad = dir.filePath("bad.SET");
  for (const auto& [path, bytes] : {std::pair{good, SetFile{}.bytes()}, std::pair{bad, bytesOf("SET_")}}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    // Flushed before the time is set, since a later write would move the modification time to now.
    ASSERT_TRUE(f.flush());
    ASSERT_TRUE(
        f.setFileTime(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 12)), QFileDevice::FileModificationTime));
  }
  const int before = openDescriptors();
  SetFileContent c;
  ASSERT_EQ(SetReadSetFile(good, c), SetFileStatus::kOk);
  // 45356 is 5 March 2024 counted in days from 30 December 1899. The time adds its share of a day:
  // 14:30:12 is 52212 of 86400 seconds, about 0.604.
  EXPECT_DOUBLE_EQ(c.date, 45356.0 + (14 * 3600 + 30 * 60 + 12) / 86400.0);
  EXPECT_EQ(SetReadSetFile(bad, c), SetFileStatus::kNotSetupFile);
  // Failing to open is an exception, not a status; a folder's path fails in the same way.
  EXPECT_THROW(SetReadSetFile(dir.filePath("missing.set"), c), RunError);
  EXPECT_THROW(SetReadSetFile(dir.path(), c), RunError) << "a folder";
  EXPECT_EQ(openDescriptors(), before);
}

}  // namespace
}  // namespace zk
