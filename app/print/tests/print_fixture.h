// Printing on the test's own windows: the page's fixture (fake printer,
// window facts, kinds with their page traits), window table entries for the
// windows, kinds whose print face fills the graph rectangle in a colour of
// the window's own and logs each rendering, scripted message boxes and the
// printing texts.
#pragma once

#include <QStringList>
#include <map>

#include "page/items/item_bands.h"
#include "page/render/item_render.h"
#include "page/tests/page_fixture.h"
#include "services/ui/status/ready_state.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/document_kind.h"
#include "windows/kinds/kind_dispatch.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace zk::test {

class PrintingKind : public DocumentKind, public PrintFace {
 public:
  PrintingKind(KindTraits traits, QStringList& log, std::map<int16_t, uint32_t>& fills)
      : DocumentKind(std::move(traits)), log_(log), fills_(fills) {}
  PrintFace* print() override { return this; }

  void renderForPrint(int16_t n, int16_t item, PictureBox& box) override {
    log_ << QStringLiteral("print %1 item %2 [%3]").arg(n).arg(item).arg(StatPanel1Text().trimmed());
    fill(box, PrintItemGraphRect(box, PrintRenderWidth(), PrintRenderHeight(), item), n);
  }
  void renderForPreview(int16_t n, int16_t item, PictureBox& box) override {
    log_ << QStringLiteral("preview %1 item %2").arg(n).arg(item);
    const int32_t w = 160;
    const auto h = static_cast<int32_t>(w / PrintItemAspect(pageLayout(), item) + 0.5f);
    fill(box, PrevDrawItemBands(box, w, h, item), n);
  }

 private:
  // The window's colour on a colour printer; the text colour framing the
  // graph on a monochrome one.
  void fill(PictureBox& box, const PbRect& r, int16_t n) {
    if (PrintIsColor()) {
      PbFillRect(box, r, fills_[n]);
    } else {
      PbFillRect(box, PbRect{r.left, r.top, r.right, r.top}, box.foreColour());
      PbFillRect(box, PbRect{r.left, r.bottom, r.right, r.bottom}, box.foreColour());
    }
  }
  QStringList& log_;
  std::map<int16_t, uint32_t>& fills_;
};

class PrintTest : public PageTest {
 protected:
  PrintTest() {
    for (const int16_t code : {kKindWaveform, kKindSpectrum, kKindScreen, kKindSetup})
      KindRegister(std::make_shared<PrintingKind>(KindTraitsOf(code), log, fills));
    WindowTableInit();
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
  }
  ~PrintTest() override { WindowTableInit(); }

  // A window in the table of the kind, with its facts; filled in `fill`.
  int16_t open(int16_t kind, uint32_t fill, int32_t w = 400, int32_t h = 200) {
    const int16_t n = WindowSlotClaim(kind, WindowFreeKindIndex(kind));
    WindowSlotStartDocument(n, kind, 0, false, WindowGeometryDefault(kind));
    window(n, kind, w, h);
    fills[n] = fill;
    return n;
  }

  QStringList log;
  std::map<int16_t, uint32_t> fills;
  ScriptedMessageBox boxes;
  FixtureTexts texts{{{10130, "Printing."},
                      {10131, "Page %s of %s."},
                      {10132, "Drawing picture."},
                      {13100, "No printer."},
                      {13110, "The printer cannot be used."},
                      {13120, "At most %s items."}}};
};

}  // namespace zk::test
