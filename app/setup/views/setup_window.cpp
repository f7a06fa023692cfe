/*
 * Holds the records and documents of the setup windows and carries out what the window layer asks
 * of them: opening, drawing, resizing, copying, printing and colours. Functions take a window
 * number, from which SetRecord and SetDocument find the slot of the kind. Opening prepares record
 * and document, makes the form and lets the caller fill the record. SuDraw then draws that record
 * and places the name box, whose changes flow back into the record through nameChanged. Print and
 * preview draw from a copy, so the window's layout stays.
 */
#include "setup/views/setup_window.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <array>
#include <cmath>

#include "font_aliases.h"
#include "link/commands/setup/setup_items.h"
#include "page/items/item_bands.h"
#include "page/model/page_layout.h"
#include "page/render/item_render.h"
#include "services/core/failure/failure_report.h"
#include "services/ui/status/ready_state.h"
#include "services/ui/status/run_procedure.h"
#include "setup/data/setup_defaults.h"
#include "setup/data/setup_names.h"
#include "setup/data/setup_text_ids.h"
#include "windows/choice/slot_choice.h"
#include "windows/description/descr_window.h"
#include "windows/drawing/picture_ops.h"
#include "windows/forms/form_helpers.h"
#include "windows/kinds/kind_dispatch.h"
#include "windows/lifecycle/arrange_geometry.h"
#include "windows/lifecycle/window_caption.h"
#include "windows/lifecycle/window_closing.h"
#include "windows/lifecycle/window_forms.h"
#include "windows/lifecycle/window_layout.h"
#include "windows/lifecycle/window_open.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_table.h"
#include "windows/titles/window_titles.h"

