// Reading logs built byte by byte for the tests, and a log's records told
// back as short texts ("Level 5", "Repeat 2", "Divide 1000") so a test can
// compare what was written with what the run did.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zk::testing {

class LogBytes {
 public:
  LogBytes& byte(int v) {
    bytes_.append(static_cast<char>(v & 0xFF));
    return *this;
  }
  // The stream's signed form: big-endian, a negative value as the
  // complement of -v - 1 with the top bit set.
  LogBytes& number(int64_t v, int width) {
    const uint32_t m = v >= 0 ? static_cast<uint32_t>(v) : static_cast<uint32_t>(-v - 1);
    for (int k = width - 1; k >= 0; --k) {
      int b = static_cast<int>((m >> (8 * k)) & 0xFF);
      if (k == width - 1 && v < 0) b |= 0x80;
      byte(b);
    }
    return *this;
  }
  LogBytes& text(const QByteArray& t) {
    bytes_.append(t);
    return byte(0);
  }
  LogBytes& header(int count, bool oneWindow) {
    return text("ZK.ZKR ").byte(1).byte(1).byte(count).byte(oneWindow);
  }
  LogBytes& level(int32_t v) {
    const uint32_t m = v >= 0 ? static_cast<uint32_t>(v) : ~static_cast<uint32_t>(v);
    const int width = m < 0x80 ? 1 : m <= 0x7FFF ? 2 : m <= 0x7FFFFF ? 3 : 4;
    return byte(10 + width).number(v, width);
  }
  LogBytes& raw(const QByteArray& b) {
    bytes_.append(b);
    return *this;
  }
  const QByteArray& bytes() const { return bytes_; }
  bool writeTo(const QString& path) const {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes_) == bytes_.size();
  }

 private:
  QByteArray bytes_;
};

// The log a killed run leaves: one reading of DC volts, three levels.
inline QByteArray KilledRunsLog() {
  return LogBytes().header(1, false).byte(16).byte(0).text("DC V").byte(9).level(1).level(2).level(3).bytes();
}

// The records of a log after its header (or of a log without one), as texts;
// "Cut" ends a list whose last record is incomplete.
inline QStringList LogRecords(const QByteArray& b, bool withHeader) {
  QStringList out;
  qsizetype p = 0;
  auto has = [&](qsizetype n) { return p + n <= b.size(); };
  auto u8 = [&] { return static_cast<uint8_t>(b[p++]); };
  auto num = [&](int width) {
    uint32_t m = 0;
    const bool negative = (static_cast<uint8_t>(b[p]) & 0x80) != 0;
    for (int k = 0; k < width; ++k) m = (m << 8) | (u8() & (k == 0 ? 0x7F : 0xFF));
    return negative ? -static_cast<int64_t>(m) - 1 : static_cast<int64_t>(m);
  };
  auto text = [&] {
    const qsizetype end = b.indexOf('\0', p);
    if (end < 0) return QByteArray();
    const QByteArray t = b.mid(p, end - p);
    p = end + 1;
    return t;
  };
  if (withHeader) {
    text();
    p += 4;
  }
  while (has(1)) {
    const int tag = u8();
    auto need = [&](qsizetype n) {
      if (has(n)) return true;
      out << QStringLiteral("Cut");
      return false;
    };
    switch (tag) {
      case 1:
        out << "XStep " + text();
        break;
      case 2: {
        const int i = u8();
        out << QStringLiteral("Scale %1 ").arg(i) + text();
        break;
      }
      case 3: {
        const int i = u8();
        if (!need(4)) return out;
        out << QStringLiteral("Shift %1 %2").arg(i).arg(num(4));
        break;
      }
      case 4: {
        const int i = u8();
        if (!need(4)) return out;
        out << QStringLiteral("Divide %1 %2").arg(i).arg(num(4));
        break;
      }
      case 5:
        out << "XStart " + text();
        break;
      case 6: {
        const int i = u8();
        out << QStringLiteral("Offset %1 ").arg(i) + text();
        break;
      }
      case 7: {
        const int i = u8();
        const QByteArray d = text();
        out << QStringLiteral("Date %1 ").arg(i) + d + " " + text();
        break;
      }
      case 8:
        out << "End";
        break;
      case 9:
        out << "Cycle";
        break;
      case 11:
      case 12:
      case 13:
      case 14:
        if (!need(tag - 10)) return out;
        out << QStringLiteral("Level %1").arg(num(tag - 10));
        break;
      case 15:
        if (!need(4)) return out;
        out << QStringLiteral("Repeat %1").arg(num(4));
        break;
      case 16: {
        const int i = u8();
        out << QStringLiteral("Name %1 ").arg(i) + text();
        break;
      }
      case 17: {
        const int i = u8();
        out << QStringLiteral("Unit %1 ").arg(i) + text();
        break;
      }
      case 18:
        if (!need(2)) return out;
        out << QStringLiteral("XDigits %1").arg(num(2));
        break;
      case 19: {
        const int i = u8();
        if (!need(2)) return out;
        out << QStringLiteral("Digits %1 %2").arg(i).arg(num(2));
        break;
      }
      case 20: {
        const int i = u8();
        if (!need(4)) return out;
        out << QStringLiteral("Multiply %1 %2").arg(i).arg(num(4));
        break;
      }
      default:
        out << QStringLiteral("Tag %1").arg(tag);
        break;
    }
  }
  return out;
}

}  // namespace zk::testing
