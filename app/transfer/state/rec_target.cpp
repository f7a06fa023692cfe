/*
 * Holds the program's one recording target, loads and stores it in the settings, and builds each
 * update's file name from it. RecSetPath splits a path into folder, name and type, and
 * RecReadSettings joins its two stored values to go through the same split. RecFileName puts the
 * parts together again with the update number, and gives an empty text while the folder is empty
 * or the name not valid.
 */
#include "transfer/state/rec_target.h"

#include <array>

#include "files/paths/file_helpers.h"
#include "link/comm/link_state.h"
#include "services/core/settings/ini_file.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/texts/lang.h"
#include "transfer/state/rec_folder.h"
#include "transfer/state/transfer_state.h"
#include "transfer/state/transfer_text_ids.h"

namespace zk {
namespace {

constexpr char kRecSection[] = "Rec";
constexpr QChar kFirstPrintable = u' ';

}  // namespace

RecordingTarget& recordingTarget() {
  static RecordingTarget target;
  return target;
}

void RecReadSettings(const QString& path) {
  const QString home = RecDefaultFolder();
  QString folder = settings::IniReadPath(path, kRecSection, "Path", home);
  if (trimBlanks(folder).isEmpty()) folder = home;
  const QString name =
      settings::IniReadPath(path, kRecSection, "Name", LangText(transfer_text::kDefaultRecordingName));
  // A folder stored without its closing "/" is still the folder.
  RecSetPath(StringsAddBackslash(folder) + name);
}

void RecWriteSettings(const QString& path) {
  const RecordingTarget& r = recordingTarget();
  settings::IniWriteString(path, kRecSection, "Path", r.folder);
  // The dot is written even without a file type: "a.b" is stored as "a.b.", which RecSetPath
  // splits at the last dot into "a.b" and no type.
  settings::IniWriteString(path, kRecSection, "Name", r.recordingName + u'.' + r.fileType);
}

void RecSetPath(const QString& path) {
  const QString text = trimBlanks(path);
  if (text.isEmpty()) return;
  // The dot is looked for only behind the last "/", so "/data/My.Run/Session1.csv" gives the
  // folder "/data/My.Run/", the name "Session1" and the type "CSV". Without a slash the folder
  // becomes empty.
  const qsizetype slash = text.lastIndexOf(u'/');
  const QString file = text.mid(slash + 1);
  const qsizetype dot = file.lastIndexOf(u'.');
  RecordingTarget& r = recordingTarget();
  r.folder = trimBlanks(text.left(slash + 1));
  r.recordingName = trimBlanks(dot < 0 ? file : file.left(dot));
  r.fileType = dot < 0 ? QString() : trimBlanks(file.mid(dot + 1)).toUpper();
}

bool RecNameValid(const QString& name) {
  if (!FileNameCharsValid(name)) return false;
  for (const QChar c : name) {
    if (c < kFirstPrintable) return false;
  }
  // The name is read back trimmed at the next start: " .. " must not become
  // the parent of the chosen folder then.
  const QString trimmed = trimBlanks(name);
  return trimmed != u"." && trimmed != u"..";
}

// Source 2 gives "AN" on an M4x but nothing on a P5x or R3x, so callers with several curves must
// expect equal, empty suffixes.
QString RecTraceSuffix(int16_t source) {
  static const std::array<const char*, 4> kM4x{"A", "B", "AN", "BN"};
  static const std::array<const char*, 2> kP5x{"A", "B"};
  const InstrumentModel model = linkState().model;
  if (source < 0) return QString();
  const auto index = static_cast<size_t>(source);
  if (ModelFamilyOf(model) == ModelFamily::kM4x && index < kM4x.size())
    return QString::fromLatin1(kM4x[index]);
  if (IsP5xOrR3x(model) && index < kP5x.size()) return QString::fromLatin1(kP5x[index]);
  return QString();
}

QString RecFileName(const QString& suffix) {
  const RecordingTarget& r = recordingTarget();
  if (!RecNameValid(r.recordingName) || r.folder.isEmpty()) return QString();
  // The count is still 2 while the third update is under way, hence the 1 added: suffix "A" then
  // gives rec3A.
  return StringsAddBackslash(r.folder) + StringsAddBackslash(r.recordingName) + QStringLiteral("rec") +
         QString::number(transferState().updateCount + 1) + suffix + u'.' + r.fileType;
}

}  // namespace zk
