#include "main/tests/record/record_cases.h"

namespace zk::record {

QString CorpusFolder() { return QStringLiteral(ZK_RECORD_DIR "/corpus"); }
// ZK_RECORD_TRANSCRIPTS names another folder: several runs side by side,
// each writing its own, show whether the transcripts come out the same.
QString TranscriptFolder() {
  const QString other = qEnvironmentVariable("ZK_RECORD_TRANSCRIPTS");
  return other.isEmpty() ? QStringLiteral(ZK_RECORD_DIR "/transcripts") : other;
}

const std::vector<Case>& AllCases() {
  static const std::vector<Case> cases = [] {
    std::vector<Case> all;
    AddFileCases(all);
    AddLiveCases(all);
    return all;
  }();
  return cases;
}

const Case* CaseNamed(const QString& name) {
  for (const Case& c : AllCases()) {
    if (c.name == name) return &c;
  }
  return nullptr;
}

}  // namespace zk::record
