// The instrument's present screen for the remote-control panels, fetched as
// a run-length image and drawn into a picture of the panel's screen box.
// The picture is converted in a record of the panel's own, so no screen
// document window is borrowed for it.
#pragma once

#include <QImage>
#include <QSize>

namespace zk {

// False when the fetch or the conversion failed; `picture` is then left
// alone.
bool CntrlFetchScreen(QSize size, QImage& picture);

}  // namespace zk
