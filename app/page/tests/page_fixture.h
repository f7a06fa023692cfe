// The page on a printer and windows of the test's own: a fake printer as
// the current printer, window facts from a table the test fills, and a page
// that starts empty with no stored layouts.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include "page/items/page_placement.h"
#include "page/items/window_facts.h"
#include "page/model/page_layout.h"
#include "services/core/hooks/scoped_hooks.h"
#include "windows/kinds/document_kind.h"
#include "windows/table/window_table.h"
#include "zktest/fake_printer.h"

namespace zk::test {

class PageTest : public ::testing::Test {
 protected:
  PageTest() {
    // The four kinds with the page traits the real ones register.
    const auto kind = [](int16_t code, PageTraits page) {
      KindTraits traits;
      traits.code = code;
      traits.capacity = 10;
      traits.page = page;
      KindRegister(std::make_shared<DocumentKind>(traits));
    };
    kind(kKindWaveform, {1, 1, false, kKindSpectrum, 1});
    kind(kKindSpectrum, {1, 1, false, kKindWaveform, 2});
    kind(kKindScreen, {0.5f, 1, true, 0, 0});
    kind(kKindSetup, {1.0f / 3, 0.5f, false, 0, 3});
    hooks_->facts = [this](int16_t n) {
      const auto it = windows.find(n);
      return it != windows.end() ? it->second : WindowFacts{};
    };
    pageLayout() = PageLayout{};
  }
  ~PageTest() override { pageLayout() = PageLayout{}; }

  // A window of the kind whose graph is w x h pixels, without description.
  WindowFacts& window(int16_t n, int16_t kind, int32_t w = 400, int32_t h = 200) {
    WindowFacts& f = windows[n];
    f.kind = kind;
    f.graphWidth = w;
    f.graphHeight = h;
    f.caption = QStringLiteral("Window %1").arg(n);
    return f;
  }

  // Puts window n on the page as the next item, for printing.
  int16_t add(int16_t n) {
    const int16_t i = layout.itemCount;
    layout.item(i).window = n;
    PrintAddPageItem(layout, i);
    return i;
  }

  ScopedFakePrinter printer;
  std::map<int16_t, WindowFacts> windows;
  PageLayout& layout = pageLayout();

 private:
  ScopedHooks<PageWindowHooks> hooks_{pageWindowHooks()};
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
};

}  // namespace zk::test
