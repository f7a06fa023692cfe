// The exports of the section's header record (producer, instrument, source,
// date). Files of versions 0 and 1 keep no date.
#include "le_bytes.h"
#include "record_access.h"
#include "sheet_walk.h"
#include "zksheet.h"

using namespace zk::sheet;

namespace {

// One header record in memory. The defaults are what a setter starts from when the section has no
// header yet; `dated` is not stored but tells whether the file's version keeps a date.
struct Header {
  int16_t producer = 0;
  int16_t instrument = 0;
  int16_t source = 0;
  double date = 0;
  bool dated = false;
};

int16_t readHeader(Sheet& sheet, Header& header) {
  const int16_t version = sheet.state().version;
  // The version decides the layout, so an unknown one is refused before any byte is interpreted.
  if (version < 0 || version > kLatestVersion) return ZKS_ERR_FORMAT;
  int64_t content;
  uint32_t length;
  int16_t status = findRecord(sheet, kRecHeader, 0, content, length);
  if (status != 0) return status;
  const bool dated = version >= 2;
  const uint32_t layout = dated ? kHeaderLength : kHeaderLengthOld;
  // A record longer than its layout is accepted and the rest ignored. A short one gives a read
  // error and not ZKS_ABSENT, so a setter stops there and does not write defaults over it.
  if (length < layout) return ZKS_ERR_READ;
  unsigned char p[kHeaderLength];
  if ((status = readContent(sheet, content, p, layout)) != 0) return status;
  header.producer = zk::le::i16(p);
  header.instrument = zk::le::i16(p + 2);
  header.source = zk::le::i16(p + 4);
  header.dated = dated;
  if (dated) header.date = zk::le::f64(p + 6);
  return 0;
}

// Puts the fields in the order in which readHeader takes them: three 16-bit numbers at 0, 2 and 4,
// then the date at 6. The unsigned casts keep the bits, so -1 is stored as 0xFFFF and reads back
// as -1.
int16_t writeHeader(Sheet& sheet, const Header& h) {
  zk::le::Writer w;
  w.u16(static_cast<uint16_t>(h.producer)).u16(static_cast<uint16_t>(h.instrument));
  w.u16(static_cast<uint16_t>(h.source)).f64(h.date);
  int64_t content;
  const int16_t reserved = reserveRecord(sheet, kRecHeader, kHeaderLength, content);
  if (reserved != 0) return reserved;
  return sheet.write(content, w.bytes().data(), static_cast<int32_t>(kHeaderLength));
}

// Wraps a field assignment that cannot fail into the callback rewriteRecord expects. The fields
// not assigned keep the values just read, so the setters can be called in any order.
template <typename Change>
int16_t change(ZkFile* file, Change apply) {
  return rewriteRecord<Header>(file, readHeader, writeHeader, [&](Header& h) {
    apply(h);
    return int16_t{0};
  });
}

// Runs `give` only after a good read, so the caller's output stays unchanged on failure.
template <typename Give>
int16_t take(ZkFile* file, Give give) {
  return readRecord<Header>(file, readHeader, [&](Sheet&, const Header& h) { return give(h); });
}

}  // namespace

ZK_API int16_t ZksSvProducer(ZkFile* file, int16_t producer) {
  return change(file, [&](Header& h) { h.producer = producer; });
}

ZK_API int16_t ZksSvInstrument(ZkFile* file, int16_t instrument) {
  return change(file, [&](Header& h) { h.instrument = instrument; });
}

ZK_API int16_t ZksRdInstrument(ZkFile* file, int16_t* instrument) {
  return take(file, [&](const Header& h) {
    *instrument = h.instrument;
    return int16_t{0};
  });
}

ZK_API int16_t ZksSvSource(ZkFile* file, int16_t source) {
  return change(file, [&](Header& h) { h.source = source; });
}

ZK_API int16_t ZksRdSource(ZkFile* file, int16_t* source) {
  return take(file, [&](const Header& h) {
    *source = h.source;
    return int16_t{0};
  });
}

ZK_API int16_t ZksSvDateTime(ZkFile* file, double date) {
  return change(file, [&](Header& h) { h.date = date; });
}

ZK_API int16_t ZksRdDateTime(ZkFile* file, double* date) {
  return take(file, [&](const Header& h) {
    // A file that keeps no date answers ZKS_ABSENT, which tells it apart from a stored date of 0.
    if (!h.dated) return int16_t{ZKS_ABSENT};
    *date = h.date;
    return int16_t{0};
  });
}
