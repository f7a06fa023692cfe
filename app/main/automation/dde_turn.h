// Whether a script's command that has arrived may run now. A command never
// runs inside one the user runs: it waits while a command that ends by
// itself runs (a single transfer), and is refused at once while the program
// is taken for longer than a script should wait: a logging run or a
// repeated transfer goes on for minutes, and a window that waits for a
// person (a dialog or box of the program's, a file, print, page setup,
// colour or font dialog of the toolkit's, an open menu) waits for as long
// as that person takes, also while start-up waits for one (its port dialog,
// a box); until start-up has ended otherwise, and through the start logo,
// a command waits. A command behind a script's command that runs is not
// asked here: it waits for that command, whatever windows it shows.
#pragma once

namespace zk {

enum class DdeTurn {
  kWait,    // start-up or a command of the user's goes on by itself
  kRun,     // the program is ready
  kRefuse,  // the program is busy for longer: the status is kDdeStatusBusy
};

DdeTurn DdeTurnNow();

}  // namespace zk
