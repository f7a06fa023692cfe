// The one pending ending. From the moment an ending is asked (SIGTERM,
// SIGHUP, SIGINT, a script's Exit, the session bus going away, the main
// window closed while a command runs) no new command starts (a script's
// command that waits is answered at once), every window that waits for a
// person is closed (the program's dialogs and boxes, the toolkit's file,
// print, colour and font dialogs and boxes, an open menu), and the running
// command is asked to stop at its next safe point (link/comm/ending.h). It
// pays what it owes the instrument as it returns; an instrument silent for
// the short class, or whose reply still comes ten seconds after that, is
// given up. The shut-down runs once the command has returned, never inside
// it.
#pragma once

#include <functional>

namespace zk {

// An ending nobody is asked about. Shuts down now when no command runs and
// no window waits; else once the command has returned. The program counts
// as ending from here on: nobody is asked anything. An ending asked for
// while one waits is that one.
void ProjEndOnceReturned();
// The main window closed while a command runs: the command is asked to stop
// as for an ending, and `close` runs once it has returned, when the close's
// questions may be asked again. An ending nobody is asked about meanwhile
// takes its place. A close the user then refuses calls the ending off.
void ProjCloseOnceReturned(std::function<void()> close);
// An ending or a close waits for the running command to return.
bool ProjEndPending();
// An ending nobody is asked about waits for the running command to return
// (a close that waits is none: an ending still takes its place).
bool ProjEndingPending();
// Carries out a waiting ending when no command runs any more (start-up,
// between its steps); true once the program has shut down.
bool ProjEndReached();
// Start-up of a new run, or a close the user refused: no ending waits.
void ProjEndForget();

}  // namespace zk
