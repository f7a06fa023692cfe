// What one part of the program announces for whoever cares: the announcer
// names no listener, and each listening module connects in its own install
// function. Every connection is direct, so a listener has done its work
// when the announcement returns, and listeners run in the order they were
// connected (the order of the installs in app/main/wiring.cpp); no
// announcement here has listeners that depend on each other's order.
//
// Calls that return an answer, and what a test must script (the clock, the
// boxes and dialogs, the line), stay hooks (core/hooks/scoped_hooks.h).
#pragma once

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <cstdint>
#include <utility>

namespace zk {

class ProgramEvents : public QObject {
  Q_OBJECT

 signals:
  // The settings read the last-used file (settings::IniLastUsedFile() holds
  // its folder and name): whoever keeps more of it takes it from there.
  void lastPathRead(const QString& pathAndName);
  // Start-up has begun: a command that comes in from outside waits, and is
  // told so.
  void startupBegun();
  // No other copy of the program runs: this one may offer its services to
  // other programs.
  void soleInstanceConfirmed();
  // Start-up has finished: the commands that waited for it run.
  void startupFinished();
  // The link applied the model an identify yielded (linkState() holds its
  // capabilities): whatever was chosen for the model before starts again
  // from its defaults.
  void modelIdentified();
  // The last window whose data a recording of kind `recorder` writes
  // (kRecorder* of windows/registry/kind_traits.h) has closed.
  void lastRecordedWindowClosed(int16_t recorder);
  // A dialog is about to open while none is: what floats over the main
  // window (the tool bar's tip) goes before the dialog comes up.
  void firstDialogOpening();
  // A dialog opened or closed.
  void dialogStackChanged();
  // What the commands' enable rules read may have changed: the program
  // became busy or ready, a dialog opened or closed, the link or a window
  // changed.
  void commandStatesChanged();
  // What the program's caption shows may have changed: the ready state, the
  // open windows or whether they are saved.
  void captionFactsChanged();
  // Window n closes or takes a new document: the document it held, if any,
  // goes, and its flags (whether it is modified) still hold.
  void documentGoing(int16_t n);
  // Window n's document was written to a file, just before its mark of
  // changes goes: with its data (a container, a table), or as a picture,
  // which nothing reads its data back from (`withData` false).
  void documentWritten(int16_t n, bool withData);
  // A person answered No to the save question of window n (0: of every
  // window): its changes go unsaved by choice.
  void changesDropped(int16_t n);
  // Trace t of a waveform window is about to be freed: whatever was made
  // from it loses its source.
  void traceClosing(int16_t t);
  // Trace t holds new data: whatever was made from it is made again.
  void traceChanged(int16_t t);
  // A repeated transfer or a reading log's restore offers the Stop command
  // (`offered`), or no longer does; whether the user asked for Stop is the
  // main window's to tell.
  void stopOffered(bool offered);
  // The meter's logging window holds `updates` updates after its first
  // reading: the repeated transfer that paces logging counts from there.
  void loggingUpdatesCounted(int32_t updates);
  // Whether new windows are tiled changed (settings::IniWindowFlags()).
  void autoTileChanged();
  // The waveform documents' defaults went back to their start (at their
  // install and at start-up, before the settings are read): the readings
  // log that the meter trends keep beside them starts empty.
  void waveformDefaultsReset();
};
ProgramEvents& programEvents();

// One listener's connection to one announcement. Connecting again replaces
// the earlier connection, so an install that runs twice (the tests wire the
// program more than once) still hears each announcement once.
class EventSubscription {
 public:
  template <typename Signal, typename Reaction>
  void connect(Signal signal, Reaction reaction) {
    QObject::disconnect(connection_);
    connection_ = QObject::connect(&programEvents(), signal, std::move(reaction));
  }

 private:
  QMetaObject::Connection connection_;
};

}  // namespace zk
