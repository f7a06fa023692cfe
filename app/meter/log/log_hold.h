// A copy of the program holds each of the data folder's reading logs that it
// offers or writes: an advisory lock on the file itself, which goes with
// the hold or with the process. Another copy on the same data folder,
// whatever its runtime folder and whoever runs it, finds the log held and
// neither offers it, writes over it nor deletes it. The lock is on the file
// the name stands for: a hold on a file that was replaced or deleted holds
// nothing, and a copy that writes a new log at the name locks the new file
// before it takes the name.
#pragma once

#include <QString>

namespace zk {

class LogHold {
 public:
  LogHold() = default;
  ~LogHold();
  LogHold(LogHold&& other) noexcept;
  LogHold& operator=(LogHold&& other) noexcept;
  LogHold(const LogHold&) = delete;
  LogHold& operator=(const LogHold&) = delete;

  enum class Outcome { kHeld, kHeldElsewhere, kNoFile };
  // Takes the hold of the file at `path`; with `create`, a file that is not
  // there is made, empty, and held, and one that another copy made first is
  // held elsewhere.
  static Outcome take(const QString& path, bool create, LogHold& hold);
  // Holds the file open on `descriptor`, a new file no other copy knows
  // yet; empty when the lock cannot be had.
  static LogHold ofNewFile(int descriptor);

  // Whether the hold is on the file that `path` names now.
  bool holds(const QString& path) const;
  bool empty() const { return descriptor_ < 0; }
  void release();

 private:
  int descriptor_ = -1;
};

}  // namespace zk
