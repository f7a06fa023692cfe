// The start logo: the program's picture, alone on the screen for a few
// seconds while the program starts.
#pragma once

#include <QLabel>
#include <QTimer>

#include "services/ui/dialogs/zk_dialog.h"

namespace zk {

inline constexpr int kLogoShowMs = 5000;

class FmLogo : public ZkDialog {
 public:
  explicit FmLogo(int showMs = kLogoShowMs, QWidget* parent = nullptr);

  QLabel* ImLogo;
  QTimer TmLogo;

 protected:
  void formLoad() override;
  void formUnload() override;
};

// Shows the logo modally until its time is up; gives the dialog result.
int16_t ShowLogo(int showMs = kLogoShowMs);

}  // namespace zk
