/*
 * Turns the folder text of a recording into a path, checks or creates that folder, and lets the
 * user pick one. RecFolderExists goes through RecResolveFolder, while RecCreateFolder takes its
 * text as it stands, without placing a relative one in the data folder.
 */
#include "transfer/state/rec_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "profile/profile.h"
#include "services/core/binding/library_binder.h"
#include "services/core/strings/text_helpers.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "transfer/state/transfer_hooks.h"
#include "transfer/state/transfer_text_ids.h"

namespace zk {

QString RecDefaultFolder() {
  return StringsAddBackslash(
      QFile::decodeName(QByteArray::fromStdString(profile::dataFolder(binding::programFolder()))));
}

QString RecResolveFolder(const QString& folder) {
  const QString text = trimBlanks(folder);
  if (text.isEmpty() || QDir::isAbsolutePath(text)) return text;
  // The default folder already ends in "/", so the text "runs" can simply be appended to it.
  return RecDefaultFolder() + text;
}

bool RecFolderExists(const QString& folder) {
  const QString path = RecResolveFolder(folder);
  return !path.isEmpty() && QFileInfo(path).isDir();
}

bool RecCreateFolder(const QString& folder) {
  std::error_code error;
  const std::filesystem::path path(QFile::encodeName(StringsDropBackslash(folder)).toStdString());
  const bool made = std::filesystem::create_directory(path, error);
  // For a folder that is already there create_directory returns false without an error, and that
  // counts as success.
  if (!error && (made || std::filesystem::is_directory(path, error))) return true;
  // Gives the message a reason when the name exists but is not a folder and no error was set.
  if (!error) error = std::make_error_code(std::errc::file_exists);
  MsgShowById2(transfer_text::kFolderNotCreated, folder, QString::fromStdString(error.message()));
  return false;
}

QString RecBrowseFolder(QWidget* owner, const QString& current) {
  const QString chosen = transferHooks().chooseFolder(owner, LangText(transfer_text::kSelectFolder),
                                                      StringsDropBackslash(current));
  return chosen.isEmpty() ? current : chosen;
}

}  // namespace zk
