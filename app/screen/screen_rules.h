// The enable rules of the screen commands: fetching screens, the actual
// screen and the ratio. Part of ScreenInstall; apart so that tests of the
// menus can have the rules without the rest.
#pragma once

namespace zk {

// What the rules read of a screen window (KindFacts keys): an instrument
// screen of the first P5x models, shown wide.
inline constexpr char kScrFactP5xScreen[] = "screen.p5x";
inline constexpr char kScrFactWide[] = "screen.wide";

void ScreenRulesInstall();

}  // namespace zk
