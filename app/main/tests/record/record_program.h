// The whole program as zkdesk starts it, in the record runner's process:
// wired, its main window up, headless, in folders of its own, at a moment
// that stands still unless a case moves it. Only what a person would do is
// stood in for: the message boxes are answered as a user would answer them,
// the file dialogs give the case's paths, other dialogs are worked by the
// case or closed; each of them writes its line into the transcript.
#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

#include "files/dispatch/files_hooks.h"
#include "main/tests/record/transcript.h"
#include "services/ui/commands/command_registry.h"

class QAction;

namespace zk {
class MfMain;
}

namespace zk::record {

// What a case sets before the program starts.
struct StartOptions {
  QStringList arguments;        // the command line's words after the name
  QString settings;             // the settings file's text, before the fixed one
  bool privateBus = false;      // a bus of its own, else one where nobody answers
  bool connectAtStart = false;  // else the start-up connect is not tried
  QString dataFrom;             // not empty: the data folder starts as a copy of this one
};

// The moment the program's clock shows, moved only by the case (a logging
// run's waits move it by what they wait).
class StillClock {
 public:
  StillClock();
  void advance(int64_t ms) { ms_ += ms; }
  int64_t ms() const { return ms_; }

 private:
  int64_t ms_ = 0;
};

// A line among what the instrument heard, at the point the line has got
// to: where a command or a script's command returned, where an ending
// began. A live case's instrument takes it (none: nothing is marked).
void MarkHeard(const QString& text);
void SetHeardMarker(std::function<void(const QString&)> marker);

// A dialog the case means to work: `act` runs once a modal dialog for which
// `matches` holds is up, and says what it did in the transcript's words.
struct DialogAction {
  std::function<bool(QDialog&)> matches;
  std::function<QString(QDialog&)> act;
  // The person walks away from it: it stays open until the program closes
  // it, which the transcript tells.
  bool leftOpen = false;
};

class Program : public QObject {
 public:
  // The folders and the settings must be in place before the application
  // is made: call prepare() first, then make the QApplication, then start().
  static void prepare(const StartOptions& options);
  // The case's own bus, when it has one: its address, its daemon.
  static QString busAddress();
  static qint64 busProcess();
  explicit Program(Transcript& transcript);
  ~Program() override;

  // Starts it; the start-up's result (kStartupRunning while it runs).
  int start(const StartOptions& options);

  MfMain& window();
  Transcript& transcript() { return transcript_; }
  StillClock& clock() { return clock_; }
  // A folder of the case's own, emptied when the process ends; the data
  // folder (settings, reading logs).
  QString folder() const;
  static QString dataFolder();
  // Removes the process's folders and ends its bus: the process ends right
  // after, with nothing else torn down.
  static void leave();

  // A copy of `path` in the case's folder, dated at the clock's moment as
  // every file the case opens is (a picture's window shows its file's
  // date); its path.
  QString bring(const QString& path);

  // Runs a menu item as a click on it would ("MnFileOpen"); false, and a
  // transcript line, when the user cannot reach it: the item or a menu on
  // the way to it is disabled.
  bool click(const char* item);
  // The same for the tool bar's button of `cmd`.
  bool clickTool(Cmd cmd);
  // Lets the event loop run what is due.
  void settle();

  // The next Open dialog gives these paths (none: cancelled).
  void openGives(const QStringList& paths);
  // The next Save As dialog gives this path; empty: cancelled. The call it
  // was given (its proposed name and types) is kept.
  void saveGives(const QString& path);
  const QString& lastSaveName() const { return lastSaveName_; }
  const QString& lastSaveFilter() const { return lastSaveFilter_; }
  bool saveDialogShown() const { return saveDialogShown_; }

  // The Open and Save As dialogs from here on are the program's own, not
  // the stand-ins that give the case's paths.
  void useTheProgramsFileDialogs();
  // Queues a dialog the case works; dialogs nobody queued are closed.
  void onDialog(DialogAction action);
  // A message box's answer for the next box whose text holds `text`, in
  // place of the usual one.
  void answerNext(const QString& text, int16_t button);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void dialogShown(QDialog* dialog);
  void lookForDialogs();
  int16_t answerBox(int16_t style, const QString& text, int32_t helpId);
  // Runs a command's action and marks where it returned.
  void runCommand(QAction* action, const QString& name);

  Transcript& transcript_;
  StillClock clock_;
  std::unique_ptr<MfMain> window_;
  std::deque<QStringList> opens_;
  std::deque<QString> saves_;
  QString lastSaveName_;
  QString lastSaveFilter_;
  bool saveDialogShown_ = false;
  std::deque<DialogAction> dialogs_;
  // The dialogs worked or closed, and since when.
  QHash<QDialog*, QElapsedTimer> worked_;
  QSet<QDialog*> leftOpen_;
  FilesHooks programsDialogs_;
  struct Answer {
    QString text;
    int16_t button;
  };
  std::deque<Answer> answers_;
  // Warnings shown so far (a command that showed one failed).
  int warnings_ = 0;
};

}  // namespace zk::record
