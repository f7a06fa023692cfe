/*
 * Checks the buffered stream that stores signed numbers in one to four bytes. Bytes put into a
 * stream gather in a 512-byte buffer and reach the disk when the next byte finds it full, on a
 * flush, on a close, or when another stream is started. There is one stream at a time, known by
 * its descriptor and either read or written. The tests compare the size on disk with what was put,
 * to see when bytes are committed. A failed commit must keep the bytes not yet written, so that a
 * later one can finish.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "temp_dir.h"
#include "zkbase.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Bytes still in the stream's buffer are not counted, which is what the commit tests rely on. A
// file that does not exist gives -1, distinct from an empty one.
off_t sizeOnDisk(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_size : -1;
}

class ReadingLog : public ::testing::Test {
 protected:
  // Writes numbers through a fresh stream and returns the file's bytes.
  Bytes put(std::initializer_list<std::pair<int32_t, int16_t>> numbers) {
    int32_t fd = -1;
    EXPECT_EQ(ZkrCreate(path.c_str(), &fd), 0);
    for (const auto& [value, n] : numbers) {
      // Set to a value that is no result, so the check below proves that a successful put stores
      // 0.
      int16_t error = -7;
      EXPECT_EQ(ZkrPutL(fd, value, n, &error), 0);
      EXPECT_EQ(error, 0);
    }
    EXPECT_EQ(ZkrClose(fd), 0);
    return TempDir::read(path);
  }

  // Must stay ahead of path: members are initialised in order of declaration, and path is built
  // from dir.
  TempDir dir;
  std::string path = dir.path("ZKD.ZKR");
};

TEST_F(ReadingLog, NumberEncodingTable) {
  struct Case {
    int32_t value;
    int16_t n;
    Bytes bytes;
  };
  // The top bit is the sign and the high byte comes first. A negative value is stored as -value -
  // 1 with that bit set: -300 gives 299 = 0x012B, stored as 81 2B. Zero thus has one form, and one
  // byte covers -128 to 127.
  const Case cases[] = {
      {5, 2, {0x00, 0x05}},
      {-5, 2, {0x80, 0x04}},
      {-1, 2, {0x80, 0x00}},
      {300, 2, {0x01, 0x2C}},
      {-300, 2, {0x81, 0x2B}},
      {127, 1, {0x7F}},
      {-128, 1, {0xFF}},
      {-1, 1, {0x80}},
      {0, 1, {0x00}},
      {8388607, 3, {0x7F, 0xFF, 0xFF}},
      {-8388608, 3, {0xFF, 0xFF, 0xFF}},
      {INT32_MAX, 4, {0x7F, 0xFF, 0xFF, 0xFF}},
      {INT32_MIN, 4, {0xFF, 0xFF, 0xFF, 0xFF}},
      {-2, 4, {0x80, 0x00, 0x00, 0x01}},
      {123456789, 4, {0x07, 0x5B, 0xCD, 0x15}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(put({{c.value, c.n}}), c.bytes) << c.value << " in " << c.n;

    int32_t fd = -1;
    ASSERT_EQ(ZkrOpen(path.c_str(), &fd), 0);
    int32_t value = 0;
    int16_t error = 0;
    EXPECT_EQ(ZkrGetL(fd, c.n, &value, &error), 0);
    EXPECT_EQ(value, c.value);
    // The end of the file right here shows that ZkrGetL took exactly n bytes.
    EXPECT_EQ(ZkrGetC(fd, &error), -1);
    EXPECT_EQ(error, 9);
    EXPECT_EQ(ZkrClose(fd), 0);
  }
}

TEST_F(ReadingLog, ByteCountsOutsideOneToFourAreRefused) {
  int32_t fd = -1;
  ASSERT_EQ(ZkrCreate(path.c_str(), &fd), 0);
  int16_t error = 0;
  EXPECT_EQ(ZkrPutL(fd, 1, 0, &error), 0);  // writes nothing
  EXPECT_EQ(ZkrPutL(fd, 1, 5, &error), -1);
  EXPECT_EQ(ZkrPutL(fd, 1, -1, &error), -1);
  EXPECT_EQ(ZkrPutL(fd, 9, 1, &error), 0);
  EXPECT_EQ(ZkrClose(fd), 0);
  // Only the 9 arrived: the refused calls left no byte behind.
  EXPECT_EQ(TempDir::read(path), Bytes{9});

  ASSERT_EQ(ZkrOpen(path.c_str(), &fd), 0);
  int32_t value = -7;
  // Unlike writing, reading zero bytes is refused, since there would be no number to store.
  EXPECT_EQ(ZkrGetL(fd, 0, &value, &error), -1);
  EXPECT_EQ(ZkrGetL(fd, 5, &value, &error), -1);
  EXPECT_EQ(value, -7);
  EXPECT_EQ(ZkrGetC(fd, &error), 9);  // nothing was consumed
  EXPECT_EQ(ZkrClose(fd), 0);
}

TEST_F(ReadingLog, EndOfFile) {
  int32_t fd = -1;
  put({});
  ASSERT_EQ(ZkrOpen(path.c_str(), &fd), 0);
  int16_t error = 0;
  EXPECT_EQ(ZkrGetC(fd, &error), -1);
  EXPECT_EQ(error, 9);
  EXPECT_EQ(ZkrClose(fd), 0);

  // A number cut short by the end of the file is not stored.
  put({{0x0102, 2}});
  ASSERT_EQ(ZkrOpen(path.c_str(), &fd), 0);
  int32_t value = -7;
  error = 0;
  EXPECT_EQ(ZkrGetL(fd, 3, &value, &error), -1);
  EXPECT_EQ(error, 9);
  EXPECT_EQ(value, -7);
  EXPECT_EQ(ZkrClose(fd), 0);
}

TEST_F(ReadingLog, ReadsAcrossBufferRefills) {
  int32_t fd = -1;
  ASSERT_EQ(ZkrCreate(path.c_str(), &fd), 0);
  int16_t error = 0;
  // Three does not divide 512: the 171st number has two bytes in the first full buffer and one in
  // the next, so numbers cross the boundary.
  for (int i = 0; i < 1500; ++i) ASSERT_EQ(ZkrPutL(fd, i - 700, 3, &error), 0);
  ASSERT_EQ(ZkrClose(fd), 0);
  EXPECT_EQ(sizeOnDisk(path), 4500);

  ASSERT_EQ(ZkrOpen(path.c_str(), &fd), 0);
  for (int i = 0; i < 1500; ++i) {
    int32_t value = 0;
    ASSERT_EQ(ZkrGetL(fd, 3, &value, &error), 0);
    ASSERT_EQ(value, i - 700);
  }
  EXPECT_EQ(ZkrGetC(fd, &error), -1);
  EXPECT_EQ(ZkrClose(fd), 0);
}

TEST_F(ReadingLog, FullBufferIsCommittedAtThe513thByte) {
  int32_t fd = -1;
  ASSERT_EQ(ZkrCreate(path.c_str(), &fd), 0);
  int16_t error = 0;
  // ZkrPutC keeps the low byte, so 511 is stored as 0xFF. The 512 bytes just fill the buffer and
  // the disk still shows nothing.
  for (int i = 0; i < 512; ++i) ASSERT_EQ(ZkrPutC(fd, static_cast<int16_t>(i), &error), 0);
  EXPECT_EQ(sizeOnDisk(path), 0);
  // The full buffer goes out first and the new byte waits alone, hence 512 on disk and 513 after
  // the flush.
  ASSERT_EQ(ZkrPutC(fd, 0x1FF, &error), 0);
  EXPECT_EQ(sizeOnDisk(path), 512);
  EXPECT_EQ(ZkrFlush(fd), 0);
  EXPECT_EQ(sizeOnDisk(path), 513);
  EXPECT_EQ(ZkrFlush(fd), 0);  // nothing waits: commits only
  EXPECT_EQ(ZkrClose(fd), 0);

  const Bytes bytes = TempDir::read(path);
  ASSERT_EQ(bytes.size(), 513u);
  EXPECT_EQ(bytes[511], 0xFF);
  EXPECT_EQ(bytes[512], 0xFF);
}

TEST_F(ReadingLog, FlushStoppedPartWayNeverWritesAByteTwice) {
  int32_t fd = -1;
  ASSERT_EQ(ZkrCreate(path.c_str(), &fd), 0);
  int16_t error = 0;
  for (int i = 0; i < 300; ++i) ASSERT_EQ(ZkrPutC(fd, static_cast<int16_t>(i), &error), 0);
  {
    FileSizeLimit limit(100);
    // 100 of the 300 waiting bytes get out; the other 200 must stay in the buffer.
    EXPECT_EQ(ZkrFlush(fd), -1);
    EXPECT_EQ(ZkrClose(fd), -1);  // the flush fails again: the file stays open
  }
  EXPECT_EQ(sizeOnDisk(path), 100);
  EXPECT_EQ(ZkrPutC(fd, 300, &error), 0);
  EXPECT_EQ(ZkrClose(fd), 0);

  const Bytes bytes = TempDir::read(path);
  // 100 + 200 + 1. Starting again from the front of the buffer would give 401.
  ASSERT_EQ(bytes.size(), 301u);
  for (int i = 0; i <= 300; ++i) EXPECT_EQ(bytes[i], static_cast<unsigned char>(i)) << i;
}

TEST_F(ReadingLog, FullDiskKeepsTheBuffer) {
  int32_t fd = -1;
  ASSERT_EQ(ZkrCreate("/dev/full", &fd), 0);
  int16_t error = -7;
  for (int i = 0; i < 512; ++i) ASSERT_EQ(ZkrPutC(fd, 1, &error), 0);
  // The buffer took 512 bytes without touching the device; this one forces a commit, which fails,
  // and the byte is not taken.
  EXPECT_EQ(ZkrPutC(fd, 1, &error), -1);
  // The error stays 0 for a failed commit, so only the -1 result reports it.
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ZkrPutL(fd, 1, 2, &error), -1);
  EXPECT_EQ(ZkrFlush(fd), -1);
  EXPECT_EQ(ZkrClose(fd), -1);
  EXPECT_EQ(::fcntl(fd, F_GETFD), FD_CLOEXEC);  // ZkrClose left it open
  // Room on the disk again: the same descriptor now leads to a file.
  const int room = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  ASSERT_GE(room, 0);
  // dup3 puts the new file behind the same descriptor number, by which the stream is known, so the
  // next close can commit there.
  ASSERT_EQ(::dup3(room, fd, O_CLOEXEC), fd);
  ::close(room);
  EXPECT_EQ(ZkrClose(fd), 0);
  // Just the 512 accepted bytes, with nothing from the refused puts.
  EXPECT_EQ(TempDir::read(path), Bytes(512, 1));
}

// A new stream while the open one cannot commit its bytes would lose them
// and leak its descriptor: it is refused, and the open one goes on.
TEST_F(ReadingLog, ANewStreamIsRefusedWhileTheOpenOneCannotCommit) {
  int32_t fd = -1;
  ASSERT_EQ(ZkrCreate(path.c_str(), &fd), 0);
  int16_t error = 0;
  for (int i = 0; i < 200; ++i) ASSERT_EQ(ZkrPutC(fd, static_cast<int16_t>(i), &error), 0);
  const std::string otherPath = dir.write("other.zkr", {7});
  const std::string newPath = dir.path("new.zkr");
  {
    // 200 bytes wait and 50 fit, so the commit needed before a switch cannot finish.
    FileSizeLimit limit(50);
    int32_t other = 5;
    EXPECT_EQ(ZkrOpen(otherPath.c_str(), &other), ZKR_ERROR_CANNOT_OPEN);
    EXPECT_EQ(other, -1);
    other = 5;
    EXPECT_EQ(ZkrCreate(newPath.c_str(), &other), ZKR_ERROR_CANNOT_OPEN);
    EXPECT_EQ(other, -1);
  }
  EXPECT_EQ(sizeOnDisk(newPath), -1);  // not even created
  // The first refusal wrote 50 bytes and the second could add none; 150 still wait.
  EXPECT_EQ(sizeOnDisk(path), 50);
  EXPECT_EQ(ZkrPutC(fd, 200, &error), 0);  // still the stream
  int32_t other = -1;
  ASSERT_EQ(ZkrOpen(otherPath.c_str(), &other), 0);  // commits and closes it
  EXPECT_EQ(ZkrGetC(other, &error), 7);
  EXPECT_EQ(ZkrClose(other), 0);
  const Bytes bytes = TempDir::read(path);
  ASSERT_EQ(bytes.size(), 201u);
  for (int i = 0; i <= 200; ++i) EXPECT_EQ(bytes[i], static_cast<unsigned char>(i)) << i;
}

TEST_F(ReadingLog, CannotOpen) {
  int32_t fd = 5;
  EXPECT_EQ(ZkrOpen(dir.path("missing").c_str(), &fd), 13);
  EXPECT_EQ(fd, -1);
  fd = 5;
  EXPECT_EQ(ZkrCreate(dir.path("no/such/folder").c_str(), &fd), 13);
  EXPECT_EQ(fd, -1);
  int16_t error = 0;
  // -1 with error 0 means there is no such stream; the end of the file would give 9.
  EXPECT_EQ(ZkrGetC(-1, &error), -1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(ZkrFlush(-1), -1);
  EXPECT_EQ(ZkrClose(-1), -1);
}

TEST_F(ReadingLog, OnlyTheStreamsOwnDescriptorIsServed) {
  const std::string otherPath = dir.write("other.bin", {});
  // Open for writing, so bytes sent to the wrong descriptor would really arrive and show in the
  // file's size.
  const int other = ::open(otherPath.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);

  int32_t fd = -1;
  ASSERT_EQ(ZkrCreate(path.c_str(), &fd), 0);
  int16_t error = 0;
  EXPECT_EQ(ZkrPutL(fd, 0x010203, 3, &error), 0);
  // Another open file, standard input, and a number well above the stream's own.
  for (int32_t wrong : {other, 0, fd + 100}) {
    EXPECT_EQ(ZkrPutC(wrong, 1, &error), -1);
    EXPECT_EQ(ZkrFlush(wrong), -1);
    EXPECT_EQ(ZkrClose(wrong), -1);
  }
  EXPECT_EQ(ZkrGetC(fd, &error), -1);  // a stream being written is not read
  EXPECT_EQ(sizeOnDisk(otherPath), 0);
  EXPECT_EQ(::close(other), 0);  // ZkrClose did not close it

  EXPECT_EQ(ZkrClose(fd), 0);
  EXPECT_EQ(TempDir::read(path), (Bytes{1, 2, 3}));
  EXPECT_EQ(ZkrPutC(fd, 1, &error), -1);  // closed
  EXPECT_EQ(ZkrFlush(fd), -1);

  ASSERT_EQ(ZkrOpen(path.c_str(), &fd), 0);
  EXPECT_EQ(ZkrPutC(fd, 1, &error), -1);  // a stream being read is not written
  // Still the first byte: the refused put did not move the reading position.
  EXPECT_EQ(ZkrGetC(fd, &error), 1);
  EXPECT_EQ(ZkrClose(fd), 0);
  EXPECT_EQ(TempDir::read(path), (Bytes{1, 2, 3}));
}

TEST_F(ReadingLog, ANewStreamCommitsTheOneStillOpen) {
  int32_t first = -1;
  ASSERT_EQ(ZkrCreate(path.c_str(), &first), 0);
  int16_t error = 0;
  EXPECT_EQ(ZkrPutL(first, 0x0A0B, 2, &error), 0);

  int32_t second = -1;
  const std::string secondPath = dir.path("second.zkr");
  ASSERT_EQ(ZkrCreate(secondPath.c_str(), &second), 0);
  // Read before the second stream is closed, so it was the creation of that stream that committed
  // these two bytes.
  EXPECT_EQ(TempDir::read(path), (Bytes{0x0A, 0x0B}));  // nothing of the first stream lost
  EXPECT_EQ(ZkrClose(second), 0);
}

}  // namespace
