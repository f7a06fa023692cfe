/*
 * Describes the windows the program has open as lines of text. Each used slot gets a heading and
 * the texts the window draws; a screen window adds the size and digest of its rendered picture,
 * and a kind that copies data adds a line per curve. The curves come from the table the program's
 * own export writes into the caller's folder, which is read back, split into groups of columns and
 * deleted. Long data is shortened to a digest, so a change anywhere in it still shows in one short
 * line.
 */
#include "main/tests/record/shown_windows.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>

#include "files/table/table_export.h"
#include "files/tests/drawn_texts.h"
#include "windows/drawing/picture_box.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/registry/kind_registry.h"
#include "windows/table/window_table.h"

namespace zk::record {
namespace {

QString kindName(int16_t kind) {
  switch (kind) {
    case kKindWaveform:
      return QStringLiteral("waveform");
    case kKindSpectrum:
      return QStringLiteral("spectrum");
    case kKindScreen:
      return QStringLiteral("screen");
    case kKindSetup:
      return QStringLiteral("setup");
    default:
      return QStringLiteral("kind %1").arg(kind);
  }
}

// One group of a table the program wrote: its X column and its curves'.
struct Group {
  int first = 0;  // the column of its X values
  // Counts the columns right after `first`; 0 when a caption stands alone, and then the group
  // gives no curve line.
  int curves = 0;
};

// The groups of a table by its first row: a group starts at a caption
// cell and runs to the empty cell before the next.
std::vector<Group> groupsOf(const QStringList& firstRow) {
  // For the cells "T", "A", "B", "", "F", "C" this gives {0, 2} and {4, 1}.
  std::vector<Group> groups;
  for (int c = 0; c < firstRow.size(); ++c) {
    if (firstRow[c].isEmpty()) continue;
    Group g{c, 0};
    // Moves the outer loop's `c` along, so that a curve's caption is not taken for the start of
    // another group.
    while (c + 1 < firstRow.size() && !firstRow[c + 1].isEmpty()) {
      ++c;
      ++g.curves;
    }
    groups.push_back(g);
  }
  return groups;
}

QString listed(const QStringList& values) { return values.join(QStringLiteral(", ")); }

// Each curve of window n as the program writes it in a table.
void curvesOf(int16_t n, const QString& folder, QStringList& out) {
  const QString path = QDir(folder).filePath(QStringLiteral("shown-curves.txt"));
  WindowList list;
  list.append(n);
  if (!CsvSaveTxt(path, list, TableMode::kCopy)) {
    out << QStringLiteral("  curves: no table written");
    return;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return;
  const QStringList rows = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"));
  file.remove();
  if (rows.isEmpty()) return;
  const std::vector<Group> groups = groupsOf(rows[0].split(u'\t'));
  // The samples follow the first row that holds nothing.
  int firstSample = 0;
  while (firstSample < rows.size() && !rows[firstSample].isEmpty()) ++firstSample;
  // Steps over the empty row itself. Without such a row this ends past the table, and each curve
  // is told with 0 points.
  ++firstSample;
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (int c = 1; c <= groups[g].curves; ++c) {
      QStringList values;
      QByteArray all;
      for (int r = firstSample; r < rows.size(); ++r) {
        const QStringList cells = rows[r].split(u'\t');
        const QString x = cells.value(groups[g].first).trimmed();
        const QString y = cells.value(groups[g].first + c).trimmed();
        // Groups may differ in length, so a row can be empty for this one; value() also gives an
        // empty text where a row has too few cells.
        if (x.isEmpty() && y.isEmpty()) continue;
        values << y;
        // X goes into the digest too, as the line itself lists only Y values.
        all += (x + u'\t' + y + u'\n').toLatin1();
      }
      // With fewer than six points the first and last three overlap: of four, the second and third
      // are listed twice.
      out << QStringLiteral("  curve %1.%2: %3 points; first %4; last %5; all %6")
                 .arg(g + 1)
                 .arg(c)
                 .arg(values.size())
                 .arg(listed(values.mid(0, 3)), listed(values.mid(std::max<qsizetype>(0, values.size() - 3))),
                      DigestOf(all));
    }
  }
}

}  // namespace

QString DigestOf(const QByteArray& bytes) {
  // Twelve hex digits keep the first 6 bytes of the hash.
  return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex().left(12));
}

QStringList WindowsShown(const QString& folder) {
  QStringList out;
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    if (!WindowSlotUsed(n)) continue;
    const int16_t kind = WindowKindOf(n);
    out << QStringLiteral("window %1: %2%3")
               .arg(n)
               .arg(kindName(kind), WindowShownGet(n) ? QString() : QStringLiteral(", not shown"));
    for (const QString& line : WindowRows(n)) out << QStringLiteral("  ") + line;
    if (kind == kKindScreen) {
      PictureBox box;
      WindowRenderForCopy(n, box, true);
      // One fixed format of four bytes a pixel leaves no padding between rows, so the digest
      // covers pixels only.
      const QImage picture = box.picture().convertToFormat(QImage::Format_RGB32);
      out << QStringLiteral("  picture %1 x %2: %3")
                 .arg(picture.width())
                 .arg(picture.height())
                 .arg(DigestOf(QByteArray(reinterpret_cast<const char*>(picture.constBits()),
                                          static_cast<qsizetype>(picture.sizeInBytes()))));
    }
    if (KindTraitsOf(kind).copiesData) curvesOf(n, folder, out);
  }
  if (out.isEmpty()) out << QStringLiteral("no window");
  return out;
}

QStringList WindowRows(int16_t n) {
  QStringList out;
  for (const std::string& line : testing::drawnTextsOf(n, true)) out << QString::fromStdString(line);
  return out;
}

std::vector<int16_t> CopyableWindows() {
  std::vector<int16_t> out;
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    // The same test by which WindowsShown lists a window's curves.
    if (WindowSlotUsed(n) && KindTraitsOf(WindowKindOf(n)).copiesData) out.push_back(n);
  }
  return out;
}

}  // namespace zk::record
