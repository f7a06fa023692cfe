// A case for every file of the corpus: File > Open of it in a fresh start,
// and then what stands.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "main/tests/record/record_cases.h"

namespace zk::record {
namespace {

// The corpus's index: "<file>: <where it came from>", a line each.
std::vector<std::pair<QString, QString>> corpusFiles() {
  std::vector<std::pair<QString, QString>> files;
  QFile index(QDir(CorpusFolder()).filePath(QStringLiteral("ORIGINS")));
  if (!index.open(QIODevice::ReadOnly)) return files;
  for (const QString& line : QString::fromUtf8(index.readAll()).split(u'\n')) {
    const qsizetype colon = line.indexOf(QStringLiteral(": "));
    if (line.startsWith(u'#') || colon <= 0) continue;
    files.emplace_back(line.left(colon), line.mid(colon + 2));
  }
  return files;
}

}  // namespace

// Opens `name` of the corpus by File > Open; the lines of the boxes shown
// while it opened.
QStringList OpenByTheMenu(Program& program, const QString& path) {
  Transcript& t = program.transcript();
  t.line(QStringLiteral("File > Open ") + QFileInfo(path).fileName());
  const qsizetype before = t.lines().size();
  program.openGives({path});
  program.click("MnFileOpen");
  return t.lines().mid(before);
}

void AddFileCases(std::vector<Case>& cases) {
  for (const auto& [file, origin] : corpusFiles()) {
    Case c;
    c.name = QStringLiteral("file/") + file;
    c.origin = origin;
    c.run = [file](Program& program) {
      const QString copy = program.bring(QDir(CorpusFolder()).filePath(file));
      const QStringList opened = OpenByTheMenu(program, copy);
      RecordWhatStands(program, QStringLiteral("saved"), opened);
    };
    cases.push_back(std::move(c));
  }
}

}  // namespace zk::record
