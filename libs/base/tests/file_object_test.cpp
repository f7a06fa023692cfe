/*
 * Checks the ZkFile calls against real files in a temporary folder: opening and closing, positions
 * inside a section, and reading and writing bytes and small integers. The fixture holds one ZkFile
 * that starts with no descriptor and no path. A test opens it first, then sets the section fields
 * by hand, because a refused open resets them to zero. Expected contents come from one generator,
 * so the byte at an offset can be worked out again instead of stored. What was written is checked
 * by reading the file back, mostly through TempDir.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "temp_dir.h"
#include "zkbase.h"

namespace {

// Byte i is (i * 7 + i / 251) mod 256. The product alone repeats after 256 bytes; the quotient
// breaks that, so data read from a place 256 bytes off does not compare equal.
std::vector<unsigned char> pattern(std::size_t n) {
  std::vector<unsigned char> bytes(n);
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<unsigned char>(i * 7 + i / 251);
  return bytes;
}

class FileObject : public ::testing::Test {
 protected:
  // Runs after a failed ASSERT too, so it closes whatever descriptor is left directly, without
  // relying on ZkClose. Zero is a valid descriptor, hence the test for >= 0.
  void TearDown() override {
    if (file.descriptor >= 0) ::close(file.descriptor);
    SysStrFree(file.path);
  }
  TempDir dir;
  ZkFile file{nullptr, -1, 0, 0, 0, 0, 0, 0};
};

TEST_F(FileObject, OpenModes) {
  const std::string missing = dir.path("missing.cur");
  // Values other than zero are planted so that the first refused open can show it resets the
  // section fields.
  file.sectionIndex = 3;
  file.sectionBase = 1000;
  file.sectionLength = 500;
  // Near misses of the accepted "rb", "rb+" and "wb+": no b, no plus, a trailing blank, nothing at
  // all, and the letters in another order.
  for (const char* mode : {"r", "wb", "rb+ ", "", "w+b"}) {
    EXPECT_EQ(ZkOpen(&file, missing.c_str(), mode), -1) << mode;
    EXPECT_EQ(file.descriptor, -1);
    EXPECT_EQ(file.sectionIndex, 0);
    EXPECT_EQ(file.sectionBase, 0);
    EXPECT_EQ(file.sectionLength, 0);
  }
  EXPECT_EQ(ZkOpen(&file, missing.c_str(), nullptr), -1);
  // Fails because there is no such file, which also shows that the refused "wb" and "w+b" did not
  // create one.
  EXPECT_EQ(ZkOpen(&file, missing.c_str(), "rb"), -1);
  EXPECT_EQ(ZkOpen(&file, missing.c_str(), "rb+"), -1);
  EXPECT_EQ(file.path, nullptr);

  ASSERT_EQ(ZkOpen(&file, missing.c_str(), "wb+"), 0);
  EXPECT_EQ(zkBstrToStd(file.path), missing);
  const unsigned char bytes[] = {1, 2, 3};
  EXPECT_EQ(WriteBytes(&file, bytes, 3), 0);
  EXPECT_EQ(ZkClose(&file, missing.c_str()), 0);
  EXPECT_EQ(file.descriptor, -1);
  EXPECT_EQ(ZkClose(&file, missing.c_str()), 0);  // already closed

  // "rb" cannot write; "wb+" empties what was there.
  ASSERT_EQ(ZkOpen(&file, missing.c_str(), "rb"), 0);
  // This 3 is an error code, not a count: the same three bytes written through "wb+" returned 0.
  EXPECT_EQ(WriteBytes(&file, bytes, 3), 3);
  ZkClose(&file, missing.c_str());
  ASSERT_EQ(ZkOpen(&file, missing.c_str(), "wb+"), 0);
  ZkClose(&file, missing.c_str());
  EXPECT_TRUE(TempDir::read(missing).empty());
}

TEST_F(FileObject, SeekAndTellInsideASection) {
  const std::string path = dir.write("container.zkf", pattern(3000));
  ASSERT_EQ(ZkOpen(&file, path.c_str(), "rb"), 0);
  file.sectionBase = 1000;
  file.sectionLength = 500;

  // The last argument picks the origin: 0 the start of the section, 1 the current position, 2 the
  // section's end. With base 1000 and length 500, the three seeks land at 1000, 1010 and 1500 in
  // the file.
  EXPECT_EQ(ZkSeek(&file, 0, 0), 0);
  EXPECT_EQ(ZkTellFile(&file), 1000);
  EXPECT_EQ(ZkTell(&file), 0);
  EXPECT_EQ(ZkSeek(&file, 10, 1), 0);
  EXPECT_EQ(ZkTellFile(&file), 1010);
  EXPECT_EQ(ZkSeek(&file, 0, 2), 0);
  EXPECT_EQ(ZkTellFile(&file), 1500);
  // ZkSeekFile counts from the start of the file and ignores the section, so 1200 reads back as
  // 1200 - 1000 = 200.
  EXPECT_EQ(ZkSeekFile(&file, 1200, 0), 0);
  EXPECT_EQ(ZkTell(&file), 200);
  int32_t value = -1;
  EXPECT_EQ(ReadOneByteInt(&file, &value), 0);
  // Byte 1200 is (8400 + 4) mod 256 = 212. A read from offset 200 would give 120, and a
  // sign-extended byte would be negative.
  EXPECT_EQ(value, pattern(3000)[1200]);

  // An open-ended section reaches to the end of the file.
  file.sectionLength = 0;
  EXPECT_EQ(ZkSeek(&file, 0, 2), 0);
  EXPECT_EQ(ZkTellFile(&file), 3000);
  EXPECT_EQ(ZkTell(&file), 2000);
  EXPECT_EQ(ZkSeek(&file, -100, 2), 0);
  EXPECT_EQ(ZkTellFile(&file), 2900);

  // Refused seeks must not move the file: 3 is no origin, and 1000 - 2000 gives -1000. The tell
  // after both still finds 2900.
  EXPECT_EQ(ZkSeekFile(&file, 0, 3), -1);
  EXPECT_EQ(ZkSeek(&file, -2000, 0), -1);  // before the start of the file
  EXPECT_EQ(ZkTellFile(&file), 2900);
}

// Positions relative to a section are worked out in 64 bits, as the seek
// does; a result that does not fit 32 bits is a failure.
TEST_F(FileObject, TellFarIntoTheFile) {
  // Sixteen bytes are enough, since lseek may go past the end without making the file grow.
  const std::string path = dir.write("far.zkf", pattern(16));
  ASSERT_EQ(ZkOpen(&file, path.c_str(), "rb"), 0);
  struct Case {
    int32_t base;
    int64_t position;
    int32_t tell;
  };
  const Case cases[] = {
      {INT32_MAX, int64_t{INT32_MAX} + 100, 100},  // past 2 GiB, near its section
      {INT32_MAX, INT32_MAX, 0},                   //
      {1000, 3000001000, -1},                      // 3e9 from the base: does not fit
      {0, 5000000000, -1},                         //
      {INT32_MIN, 0, -1},                          // a base that is no offset: 2^31
      {INT32_MIN, 16, -1},                         //
  };
  for (const Case& c : cases) {
    file.sectionBase = c.base;
    // Moves the descriptor directly, so the check of ZkTell does not depend on ZkSeek. Cut to 32
    // bits, position 5000000000 would read as 705032704, a believable offset; that is why -1 is
    // wanted.
    ASSERT_EQ(::lseek(file.descriptor, c.position, SEEK_SET), c.position);
    EXPECT_EQ(ZkTell(&file), c.tell) << c.base << ", at " << c.position;
  }
  file.sectionBase = INT32_MAX;
  EXPECT_EQ(ZkSeek(&file, 7, 0), 0);
  EXPECT_EQ(ZkTell(&file), 7);
  EXPECT_EQ(ZkTellFile(&file), -1);  // the absolute position does not fit
  file.sectionBase = INT32_MIN;      // no offset at all
  // 3 - INT32_MIN is 2^31 + 3, so the seek works but the position relative to the section cannot
  // be given.
  EXPECT_EQ(ZkSeekFile(&file, 3, 0), 0);
  EXPECT_EQ(ZkTell(&file), -1);
}

TEST_F(FileObject, EmptyPathWorksInsideTheOpenContainer) {
  EXPECT_EQ(ZkOpen(&file, "", "rb"), -1);  // no container open
  EXPECT_EQ(ZkOpen(&file, nullptr, "rb"), -1);

  const std::string path = dir.write("container.zkf", pattern(3000));
  ASSERT_EQ(ZkOpen(&file, path.c_str(), "rb"), 0);
  file.sectionIndex = 2;
  file.sectionBase = 1000;
  file.sectionLength = 500;
  // Leaves the position at 3000, so the 1000 found below proves that opening with an empty path
  // goes back to the section's base.
  ZkSeekFile(&file, 0, 2);
  EXPECT_EQ(ZkOpen(&file, "", "zz"), 0);  // the mode does not matter here
  EXPECT_EQ(ZkTellFile(&file), 1000);
  EXPECT_EQ(file.sectionIndex, 2);
  EXPECT_EQ(file.sectionLength, 500);

  const int fd = file.descriptor;
  EXPECT_EQ(ZkClose(&file, ""), 0);
  EXPECT_EQ(file.descriptor, fd);
  // F_GETFD gives -1 on a closed descriptor. Equality with FD_CLOEXEC also shows that a child
  // program started by exec will not inherit the file.
  EXPECT_EQ(::fcntl(fd, F_GETFD), FD_CLOEXEC);  // still open
}

TEST_F(FileObject, ShortFileIsReadWhole) {
  const std::vector<unsigned char> data = pattern(20000);
  const std::string path = dir.write("short.cur", data);
  ASSERT_EQ(ZkOpen(&file, path.c_str(), "rb"), 0);
  // The filler marks the bytes beyond the 20000 of the file; buffer[20000] is the first that must
  // stay as it was.
  std::vector<unsigned char> buffer(40000, 0xEE);
  int16_t error = -7;
  EXPECT_EQ(ZkReadBytes(&file, buffer.data(), 40000, &error), 20000);
  EXPECT_EQ(error, 0);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), buffer.begin()));
  EXPECT_EQ(buffer[20000], 0xEE);

  ZkSeekFile(&file, 0, 0);
  // ReadBytes wants the full count: a short read is error 2, whereas ZkReadBytes returns the
  // shorter count with error 0.
  EXPECT_EQ(ReadBytes(&file, buffer.data(), 40000), 2);
  ZkSeekFile(&file, 0, 0);
  EXPECT_EQ(ReadBytes(&file, buffer.data(), 20000), 0);
  EXPECT_EQ(ReadBytes(&file, buffer.data(), 0), 0);
  EXPECT_EQ(ZkReadBytes(&file, buffer.data(), -5, &error), 0);
}

TEST_F(FileObject, ReadErrorIsReported) {
  ASSERT_EQ(ZkOpen(&file, dir.path("").c_str(), "rb"), 0);  // a folder opens but cannot be read
  char byte;
  int16_t error = 0;
  // Reading a folder fails with EISDIR, so -1 marks a real failure; the end of a file gives a
  // short count instead.
  EXPECT_EQ(ZkReadBytes(&file, &byte, 1, &error), -1);
  EXPECT_EQ(error, 2);
  EXPECT_EQ(ReadBytes(&file, &byte, 1), 2);
}

TEST_F(FileObject, SmallIntegers) {
  const std::string path = dir.write("ints.bin", {0x34, 0x12, 0xFF});
  ASSERT_EQ(ZkOpen(&file, path.c_str(), "rb+"), 0);
  int32_t value = -1;
  EXPECT_EQ(ReadTwoByteInt(&file, &value), 0);
  // The low byte comes first: 0x12 * 256 + 0x34 = 4608 + 52 = 4660.
  EXPECT_EQ(value, 4660);
  EXPECT_EQ(ReadTwoByteInt(&file, &value), 2);  // one byte left: value untouched
  EXPECT_EQ(value, 4660);
  // The failed two-byte read has already taken the last byte, so this one finds the end.
  EXPECT_EQ(ReadOneByteInt(&file, &value), 2);
  EXPECT_EQ(value, 4660);

  // Only the low byte of 0x1AB is stored. The position is at the end, so 0xAB becomes the fourth
  // byte.
  EXPECT_EQ(WriteOneByteInt(&file, 0x1AB), 0);
  ZkSeekFile(&file, 0, 0);
  EXPECT_EQ(ReadTwoByteInt(&file, &value), 0);
  EXPECT_EQ(ReadOneByteInt(&file, &value), 0);
  EXPECT_EQ(value, 0xFF);
  EXPECT_EQ(ReadOneByteInt(&file, &value), 0);
  EXPECT_EQ(value, 0xAB);
}

TEST_F(FileObject, WritesInSlicesAndReadsBack) {
  const std::string path = dir.path("big.cur");
  const std::vector<unsigned char> data = pattern(40000);
  ASSERT_EQ(ZkOpen(&file, path.c_str(), "wb+"), 0);
  int16_t error = -7;
  EXPECT_EQ(ZkWriteBytes(&file, data.data(), 40000, &error), 40000);
  EXPECT_EQ(error, 0);
  // A negative count writes nothing and is no error; the comparison below would show any extra
  // byte.
  EXPECT_EQ(ZkWriteBytes(&file, data.data(), -1, &error), 0);
  ZkClose(&file, path.c_str());
  EXPECT_EQ(TempDir::read(path), data);
}

TEST_F(FileObject, FullDiskIsError10) {
  // On Linux each write to /dev/full fails with ENOSPC, so no real disk has to be filled.
  ASSERT_EQ(ZkOpen(&file, "/dev/full", "rb+"), 0);
  const std::vector<unsigned char> data = pattern(100);
  int16_t error = 0;
  EXPECT_EQ(ZkWriteBytes(&file, data.data(), 100, &error), -1);
  EXPECT_EQ(error, 10);
  EXPECT_EQ(WriteBytes(&file, data.data(), 100), 10);
  EXPECT_EQ(WriteOneByteInt(&file, 1), 10);
}

TEST_F(FileObject, WriteStoppedHalfWayKeepsWhatWasWritten) {
  const std::string path = dir.path("limited.cur");
  ASSERT_EQ(ZkOpen(&file, path.c_str(), "wb+"), 0);
  const std::vector<unsigned char> data = pattern(300);
  int16_t error = 0;
  {
    FileSizeLimit limit(100);
    // The result is -1 although 100 of the 300 bytes reached the file, so a caller cannot learn
    // from it how much was written.
    EXPECT_EQ(ZkWriteBytes(&file, data.data(), 300, &error), -1);
  }
  EXPECT_EQ(error, 3);
  EXPECT_EQ(TempDir::read(path), std::vector<unsigned char>(data.begin(), data.begin() + 100));
}

}  // namespace
