#include "main/tests/record/transcript.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <utility>
#include <vector>

namespace zk::record {

namespace {

std::vector<std::pair<QString, QString>>& everywhere() {
  static std::vector<std::pair<QString, QString>> names;
  return names;
}

}  // namespace

void Transcript::nameEverywhere(const QString& path, const QString& word) {
  everywhere().emplace_back(path, word);
}

void Transcript::nameFolder(const QString& path, const QString& word) {
  if (path.isEmpty()) return;
  // The longest first, so that a folder inside another is named as itself.
  qsizetype at = 0;
  while (at < folders_.size() && folders_[at].size() >= path.size()) ++at;
  folders_.insert(at, path);
  words_.insert(at, word);
}

QString Transcript::clean(const QString& text) const {
  QString out = text;
  for (const auto& [path, word] : everywhere()) out.replace(path, word);
  for (qsizetype i = 0; i < folders_.size(); ++i) out.replace(folders_[i], words_[i]);
  out.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
  out.replace(u'\n', QStringLiteral("\\n"));
  out.replace(u'\r', QStringLiteral("\\r"));
  return out;
}

void Transcript::line(const QString& text) {
  lines_ << QString(depth_ * 2, u' ') + clean(text);
  // A case that hangs shows how far it got: each line goes to standard error
  // as it comes, or into a file of the case's own when ZK_RECORD_TRACE names
  // a folder.
  static FILE* trace = [] {
    const QString where = qEnvironmentVariable("ZK_RECORD_TRACE");
    if (where.isEmpty()) return static_cast<FILE*>(nullptr);
    if (!QFileInfo(where).isDir()) return stderr;
    QString name = QString::number(QCoreApplication::applicationPid());
    const QStringList args = QCoreApplication::arguments();
    if (args.size() > 2) name = args[1].mid(2) + u'-' + QString(args[2]).replace(u'/', u'_');
    return std::fopen(qPrintable(where + u'/' + name + QStringLiteral(".log")), "w");
  }();
  if (trace != nullptr) {
    std::fprintf(trace, "%s\n", qPrintable(lines_.last()));
    std::fflush(trace);
  }
}

QString Transcript::text() const { return lines_.join(u'\n') + u'\n'; }

}  // namespace zk::record
