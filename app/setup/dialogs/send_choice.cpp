/*
 * Works on a copy of the send table, held in parallel vectors that share one index per entry, so
 * the table changes only when apply() is called. The constructor sets the first ticks; setSend()
 * and setTarget() then change them, checking the window's type first and calling exclusive() after
 * a tick to keep one window per memory.
 */
#include "setup/dialogs/send_choice.h"

#include <algorithm>

namespace zk {

SendChoice::SendChoice(const SetupSendTable& table, int16_t memoryCount, int16_t activeWindow,
                       std::function<bool(int16_t window)> compatible)
    : compatible_(std::move(compatible)) {
  const int16_t n = std::clamp<int16_t>(table.count, 0, kSetupSendEntries);
  for (int16_t i = 0; i < n; ++i) {
    const SetupSendRow& row = table.rows[std::size_t(i)];
    window_.push_back(row.window);
    target_.push_back(SetClampTarget(row.target, memoryCount));
    send_.push_back(false);
  }
  // One window ticked per target: the active window's, else the first that
  // fits.
  for (int16_t i = 0; i < n; ++i) {
    if (!compatible_(window_[std::size_t(i)]) || target_[std::size_t(i)] < 0) continue;
    if (window_[std::size_t(i)] == activeWindow) {
      send_[std::size_t(i)] = true;
      // Only earlier entries need unticking; later ones find the target taken. With entries 0 and
      // 1 both going to memory 3 and entry 1 active, entry 0 is ticked first and loses its tick
      // here.
      for (int16_t j = 0; j < i; ++j) {
        if (target_[std::size_t(j)] == target_[std::size_t(i)]) send_[std::size_t(j)] = false;
      }
      continue;
    }
    bool taken = false;
    for (int16_t j = 0; j < i; ++j)
      taken = taken || (send_[std::size_t(j)] && target_[std::size_t(j)] == target_[std::size_t(i)]);
    send_[std::size_t(i)] = !taken;
  }
}

bool SendChoice::anySent() const { return std::find(send_.begin(), send_.end(), true) != send_.end(); }

int16_t SendChoice::firstSent() const {
  const auto it = std::find(send_.begin(), send_.end(), true);
  return it == send_.end() ? int16_t{-1} : static_cast<int16_t>(it - send_.begin());
}

bool SendChoice::setSend(int16_t entry, bool on) {
  if (entry < 0 || entry >= count()) return true;
  if (on && !compatible_(window_[std::size_t(entry)])) {
    send_[std::size_t(entry)] = false;
    return false;
  }
  send_[std::size_t(entry)] = on && target_[std::size_t(entry)] >= 0;
  if (send_[std::size_t(entry)]) exclusive(entry);
  return true;
}

bool SendChoice::setTarget(int16_t entry, int16_t memory) {
  if (entry < 0 || entry >= count()) return true;
  // Choosing where a window goes chooses to send it.
  if (!compatible_(window_[std::size_t(entry)])) {
    send_[std::size_t(entry)] = false;
    return false;
  }
  target_[std::size_t(entry)] = memory;
  send_[std::size_t(entry)] = true;
  exclusive(entry);
  return true;
}

void SendChoice::apply(SetupSendTable& table) const {
  int16_t ticked = 0;
  for (int16_t i = 0; i < kSetupSendEntries; ++i) {
    SetupSendRow& row = table.rows[std::size_t(i)];
    // The bound is tested first, so rows beyond the copied entries are cleared without reading
    // past send_.
    row.send = i < count() && send_[std::size_t(i)];
    // Unticked rows keep the target they had in the table.
    if (row.send) {
      row.target = target_[std::size_t(i)];
      ++ticked;
    }
  }
  table.count = ticked;
}

void SendChoice::exclusive(int16_t entry) {
  for (int16_t j = 0; j < count(); ++j) {
    // Only the tick goes; the other entry keeps its target and can be ticked again.
    if (j != entry && target_[std::size_t(j)] == target_[std::size_t(entry)]) send_[std::size_t(j)] = false;
  }
}

}  // namespace zk
