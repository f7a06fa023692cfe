/*
 * Turns the text of the contexts file into id ranges and answers lookups against them. Loading
 * hands the file's text to the parser, which refills entries_; the two lookups only read that
 * list, so they find nothing before a load. A single id is kept as a range of width zero, which
 * lets one search serve both kinds of line.
 */
#include "main/help/help_index.h"

#include <QFile>
#include <QRegularExpression>

namespace zk {
namespace {

// Our own file is a few kilobytes; anything far larger is not it.
constexpr qint64 kMaxContextsFileSize = 1 << 20;

// Writes id only on success. Text that is no number, or a number too large for an int, fails
// alike.
bool readId(const QString& text, int32_t& id) {
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < 0) return false;
  id = value;
  return true;
}

}  // namespace

QString HelpPageFile(const QString& page) { return page.section(u'#', 0, 0); }

bool HelpPageNameIsSafe(const QString& page) {
  // No slash and only one dot fit the pattern, so "../about.html" fails while "about.html#close"
  // passes.
  static const QRegularExpression kName(QStringLiteral("^[A-Za-z0-9_-]+\\.html(#[A-Za-z0-9_-]+)?$"));
  return kName.match(page).hasMatch();
}

bool HelpIndex::load(const QString& folder) {
  // Cleared before the open, so a failed load leaves an empty index and not the previous folder's.
  entries_.clear();
  QFile file(folder + QLatin1String(kHelpContextsFile));
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxContextsFileSize) return false;
  parse(QString::fromUtf8(file.readAll()));
  return true;
}

void HelpIndex::parse(const QString& text) {
  entries_.clear();
  for (const QString& raw : text.split(u'\n')) {
    const QString line = raw.trimmed();
    if (line.isEmpty() || line.startsWith(u'#')) continue;
    const QStringList words = line.split(QRegularExpression(QStringLiteral("\\s+")));
    if (words.size() != 2 || !HelpPageNameIsSafe(words[1])) continue;
    Entry entry{0, 0, words[1]};
    // A line such as "-5 about.html" splits into an empty part and "5"; the empty part fails
    // readId and the line is dropped.
    const QStringList bounds = words[0].split(u'-');
    if (bounds.size() == 1) {
      if (!readId(bounds[0], entry.first)) continue;
      entry.last = entry.first;
    } else if (bounds.size() != 2 || !readId(bounds[0], entry.first) || !readId(bounds[1], entry.last) ||
               entry.last < entry.first) {
      continue;
    }
    entries_.push_back(entry);
  }
}

QString HelpIndex::pageFor(int32_t contextId) const {
  const Entry* best = nullptr;
  for (const Entry& e : entries_) {
    if (contextId < e.first || contextId > e.last) continue;
    // With lines for 100-199 and 101, id 101 compares width 99 with width 0 and takes the second.
    // Of equal widths the earlier line stays, as the test is strict.
    if (best == nullptr || e.last - e.first < best->last - best->first) best = &e;
  }
  return best != nullptr ? best->page : QString();
}

QStringList HelpIndex::pageFiles() const {
  QStringList files;
  for (const Entry& e : entries_) {
    const QString file = HelpPageFile(e.page);
    if (!files.contains(file)) files << file;
  }
  return files;
}

}  // namespace zk
