// The page model as tables: where items land (default size, cascade, stored
// slots and the slots waveforms and spectra lend each other, fitting), the
// stacking order, the band fractions and aspects, and the "Print" section.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <vector>

#include "page/items/item_bands.h"
#include "page/items/page_order.h"
#include "page/items/page_settings.h"
#include "page/tests/page_fixture.h"

namespace zk {
namespace {

// Paper 8.5 x 11 with margins 0.5 all round (printable 0.5..8.0 x 0.5..10.5);
// the arrangement gap is then 0.85.
class PageModel : public test::PageTest {
 protected:
  // Runs after the base class has emptied the page. With the title off by default, only the border
  // tells a default item from one placed by storeSlot(), which turns both off.
  PageModel() {
    layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
    layout.defaultBorder = true;
    layout.defaultTitle = false;
  }
  // A slot without title band and border, unlike the defaults.
  void storeSlot(int16_t j, int16_t kind, InchRect rect, int16_t order = 0) {
    PrintLayoutSlot& s = layout.slot(j);
    s.kind = kind;
    s.rect = rect;
    s.order = order;
    s.title = false;
    s.border = false;
  }
};

// Compares with a tolerance, because sums such as 0.85 + 3.4 + 0.1 are not exact in float.
void expectRect(const InchRect& got, const InchRect& want) {
  EXPECT_NEAR(got.left, want.left, 1e-4);
  EXPECT_NEAR(got.top, want.top, 1e-4);
  EXPECT_NEAR(got.width, want.width, 1e-4);
  EXPECT_NEAR(got.height, want.height, 1e-4);
}

TEST_F(PageModel, WithoutStoredSlotsTheFirstItemTakesTheDefaultRectangleAndTheOthersCascade) {
  for (int16_t n = 1; n <= 3; ++n) window(n, kKindWaveform, 400, 200);  // aspect 2
  // Each added item becomes the selected one, so the next is placed relative to it.
  for (int16_t n = 1; n <= 3; ++n) add(n);
  // Full width between the gaps, height by the aspect; then 0.1 in below the
  // selected item, and 0.2 in down and right of it when that would leave
  // the printable area.
  expectRect(layout.item(0).rect, {0.85f, 0.85f, 6.8f, 3.4f});
  // The width is 8.5 - 2 x 0.85 = 6.8, and half of it the height. The second top is 0.85 + 3.4 +
  // 0.1 = 4.35. A third at 7.85 would end at 11.25, past 10.5, so it steps to 4.35 + 0.2 and 0.85
  // + 0.2 instead.
  expectRect(layout.item(1).rect, {0.85f, 4.35f, 6.8f, 3.4f});
  expectRect(layout.item(2).rect, {1.05f, 4.55f, 6.8f, 3.4f});
  for (int16_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(layout.item(i).border);
    EXPECT_FALSE(layout.item(i).title);
    EXPECT_EQ(layout.item(i).orderKey, kKeyNoSlot);
  }
  EXPECT_EQ(layout.itemCount, 3);
  EXPECT_EQ(layout.selected, 2);
}

TEST_F(PageModel, ADefaultRectangleTooHighForThePageIsCutToThePageHeight) {
  // At 6.8 wide this aspect would need a height of 27.2, so the height becomes the limit and the
  // width follows from it.
  window(1, kKindScreen, 100, 400);  // aspect 0.25
  add(1);
  // 11 - 1.7 = 9.3 high, 9.3 x 0.25 wide; the page's printable height fits it.
  expectRect(layout.item(0).rect, {0.85f, 0.85f, 2.325f, 9.3f});
}

TEST_F(PageModel, StoredSlotsPlaceItemsByKindAndWaveformsAndSpectraLendEachOtherTheirs) {
  const InchRect a{1, 1, 3, 2}, b{4, 1, 3, 2}, c{1, 4, 3, 2}, d{4, 4, 3, 2};
  struct Case {
    const char* what;
    std::vector<int16_t> kinds;  // of the windows, in the order they are added
    // An empty rectangle marks an item that must find no slot.
    std::vector<InchRect> want;
  };
  // Slots: 0 waveform a, 1 spectrum b, 2 spectrum c, 3 screen d.
  const Case cases[] = {
      {"three waveforms, no spectrum on the page", {kKindWaveform, kKindWaveform, kKindWaveform}, {a, b, c}},
      {"a spectrum first takes its slot; surplus waveforms follow after it",
       {kKindSpectrum, kKindWaveform, kKindWaveform},
       {b, a, c}},
      {"two spectra take theirs; a second waveform finds none left",
       {kKindSpectrum, kKindSpectrum, kKindWaveform, kKindWaveform},
       {b, c, a, {}}},
      {"screens borrow from nobody", {kKindScreen, kKindScreen}, {d, {}}},
  };
  // A waveform uses the waveform slot first and then borrows spectrum slots in index order,
  // passing over those that spectra on the page have taken. In the second case the spectrum holds
  // slot 1, so the surplus waveform lands in slot 2; in the third, both spectrum slots are held
  // and it gets none.
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    // The fixture's layout is a reference to the global page, so this empties the page itself. The
    // margins go with it and are set again.
    layout = PageLayout{};
    layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
    storeSlot(0, kKindWaveform, a, 0);
    storeSlot(1, kKindSpectrum, b, 1);
    storeSlot(2, kKindSpectrum, c, 2);
    storeSlot(3, kKindScreen, d, 3);
    for (size_t k = 0; k < test.kinds.size(); ++k) {
      const auto n = static_cast<int16_t>(k + 1);
      window(n, test.kinds[k], 300, 200);
      // One at a time, and after its window is in the table: placing needs the window's facts and
      // depends on the items already there.
      add(n);
    }
    for (size_t k = 0; k < test.want.size(); ++k) {
      const PageItem& item = layout.item(static_cast<int16_t>(k));
      if (PrintRectIsUnset(test.want[k])) {
        EXPECT_EQ(item.orderKey, kKeyNoSlot) << "item " << k << " found a slot";
        continue;
      }
      expectRect(item.rect, test.want[k]);
      EXPECT_FALSE(item.title);
      EXPECT_FALSE(item.border);
      // A key made from a slot is at least one step, which sets it apart from the small ranks of
      // items already ordered.
      EXPECT_GE(item.orderKey, kKeySlotStep);
    }
  }
}

TEST_F(PageModel, SlotsOfAKindWithoutAPlaceAreNeitherFoundNorCounted) {
  storeSlot(0, kKindWaveform, {});
  storeSlot(1, kKindWaveform, {2, 2, 2, 2});
  EXPECT_EQ(PrintLayoutSlotCount(layout, kKindWaveform), 1);
  // The position asked for counts only waveform slots that have a place, so position 0 finds table
  // index 1. Position 1 has no match and gives -1.
  EXPECT_EQ(PrintFindLayoutSlot(layout, 0, kKindWaveform).index, 1);
  EXPECT_EQ(PrintFindLayoutSlot(layout, 1, kKindWaveform).index, -1);
  EXPECT_EQ(PrintLayoutSlotCount(layout, kKindFree), 0);
}

TEST_F(PageModel, ASlotOutsideThePrintableAreaIsMovedInAndAScreenKeepsItsAspect) {
  struct Case {
    const char* what;
    int16_t kind;
    InchRect slot;
    InchRect want;
  };
  // A slot that fits in size is only shifted: 4 wide can start no further right than 8.0 - 4 = 4,
  // and 3 high no lower than 10.5 - 3 = 7.5. For the screen the stored height of 3 plays no part,
  // since the height follows from the width.
  const Case cases[] = {
      {"moved back inside", kKindWaveform, {6, 9, 4, 3}, {4, 7.5f, 4, 3}},
      {"shrunk to the printable width and height", kKindSpectrum, {0, 0, 10, 12}, {0.5f, 0.5f, 7.5f, 10}},
      // aspect 4:3: 10 wide gives 7.5 high; 7.5 wide then 5.625 high.
      {"a screen shrinks keeping 4:3", kKindScreen, {0, 0, 10, 3}, {0.5f, 0.5f, 7.5f, 5.625f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Takes the previous case's item off the page, so that the new one becomes item 0 and finds
    // slot 0 free.
    layout.itemCount = 0;
    storeSlot(0, c.kind, c.slot);
    // 320 x 240 gives the screen case its 4:3.
    window(1, c.kind, 320, 240);
    add(1);
    expectRect(layout.item(0).rect, c.want);
  }
}

TEST_F(PageModel, RawOrderKeysBecomeRanks) {
  struct Case {
    const char* what;
    std::vector<int16_t> keys;
    std::vector<int16_t> windows;  // windows in item order afterwards
    std::vector<int16_t> ranks;
  };
  // A raw key is 256 x (slot + 1) + order, so 259 is slot 0 with order 3 and 512 is slot 1 with
  // order 0. Keys below 256 belong to items already on the page, and 5120 means no slot. Items are
  // sorted by slot, but ranks among them follow the order: window 3 with order 3 gets rank 3, and
  // window 4 with order 0 gets rank 2.
  const Case cases[] = {
      {"on the page, slot 0 order 3, slot 1 order 0, no slot",
       {0, 1, 259, 512, 5120},
       {1, 2, 3, 4, 5},
       {0, 1, 3, 2, 4}},
      {"groups sorted: on the page, then by slot, then no slot", {5120, 256, 1}, {3, 2, 1}, {0, 1, 2}},
      {"items without a slot lie on top, the first exchange aside in index order",
       {5120, 5120, 0},
       {3, 2, 1},
       {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    layout.itemCount = static_cast<int16_t>(c.keys.size());
    for (size_t k = 0; k < c.keys.size(); ++k) {
      layout.item(static_cast<int16_t>(k)).orderKey = c.keys[k];
      layout.item(static_cast<int16_t>(k)).window = static_cast<int16_t>(k + 1);
    }
    layout.selected = 0;
    // Remembered by window, because the sort moves items: in the second case the selected item
    // goes from index 0 to index 2.
    const int16_t selectedWindow = layout.item(0).window;
    // Sorts by exchange, so equal keys need not keep their sequence. In the last case the key 0
    // changes places with window 1, which leaves window 2 ahead of window 1.
    PrintOrderItems(layout);
    for (size_t k = 0; k < c.keys.size(); ++k) {
      EXPECT_EQ(layout.item(static_cast<int16_t>(k)).window, c.windows[k]) << k;
      EXPECT_EQ(layout.item(static_cast<int16_t>(k)).orderKey, c.ranks[k]) << k;
    }
    EXPECT_EQ(layout.item(layout.selected).window, selectedWindow) << "the selection follows its item";
  }
}

TEST_F(PageModel, TheTopItemHasTheGreatestKeyTheFirstOnTies) {
  layout.itemCount = 3;
  layout.item(0).orderKey = 1;
  layout.item(1).orderKey = 4;
  layout.item(2).orderKey = 4;
  // Items 1 and 2 tie at 4, so the search may move on only for a strictly greater key.
  EXPECT_EQ(PrintTopItem(layout), 1);
}

TEST_F(PageModel, BandFractionsDivideTheItemByKindAndTheAspectIsThatOfTheWholeItem) {
  window(1, kKindWaveform, 400, 200);
  window(2, kKindScreen, 400, 200);
  window(3, kKindSetup, 400, 200).descrHeight = 40;
  // The factors come from the fixture's page traits. For the setup they are a third of the title
  // band and 0.5 of the description, which turns its 40 pixels into 20.
  window(4, kKindWaveform, 400, 0);  // no graph and no bands
  layout.itemCount = 4;
  for (int16_t i = 0; i < 4; ++i) {
    layout.item(i).window = static_cast<int16_t>(i + 1);
    layout.item(i).title = true;
    PrintItemBandFractions(layout, i);
  }
  const PageItem& wave = layout.item(0);
  // Worked back from the result instead of assuming a font height: both fractions share one total,
  // which cancels out, and the graph is 200 pixels high.
  const float t = wave.titleFraction / wave.graphFraction * 200;  // the title band in pixels
  EXPECT_GT(t, 2);
  EXPECT_NEAR(wave.titleFraction + wave.graphFraction + wave.descrFraction, 1.0f, 1e-6);
  // A screen gives half the title band, a setup a third and half its description.
  EXPECT_NEAR(layout.item(1).titleFraction, (t / 2) / (t / 2 + 200), 1e-5);
  EXPECT_NEAR(layout.item(2).titleFraction, (t / 3) / (t / 3 + 200 + 20), 1e-5);
  EXPECT_NEAR(layout.item(2).descrFraction, 20 / (t / 3 + 200 + 20), 1e-5);
  const PageItem& empty = layout.item(3);
  EXPECT_NEAR(empty.titleFraction, t / t, 1e-6);  // all title: still a whole
  EXPECT_FLOAT_EQ(empty.graphFraction, 0);

  // 400 / round(200 / 0.7) = 400 / 286.
  PageItem& item = layout.item(0);
  // Overwritten by hand for round numbers. PrintItemAspect takes the fractions from the item and
  // the graph's size from its window.
  item.titleFraction = 0.1f;
  item.graphFraction = 0.7f;
  item.descrFraction = 0.2f;
  EXPECT_FLOAT_EQ(PrintItemAspect(layout, 0), 400.0f / 286.0f);
  // Without a graph height or a graph fraction the aspect falls back to 1.
  EXPECT_FLOAT_EQ(PrintItemAspect(layout, 3), 1.0f);
  item.graphFraction = 0;
  EXPECT_FLOAT_EQ(PrintItemAspect(layout, 0), 1.0f);
}

// Each test gets its own settings file in a temporary directory, which is deleted along with the
// fixture.
class PrintSection : public test::PageTest {
 protected:
  QString file() { return dir.filePath(QStringLiteral("zkdesk.ini")); }
  void write(const QByteArray& text) {
    QFile f(file());
    // A failure here leaves only write(), not the test that called it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The file is closed when f goes out of scope, so the text is complete before PrintIniRead
    // opens it.
    f.write(text);
  }
  QByteArray read() {
    QFile f(file());
    // A missing file gives empty text, which then fails the caller's comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QTemporaryDir dir;
};

TEST_F(PrintSection, MissingKeysGiveTheDefaultsAndOnlyOneIsTrue) {
  write(
      "[Print]\nPict3Title=2\nPict4Title=1\nPict4Left=-5\nPict4Top=1.5\nPict4Width=2\nPict4Height=1\n"
      "Pict4Type=2\nPict4Order=7\n");
  PrintIniRead(file(), layout);
  // The value 2 is not 1 and so reads as false, whereas slot 0, whose keys are absent, gets true.
  EXPECT_FALSE(layout.slot(3).title);
  EXPECT_TRUE(layout.slot(4).title);
  EXPECT_TRUE(layout.slot(0).title);
  EXPECT_TRUE(layout.slot(0).border);
  EXPECT_TRUE(PrintRectIsUnset(layout.slot(0).rect));
  EXPECT_EQ(layout.slot(4).rect, (InchRect{-1, 1.5f, 2, 1}));  // a left below -1 reads as -1
  EXPECT_EQ(layout.slot(4).kind, kKindSpectrum);
  EXPECT_EQ(layout.slot(4).order, 7);
  EXPECT_TRUE(layout.defaultBorder);
  // The page's default title is off, unlike the title of a slot without keys.
  EXPECT_FALSE(layout.defaultTitle);
  EXPECT_FLOAT_EQ(layout.previewWidth, 0);
  // Margins of 0 are clamped to the printer's minimums at once.
  EXPECT_FLOAT_EQ(layout.marginLeft, 0.25f);
}

TEST_F(PrintSection, HandEditedSlotsWithoutAreaOrWithARankPastThePageAreTamed) {
  write(
      "[Print]\nPict0Left=1\nPict0Top=1\nPict0Width=0\nPict0Height=2\nPict0Type=1\nPict0Order=300\n"
      "Pict1Order=-4\n");
  PrintIniRead(file(), layout);
  // A width of 0 discards the whole place, the usable left, top and height included.
  EXPECT_TRUE(PrintRectIsUnset(layout.slot(0).rect));
  // Unclamped, 300 would lift slot 0's raw key to 256 + 300 = 556, past slot 1's 512, and upset
  // the sorting by slot.
  EXPECT_EQ(layout.slot(0).order, kPageItemsMax - 1);
  EXPECT_EQ(layout.slot(1).order, 0);
}

TEST_F(PrintSection, WritesEveryKeyInItsOrderWithADecimalPointAndReadsItBack) {
  // The fractions used here are exact in binary, so the rectangle can be compared for equality
  // after the round trip.
  layout.previewWidth = 9000.5f;
  layout.previewHeight = 7000;
  layout.previewMaximized = true;
  layout.marginLeft = 0.75f;
  layout.marginTop = 1;
  layout.marginRight = 0.5f;
  layout.marginBottom = 1.25f;
  // Border and title are the reverse of their defaults, so a key that is not written or not read
  // shows up.
  layout.defaultBorder = false;
  layout.defaultTitle = true;
  layout.slot(0) = {kKindScreen, {1.5f, 2.25f, 3, 4}, false, true, 2};
  PrintIniWrite(file(), layout);
  const QByteArray text = read();
  const QByteArray head =
      "[Print]\nPreview Width=9000.5\nPreview Height=7000\nPreview Maximized=1\nPage Bottom=1.25\nPage "
      "Top=1\n"
      "Page Right=0.5\nPage Left=0.75\nTitle=1\nBorder=0\nPict0Title=0\nPict0Border=1\nPict0Left=1.5\n"
      "Pict0Top=2.25\nPict0Width=3\nPict0Height=4\nPict0Type=4\nPict0Order=2\nPict1Title=1\n";
  EXPECT_TRUE(text.startsWith(head)) << text.toStdString();
  // Slots never filled are written too, with -1 for the place, and have to read back as unset.
  EXPECT_TRUE(
      text.contains("Pict9Left=-1\nPict9Top=-1\nPict9Width=-1\nPict9Height=-1\nPict9Type=0\nPict9Order=0"));

  // A fresh layout, so that values still standing in the fixture's page cannot pass for values
  // read from the file.
  PageLayout back;
  PrintIniRead(file(), back);
  EXPECT_FLOAT_EQ(back.previewWidth, 9000.5f);
  EXPECT_TRUE(back.previewMaximized);
  EXPECT_FLOAT_EQ(back.marginBottom, 1.25f);
  EXPECT_FALSE(back.defaultBorder);
  EXPECT_TRUE(back.defaultTitle);
  EXPECT_EQ(back.slot(0).rect, layout.slot(0).rect);
  EXPECT_EQ(back.slot(0).kind, kKindScreen);
  EXPECT_FALSE(back.slot(0).title);
  EXPECT_EQ(back.slot(0).order, 2);
  EXPECT_TRUE(PrintRectIsUnset(back.slot(9).rect));
}

}  // namespace
}  // namespace zk
