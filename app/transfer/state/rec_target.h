// Where a recording transfer writes its files: a folder chosen by the user,
// in it a folder named after the recording, and in that one file per update
// (or per curve), numbered from 1 for each transfer: <folder>/<name>/rec3.ZKF,
// rec3A.CSV and rec3B.CSV.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

struct RecordingTarget {
  QString folder;         // ends with "/"; its case is kept
  QString recordingName;  // the recording's folder inside `folder`
  QString fileType;       // extension without the dot, upper case ("ZKF", "CSV")
};
RecordingTarget& recordingTarget();

// The [Rec] section: Path (the folder; empty or absent: the data folder)
// and Name (recording name "." file type; absent: "Session1").
void RecReadSettings(const QString& path);
void RecWriteSettings(const QString& path);
// Takes folder, recording name and file type apart from a path; an empty
// text changes nothing.
void RecSetPath(const QString& path);
// A recording name names one folder inside the chosen one: not empty, none
// of : * | ? / < > " nor a control character, and not "." or "..".
bool RecNameValid(const QString& name);
// The letters that tell the curve files of one update apart, by the
// connected model and the source entry: "A", "B", "AN", "BN" or none.
QString RecTraceSuffix(int16_t source);
// The file of the update now under way, with `suffix` after its number;
// empty when the recording name is not valid.
QString RecFileName(const QString& suffix);

}  // namespace zk
