/*
 * Creates reading logs, appends tagged records to the open one, and maps log numbers to file names
 * in the data folder. The put functions share the descriptor and the pending error in
 * readingLogState(): the first failed write sets the error, and later puts then do nothing.
 * Callers can therefore write a series of records and learn the outcome from ZkrCommitLog. A new
 * log is built under a temporary name and takes its final name once its header is flushed.
 */
#include "meter/log/reading_log_writer.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <utility>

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
const QString kLogStem = QStringLiteral("ZKD");
const QString kLogSuffix = QStringLiteral(".ZKR");

QString dataFolderName() {
  return QFile::decodeName(QByteArray::fromStdString(profile::dataFolder(binding::programFolder())));
}

// ZKD.ZKR is log 1, ZKDn.ZKR log n for n from 2 to the most there may be,
// written without leading zeros; any other name is no log of ours.
int32_t numberOfName(const QString& name) {
  // Log 1 has only the bare name, so ZKD1.ZKR is refused below like any other name out of the
  // pattern. The limit of three digits also keeps toInt from overflowing.
  if (name == kLogStem + kLogSuffix) return 1;
  if (!name.startsWith(kLogStem) || !name.endsWith(kLogSuffix)) return 0;
  const QStringView digits =
      QStringView(name).mid(kLogStem.size(), name.size() - kLogStem.size() - kLogSuffix.size());
  if (digits.isEmpty() || digits.size() > 3 || digits.front() == u'0') return 0;
  for (const QChar c : digits) {
    if (c < u'0' || c > u'9') return 0;
  }
  const int32_t n = digits.toInt();
  return n >= 2 && n <= kMaxReadingLogs ? n : 0;
}

// False without an open log, which makes the puts harmless when nothing is logged, and false after
// an error, so that no record follows a damaged one.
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

// An error already pending is kept, as it came first; a failed close counts only when there was
// none. The descriptor is forgotten either way, so it is not closed twice.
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
  // The count and the index of each record take one byte, so the header can describe at most 255
  // records.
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
    // The x step, digits and start are written once for the whole log, taken from the first
    // record.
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
  // The result is not needed here: a failure stays pending, and the commit in ZkrCreateLogOf then
  // returns false.
  ZkrCommitLog();
}

}  // namespace

ReadingLogState& readingLogState() {
  static ReadingLogState state;
  return state;
}

// The path is compared as plain text. The pointer leads into the vector and is good only until an
// entry is added or removed.
ReadingLogState::KnownLog* MetFindKnownLog(const QString& path) {
  std::vector<ReadingLogState::KnownLog>& logs = readingLogState().logs;
  const auto found = std::find_if(logs.begin(), logs.end(),
                                  [&path](const ReadingLogState::KnownLog& l) { return l.path == path; });
  return found == logs.end() ? nullptr : &*found;
}

// Adding an entry may move the others, so references and pointers from earlier calls must not be
// used after this one.
ReadingLogState::KnownLog& MetKnownLog(const QString& path) {
  if (ReadingLogState::KnownLog* known = MetFindKnownLog(path)) return *known;
  std::vector<ReadingLogState::KnownLog>& logs = readingLogState().logs;
  logs.emplace_back().path = path;
  return logs.back();
}

QString MetRecorderFileName(int32_t number) {
  const QString folder = dataFolderName();
  return number <= 1 ? folder + u'/' + kLogStem + kLogSuffix
                     : folder + u'/' + kLogStem + QString::number(number) + kLogSuffix;
}

int32_t MetRecorderFileNumber(const QString& path) {
  const QFileInfo info(path);
  // Both folders are made absolute and cleaned before the comparison, so a relative path or one
  // with ".." still matches; a file elsewhere is 0 even if its name fits.
  if (QDir::cleanPath(info.absolutePath()) != QDir::cleanPath(QFileInfo(dataFolderName()).absoluteFilePath()))
    return 0;
  return numberOfName(info.fileName());
}

std::vector<QString> MetRecorderFilesOnDisk() {
  std::vector<std::pair<int32_t, QString>> found;
  const QDir folder(dataFolderName());
  for (const QString& name : folder.entryList({kLogStem + u'*' + kLogSuffix}, QDir::Files)) {
    // The wildcard also lets through names such as ZKDX.ZKR, which numberOfName sorts out. Sorting
    // by number puts log 2 before log 10, which sorting by name would not.
    if (const int32_t n = numberOfName(name); n > 0) found.emplace_back(n, MetRecorderFileName(n));
  }
  std::sort(found.begin(), found.end());
  std::vector<QString> paths;
  for (const auto& [n, path] : found) paths.push_back(path);
  return paths;
}

