// What the user sees of a screen of pages, a picture, an HPGL drawing and a
// setup window after it was saved and opened again in a fresh start, through
// every file type that holds it: a container, a sheet file, a BMP and a PCX
// picture (the PCX with the description trailer other producers write). The
// caption, the description band, the texts on the window, its picture, and
// where it lies and how large it is are compared, each so far as the file
// type keeps it.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <ostream>

#include "files/paths/zk_file_object.h"
#include "files/sheet/zks_save.h"
#include "files/tests/pcx_trailer_bytes.h"
#include "files/tests/workspace_fixture.h"
#include "windows/description/descr_band.h"
#include "windows/drawing/picture_box.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_caption.h"

namespace zk::testing {
namespace {

constexpr int16_t kSheetFile = 2;

// What a window shows.
struct Shown {
  QString caption;
  bool bandShown = false;
  QStringList band;   // the description as its boxes show it
  QStringList texts;  // every other text on the form
  QImage picture;     // the graph at its base size, or the picture file's picture
  bool operator==(const Shown&) const = default;
};

void PrintTo(const Shown& s, std::ostream* os) {
  *os << "caption \"" << s.caption.toStdString() << "\", band " << (s.bandShown ? "shown" : "hidden") << " ["
      << s.band.join(" | ").toStdString() << "], texts [" << s.texts.join(" | ").toStdString()
      << "], picture " << s.picture.width() << " x " << s.picture.height();
}

QImage rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The caption, the band's visible lines and the other texts on the form.
Shown textsOf(int16_t n) {
  Shown s;
  s.caption = WindowCaptionGet(n);
  DocumentForm* form = WindowForm(n);
  if (form == nullptr) return s;
  DescrBand* band = DescrBand::of(n);
  for (int i = 0; band != nullptr && i < kDescrLines; ++i) {
    if (!band->box(i)->isVisible()) continue;
    s.bandShown = true;
    s.band << band->box(i)->text();
  }
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit != nullptr && dynamic_cast<DescrBox*>(w) == nullptr) {
      s.texts << edit->text();
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      s.texts << label->text();
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      s.texts << button->text();
    }
  }
  return s;
}

// The picture a copy of the window draws (at its base size, or as large as
// it is shown), which the picture files keep.
QImage copyPicture(int16_t n, bool atBaseSize) {
  PictureBox box;
  WindowRenderForCopy(n, box, atBaseSize);
  return rgb(box.picture());
}

// The texts and the graph drawn at the window's base size: where the
// window lies and how large it is drawn is the layout's.
Shown shownOf(int16_t n) {
  Shown s = textsOf(n);
  s.picture = copyPicture(n, true);
  return s;
}

enum class FileType { kContainer, kSheet, kBmp, kPcx };

struct TypeCase {
  FileType type;
  const char* extension;
};

class ShownRoundTripTest : public WorkspaceTest {
 public:
  int16_t pages() { return describedPagesScreen(); }
  int16_t picture() {
    const int16_t n = pictureScreen(waveformWindow({rampTrace(80)}));
    if (n == 0) return 0;
    WindowTitleTemplateStore("Shot <Date>", n);
    describe(n, {"picture line", "and a second"});
    return n;
  }
  int16_t hpgl() {
    const int16_t n = hpglScreen(6);
    if (n == 0) return 0;
    WindowTitleTemplateStore("Plot <Date>", n);
    describe(n, {"drawing"});
    return n;
  }
  int16_t setup() { return describedSetup(); }

  bool save(FileType type, const QString& path, int16_t n) {
    switch (type) {
      case FileType::kContainer:
        return saveAs(path, n, 0);
      case FileType::kSheet: {
        ZkFileObject file(kSheetFile);
        return ZksSave(file.get(), path, listOf({n}));
      }
      case FileType::kBmp:
        return saveAs(path, n, kFileTypePicture);
      case FileType::kPcx: {
        if (!saveAs(path, n, kFileTypePicture)) return false;
        QFile f(path);
        return f.open(QIODevice::Append) && f.write(pcxTrailer(descriptionOf(n))) > 0;
      }
    }
    return false;
  }
};

TEST_F(ShownRoundTripTest, EachScreenAndSetupWindowLooksTheSameOpenedFromEachFileThatHoldsIt) {
  struct KindCase {
    const char* name;
    int16_t (ShownRoundTripTest::*make)();
  };
  const std::vector<KindCase> kinds{
      {"pages", &ShownRoundTripTest::pages},
      {"picture", &ShownRoundTripTest::picture},
      {"hpgl", &ShownRoundTripTest::hpgl},
      {"setup", &ShownRoundTripTest::setup},
  };
  const std::vector<TypeCase> types{
      {FileType::kContainer, "zkf"},
      {FileType::kSheet, "zks"},
      {FileType::kBmp, "bmp"},
      {FileType::kPcx, "pcx"},
  };
  for (const KindCase& kind : kinds) {
    for (const TypeCase& type : types) {
      const QString file = QString("%1.%2").arg(kind.name, type.extension);
      SCOPED_TRACE(file.toStdString());
      const int16_t n = (this->*kind.make)();
      ASSERT_NE(n, 0);
      const Shown before = shownOf(n);
      const ScreenSnapshot pagesBefore = WindowKindOf(n) == kKindScreen ? screenOf(n) : ScreenSnapshot{};
      const QImage copy = copyPicture(n, false);
      const std::vector<QString> description = descriptionOf(n);
      const QStringList lines(description.begin(), description.end());
      const Placement placement = placementOf(n);
      ASSERT_TRUE(before.bandShown);
      ASSERT_TRUE(save(type.type, pathOf(file), n));
      freshStart();
      const std::size_t messages = box.requests().size();
      ASSERT_NE(FileOpenByExt(pathOf(file), true), 0);
      const std::vector<int16_t> opened = openWindows();
      ASSERT_EQ(opened.size(), 1u);
      const int16_t m = opened[0];
      switch (type.type) {
        case FileType::kContainer:
        case FileType::kSheet: {
          EXPECT_EQ(placementOf(m), placement);
          EXPECT_EQ(shownOf(m), before);
          // The pages not shown come back too.
          if (pagesBefore.pageCount > 0) {
            EXPECT_EQ(screenOf(m).pages, pagesBefore.pages);
            EXPECT_EQ(screenOf(m).currentRelative, pagesBefore.currentRelative);
          }
          break;
        }
        case FileType::kBmp:
        case FileType::kPcx: {
          // A picture file keeps the picture a copy draws, and a PCX file the
          // description of its trailer; the caption is the picture's own.
          const Shown after = textsOf(m);
          EXPECT_EQ(rgb(ScrFormOf(m)->PbDefGraph->picture()),
                    type.type == FileType::kPcx ? withPcxEdge(copy) : copy);
          EXPECT_EQ(after.bandShown, type.type == FileType::kPcx);
          EXPECT_EQ(after.band, type.type == FileType::kPcx ? lines : QStringList());
          EXPECT_EQ(after.texts, QStringList());
          EXPECT_FALSE(after.caption.isEmpty());
          break;
        }
      }
      for (std::size_t i = messages; i < box.requests().size(); ++i)
        ADD_FAILURE() << box.requests()[i].text.toStdString();
      freshStart();
    }
  }
}

}  // namespace
}  // namespace zk::testing
