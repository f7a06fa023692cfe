// A document kind that the window layer, the files and printing have never
// heard of: a note (a heading and a text on a card of its own colours),
// registered on the bit above the four kinds and known only to this test.
// Through the program's own commands its windows open and draw, are chosen
// for Save As and saved into a container beside a waveform, come back from
// it as the user left them, and print and go onto the preview page.
#include <gtest/gtest.h>

#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "files/container/current_file.h"
#include "files/dispatch/files_hooks.h"
#include "files/dispatch/open_by_ext.h"
#include "files/saveas/file_save_as.h"
#include "files/tests/drawn_texts.h"
#include "link/comm/link_state.h"
#include "link/identity/identity.h"
#include "page/items/item_bands.h"
#include "page/model/page_layout.h"
#include "page/render/item_render.h"
#include "print/editor/preview_editor.h"
#include "print/job/print_job.h"
#include "services/core/binding/zksheet_exports.h"
#include "services/core/hooks/scoped_hooks.h"
#include "services/core/settings/ini_sections.h"
#include "services/core/texts/ansi_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/status/ready_state.h"
#include "waveform/tests/waveform_windows.h"
#include "waveform/waveform_file_face.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_ops.h"
#include "windows/kinds/document_kind.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/document_form.h"
#include "windows/lifecycle/form_records.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_host.h"
#include "windows/lifecycle/window_open.h"
#include "windows/lists/fm_win_sel.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"
#include "zksheet.h"
#include "zktest/dialog_driver.h"
#include "zktest/fake_printer.h"
#include "zktest/program_folder.h"
#include "zktest/scripted_message_box.h"
#include "zktest/text_fixture.h"

namespace zk {
namespace {

// The next free bit above the four kinds.
constexpr int16_t kNoteKind = kKindSetup << 1;
// The card and ink indexes serve twice: colorGet answers by them, and sheetLoad picks the colours
// out of the array it reads from a container by them. Both must use the same order, or a note
// comes back with card and ink swapped.
constexpr int16_t kCardColour = 0;
constexpr int16_t kInkColour = 1;

// Colours are 0x00BBGGRR, so the default card 0x00C0E0FF is red 255, green 224, blue 192. The
// defaulted comparison covers all four fields, which is what the round trip through a container is
// judged by.
struct Note {
  QString heading;
  QString text;
  int32_t card = 0x00C0E0FF;
  int32_t ink = 0x00402000;
  bool operator==(const Note&) const = default;
};

// The picture is handed to setGraph so that code knowing only a DocumentForm can reach it. The
// seen method of the fixture takes the drawn image that way, through graph().
class NoteForm : public DocumentForm {
 public:
  NoteForm() {
    resize(320, 200);
    picture = new PictureBox(this);
    setGraph(picture);
  }
  PictureBox* picture;
};

// The heading above the text, in the note's ink on its card.
void paintNote(PictureBox& box, const PbRect& r, const Note& note) {
  // The fill comes first because it covers the whole rectangle; done later it would wipe out the
  // words.
  PbFillRect(box, r, static_cast<uint32_t>(note.card));
  PbTextOutColor(box, r.left + 6, r.top + 6, note.heading, static_cast<uint32_t>(note.ink));
  // The text starts below the heading by its height plus twelve: six above the heading and six
  // between the two. A heading 16 high puts the text 28 below the top of the card.
  PbTextOutColor(box, r.left + 6, r.top + 12 + PbTextHeight(box, note.heading), note.text,
                 static_cast<uint32_t>(note.ink));
}

KindTraits noteTraits() {
  KindTraits t;
  t.code = kNoteKind;
  t.capacity = 5;
  // This must be an index that colorGet knows; for any index but card and ink it answers 0.
  t.textColourIndex = kInkColour;
  t.descrLineWidth = kDescrLineWide;
  return t;
}

// Notes are kept in setup sections: a container's section types are fixed
// and the lowest registered kind that reads a type takes its sections, so
// this test leaves the setup kind out. The setup record holds the text as
// its bytes and the heading as its name.
class NoteKind : public DocumentKind, public PrintFace, public FileFace {
 public:
  NoteKind() : DocumentKind(noteTraits()) {}

  // The kind is its own print face and file face, so drawing, printing and saving all read the
  // same notes map and need no copies kept in step.
  PrintFace* print() override { return this; }
  FileFace* file() override { return this; }