namespace zk {
namespace {

constexpr int16_t kSetupWindows = 24;

// Slots run from 1 to 24 and index the array directly; entry 0 is the spare record that SetRecord
// hands out for windows without a slot.
std::array<SetupRecord, kSetupWindows + 1>& records() {
  static std::array<SetupRecord, kSetupWindows + 1> r;
  return r;
}

std::array<std::unique_ptr<Document>, kSetupWindows + 1>& documents() {
  static std::array<std::unique_ptr<Document>, kSetupWindows + 1> d;
  return d;
}

int32_t R(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

// The low byte is red, then green, then blue: 0x0000FF gives pure red, 0xFF0000 pure blue.
QColor qColour(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

QFont boxFont(const PbFont& f, const QWidget& box) {
  QFont font(draw::installedFamily(f.name));
  const int dpi = box.logicalDpiY() > 0 ? box.logicalDpiY() : 96;
  // Qt turns points into pixels by the screen's own dpi, so the size is scaled to keep the pixel
  // height of 96 dpi: size 10 at 120 dpi becomes 8 points, 13.3 pixels either way. Qt takes no
  // point size of 0, hence the 1.
  font.setPointSizeF(f.size > 0 ? f.size * 96.0 / dpi : 1.0);
  font.setBold(false);
  font.setItalic(false);
  font.setStyleStrategy(QFont::NoAntialias);
  return font;
}

void colourBox(SetupNameEdit& box, const SetupRecord& r) {
  QPalette p = box.palette();
  p.setColor(QPalette::Base, qColour(r.backColor));
  p.setColor(QPalette::Text, qColour(r.textColor));
  box.setPalette(p);
}

// The name box where the drawing put it, with the name's lines; setting its
// text counts as a change, which flows the name into the grid.
void placeNameBox(MfSu& form, const SetupRecord& r, const SetupView& v, const SetupNameBox& place) {
  SetupNameEdit& box = *form.TbSetup;
  // Set before the text, since the reflow that follows setBoxText works with this grid. It is set
  // for a hidden box too, so that a setup without a name turns the box's reports off.
  box.setGrid(SetNameLines(v.type), SetNameWidth(v.type), SetHasName(r, v.type));
  if (!place.visible) {
    box.hide();
    return;
  }
  box.setFont(boxFont(place.font, box));
  box.setGeometry(place.left, place.top, place.width, place.height);
  box.setBoxText(place.text);
  box.setEnabled(place.enabled);
  box.show();
}

// Draws the setup into the graph rectangle the page's services leave after
// sizing the picture and drawing the item's bands.
template <typename Bands>
void renderItem(int16_t n, PictureBox& target, int32_t w, int32_t h, Bands bands) {
  if (!WindowShownGet(n)) return;
  RunProcedure("StGraphToPbError", [&] {
    // A page item without proportions gives no picture.
    if (w <= 0 || h <= 0) return;
    const PbRect graph = bands(target, w, h);
    // The bands may use up the whole picture; then no room is left and the setup isn't drawn.
    if (graph.right <= graph.left || graph.bottom <= graph.top) return;
    SetDrawInto(target, SetRecord(n), SetViewOf(n), graph, PrintIsColor());
  });
}

}  // namespace

SetupRecord& SetRecord(int16_t n) {
  const int16_t slot = WindowKindOf(n) == kKindSetup ? WindowKindIndex(n) : int16_t{0};
  SetupRecord& r = records()[std::size_t(slot >= 1 && slot <= kSetupWindows ? slot : 0)];
  // The spare is blanked on each request, so nothing written through it lasts to the next call.
  // Callers get a usable reference for a wrong window number too, and need no null check.
  if (slot < 1 || slot > kSetupWindows) r = SetupRecord{};
  return r;
}

int16_t SetWindowCount() { return WindowCountOfKind(kKindSetup); }

// The cast gives null for the form of another kind as well as for a missing one; callers test for
// it.
MfSu* SetForm(int16_t n) { return dynamic_cast<MfSu*>(WindowForm(n)); }

SetupView SetViewOf(int16_t n) {
  SetupView v;
  v.type = static_cast<InstrumentModel>(WindowInstrumentGet(n));
  v.instrumentName = WindowInstrumentName(n);
  v.dataBlock = WindowDataBlockShown(n);
  v.baseWidth = WindowBaseGraphWidth(n);
  v.baseHeight = WindowBaseGraphHeight(n);
  return v;
}

// Resets the whole record, so it has to run before the record is filled. The data block's switch
// isn't part of the record: it is stored with the window, from where SetViewOf reads it.
void SetInitRecord(SetupRecord& record, int16_t n) {
  record = SetupRecord{};
  record.windowNumber = n;
  record.kindSlot = WindowKindIndex(n);
  const SetupDefaults& d = setupDefaults();
  WindowDataBlockShownStore(d.dataBlock, n);
  record.backColor = d.backColor;
  record.textColor = d.textColor;
}

void SetClearRecord(int16_t n) {
  if (Document* d = SetDocument(n)) {
    // Announced while the document still exists, so that whoever listens can still look it up;
    // SetDocument gives null after the reset. The slot is in range here, because SetDocument
    // returned a document.
    d->announce(DocumentChange::kClosing);
    documents()[std::size_t(WindowKindIndex(n))].reset();
  }
  SetupRecord& r = SetRecord(n);
  r.name.clear();
  r.setupBlock.clear();
}

int16_t SuWinGet(int16_t memory, const SetupFill& fill, bool modified, SetupShown shown) {
  OpenDocument open;
  open.request = DocumentRequest{kKindSetup, memory, {}, false, 0};
  open.geometry = WindowGeometryDefault(kKindSetup);
  open.procedure = QStringLiteral("SuWinGet");
  open.markModified = modified;
  open.shownByLoader = shown == SetupShown::kByLoader;
  // Record and document must exist before the form reports a name or the caller's fill runs, as
  // both write to the record by window number.
  open.prepare = [](WindowId window, bool) {
    const int16_t n = window.value();
    SetInitRecord(SetRecord(n), n);
    documents()[std::size_t(WindowKindIndex(n))] = std::make_unique<Document>(window);
    return true;
  };
  open.makeForm = [](WindowId) {
    auto* form = new MfSu;
    form->TbSetup->nameChanged = [form](const QString& name) {
      // The window number is asked of the form at each change rather than captured, because the
      // form is made here without one.
      SetRecord(form->window()).name = name;
      if (Document* d = SetDocument(form->window())) d->announce(DocumentChange::kContent);
    };
    return form;
  };
  // Holds the caller's function by reference, so it may be called just while SuWinGet runs and
  // must not be kept beyond it.
  open.fill = [&fill](WindowId window) {
    fill(SetRecord(window.value()), window.value());
    return true;
  };
  return WindowOpenDocument(open).window.value();
}

Document* SetDocument(int16_t n) {
  if (WindowKindOf(n) != kKindSetup) return nullptr;
  const int16_t slot = WindowKindIndex(n);
  return slot >= 1 && slot <= kSetupWindows ? documents()[std::size_t(slot)].get() : nullptr;
}

// With relayout false the font and places of the last fit are used again, which suits a change of
// colour; a change of size, text or data block needs true. False comes back when the window isn't
// shown, has no setup form or the drawing failed.
bool SuDraw(int16_t n, bool relayout) {
  if (!WindowShownGet(n)) return false;
  MfSu* form = SetForm(n);
  if (form == nullptr) return false;
  const bool drawn = RunProcedure("SuDraw", [&] {
    WindowStatusText(n, setup_text::kDrawing);
    SetupRecord& r = SetRecord(n);
    r.layout.graphRect = PbClientRect(*form->PbGraph);
    DescrRefresh(n);
    // Set ahead of PbClear, which fills the picture with it.
    form->PbGraph->setBackColour(static_cast<uint32_t>(r.backColor));
    PbClear(*form->PbGraph);
    colourBox(*form->TbSetup, r);
    WindowUpdateCaption(n);
    const SetupView v = SetViewOf(n);
    SetupNameBox place;
    SetDrawAll(*form->PbGraph, r, v, false, relayout, &place);

    // Follows the drawing, which has filled in the place and text. Setting the text can report the
    // name back into this same record.
    placeNameBox(*form, r, v, place);
    form->PbGraph->update();
    form->PbGraph->show();
  });
  StatClearMessage();
  // A failed drawing closes the window, so a caller that gets false must not count on window n
  // still being there.
  if (!drawn) WindowCloseOnFailure(n);
  return drawn;
}

void SetResize(int16_t n) {
  MfSu* form = SetForm(n);
  if (form == nullptr) return;
  if (WindowArrangingGet() == kArrangeCascade) {
    const int32_t w = WindowBaseGraphWidth(n);
    const int32_t h = WindowBaseGraphHeight(n);
    // A base size from a file may be 0: then the graph keeps its width.
    if (w > 0 && h > 0) FmSizeToGraph(form, w, R(w / (static_cast<double>(w) / h)) + DescrFitFont(n, w));
  }
  FmFitGraph(n);
  WindowRedraw(n, true);
}

// Composes the copy from three parts: the window's picture as it stands, the lines of the name
// box, and the description band below. Nothing is fitted again, so the copy shows the layout of
// the last draw.
void SetRenderImage(int16_t n, PictureBox& target) {
  MfSu* form = SetForm(n);
  if (form == nullptr) return;
  int32_t bandBack = 0;
  int32_t bandText = 0;
  DescrColors(n, bandBack, bandText);
  PictureBox& graph = *form->PbGraph;
  // A picture 170 high with a band of 40 gives a target of 210: the dividing line lies at y 170
  // and the band's text starts at 171.
  PbSetSizePixels(target, static_cast<int16_t>(graph.width()),
                  static_cast<int16_t>(graph.height() + DescrHeight(n)));
  target.setBackColour(static_cast<uint32_t>(bandBack));
  PbClear(target);
  PbCopyPicture(graph, target, false);

  const SetupRecord& r = SetRecord(n);
  const SetupView v = SetViewOf(n);
  const SetupNameEdit& box = *form->TbSetup;
  if (SetHasName(r, v.type)) {
    // The box is a control of its own, not in the picture: its lines are
    // drawn where it stands.
    PbFontSet(target, r.layout.layoutFont.name, r.layout.layoutFont.size);
    const QStringList lines = box.boxText().split(QStringLiteral("\r\n"));
    int32_t y = box.y();
    // Two bounds: the box may hold fewer lines than the grid, and lines beyond the grid are left
    // out.
    for (int16_t i = 0; i < SetNameLines(v.type) && i < lines.size(); ++i) {
      PbTextOutColor(target, box.x(), y, lines[i], static_cast<uint32_t>(r.textColor));
      y += PbTextHeight(target, QString());
    }
  }
  if (!WindowDescrShown(n)) return;
  target.setForeColour(static_cast<uint32_t>(bandText));
  target.setDrawStyle(PbDrawStyle::Dotted);
  {
    PictureDc dc(target);
    dc->moveTo(0, graph.height());
    dc->lineTo(target.width(), graph.height());
  }
  // The dotted style was meant for the dividing line alone; it would otherwise stay with the
  // target for later drawing.
  target.setDrawStyle(PbDrawStyle::Solid);
  const QFont formFont = form->font();
  PbFontSet(target, formFont.family(), formFont.pointSizeF());
  int32_t y = graph.height() + 1;
  for (const QString& line : DescrShownLines(n)) {
    PbTextOutColor(target, 1, y, line, static_cast<uint32_t>(bandText));
    y += DescrLineHeight(n);
  }
}

void SetPrintRender(int16_t n, int16_t item, PictureBox& target) {
  renderItem(n, target, PrintRenderWidth(), PrintRenderHeight(),
             [item](PictureBox& box, int32_t w, int32_t h) { return PrintItemGraphRect(box, w, h, item); });
}

// The preview takes the width of the window's picture and derives the height from the item's
// proportions: 318 wide at a ratio of 2 gives 159. Without a form or with a ratio of 0 a size
// becomes 0, and renderItem draws nothing.
void SetPreviewRender(int16_t n, int16_t item, PictureBox& target) {
  const MfSu* form = SetForm(n);
  const double aspect = PrintItemAspect(pageLayout(), item);
  const int32_t w = form != nullptr ? form->PbGraph->width() : 0;
  renderItem(n, target, w, aspect > 0 ? R(w / aspect) : 0, [item](PictureBox& box, int32_t width, int32_t h) {
    return PrevDrawItemBands(box, width, h, item);
  });
}

int32_t SetGetColor(int16_t n, int16_t index) {
  const SetupRecord& r = SetRecord(n);
  if (index == kSetupBackColour) return r.backColor;
  if (index == kSetupTextColour) return r.textColor;
  return 0;
}

// The colour also becomes the default, so setup windows opened later start with it through
// SetInitRecord. An unknown index leaves everything as it was and announces nothing.
void SetSetColor(int32_t colour, int16_t n, int16_t index, bool redraw) {
  SetupRecord& r = SetRecord(n);
  if (index == kSetupBackColour) {
    r.backColor = colour;
    setupDefaults().backColor = colour;
  } else if (index == kSetupTextColour) {
    r.textColor = colour;
    setupDefaults().textColor = colour;
  } else {
    return;
  }
  if (Document* d = SetDocument(n)) d->announce(DocumentChange::kView);
  if (redraw) WindowRedraw(n, false);
}

bool SetHasSelection(int16_t n) {
  // The kind is tested first, so that a window of another kind simply counts as having no
  // selection.
  const MfSu* form = WindowKindOf(n) == kKindSetup ? SetForm(n) : nullptr;
  return form != nullptr && form->TbSetup->textCursor().hasSelection();
}

void SetCopySelection(int16_t n) {
  const MfSu* form = SetForm(n);
  if (form == nullptr) return;
  QString text = form->TbSetup->textCursor().selectedText();
  // Qt gives the line breaks of a selection as paragraph separators (U+2029), which other programs
  // wouldn't read as line ends.
  text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
  // With nothing selected the clipboard keeps what it held.
  if (!text.isEmpty()) QGuiApplication::clipboard()->setText(text);
}

}  // namespace zk
