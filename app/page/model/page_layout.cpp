/*
 * Keeps the program's one page, made at the first call, and the unset mark of rectangles.
 */
#include "page/model/page_layout.h"

namespace zk {

bool PrintRectIsUnset(const InchRect& r) {
  return r.left == -1.0f && r.top == -1.0f && r.width == -1.0f && r.height == -1.0f;
}

void PrintRectSetUnset(InchRect& r) { r = InchRect{}; }

PageLayout& pageLayout() {
  static PageLayout layout;
  return layout;
}

}  // namespace zk
