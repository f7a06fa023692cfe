// What the send dialog decides, without its widgets: which windows go to
// which memory. At most one window goes to any memory, and only a window of
// the connected instrument's type goes at all.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "setup/data/send_table.h"

namespace zk {

class SendChoice {
 public:
  // `compatible` tells whether a window's setup fits the connected model.
  SendChoice(const SetupSendTable& table, int16_t memoryCount, int16_t activeWindow,
             std::function<bool(int16_t window)> compatible);

  int16_t count() const { return static_cast<int16_t>(send_.size()); }
  bool send(int16_t entry) const { return send_[std::size_t(entry)]; }
  int16_t target(int16_t entry) const { return target_[std::size_t(entry)]; }
  bool anySent() const;
  // The first ticked entry; -1 when none is.
  int16_t firstSent() const;

  // Ticks or unticks an entry. A tick of an entry whose window does not fit
  // is refused (false; the caller tells the user); a tick of an entry
  // without a target is taken back. A tick unticks every other entry with
  // the same target.
  bool setSend(int16_t entry, bool on);
  // The entry goes to the memory, ticked, and unticks the others with that
  // target; false for a window that does not fit (the entry is unticked).
  bool setTarget(int16_t entry, int16_t memory);

  // The choice into the table: the send flags and targets; the count of
  // ticked entries.
  void apply(SetupSendTable& table) const;

 private:
  void exclusive(int16_t entry);

  std::vector<bool> send_;
  std::vector<int16_t> target_;
  std::vector<int16_t> window_;
  std::function<bool(int16_t)> compatible_;
};

}  // namespace zk
