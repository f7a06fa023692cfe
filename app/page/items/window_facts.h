// What the page asks of a document window: its kind, its graph's size, and
// the caption, description lines and colours that the title and
// description bands show. One call gathers them from the window layer;
// tests of the page's tables give their own.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

namespace zk {

struct WindowFacts {
  int16_t kind = 0;
  // The graph picture as the window shows it, pixels.
  int32_t graphWidth = 0;
  int32_t graphHeight = 0;
  // The description: shown, its band's height on the window, its lines,
  // the characters a line holds and the face it is written in.
  bool descrShown = false;
  int32_t descrHeight = 0;
  QStringList descrLines;
  int16_t descrLineWidth = 0;
  QString descrFace;
  QString caption;
  // 0x00BBGGRR.
  uint32_t backColour = 0x00FFFFFF;
  uint32_t textColour = 0;
};

struct PageWindowHooks {
  // The facts of a window; empty facts for a number that names none.
  std::function<WindowFacts(int16_t window)> facts;
};
PageWindowHooks& pageWindowHooks();

WindowFacts PageWindowFacts(int16_t window);

}  // namespace zk