void ZkrCreateLogOf(const QString& path, std::span<const WvRecord* const> records, bool oneWindow) {
  closeOpenLog();
  ReadingLogState& s = readingLogState();
  // Set ahead of the attempt, so that the early return below already reports the failure.
  s.pending = kCannotCreate;
  // The old log gives way only to a new one whose header is on the disk;
  // from then on the log grows in place, each update committed.
  const QByteArray target = QFile::encodeName(path);
  replace::Replacement replacement;
  // The hold duplicates this descriptor, and a lock taken by flock belongs to the open file
  // description both share. Closing fd below therefore does not release it.
  const int fd = replace::createReplacement(target.constData(), replacement);
  if (fd < 0) return;
  // Held before it has the name, so that no other copy holds it first.
  LogHold held = LogHold::ofNewFile(fd);
  ::close(fd);
  int32_t descriptor = -1;
  if (libzkbase::ZkrCreate(replacement.name.c_str(), &descriptor) == 0) {
    s.pending = 0;
    s.descriptor = descriptor;
    if (!records.empty()) putHeader(records, oneWindow);
  }
  // With no records the file stays empty but is still committed. A log that could not be begun is
  // closed before the replacement is settled.
  const bool begun = s.descriptor >= 0 && ZkrCommitLog();
  if (!begun) closeOpenLog();
  if (!replace::putReplacementInPlace(replacement, begun)) {
    closeOpenLog();
    s.pending = kCannotCreate;
    return;
  }
  // The hold lasts only if the path already has an entry; otherwise it ends with this function.
  // Moving it in releases the hold on the file that was replaced.
  if (ReadingLogState::KnownLog* known = MetFindKnownLog(path)) known->hold = std::move(held);
}

void ZkrLogNowhere() {
  closeOpenLog();
  // No descriptor and no error together mean that logging is off: the puts do nothing and
  // ZkrCommitLog reports success.
  readingLogState().pending = 0;
}

void ZkrCreateLog(const QString& path, const SlotList& list, bool oneWindow) {
  std::vector<const WvRecord*> records;
  for (std::size_t i = 0; i < list.size(); ++i) {
    ReadingRecord& r = MetReading(list[i]);
    // The position in the list is also the index under which putHeader describes the record, so
    // later records must use this same number.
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
  ZkrCreateLogOf(path, records, oneWindow);
  // The new log has taken the old one's place at that name: what was
  // restored from that or logged into it is in no log any more; the run
  // that writes this one names its own windows.
  if (readingLogState().descriptor >= 0) {
    ReadingLogState::KnownLog& log = MetKnownLog(path);
    log.offered = true;
    log.windows.clear();
    log.readingsDropped = false;
    log.cut = false;
  }
}

void ZkrPutLevel(int32_t level) {
  const int16_t width = ZkrLevelWidth(level);
  // The tag itself carries the width: level 300 needs two bytes and is written as tag 12 followed
  // by those two bytes.
  putByte(static_cast<uint8_t>(ZkrTag::kLevel1) + width - 1);
  putNumber(level, width);
}

// Has to be written directly before the level it belongs to.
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

// Uses the exponent of the y step, so the offset is written with as many decimals as the step in
// ZkrPutScale.
void ZkrPutOffset(const WvRecord& rec, int16_t i) {
  putTag(ZkrTag::kYOffset);
  putByte(i);
  putValue(rec.yOffset, rec.yStepExp);
}

bool ZkrCommitLog() {
  ReadingLogState& s = readingLogState();
  // Without an open log this is true unless an error is pending, such as a log that could not be
  // created. With one open, getting here means an earlier write failed.
  if (!writing()) return s.descriptor < 0 ? s.pending == 0 : false;
  if (libzkbase::ZkrFlush(s.descriptor) != 0) s.pending = kFailed;
  return s.pending == 0;
}

// After an error the end tag is left out, as putTag then writes nothing, but the file is still
// closed and the error stays pending.
void ZkrCloseLog() {
  putTag(ZkrTag::kEnd);
  closeOpenLog();
}

}  // namespace zk
