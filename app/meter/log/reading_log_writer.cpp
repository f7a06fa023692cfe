#include "meter/log/reading_log_writer.h"

#include <unistd.h>

#include <QFile>
#include <string>

#include "file_replace.h"

#include "meter/log/reading_log_codec.h"
#include "profile/profile.h"
#include "services/core/binding/library_binder.h"
#include "services/core/binding/zkbase_exports.h"
#include "services/core/texts/ansi_text.h"
#include "waveform/data/waveform_store.h"

namespace zk {
namespace {

constexpr int16_t kFailed = 1;
constexpr int16_t kCannotCreate = 13;

bool writing() {
  const ReadingLogState& s = readingLogState();
  return s.descriptor >= 0 && s.pending == 0;
}

void putByte(int32_t value) {
  if (!writing()) return;
  int16_t error = 0;
  ReadingLogState& s = readingLogState();
  if (libzkbase::ZkrPutC(s.descriptor, static_cast<int16_t>(value & 0xFF), &error) != 0) s.pending = kFailed;
}

void putNumber(int32_t value, int16_t width) {
  if (!writing()) return;
  int16_t error = 0;
  ReadingLogState& s = readingLogState();
  if (libzkbase::ZkrPutL(s.descriptor, value, width, &error) != 0) s.pending = kFailed;
}

void putTag(ZkrTag tag) { putByte(static_cast<uint8_t>(tag)); }

void putText(const QByteArray& bytes) {
  for (char c : bytes) {
    // A zero byte would end the text early and shift every record after it.
    if (c != 0) putByte(static_cast<uint8_t>(c));
  }
  putByte(0);
}

void putValue(double value, int16_t exponent) { putText(ZkrValueText(value, exponent)); }

void closeOpenLog() {
  ReadingLogState& s = readingLogState();
  if (s.descriptor < 0) return;
  const int16_t result = libzkbase::ZkrClose(s.descriptor);
  if (s.pending == 0 && result != 0) s.pending = kFailed;
  s.descriptor = -1;
}

void putHeader(std::span<const WvRecord* const> records, bool oneWindow) {
  putText(QByteArray(kZkrMagic));
  putByte(kZkrVersion);
  putByte(kZkrVersion);
  putByte(static_cast<int32_t>(records.size()));
  putByte(oneWindow ? 1 : 0);
  for (std::size_t n = 0; n < records.size(); ++n) {
    const WvRecord& rec = *records[n];
    const auto i = static_cast<int16_t>(n);
    putTag(ZkrTag::kName);
    putByte(i);
    putText(QByteArray::fromStdString(toAnsi(WvText(rec.name))));
    putTag(ZkrTag::kYUnit);
    putByte(i);
    putText(QByteArray::fromStdString(toAnsi(WvText(rec.yUnit))));
    if (i == 0) {
      putTag(ZkrTag::kXStep);
      putValue(rec.xPerPoint, rec.xStepExp);
      putTag(ZkrTag::kXDigits);
      putNumber(rec.xLeadExp, 2);
      putTag(ZkrTag::kXStart);
      putValue(rec.xStart, rec.xStepExp);
    }
    const ZkrDateTexts date = ZkrDateTextsOf(rec.date);
    putTag(ZkrTag::kDate);
    putByte(i);
    putText(date.date);
    putText(date.time);
    ZkrPutScale(rec, i);
    ZkrPutDigits(rec, i);
    ZkrPutOffset(rec, i);
  }
  putTag(ZkrTag::kCycleStart);
  ZkrCommitLog();
}

}  // namespace

ReadingLogState& readingLogState() {
  static ReadingLogState state;
  return state;
}

QString MetRecorderFileName() {
  return QFile::decodeName(
      QByteArray::fromStdString(profile::dataFolder(binding::programFolder()) + "/ZKD.ZKR"));
}

void ZkrCreateLogOf(const QString& path, std::span<const WvRecord* const> records, bool oneWindow) {
  closeOpenLog();
  ReadingLogState& s = readingLogState();
  s.pending = kCannotCreate;
  // The old log gives way only to a new one whose header is on the disk;
  // from then on the log grows in place, each update committed.
  const QByteArray target = QFile::encodeName(path);
  replace::Replacement replacement;
  const int fd = replace::createReplacement(target.constData(), replacement);
  if (fd < 0) return;
  ::close(fd);
  int32_t descriptor = -1;
  if (libzkbase::ZkrCreate(replacement.name.c_str(), &descriptor) == 0) {
    s.pending = 0;
    s.descriptor = descriptor;
    if (!records.empty()) putHeader(records, oneWindow);
  }
  const bool begun = s.descriptor >= 0 && ZkrCommitLog();
  if (!begun) closeOpenLog();
  if (!replace::putReplacementInPlace(replacement, begun)) {
    closeOpenLog();
    s.pending = kCannotCreate;
  }
}

void ZkrLogNowhere() {
  closeOpenLog();
  readingLogState().pending = 0;
}

void ZkrCreateLog(const SlotList& list, bool oneWindow) {
  std::vector<const WvRecord*> records;
  for (std::size_t i = 0; i < list.size(); ++i) {
    ReadingRecord& r = MetReading(list[i]);
    r.logIndex = static_cast<int16_t>(i);
    const WvRecord* rec = WavRecord(WavTraceRecord(r.logTrace));
    // A reading without its trace cannot be described; the log is left empty
    // rather than written out of step with the traces.
    if (rec == nullptr) {
      records.clear();
      break;
    }
    records.push_back(rec);
  }
  ZkrCreateLogOf(MetRecorderFileName(), records, oneWindow);
  // The new log has taken the old one's place: what was restored from that
  // or logged into it is in no log any more; the run that writes this one
  // names its own windows.
  ReadingLogState& s = readingLogState();
  if (s.descriptor >= 0) {
    s.logWindows.clear();
    s.logReadingsDropped = false;
  }
}

void ZkrPutLevel(int32_t level) {
  const int16_t width = ZkrLevelWidth(level);
  putByte(static_cast<uint8_t>(ZkrTag::kLevel1) + width - 1);
  putNumber(level, width);
}

void ZkrPutValue(const WavDecimal& value) {
  putTag(ZkrTag::kValue);
  putText(WavDecimalLogText(value).toLatin1());
}

void ZkrPutRepeat(int32_t count) {
  putTag(ZkrTag::kRepeat);
  putNumber(count, 4);
}

void ZkrPutShift(int32_t delta, int16_t i) {
  putTag(ZkrTag::kShift);
  putByte(i);
  putNumber(delta, 4);
}

void ZkrPutDivide(int32_t divisor, int16_t i) {
  putTag(ZkrTag::kDivide);
  putByte(i);
  putNumber(divisor, 4);
}

void ZkrPutMultiply(int32_t factor, int16_t i) {
  putTag(ZkrTag::kMultiply);
  putByte(i);
  putNumber(factor, 4);
}

void ZkrPutScale(const WvRecord& rec, int16_t i) {
  putTag(ZkrTag::kYStep);
  putByte(i);
  putValue(rec.yPerLevel, rec.yStepExp);
}

void ZkrPutDigits(const WvRecord& rec, int16_t i) {
  putTag(ZkrTag::kYDigits);
  putByte(i);
  putNumber(rec.yLeadExp, 2);
}

void ZkrPutOffset(const WvRecord& rec, int16_t i) {
  putTag(ZkrTag::kYOffset);
  putByte(i);
  putValue(rec.yOffset, rec.yStepExp);
}

bool ZkrCommitLog() {
  ReadingLogState& s = readingLogState();
  if (!writing()) return s.descriptor < 0 ? s.pending == 0 : false;
  if (libzkbase::ZkrFlush(s.descriptor) != 0) s.pending = kFailed;
  return s.pending == 0;
}

void ZkrCloseLog() {
  putTag(ZkrTag::kEnd);
  closeOpenLog();
}

}  // namespace zk
