// The message a failed spectrum shows in its plot instead of bars.
#pragma once

#include <QStringList>
#include <cstdint>

namespace zk::spectrum {

// The status's message split at its line feeds.
QStringList FftStatusLines(int16_t status);

}  // namespace zk::spectrum
