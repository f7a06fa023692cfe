// An ending that nobody asked for (SIGTERM, SIGHUP, SIGINT, a script's
// Exit, the session bus going away) while a command works the line: the
// command is asked to stop, as the user's Stop asks it, unwinds and pays
// the instrument back what it owes (link/connect/instrument_debts.h), and
// the shut-down runs once it has returned.
#pragma once

namespace zk {

// Shuts down now when no command runs or a window waits for a person (it
// closes with the program); else once the running command has returned,
// or in its place when the line has stayed quiet for the short class of
// the link (the time an ending waits for a silent instrument), or has not
// returned within that class and the ten seconds a reply that keeps coming
// is drained for. The program counts as ending from here on: nobody is
// asked anything. An ending asked for while one waits is that one.
void ProjEndOnceReturned();
// An ending waits for the running command to return.
bool ProjEndPending();
// Carries out a waiting ending when no command runs any more (start-up,
// between its steps); true once the program has shut down.
bool ProjEndReached();
// Start-up of a new run: no ending waits.
void ProjEndForget();

}  // namespace zk
