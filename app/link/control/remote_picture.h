// The instrument's front as the remote-control panels show it, painted by the
// program: the case, the screen's bezel and every key where a click presses
// it, named. The P59 TOMO's case has its own colour.
#pragma once

#include <QImage>
#include <QSize>

namespace zk {

// The panel's client area, in pixels.
inline constexpr QSize kRemotePanelSize{561, 643};

QImage RemotePanelPicture(bool tomo);

}  // namespace zk
