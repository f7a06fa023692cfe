#include "sheet_walk.h"

#include <algorithm>

#include "zksheet.h"

namespace zk::sheet {

namespace {

// Whether the section at `pos` holds records alone, one after another up to
// its end: a length damaged to run over the sections after it takes their
// blocks (or the end byte) in as if they were records.
bool holdsOnlyRecords(Sheet& sheet, int64_t pos, uint32_t length) {
  const int32_t frame = sheet.frame();
  const int64_t end = pos + frame + int64_t{length};
  for (int64_t at = pos + frame; at < end;) {
    unsigned char tag;
    uint32_t recordLength;
    if (at + frame > end || sheet.read(at, &tag, 1) != 0 || isBlock(tag) || tag == kTagEnd ||
        sheet.readLength(at + 1, recordLength) != 0)
      return false;
    at += frame + int64_t{recordLength};
    if (at > end) return false;
  }
  return true;
}

}  // namespace

int16_t selectSection(Sheet& sheet, int32_t n) {
  ZksState& st = sheet.state();
  if (st.currentSection >= 0 && n == st.currentSection) return 0;
  int64_t pos = st.firstPosition;
  int32_t count = 0;
  // Sections only ever follow one another: a later one is found from the
  // current one, so that reading a file section by section walks it once.
  if (st.currentSection >= 0 && n > st.currentSection) {
    pos = st.currentPosition;
    count = st.currentSection;
  }
  const int64_t limit = sheet.dataEnd();
  int64_t lastPosition = -1;
  int32_t lastIndex = -1;
  // The chain ends at the end of the data or at its end byte, the data's
  // last. One that breaks off before (a byte that is no block with data
  // after it, a block whose length cannot be read, runs past the data or
  // over the blocks after it) may hide sections behind the break: the
  // sections past it are damaged, not absent.
  bool broken = false;
  while (pos < limit) {
    unsigned char tag;
    if (sheet.read(pos, &tag, 1) != 0 || !isBlock(tag)) {
      broken = pos + 1 < limit;
      break;
    }
    if (tag != kTagStepOver) {
      if (count == n) {
        st.currentSection = static_cast<int16_t>(n);
        st.currentPosition = static_cast<uint32_t>(pos);
        return 0;
      }
      lastPosition = pos;
      lastIndex = count++;
    }
    uint32_t length;
    if (sheet.readLength(pos + 1, length) != 0 ||
        (tag != kTagStepOver && !holdsOnlyRecords(sheet, pos, length))) {
      broken = true;
      break;
    }
    pos += sheet.frame() + int64_t{length};
  }
  // A block whose length runs past the data hides whatever followed it.
  broken = broken || pos > limit;
  // The last section counted, not a block stepped over behind it.
  if (n == ZKS_LAST_SECTION && lastIndex >= 0) {
    st.currentSection = static_cast<int16_t>(lastIndex);
    st.currentPosition = static_cast<uint32_t>(lastPosition);
    return 0;
  }
  st.currentSection = -1;
  return broken ? ZKS_ERR_FORMAT : ZKS_ABSENT;
}

int16_t findRecord(Sheet& sheet, unsigned char tag, int32_t occurrence, int64_t& content, uint32_t& length) {
  const ZksState& st = sheet.state();
  if (st.currentSection < 0) return ZKS_ABSENT;
  const int64_t section = st.currentPosition;
  uint32_t sectionLength;
  if (sheet.readLength(section + 1, sectionLength) != 0) return ZKS_ERR_FORMAT;
  const int32_t frame = sheet.frame();
  const int64_t declaredEnd = section + frame + int64_t{sectionLength};
  const int64_t dataEnd = sheet.dataEnd();
  const int64_t limit = std::min(declaredEnd, dataEnd);
  int32_t seen = 0;
  for (int64_t pos = section + frame; pos < limit;) {
    unsigned char recordTag;
    uint32_t recordLength;
    if (pos + frame > limit || sheet.read(pos, &recordTag, 1) != 0 ||
        sheet.readLength(pos + 1, recordLength) != 0)
      return ZKS_ERR_FORMAT;
    const int64_t recordEnd = pos + frame + int64_t{recordLength};
    if (recordEnd > limit) return ZKS_ERR_FORMAT;
    if (recordTag == tag && (!counted(tag) || seen++ == occurrence)) {
      content = pos + frame;
      length = recordLength;
      return 0;
    }
    pos = recordEnd;
  }
  // A section cut short by the end of the data is damaged, not empty.
  return declaredEnd > dataEnd ? ZKS_ERR_FORMAT : ZKS_ABSENT;
}

int16_t growSectionLength(Sheet& sheet, int64_t bytes) {
  const ZksState& st = sheet.state();
  uint32_t length;
  if (st.currentSection < 0 || sheet.readLength(st.currentPosition + 1, length) != 0)
    return ZKS_ERR_CANNOT_ADD;
  const int64_t grown = int64_t{length} + bytes;
  const uint32_t widest = sheet.frame() == 3 ? 0xFFFFu : 0xFFFFFFFFu;
  // Positions stay signed 32-bit, as the file functions and containers count them.
  if (grown > widest || st.currentPosition + sheet.frame() + grown > INT32_MAX) return ZKS_ERR_CANNOT_ADD;
  if (sheet.writeLength(st.currentPosition + 1, static_cast<uint32_t>(grown)) != 0) return ZKS_ERR_CANNOT_ADD;
  return 0;
}

int16_t reserveRecord(Sheet& sheet, unsigned char tag, uint32_t length, int64_t& content) {
  // Pages are always added: a search for one of them could only meet a page
  // already written, and overwrite it.
  if (!counted(tag)) {
    uint32_t found = 0;
    const int16_t status = findRecord(sheet, tag, 0, content, found);
    if (status == 0) return found == length ? 0 : ZKS_ERR_LENGTH;
    if (status != ZKS_ABSENT) return status;
  }
  const ZksState& st = sheet.state();
  uint32_t sectionLength;
  if (sheet.state().ended || st.currentSection < 0 ||
      sheet.readLength(st.currentPosition + 1, sectionLength) != 0)
    return ZKS_ERR_CANNOT_ADD;
  const int64_t sectionEnd = st.currentPosition + sheet.frame() + int64_t{sectionLength};
  const int64_t fileEnd = sheet.end();
  if (fileEnd < 0) return ZKS_ERR_CANNOT_ADD;
  // Records are added only to the last section, which ends where the file does.
  if (fileEnd != sectionEnd) return ZKS_ERR_CANNOT_ADD;
  if (growSectionLength(sheet, int64_t{length} + sheet.frame()) != 0) return ZKS_ERR_CANNOT_ADD;
  int16_t status = sheet.write(sectionEnd, &tag, 1);
  if (status == 0) status = sheet.writeLength(sectionEnd + 1, length);
  if (status != 0) return status;
  content = sectionEnd + sheet.frame();
  return 0;
}

}  // namespace zk::sheet
