/*
 * Reads a setup file into a SetFileContent. SetReadSetFile() loads the bytes, has
 * SetParseSetFile() check and split them, and adds the file's date. Reader hands out the fields
 * strictly in file order, so the order of the calls is the file format. Files that do not open or
 * read throw a RunError, while wrong content comes back as a status.
 */
#include "setup/files/set_file.h"

#include <QFile>
#include <array>
#include <cstring>

#include "link/identity/identity.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/errors/run_error.h"

namespace zk {
namespace {

constexpr std::array<uint8_t, 4> kMagic{'S', 'E', 'T', '_'};
constexpr double kVersion = 1.0;
constexpr int32_t kNameChars = 22;
// Three texts of at most 32767 bytes and the fixed fields: nothing after
// that is ever read.
constexpr qint64 kLargestUsed = 4 + 8 + 5 * 2 + 2 + 3 * 32767;
// Run-time errors of files, as the file commands report them.
constexpr int kFileNotFound = 53;
constexpr int kReadPastEnd = 62;

// Reads the file front to back; a field that is not all there fails.
class Reader {
 public:
  // Keeps a reference, so the bytes must outlive the reader.
  explicit Reader(const ByteArray& bytes) : bytes_(bytes) {}

  bool take(int32_t count, ByteArray& out) {
    // at_ never passes the end, so the subtraction cannot wrap. A length field with its top bit
    // set arrives negative and is refused here.
    if (count < 0 || static_cast<std::size_t>(count) > bytes_.size() - at_) return false;
    out.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
               bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + static_cast<std::size_t>(count)));
    at_ += static_cast<std::size_t>(count);
    return true;
  }
  bool int16(int16_t& value) {
    ByteArray two;
    if (!take(2, two)) return false;
    // Low byte first: the bytes 2C 01 give 300.
    value = static_cast<int16_t>(two[0] | two[1] << 8);
    return true;
  }
  bool real(double& value) {
    ByteArray eight;
    if (!take(8, eight)) return false;
    uint64_t bits = 0;
    // Goes from the last byte to the first, so byte 0 ends up lowest whatever the machine's own
    // byte order.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | eight[static_cast<std::size_t>(i)];
    std::memcpy(&value, &bits, sizeof value);
    return true;
  }
  // A text given by its length field before it.
  bool text(ByteArray& out) {
    int16_t length = 0;
    return int16(length) && take(length, out);
  }

 private:
  const ByteArray& bytes_;
  std::size_t at_ = 0;
};

double fileDate(const QString& path) {
  int16_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  const QByteArray name = QFile::encodeName(path);
  if (libzkbase::GenFileDateAndTime(name.constData(), &year, &month, &day, &hour, &minute, &second) != 0)
    return 0;
  return libzkbase::CDTTD(day, month, year, hour, minute, second);
}

}  // namespace

SetFileStatus SetParseSetFile(const ByteArray& bytes, SetFileContent& content) {
  Reader r(bytes);
  ByteArray magic;
  double version = 0;
  // The size is checked by take() before the comparison, which reads four bytes.
  if (!r.take(static_cast<int32_t>(kMagic.size()), magic) ||
      !std::equal(magic.begin(), magic.end(), kMagic.begin()) || !r.real(version) || version != kVersion)
    return SetFileStatus::kNotSetupFile;

  ByteArray identity;
  if (!r.text(identity)) return SetFileStatus::kNotSetupFile;
  const InstrumentModel type = InstrParseId(GeneralBytesToStr(identity));
  if (type == InstrumentModel::kNone) return SetFileStatus::kUnknownInstrument;

  int16_t unused = 0;
  int16_t memory = 0;
  ByteArray block;
  ByteArray name;
  // Evaluated left to right, stopping at the first missing field. The two unused values are read
  // only to move on to the memory number.
  if (!r.int16(unused) || !r.int16(unused) || !r.int16(memory) || !r.text(block) || !r.text(name))
    return SetFileStatus::kNotSetupFile;
  // Cut while still bytes, so the limit of 22 counts bytes, not converted characters.
  if (name.size() > std::size_t(kNameChars)) name.resize(kNameChars);

  content.type = type;
  content.memory = memory;
  content.block = std::move(block);
  content.name = GeneralBytesToStr(name);
  return SetFileStatus::kOk;
}

SetFileStatus SetReadSetFile(const QString& path, SetFileContent& content) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) throw RunError(kFileNotFound, file.errorString().toStdString());
  const QByteArray data = file.read(kLargestUsed);
  // An empty file without an error goes on to the parser, which reports it as no setup file.
  if (data.isEmpty() && file.error() != QFileDevice::NoError)
    throw RunError(kReadPastEnd, file.errorString().toStdString());
  file.close();
  const ByteArray bytes(data.begin(), data.end());
  // Parsed into a local, so the caller's content stays untouched unless everything succeeds.
  SetFileContent read;
  const SetFileStatus status = SetParseSetFile(bytes, read);
  if (status != SetFileStatus::kOk) return status;
  read.date = fileDate(path);
  content = std::move(read);
  return status;
}

}  // namespace zk