  // The way a note opens, from the user or from a file.
  int16_t open(const Note& note, bool fromFile) {
    // A note passes through two steps: prepare puts an empty note under the new window's number,
    // and fill then replaces it with the one given. Only a note from the user is marked modified;
    // one read from a file starts as saved. The result is the window's number, which the tests
    // require not to be 0.
    OpenDocument open;
    open.request = DocumentRequest{kNoteKind, 0, {}, false, 0};
    open.geometry = WindowGeometryDefault(kNoteKind);
    open.procedure = QStringLiteral("NoteOpen");
    open.markModified = !fromFile;
    open.prepare = [this](WindowId window, bool) {
      notes[window.value()] = Note{};
      return true;
    };
    open.makeForm = [](WindowId) { return new NoteForm; };
    // The note is captured by reference, so this function may only run while open is still on the
    // stack. A caller that kept it for later would read a dead object.
    open.fill = [this, &note](WindowId window) {
      notes[window.value()] = note;
      return true;
    };
    return WindowOpenDocument(open).window.value();
  }

  bool draw(int16_t n, bool /*full*/) override {
    // The cast gives null both when there is no form and when the form is of another kind. In
    // either case, or with the window hidden, nothing is painted and the draw is not counted.
    auto* form = dynamic_cast<NoteForm*>(WindowForm(n));
    if (!WindowShownGet(n) || form == nullptr) return false;
    // The background is set before the clear so that the picture is cleared to the card's colour,
    // and the words are painted after it.
    form->picture->setBackColour(static_cast<uint32_t>(notes[n].card));
    PbClear(*form->picture);
    paintNote(*form->picture, PbClientRect(*form->picture), notes[n]);
    WindowUpdateCaption(n);
    form->picture->update();
    ++draws[n];
    return true;
  }
  void closeWindow(int16_t n) override { WindowFormUnload(n); }
  // Only the note goes; the count in draws stays, so it runs on if a later window gets the same
  // number.
  void freeData(int16_t n) override { notes.erase(n); }
  int32_t colorGet(int16_t n, int16_t index) override {
    return index == kCardColour ? notes[n].card : index == kInkColour ? notes[n].ink : 0;
  }
  double dateTime(int16_t /*n*/) override { return 46370.5; }

  void renderForPrint(int16_t n, int16_t item, PictureBox& box) override {
    // Printing shares paintNote with the screen and differs only in the rectangle, which the print
    // layer works out for the item on a box of the render size.
    paintNote(box, PrintItemGraphRect(box, PrintRenderWidth(), PrintRenderHeight(), item), notes[n]);
  }
  void renderForPreview(int16_t n, int16_t item, PictureBox& box) override {
    // The preview is drawn 320 wide and its height follows from the item's aspect, width over
    // height: 1.6 gives 200. An aspect above 320 would truncate to 0, so the height is held at 1
    // or more.
    const auto h = static_cast<int32_t>(320 / PrintItemAspect(pageLayout(), item));
    paintNote(box, PrevDrawItemBands(box, 320, std::max(h, 1), item), notes[n]);
  }

  FileSection section(int16_t /*n*/) override { return FileSection::kSheet; }
  int16_t sheetType(int16_t /*n*/) override { return ZKS_SECT_SETUP; }
  // The type accepted here has to match the one sheetType names, or a saved note would not be
  // recognised as this kind's when the container is read.
  bool readsSheetType(int16_t type) override { return type == ZKS_SECT_SETUP; }
  int16_t sheetWrite(int16_t n, ZkFile& file) override {
    // Lengths are counted after the conversion to bytes, since that is what is written. The text
    // goes first and the heading second, and sheetLoad reads them in the same order.
    const std::string text = toAnsi(notes[n].text);
    const std::string heading = toAnsi(notes[n].heading);
    return libzksheet::ZksSvSetup(&file, text.data(), static_cast<uint16_t>(text.size()), heading.data(),
                                  static_cast<uint16_t>(heading.size()));
  }
  // The colours are read before the setup record. A failed read leaves its code in status and
  // returns 0 without opening a window; otherwise the result is the new window's number.
  int16_t sheetLoad(ZkFile& file, int16_t& status) override {
    std::array<int32_t, ZKS_COLOURS> colours{};
    if ((status = libzksheet::ZksRdColors(&file, colours.data())) != ZKS_OK) return 0;
    std::string text(256, '\0');
    std::string heading(64, '\0');
    // Each length goes in as the room in its buffer, 256 or 64 bytes, and comes back as the number
    // of bytes to use.
    auto textLength = static_cast<int32_t>(text.size());
    auto headingLength = static_cast<int32_t>(heading.size());
    status = libzksheet::ZksRdSetup(&file, text.data(), &textLength, heading.data(), &headingLength);
    if (status != ZKS_OK) return 0;
    // The views are cut to the returned lengths; taking the whole buffers would carry their zero
    // padding into the strings and the comparison with the saved note would fail.
    const Note note{fromAnsi(std::string_view(heading.data(), static_cast<std::size_t>(headingLength))),
                    fromAnsi(std::string_view(text.data(), static_cast<std::size_t>(textLength))),
                    colours[kCardColour], colours[kInkColour]};
    return open(note, true);
  }

