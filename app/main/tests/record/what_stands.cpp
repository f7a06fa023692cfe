// What a user sees of the windows an action left: the windows, the name
// Save As proposes, Copy Data of each, and each type Save As offers saved
// and opened again in a fresh start.
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProcess>
#include <QPushButton>

#include "files/tests/drawn_texts.h"
#include "main/mf_main.h"
#include "main/tests/record/record_cases.h"
#include "main/tests/record/shown_windows.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lists/fm_win_sel.h"
#include "windows/table/window_table.h"

namespace zk::record {
namespace {

// The lines of Copy Data shown whole; the rest is in its digest.
constexpr int kCopyLinesShown = 6;

// Save As of several windows chooses them all in the selection dialog.
void chooseAllWindows(Program& program) {
  // With fewer than two windows counted no handler is registered, so a single window's Save As
  // runs without one.
  if (WindowCountOfKind(0) < 2) return;
  program.onDialog({[](QDialog& d) { return dynamic_cast<FmWinSel*>(&d) != nullptr; },
                    [](QDialog& d) {
                      // The reference cast cannot throw here as long as this handler runs only for
                      // a dialog the test above accepted.
                      auto& form = dynamic_cast<FmWinSel&>(d);
                      form.BtAll->click();
                      form.BtOk->click();
                      return QStringLiteral("All, OK");
                    }});
}

// The types of a Save As dialog's filter: its labels and their extensions.
struct OfferedType {
  QString label;
  QString extension;
};
// Reads the filter as label and pattern in turn, so "Bitmap|*.BMP|Text|*.TXT" gives {Bitmap, bmp}
// and {Text, txt}. A last part without a partner is left out, and so is a pattern without a dot.
std::vector<OfferedType> typesOf(const QString& filter) {
  std::vector<OfferedType> types;
  const QStringList parts = filter.split(u'|');
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QString pattern = parts[i + 1];
    const qsizetype dot = pattern.lastIndexOf(u'.');
    if (dot < 0) continue;
    types.push_back({parts[i], pattern.mid(dot + 1).toLower()});
  }
  return types;
}

// Climbs from the form through its parents to the MDI frame that holds it, since the area
// activates frames and not forms. A number without a form leaves the active window as it was.
void activate(Program& program, int16_t n) {
  DocumentForm* form = WindowForm(n);
  if (form == nullptr) return;
  for (QWidget* w = form; w != nullptr; w = w->parentWidget()) {
    if (auto* frame = qobject_cast<QMdiSubWindow*>(w)) {
      program.window().mdiArea()->setActiveSubWindow(frame);
      break;
    }
  }
  program.settle();
}

// A file that cannot be opened gives the same empty bytes as an empty one.
QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ZK_RECORD_KEEP names a folder where the files a case saved are kept (as
// "<case>-<name>"), for whoever makes a corpus file of the program's own.
void keep(const QString& path) {
  const QString folder = qEnvironmentVariable("ZK_RECORD_KEEP");
  if (folder.isEmpty()) return;
  const QStringList args = QCoreApplication::arguments();
  const QString name = QString(args.value(2)).replace(u'/', u'-') + u'-' + QFileInfo(path).fileName();
  // QFile::copy does not overwrite, so a file left by an earlier run has to go first. Case "a/b"
  // saving "x.bmp" is kept as "a-b-x.bmp".
  QFile::remove(QDir(folder).filePath(name));
  QFile::copy(path, QDir(folder).filePath(name));
}

QStringList differences(const QStringList& before, const QStringList& after) {
  testing::ShownTexts a;
  testing::ShownTexts b;
  for (const QString& l : before) a.push_back(l.toStdString());
  for (const QString& l : after) b.push_back(l.toStdString());
  const QString diff = QString::fromStdString(testing::textsDifference(a, b));
  // Splitting an empty text still gives one empty line; dropping the empty lines at the end turns
  // "no difference" into an empty list, which the caller tests for.
  QStringList out = diff.split(u'\n');
  while (!out.isEmpty() && out.last().isEmpty()) out.removeLast();
  return out;
}

}  // namespace

void RecordWhatStands(Program& program, const QString& savedName, const QStringList& opened, bool saves) {
  Transcript& t = program.transcript();
  // Taken before any command is clicked, because these lines are also what each reopened file is
  // compared with.
  const QStringList shown = WindowsShown(program.folder());
  for (const QString& line : shown) t.line(line);

  chooseAllWindows(program);
  program.saveGives(QString());
  if (program.click("MnFileSaveAs")) {
    if (!program.saveDialogShown()) {
      t.line(QStringLiteral("Save As shows no dialog"));
      return;
    }
    t.line(program.lastSaveName().isEmpty() ? QStringLiteral("Save As proposes no name")
                                            : QStringLiteral("Save As proposes ") + program.lastSaveName());
  }
  // Read before the loop below clicks Save As again; the types tried there come from this one
  // dialog.
  const QString filter = program.lastSaveFilter();

  for (const int16_t n : CopyableWindows()) {
    activate(program, n);
    // Without this, a window that copies nothing would show the text of the window before it.
    QApplication::clipboard()->clear();
    t.line(QStringLiteral("copy data of window %1:").arg(n));
    Transcript::Indent in(t);
    if (!program.click("MnEditCopyData")) continue;
    const QString text = QApplication::clipboard()->text();
    // A text that ends in a line break counts one more, empty line: "a\r\nb\r\n" is 3 lines, and
    // an empty text is 1.
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    t.line(QStringLiteral("%1 lines, %2").arg(lines.size()).arg(DigestOf(text.toUtf8())));
    for (int i = 0; i < kCopyLinesShown && i < lines.size(); ++i) t.line(QStringLiteral("| ") + lines[i]);
  }

  if (!saves) return;
  for (const OfferedType& type : typesOf(filter)) {
    const QString path = QDir(program.folder()).filePath(savedName + u'.' + type.extension);
    // The path depends only on the extension, so two types may share it. Removing the file first
    // lets the check below tell whether this save wrote one.
    QFile::remove(path);
    chooseAllWindows(program);
    program.saveGives(path);
    t.line(QStringLiteral("save as ") + type.label + u':');
    Transcript::Indent in(t);
    if (!program.click("MnFileSaveAs")) continue;
    if (!QFileInfo::exists(path)) {
      t.line(QStringLiteral("no file written"));
      continue;
    }
    const QByteArray bytes = bytesOf(path);
    t.line(QStringLiteral("%1 bytes, %2").arg(bytes.size()).arg(DigestOf(bytes)));
    keep(path);
    const QStringList again = OpenedInAFreshStart(path);
    // The fresh start reports the opening as well as the windows, so the caller's `opened` lines
    // go in front of `shown`, in that order.
    const QStringList diff = differences(opened + shown, again);
    // A difference is listed only while it is no longer than the new lines themselves: with 10
    // lines shown again, 4 lines of difference are listed, but 14 give way to the 10 lines.
    if (diff.isEmpty()) {
      t.line(QStringLiteral("opened again: the same"));
    } else if (diff.size() <= again.size()) {
      t.line(QStringLiteral("opened again, what differs:"));
      for (const QString& line : diff) t.line(line);
    } else {
      // Little is the same (a picture of the windows): what it shows.
      t.line(QStringLiteral("opened again, it shows:"));
      for (const QString& line : again) t.line(QStringLiteral("  ") + line);
    }
  }
}

namespace {

// Runs this same executable with other arguments and returns its standard output as lines.
// Failures come back as lines too, so they end up in the transcript or in a difference.
QStringList childLines(const QStringList& arguments) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments(arguments);
  // Transcript::line may trace to standard error, and those lines must not mix with the ones
  // returned.
  child.setProcessChannelMode(QProcess::SeparateChannels);
  child.start();
  // Waits up to four minutes. A child that could not be started also lands here, and output
  // written before the limit is dropped. The second wait lets the killed process end before
  // `child` is destroyed.
  if (!child.waitForFinished(240000)) {
    child.kill();
    child.waitForFinished();
    return {QStringLiteral("the fresh start did not end")};
  }
  QStringList lines = QString::fromUtf8(child.readAllStandardOutput()).split(u'\n');
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  if (child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
    lines << QStringLiteral("the fresh start ended with %1").arg(child.exitCode());
  }
  return lines;
}

}  // namespace

// The path stands as the second argument, from which Transcript::line also names a trace file:
// "/t/a.csv" traces into "reopen-_t_a.csv.log", apart from the parent's own.
QStringList OpenedInAFreshStart(const QString& path) {
  return childLines({QStringLiteral("--reopen"), path});
}
QStringList StartedAgainOn(const QString& data) { return childLines({QStringLiteral("--again"), data}); }

}  // namespace zk::record
