// The cases of the record: each starts the program afresh, does what a user
// does and writes what the user saw into its transcript.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "main/tests/record/record_program.h"

namespace zk::record {

struct Case {
  QString name;    // also its transcript's path under transcripts/
  QString origin;  // one line: what it does, or where its file came from
  StartOptions start;
  // Runs once the application is made, before the program starts (a live
  // case's instrument comes up here).
  std::function<void()> before;
  // Runs in the started program; the transcript's lines are its.
  std::function<void(Program&)> run;
  // Written after the run: what the program wrote on standard error, and
  // for a live case what the instrument heard.
  std::function<void(Program&)> after;
};

// Every case, the files of the corpus first.
const std::vector<Case>& AllCases();
const Case* CaseNamed(const QString& name);

// The corpus folder, the transcripts' folder.
QString CorpusFolder();
QString TranscriptFolder();

// The file cases (corpus_cases.cpp) and the live ones (live_cases.cpp).
void AddFileCases(std::vector<Case>& cases);
void AddLiveCases(std::vector<Case>& cases);

// What a user sees of the windows the last action left, what File > Save
// As proposes for them, Edit > Copy Data of each, and every type Save As
// offers, saved as `savedName` and opened again in a fresh start, compared
// with `opened` (the boxes of the first open) and the windows; without
// `saves`, only the windows, the name and Copy Data.
void RecordWhatStands(Program& program, const QString& savedName, const QStringList& opened,
                      bool saves = true);

// File > Open of `path`; the lines of the boxes shown while it opened.
QStringList OpenByTheMenu(Program& program, const QString& path);

// The lines of what a fresh start on a copy of the data folder `data` shows
// (a reading log left there is offered at start).
QStringList StartedAgainOn(const QString& data);

// The lines of what a fresh start shows when it opens `path` (the reopen
// run of this runner, as a child process).
QStringList OpenedInAFreshStart(const QString& path);

}  // namespace zk::record
