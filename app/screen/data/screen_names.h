// The name of a screen as messages, status lines and titles show it.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// "Screen" for a model with one register, "Active Screen" for register 0,
// else "Saved Screen n"; with the frame, " [-05]" behind it.
QString ScrScreenName(int16_t screenRegister, int16_t frame, bool withFrame);

}  // namespace zk
