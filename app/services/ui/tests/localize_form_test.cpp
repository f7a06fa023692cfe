/*
 * Applies texts and geometry entries, both found by id, to a form and its controls and compares
 * what the widgets then hold. An entry is kept under the control's id plus 10000 and holds changes
 * to the present geometry, not a new position. How many values it needs, and which of them count,
 * depends on the kind of control.
 */
#include "services/ui/localize/localize_form.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include "zktest/screen_fixture.h"

namespace zk::testing {
namespace {

class LocalizeFormTest : public ScreenTest {
 protected:
  QDialog form;
};

TEST_F(LocalizeFormTest, CaptionsAndTextsComeFromTheirIds) {
  setTexts(
      {{500, "Port"}, {501, "&Connect"}, {502, "Settings"}, {503, "COM1"}, {504, "Speed:"}, {505, "unused"}});
  form.setWindowTitle("Old");
  QPushButton button("Old", &form);
  QGroupBox frame("Old", &form);
  QLineEdit edit("Old", &form);
  QLabel label("Old", &form);
  QListWidget list(&form);
  QLabel kept("Kept", &form);
  // The first id picks the geometry entry and the second the caption: nothing is stored under
  // 10999, so only the title changes, to text 500.
  LangLocalizeForm(&form, 999, 500);
  LangLocalizeControl(&button, 501);
  LangLocalizeControl(&frame, 502);
  LangLocalizeControl(&edit, 503);
  LangLocalizeControl(&label, 504);
  LangLocalizeControl(&list, 505);
  LangLocalizeControl(&kept, 506);  // no text: the caption stays
  EXPECT_EQ(form.windowTitle(), "Port");
  EXPECT_EQ(button.text(), "&Connect");
  EXPECT_EQ(frame.title(), "Settings");
  EXPECT_EQ(edit.text(), "COM1");
  EXPECT_EQ(label.text(), "Speed:");
  EXPECT_EQ(kept.text(), "Kept");
}

// Geometry changes are twips: 150 twips are 10 pixels.
TEST_F(LocalizeFormTest, GeometryEntriesByKindOfControl) {
  QLabel label("Label", &form);
  QComboBox dropDown(&form);
  QComboBox simple(&form);
  simple.setProperty(kSimpleComboProperty, true);
  QListWidget list(&form);
  for (QWidget* w : std::initializer_list<QWidget*>{&label, &dropDown, &simple, &list})
    w->setGeometry(100, 50, 80, 20);

  const struct {
    QWidget* control;
    std::vector<int32_t> entry;
    // The first case adds 10, 20, 30 and 10 pixels, so (100, 50, 80, 20) becomes (110, 70, 110,
    // 30). A drop-down combo box keeps its height of 20 even with a fourth value; a simple one
    // takes it.
    QRect expected;
  } cases[] = {
      {&label, {150, 300, 450, 150}, QRect(110, 70, 110, 30)},
      {&label, {150, 300, 450}, QRect(100, 50, 80, 20)},      // three values move no label
      {&dropDown, {150, 300, 450}, QRect(110, 70, 110, 20)},  // but do move a combo box
      {&dropDown, {150, 300, 450, 150}, QRect(110, 70, 110, 20)},
      {&simple, {150, 300, 450, 150}, QRect(110, 70, 110, 30)},
      {&list, {-150, -300, 0, 0}, QRect(90, 30, 80, 20)},
      {&list, {}, QRect(100, 50, 80, 20)},
  };
  int32_t id = 600;
  for (const auto& c : cases) {
    // Entries are added to what is there, so a control used in several cases has to start from the
    // same place each time.
    c.control->setGeometry(100, 50, 80, 20);
    // Each case has an id of its own, so the one with an empty entry really finds none.
    if (!c.entry.empty()) geometry[id + 10000] = c.entry;
    LangLocalizeControl(c.control, id);
    EXPECT_EQ(c.control->geometry(), c.expected) << id;
    ++id;
  }
}

TEST_F(LocalizeFormTest, ALineMovesItsEnds) {
  QFrame line(&form);
  line.setFrameShape(QFrame::HLine);
  line.setGeometry(10, 40, 200, 3);
  // The last two values move the far end, not the size: the ends 10 and 210 go to 20 and 110,
  // which leaves a width of 90. Taken as a change of width, -1500 would give 100.
  geometry[10700] = {150, 0, -1500, 0};
  LangLocalizeControl(&line, 700);
  EXPECT_EQ(line.geometry(), QRect(20, 40, 90, 3));
}

TEST_F(LocalizeFormTest, PixelFormsTakeTheirControlsChangesInPixels) {
  form.setProperty(kPixelScaleProperty, true);
  QPushButton button("OK", &form);
  button.setGeometry(0, 0, 80, 25);
  // Added as they stand: 80 + 20 and 25 + 5.
  geometry[10701] = {0, 0, 20, 5};
  LangLocalizeControl(&button, 701);
  EXPECT_EQ(button.size(), QSize(100, 30));
}

TEST_F(LocalizeFormTest, AFormMovesAndGrowsOnlyWithAFullEntry) {
  form.setGeometry(100, 100, 300, 200);
  // Three values would move a combo box, but a form ignores them.
  geometry[10800] = {150, 150, 300};
  LangLocalizeForm(&form, 800, 800);
  EXPECT_EQ(form.geometry(), QRect(100, 100, 300, 200));
  // In pixels 10, 10, 20 and 40, hence 300 + 20 wide and 200 + 40 high.
  geometry[10801] = {150, 150, 300, 600};
  LangLocalizeForm(&form, 801, 800);
  EXPECT_EQ(form.geometry(), QRect(110, 110, 320, 240));
}

}  // namespace
}  // namespace zk::testing