  std::map<int16_t, Note> notes;
  std::map<int16_t, int> draws;
};

// Stands in for the user at the preview: chooseWindows records what it was offered and at once
// answers with chosen, so a test must set chosen before it inserts.
class PreviewStub : public PreviewView {
 public:
  void setChecks(bool, bool) override {}
  void setPositions(const std::array<QString, 4>&) override {}
  void setEditButtons(bool) override {}
  void setPointer(Qt::CursorShape) override {}
  void focusHelp() override {}
  void focusPrint() override {}
  QPoint pointerPosition() override { return {-50, -50}; }
  std::vector<int16_t> chooseWindows(const std::vector<int16_t>& windows, int16_t) override {
    offered = windows;
    return chosen;
  }
  std::vector<int16_t> offered;
  std::vector<int16_t> chosen;
};

// The pixels of a picture in a colour 0x00BBGGRR.
int pixelsOf(const QImage& image, int32_t colour) {
  // The lowest byte is red: 0x00A0FFFF becomes red 255, green 255, blue 160. Only exact matches
  // count, so the smoothed edges of letters belong to neither ink nor card.
  const QRgb rgb = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == rgb ? 1 : 0;
  return count;
}

// The document windows as the user sees them: the caption, the description,
// the texts it shows as drawn (data block, axis labels, cursor readouts),
// what a note holds, and the graph's picture.
struct Seen {
  QString caption;
  QStringList description;
  testing::ShownTexts texts;
  Note note;
  QImage picture;
};

class FifthKind : public ::testing::Test {
 protected:
  FifthKind() {
    // The shared state is reset before any window opens, because the table, current file, page
    // layout and settings are global and could carry over from an earlier test.
    test::useProgramFolder();
    while (StatBusyDepth() > 0) StatSetReady();
    StatSetReadyFlag(true);
    WindowTableInit();
    ZkfSetCurrentFile(QString());
    pageLayout() = PageLayout{};
    linkState().model = InstrumentModel::kP52B;
    // Windows stay where the file puts them.
    settings::IniWindowFlags().autoTile = false;
    area.resize(900, 700);
    area.show();
    host_->mdiArea = [this] { return &area; };
    host_->leftButtonDown = [] { return false; };
    host_->mainIsActive = [] { return true; };
    host_->windowTitleText = WindowTitleText;
    window_->projIsReady = [] { return StatIsReady(); };
    window_->currentFileStamp = ZkfCurrentFileStamp;
    instrument_->modelCode = [] { return linkState().model; };
    instrument_->modelName = InstrModelName;
    // Both dialogs answer with the same path, so what Save As writes is what the open command
    // reads back.
    files_->saveDialog = [this](const SaveDialogCall&) { return workspace; };
    files_->openDialog = [this](const QString&, int16_t, const QString&, const QString&, const QString&) {
      return QStringList{workspace};
    };
    KindRegister(std::make_shared<WaveformFilingKind>());
    // The registry gets the very object the fixture holds, which lets the tests look into notes
    // and draws while the program works through the kind.
    KindRegister(notes);
  }
  ~FifthKind() override {
    // Windows are closed here in the body, while the hooks and registered kinds are still in
    // place; the scoped members put the old ones back only after the body ends.
    closeAll();
    WindowTableInit();
    ZkfSetCurrentFile(QString());
    pageLayout() = PageLayout{};
    linkState() = LinkState{};
    settings::IniWindowFlags() = settings::WindowFlags{};
  }

  void closeAll() {
    for (int16_t n = 1; n <= kWindowCount; ++n)
      if (WindowSlotUsed(n)) WindowClose(n);
    // Frames still in the area after the windows closed are deleted. The list is returned by
    // value, so deleting them does not disturb the loop.
    for (QMdiSubWindow* frame : area.subWindowList()) delete frame;
  }

  int16_t openNote(const Note& note, const QString& title, const QString& description) {
    const int16_t n = notes->open(note, false);
    EXPECT_NE(n, 0);
    WindowTitleTemplateStore(title, n);
    DescrSetLineCount(1, n);
    WindowDescrLineStore(description, n, 1);
    DescrLoadLines(n);
    WindowDescrShownStore(true, n);
    WindowRedraw(n, true);
    return n;
  }

