#include "main/tests/fuzz/container_layout.h"

#include <QtEndian>
#include <cstdint>
#include <vector>

namespace zk::fuzz {
namespace {

constexpr qsizetype kHeader = 28;
constexpr qsizetype kEntry = 16;
constexpr int16_t kVersion = 1;
constexpr int16_t kCurveSection = 1;
constexpr int16_t kSheetSection = 2;

struct Entry {
  int64_t offset = 0;
  int64_t length = 0;  // 0: open, up to the next section or the end
  int16_t type = 0;
};

template <typename T>
T field(const QByteArray& file, qsizetype at) {
  return qFromLittleEndian<T>(file.constData() + at);
}

}  // namespace

std::optional<ContainerLayout> ContainerLayoutOf(const QByteArray& file) {
  if (file.size() < kHeader || !file.startsWith(QByteArray("ZK.ZKF\x1A\0", 8)) ||
      field<int16_t>(file, 8) > kVersion)
    return std::nullopt;
  // A count below 0 lists nothing, as none does.
  const qsizetype count = std::max<int16_t>(field<int16_t>(file, 22), 0);
  const qsizetype directoryEnd = kHeader + kEntry * count;
  ContainerLayout layout;
  if (directoryEnd > file.size()) return layout;
  std::vector<Entry> taken;
  for (qsizetype i = 0; i < count; ++i) {
    const qsizetype at = kHeader + kEntry * i;
    const Entry entry{field<int32_t>(file, at), field<int32_t>(file, at + 4), field<int16_t>(file, at + 8)};
    if (entry.offset == 0 && entry.length == 0) continue;
    taken.push_back(entry);
  }
  // Each section where the one before it ends; an open one reaches to the
  // next (the sections are appended in the order of their entries).
  int64_t next = directoryEnd;
  bool whole = true;
  for (std::size_t i = 0; i < taken.size(); ++i) {
    const Entry& entry = taken[i];
    int64_t end = entry.offset + entry.length;
    if (entry.length == 0) end = i + 1 < taken.size() ? taken[i + 1].offset : file.size();
    // An open section that holds no byte lists nothing.
    if (entry.length == 0 && end == entry.offset && entry.offset == next) continue;
    ++layout.sections;
    if (entry.type != kCurveSection && entry.type != kSheetSection) whole = false;
    if (entry.offset != next || entry.length < 0 || end <= entry.offset || end > file.size()) whole = false;
    next = end;
  }
  layout.whole = whole && next == file.size();
  return layout;
}

}  // namespace zk::fuzz
