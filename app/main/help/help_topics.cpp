/*
 * Reads the help pages into topics and derives the index list and the search hits from them. The
 * page order is settled first, from the contents page's links and then the index, and each file is
 * then read for its title, keywords and plain text. The index entries are copies, while the search
 * hits point into the caller's topics. No state is kept between calls.
 */
#include "main/help/help_topics.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>

namespace zk {
namespace {

// Our pages are a few kilobytes each.
constexpr qint64 kMaxPageSize = 1 << 20;

// Leaves html untouched on failure, which covers a file that does not open and one over the size
// limit.
bool readPage(const QString& path, QString& html) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPageSize) return false;
  html = QString::fromUtf8(file.readAll());
  return true;
}

// Gives an empty string both when nothing matches and when the captured text is blank, so callers
// test only for empty.
QString firstMatch(const QString& html, const QRegularExpression& re) {
  const QRegularExpressionMatch m = re.match(html);
  return m.hasMatch() ? m.captured(1).trimmed() : QString();
}

bool readTopic(const QString& folder, const QString& file, HelpTopic& topic) {
  static const QRegularExpression kTitle(
      QStringLiteral("<title>(.*?)</title>"),
      QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
  // The name must come before the content, both in double quotes; a page that writes the tag
  // otherwise gets no keywords.
  static const QRegularExpression kKeywords(
      QStringLiteral("<meta\\s+name=\"keywords\"\\s+content=\"([^\"]*)\""),
      QRegularExpression::CaseInsensitiveOption);
  QString html;
  if (!readPage(folder + file, html)) return false;
  QTextDocument document;
  document.setHtml(html);
  topic.file = file;
  topic.title = firstMatch(html, kTitle);
  // A page without a title is listed under its file name, so that its list entry is never blank.
  if (topic.title.isEmpty()) topic.title = file;
  topic.keywords.clear();
  for (const QString& k : firstMatch(html, kKeywords).split(u',', Qt::SkipEmptyParts)) {
    if (!k.trimmed().isEmpty()) topic.keywords << k.trimmed();
  }
  // Plain text keeps tags and attributes out of the search: looking for "href" does not hit every
  // page with a link.
  topic.text = document.toPlainText();
  return true;
}

// The pages the contents page links to, in order, each once.
QStringList contentsOrder(const QString& folder) {
  static const QRegularExpression kLink(QStringLiteral("href=\"([^\"]+)\""));
  QStringList files;
  QString html;
  if (!readPage(folder + QLatin1String(kHelpContentsPage), html)) return files;
  for (auto it = kLink.globalMatch(html); it.hasNext();) {
    // The anchor is cut before the check and the duplicate test, so "about.html#a" and
    // "about.html#b" give one "about.html". A bare "#top" becomes empty and fails the check, as
    // does a web address with its colon and slashes.
    const QString file = HelpPageFile(it.next().captured(1));
    if (HelpPageNameIsSafe(file) && !files.contains(file)) files << file;
  }
  return files;
}

}  // namespace

std::vector<HelpTopic> HelpReadTopics(const QString& folder, const HelpIndex& index) {
  QStringList files = contentsOrder(folder);
  for (const QString& file : index.pageFiles()) {
    if (!files.contains(file)) files << file;
  }
  std::vector<HelpTopic> topics;
  for (const QString& file : files) {
    HelpTopic topic;
    if (readTopic(folder, file, topic)) topics.push_back(std::move(topic));
  }
  return topics;
}

std::vector<std::pair<QString, QString>> HelpIndexEntries(const std::vector<HelpTopic>& topics) {
  std::vector<std::pair<QString, QString>> entries;
  for (const HelpTopic& t : topics) {
    entries.emplace_back(t.title, t.file);
    for (const QString& k : t.keywords) entries.emplace_back(k, t.file);
  }
  // A stable sort keeps pages that share a keyword in topic order.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return QString::compare(a.first, b.first, Qt::CaseInsensitive) < 0;
  });
  return entries;
}

// The pointers hold only while `topics` lives and is not changed.
std::vector<const HelpTopic*> HelpFind(const std::vector<HelpTopic>& topics, const QString& words) {
  std::vector<const HelpTopic*> found;
  const QStringList wanted = words.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
  // all_of is true for an empty list, so without this return a blank search would find every
  // topic.
  if (wanted.isEmpty()) return found;
  for (const HelpTopic& t : topics) {
    // Each word may be found in either place: one in the title and another in the text still make
    // a hit. Parts of words count too.
    const bool all = std::all_of(wanted.begin(), wanted.end(), [&t](const QString& w) {
      return t.text.contains(w, Qt::CaseInsensitive) || t.title.contains(w, Qt::CaseInsensitive);
    });
    if (all) found.push_back(&t);
  }
  return found;
}

}  // namespace zk