  Seen seen(int16_t n) {
    Seen s{WindowCaptionGet(n), {}, testing::drawnTextsOf(n), {}, {}};
    for (int16_t line = 1; line <= WindowDescrLineCount(n); ++line) s.description << WindowDescrLine(n, line);
    // A window of another kind keeps the default note, so comparing notes before and after also
    // holds for the waveform.
    if (WindowKindOf(n) == kNoteKind) s.note = notes->notes[n];
    if (auto* graph = dynamic_cast<PictureBox*>(WindowForm(n)->graph())) s.picture = graph->picture();
    return s;
  }
  std::vector<Seen> seenAll() {
    std::vector<Seen> all;
    // The walk starts after 0 and ends when 0 comes back, so 0 is never a window. It yields the
    // windows in table order, on which the comparison by position depends.
    for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) all.push_back(seen(n));
    return all;
  }

  // Arms the window selection dialog of Save As and Print: all windows
  // chosen, and the captions it offered. The list outlives the test, as the
  // armed driver does when no dialog comes.
  static std::shared_ptr<QStringList> chooseAll() {
    auto offered = std::make_shared<QStringList>();
    test::onDialog<FmWinSel>([offered](FmWinSel& form) {
      for (int row = 0; row < form.list()->count(); ++row) *offered << form.list()->item(row)->text();
      form.BtAll->click();
      form.BtOk->click();
    });
    return offered;
  }

