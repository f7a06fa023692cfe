// The progress bar of long operations. The caller announces the total amount
// of work, reports the work as it is done, may enlarge or shrink the estimate
// on the way, and stops the bar at the end; a 200 ms timer redraws it in
// between so the bar also moves while the caller waits. The bar is the status
// bar's, or the remote-control panel's while the instrument is remote
// controlled.
#pragma once

#include <QTimer>
#include <cstdint>
#include <functional>

#include "services/ui/widgets/progress_box.h"

namespace zk {

inline constexpr int16_t kProgressOff = 0;
inline constexpr int16_t kProgressCounting = 1;
inline constexpr int16_t kProgressPaused = 2;

struct ProgressState {
  int16_t active = kProgressOff;
  int32_t total = 0;
  int32_t done = 0;
  float offset = 0.0f;
  float perUnit = -1.0f;
  int32_t lastShown = -1;
};

struct ProgressHooks {
  // The remote-control panel's bar while remote control is on (the panel's
  // form is created when needed); null otherwise.
  std::function<ProgressBox*()> remoteBar = [] { return static_cast<ProgressBox*>(nullptr); };
};
ProgressHooks& progressHooks();

const ProgressState& ProgressCurrent();
QTimer& TmProgress();

void ProgressStart(int32_t total);
void ProgressStep(int32_t amount);
void ProgrAdjEstim(int32_t additional);
int16_t ProgressSetActive(int value);
void ProgressStop();
void ProgressUpdate();
int32_t ProgressPercent(int32_t done, int32_t total);
void ProgressDraw(ProgressBox* box, int32_t percent);

}  // namespace zk
