/*
 * Presents setup windows to the window layer as one document kind. A traits table goes to the base
 * class once, at construction; after that the layer calls the overrides with a window number, and
 * they pass it to the setup window functions or answer with a constant. The kind keeps no data of
 * its own: contents and layout live in the setup records, and the data block default in the shared
 * setup defaults. Files and sheet sections take the same route, through the loaders and the sheet
 * writer.
 */
#include "setup/kind/setup_kind.h"

#include "setup/files/load_set_file.h"
#include "setup/files/setup_sheet.h"
#include "zksheet.h"

#include "setup/data/setup_defaults.h"
#include "setup/dialogs/fm_su_color.h"
#include "setup/views/setup_window.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/table/window_table.h"
#include "windows/titles/titles_text_ids.h"

namespace zk {
namespace {

constexpr int16_t kCapacity = 24;
constexpr TextId kName = 17106;
constexpr int16_t kDescrLineWidth = 50;
// The size a setup's text is drawn at before the window scales it.
constexpr int kBaseGraphWidth = 425;
constexpr int kBaseGraphHeight = 132;

KindTraits setupTraits() {
  KindTraits t;
  t.code = kKindSetup;
  t.capacity = kCapacity;
  t.nameTextId = kName;
  t.iconPath = QStringLiteral(":/window-icons/setup.svg");
  t.textColourIndex = kSetupTextColour;
  t.hasDataBlock = true;
  t.recorder = kRecorderSetups;
  t.recorded = true;
  t.descrLineWidth = kDescrLineWidth;
  t.dialog.titleCaption = titles_text::kCaptionSetup;
  // On a page a setup's title band is a third as high, its description half.
  t.page.titleShare = 1.0f / 3;
  t.page.descrShare = 0.5f;
  t.page.openRank = 3;
  return t;
}

}  // namespace

SetupKind::SetupKind() : DocumentKind(setupTraits()) {}

bool SetupKind::draw(int16_t n, bool full) { return SuDraw(n, full); }
// The same size for any setup window, so the number is ignored; it is the size the text is laid
// out for before scaling.
QSize SetupKind::baseGraphSize(int16_t) { return {kBaseGraphWidth, kBaseGraphHeight}; }
// The base-size flag is dropped: the renderer gets just the window and the box.
void SetupKind::renderForCopy(int16_t n, PictureBox& box, bool) { SetRenderImage(n, box); }
void SetupKind::closeWindow(int16_t n) { WindowFormUnload(n); }
void SetupKind::freeData(int16_t n) { SetClearRecord(n); }
void SetupKind::resize(int16_t n) { SetResize(n); }
int32_t SetupKind::colorGet(int16_t n, int16_t index) { return SetGetColor(n, index); }
void SetupKind::colorSet(int32_t colour, int16_t n, int16_t index, bool redraw) {
  SetSetColor(colour, n, index, redraw);
}
void SetupKind::colorsCommand(int16_t) { SetColorsCommand(); }
// Changes the shared default and touches no setup record here.
void SetupKind::dataBlockDefaultSet(bool shown) { setupDefaults().dataBlock = shown; }
double SetupKind::dateTime(int16_t n) { return SetRecord(n).date; }
Document* SetupKind::document(int16_t n) { return SetDocument(n); }
bool SetupKind::hasSelection(int16_t n) { return SetHasSelection(n); }
void SetupKind::copySelection(int16_t n) { SetCopySelection(n); }
void SetupKind::renderForPrint(int16_t n, int16_t item, PictureBox& box) { SetPrintRender(n, item, box); }
void SetupKind::renderForPreview(int16_t n, int16_t item, PictureBox& box) { SetPreviewRender(n, item, box); }

QStringList SetupKind::openedTypes() { return {QStringLiteral("SET")}; }

// The result is a truth value, -1 for a loaded file and 0 otherwise, not the number of the window
// made.
int16_t SetupKind::openFile(const QString& path) { return SetLoadSetFile(path) ? int16_t{-1} : int16_t{0}; }

FileSection SetupKind::section(int16_t) { return FileSection::kSheet; }

int16_t SetupKind::sheetType(int16_t) { return ZKS_SECT_SETUP; }

// Must accept the type that sheetType gives, or a section written under that type would no longer
// be taken as a setup.
bool SetupKind::readsSheetType(int16_t type) { return type == ZKS_SECT_SETUP; }

// The memory number serves as the section's source; SetSheetLoad puts the source it reads back
// into the record's memory.
int16_t SetupKind::sheetSource(int16_t n) { return SetRecord(n).memory; }

int16_t SetupKind::sheetWrite(int16_t n, ZkFile& file) { return SetSheetWrite(n, file); }

int16_t SetupKind::sheetLoad(ZkFile& file, int16_t& status) { return SetSheetLoad(file, status); }

}  // namespace zk