  test::ShippedTexts texts;
  test::ScriptedMessageBox boxes;
  QTemporaryDir dir;
  // The path is built from dir, so dir must be declared above it: members are initialised in the
  // order of their declaration.
  QString workspace = dir.filePath(QStringLiteral("bench.zkf"));
  QMdiArea area;
  ScopedHooks<WindowHostHooks> host_{windowHostHooks()};
  ScopedHooks<WindowHooks> window_{windowHooks()};
  ScopedHooks<LangInstrumentHooks> instrument_{langInstrumentHooks()};
  ScopedHooks<FilesHooks> files_{filesHooks()};
  ScopedHooks<KindRegistry> kinds_{kindRegistry()};
  testing::WaveformWindows waveforms;
  std::shared_ptr<NoteKind> notes = std::make_shared<NoteKind>();
};

TEST_F(FifthKind, NotesOpenDrawAndComeBackFromAContainerBesideAWaveform) {
  const int16_t w = waveforms.open(300);
  ASSERT_NE(w, 0);
  const Note probe{QStringLiteral("Probe"), QStringLiteral("x10 on input A"), 0x00A0FFFF, 0x00800000};
  const Note bench{QStringLiteral("Bench"), QStringLiteral("Ground clip on TP3"), 0x00FFD0A0, 0x00004000};
  const int16_t a = openNote(probe, QStringLiteral("Probe note"), QStringLiteral("Checked Monday"));
  const int16_t b = openNote(bench, QStringLiteral("Bench note"), QStringLiteral("Left bench"));
  ASSERT_NE(a, 0);
  ASSERT_NE(b, 0);

  // Drawn: the card in its colour with the words in ink on it.
  const QImage shown = seen(a).picture;
  ASSERT_FALSE(shown.isNull());
  EXPECT_GT(notes->draws[a], 0);
  // The card must fill over half the picture, while thin letters give few pixels of pure ink,
  // hence the low bound for it.
  EXPECT_GT(pixelsOf(shown, probe.card), shown.width() * shown.height() / 2);
  EXPECT_GT(pixelsOf(shown, probe.ink), 20);
  EXPECT_EQ(WindowCaptionGet(a), QStringLiteral("Probe note"));

  const std::vector<Seen> before = seenAll();
  ASSERT_EQ(before.size(), 3u);
  EXPECT_FALSE(seen(w).texts.empty()) << "the waveform's data block and labels";
  // The answer is armed before the command, because Save As waits in its dialog and returns only
  // once it has been dealt with.
  const std::shared_ptr<QStringList> offered = chooseAll();
  ASSERT_TRUE(FileSaveAsDialog(a));
  EXPECT_EQ(*offered,
            (QStringList{WindowCaptionGet(w), QStringLiteral("Probe note"), QStringLiteral("Bench note")}));
  EXPECT_TRUE(WindowAllSaved());

  // No window may be left here, so that everything compared below has come out of the file.
  closeAll();
  ASSERT_EQ(WindowCountOfKind(0), 0);
  FileOpenSelected();
  EXPECT_EQ(WindowCountOfKind(kNoteKind), 2);
  EXPECT_EQ(WindowCountOfKind(kKindWaveform), 1);
  const std::vector<Seen> after = seenAll();
  ASSERT_EQ(after.size(), before.size());
  // Windows are matched by position, so the container must also bring them back in the order they
  // had.
  for (std::size_t i = 0; i < before.size(); ++i) {
    SCOPED_TRACE(before[i].caption.toStdString());
    EXPECT_EQ(after[i].caption, before[i].caption);
    EXPECT_EQ(after[i].description, before[i].description);
    EXPECT_EQ(after[i].texts, before[i].texts);
    EXPECT_TRUE(after[i].note == before[i].note);
    // Two null pictures would compare equal, so an undrawn window has to be ruled out before the
    // pictures are compared.
    EXPECT_FALSE(before[i].picture.isNull());
    EXPECT_TRUE(after[i].picture == before[i].picture);
  }
  EXPECT_TRUE(WindowAllSaved()) << "the windows are the file's";
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().join(u'\n').toStdString();
}

TEST_F(FifthKind, NotesPrintOnTheirPagesAndGoOntoThePreview) {
  const Note probe{QStringLiteral("Probe"), QStringLiteral("x10 on input A"), 0x0000C0FF, 0x00800000};
  const int16_t w = waveforms.open(300);
  const int16_t a = openNote(probe, QStringLiteral("Probe note"), QStringLiteral("Checked Monday"));
  ASSERT_NE(w, 0);
  ASSERT_NE(a, 0);

  // The active note alone, and every window chosen in the dialog.
  {
    test::ScopedFakePrinter printer;
    // At 50 dots an inch the pages stay small; the pixel counts expected below are tied to this
    // resolution.
    printer->dpiAcross = printer->dpiDown = 50;
    WindowActiveSet(a);
    ASSERT_TRUE(PrintJob(PrintMode::kActive));
    ASSERT_EQ(printer->pages.size(), 1u);
    EXPECT_GT(pixelsOf(printer->pages[0], probe.card), 1000);
  }
  {
    test::ScopedFakePrinter printer;
    printer->dpiAcross = printer->dpiDown = 50;
    const std::shared_ptr<QStringList> offered = chooseAll();
    ASSERT_TRUE(PrintJob(PrintMode::kAsk));
    EXPECT_EQ(*offered, (QStringList{WindowCaptionGet(w), QStringLiteral("Probe note")}));
    // Counting the pages that show the card, not just all pages, proves that the note is on one
    // page and the waveform's page is free of it.
    const auto withCard =
        std::count_if(printer->pages.begin(), printer->pages.end(),
                      [&](const QImage& page) { return pixelsOf(page, probe.card) > 1000; });
    EXPECT_EQ(printer->pages.size(), 2u);
    EXPECT_EQ(withCard, 1);
  }

  // The preview opens on the active note and offers every window to insert.
  PageLayout& layout = pageLayout();
  layout.marginLeft = layout.marginTop = layout.marginRight = layout.marginBottom = 0.5f;
  // 425 pixels across 8.5 inches are 50 pixels an inch; at 15 twips a pixel that is 750 of the
  // 1440 twips in an inch, a scale of about 0.52. The sheet's 425 by 550 pixels have the
  // proportions of 8.5 by 11 inches.
  layout.previewScale = 425.0f * 15 / 8.5f / 1440;
  PictureBox sheet;
  PbSetSizePixels(sheet, 425, 550);
  PreviewPage page{sheet};
  PreviewStub view;
  PreviewEditor editor{page, view};
  // The active window is set before the editor opens, since opening puts that window on the page
  // as the first item.
  WindowActiveSet(a);
  editor.open();
  ASSERT_EQ(layout.itemCount, 1);
  EXPECT_EQ(layout.item(0).window, a);
  EXPECT_GT(pixelsOf(sheet.picture(), probe.card), 500);
  view.chosen = {w};
  editor.insertWindows();
  // The note is offered although it is already on the page, and the waveform chosen is added after
  // it as item 1.
  EXPECT_EQ(view.offered, (std::vector<int16_t>{w, a}));
  ASSERT_EQ(layout.itemCount, 2);
  EXPECT_EQ(layout.item(1).window, w);
  EXPECT_TRUE(boxes.shown().isEmpty()) << boxes.shown().join(u'\n').toStdString();
}

}  // namespace
}  // namespace zk
