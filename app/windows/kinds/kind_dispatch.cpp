/*
 * Carries calls made with a window number to the kind of the document in that window. Most go the
 * same way: the entry is checked for use, its kind is looked up by code, and the kind or one of
 * its faces does the work; where either is absent, a neutral value comes back or nothing happens.
 * Some answers also depend on the kind's traits, such as tick marks and scales. Stepping through
 * records does more: it redraws the window, takes the linked partner along under a guard shared
 * through the window table, and has computed spectra updated.
 */
#include "windows/kinds/kind_dispatch.h"

#include "services/core/events/program_events.h"
#include "services/core/instrument/instrument_model.h"
#include "services/ui/status/ready_state.h"
#include "windows/table/window_hooks.h"
#include "windows/table/window_table.h"

namespace zk {
namespace {

// The colour indexes that the dispatch itself names.
constexpr int16_t kColourBackground = 0;

// Shift states of the graph keys.
constexpr int kShiftNone = 0;
// The states are bits that are joined with or: Shift and Ctrl together give 1 | 2 = 3, which the
// combined name below stands for.
constexpr int kShiftShift = 1;
constexpr int kShiftCtrl = 2;
constexpr int kShiftShiftCtrl = 3;
constexpr int kShiftAlt = 4;
constexpr int kShiftOther = 8;

// Never null, because an unknown code yields the neutral kind. The returned pointer holds the kind
// until the end of the calling expression.
std::shared_ptr<DocumentKind> kindOf(int16_t n) { return DocumentKindFor(WindowKindOf(n)); }

// A face of the window's kind; null for a free entry or a kind without it.
GraphFace* graphOf(int16_t n) { return WindowSlotUsed(n) ? kindOf(n)->graph() : nullptr; }
// The faces come back as plain pointers that do not keep the kind alive; the registry's entry does
// that. Use one at once and do not store it.
RecordsFace* recordsOf(int16_t n) { return WindowSlotUsed(n) ? kindOf(n)->records() : nullptr; }
PaletteFace* paletteOf(int16_t n) { return WindowSlotUsed(n) ? kindOf(n)->palette() : nullptr; }
SelectionFace* selectionOf(int16_t n) { return WindowSlotUsed(n) ? kindOf(n)->selection() : nullptr; }
PrintFace* printOf(int16_t n) { return WindowSlotUsed(n) ? kindOf(n)->print() : nullptr; }
TracesFace* tracesOf(int16_t n) { return WindowSlotUsed(n) ? kindOf(n)->traces() : nullptr; }

bool showsReadings(int16_t n) {
  TracesFace* traces = tracesOf(n);
  return traces != nullptr && traces->showsReadings(n);
}

// Tick marks only where the kind draws them beside its grid lines.
bool hasGridSwitch(GridSwitch which, int16_t n) {
  if (which == GridSwitch::kXTicks || which == GridSwitch::kYTicks)
    return KindTraitsOf(WindowKindOf(n)).hasTicks;
  return true;
}

// Each modifier held adds its bit, so Ctrl with Alt gives 2 | 4 = 6, a value that the cursor keys
// have no case for.
int shiftState(Qt::KeyboardModifiers modifiers) {
  int state = kShiftNone;
  if (modifiers & Qt::ShiftModifier) state |= kShiftShift;
  if (modifiers & Qt::ControlModifier) state |= kShiftCtrl;
  if (modifiers & Qt::AltModifier) state |= kShiftAlt;
  if (modifiers & Qt::MetaModifier) state |= kShiftOther;
  return state;
}

}  // namespace

GraphFace* WindowGraphFace(int16_t n) { return graphOf(n); }

// Works from a kind code, before there is a window, and so asks for the base size with window
// number 0.
WindowGeometry WindowGeometryDefault(int16_t kind) {
  // A graph fitted to the form has no base size of its own (0 by 0).
  QSize base = DocumentKindFor(kind)->baseGraphSize(0);
  // A default QSize is -1 by -1, and isEmpty is true for it as for any size without area; the
  // geometry must hold 0 by 0 instead.
  if (base.isEmpty()) base = QSize(0, 0);
  return WindowGeometryMake(kGeometryNotSet, kGeometryNotSet, 0, 0, 0, 0, base.width(), base.height());
}

QSize WindowBaseGraphSizeDefault(int16_t n) {
  return WindowSlotUsed(n) ? kindOf(n)->baseGraphSize(n) : QSize();
}

bool WindowRedraw(int16_t n, bool full) {
  // A window that is not shown is not drawn, and the caller gets the same false as for a drawing
  // that the kind did not make.
  if (!WindowShownGet(n)) return false;
  return kindOf(n)->draw(n, full);
}

void WindowRenderForCopy(int16_t n, PictureBox& box, bool atBaseSize) {
  if (WindowSlotUsed(n)) kindOf(n)->renderForCopy(n, box, atBaseSize);
}

void WindowRenderForPrint(int16_t n, int16_t item, PictureBox& box) {
  if (PrintFace* face = printOf(n)) face->renderForPrint(n, item, box);
}

void WindowRenderForPreview(int16_t n, int16_t item, PictureBox& box) {
  if (PrintFace* face = printOf(n)) face->renderForPreview(n, item, box);
}

void WindowKindClose(int16_t n) {
  if (WindowSlotUsed(n)) kindOf(n)->closeWindow(n);
}

// Has to run while the entry is still in use: once it is free, the call reaches no kind and frees
// nothing.
void WindowKindFreeData(int16_t n) {
  if (WindowSlotUsed(n)) kindOf(n)->freeData(n);
}

void WindowKindResize(int16_t n) {
  if (WindowSlotUsed(n)) kindOf(n)->resize(n);
}

int32_t WindowColorGet(int16_t n, int16_t index) {
  return WindowSlotUsed(n) ? kindOf(n)->colorGet(n, index) : 0;
}

int16_t WindowColorSet(int32_t colour, int16_t n, int16_t index, bool redraw) {
  // 1 means that no colour was given or the window has it already. Returning here also spares the
  // redraw and leaves the default for new windows as it was.
  if (colour == kNoColour || colour == WindowColorGet(n, index)) return 1;
  if (WindowSlotUsed(n)) kindOf(n)->colorSet(colour, n, index, redraw);
  return 0;
}

int32_t WindowBackColor(int16_t n) { return WindowColorGet(n, kColourBackground); }

// The index of the text colour differs from kind to kind, so it comes from the traits, unlike the
// background's fixed 0.
int32_t WindowTextColor(int16_t n) {
  return WindowSlotUsed(n) ? WindowColorGet(n, KindTraitsOf(WindowKindOf(n)).textColourIndex) : 0;
}

double WindowDateTime(int16_t n) { return WindowSlotUsed(n) ? kindOf(n)->dateTime(n) : 0.0; }

bool WindowIsEmpty(int16_t n) {
  // Number 0 asks about all windows together: one that is not empty settles it as false, and with
  // no window open the answer is true.
  if (n == 0) {
    for (int16_t m = WindowNextUsed(0); m != 0; m = WindowNextUsed(m)) {
      if (!WindowIsEmpty(m)) return false;
    }
    return true;
  }
  GraphFace* graph = graphOf(n);
  // A window without a graph face counts as not empty, so a single one also makes the answer for
  // number 0 false.
  return graph != nullptr && graph->isEmpty(n);
}

void WindowMoveCursorKey(int16_t n, int16_t cursor, int16_t direction, bool fast) {
  if (GraphFace* graph = graphOf(n)) graph->moveCursor(n, cursor, direction, fast);
}

// Without a records face the four answers describe a single record: count 1, with first, last and
// current all 0. The step checks further down then find nowhere to go.
int16_t WindowRecordCount(int16_t n) {
  RecordsFace* records = recordsOf(n);
  return records != nullptr ? records->recordCount(n) : int16_t{1};
}
int16_t WindowRecordFirst(int16_t n) {
  RecordsFace* records = recordsOf(n);
  return records != nullptr ? records->recordFirst(n) : int16_t{0};
}
int16_t WindowRecordLast(int16_t n) {
  RecordsFace* records = recordsOf(n);
  return records != nullptr ? records->recordLast(n) : int16_t{0};
}
int16_t WindowRecordCurrent(int16_t n) {
  RecordsFace* records = recordsOf(n);
  return records != nullptr ? records->recordCurrent(n) : int16_t{0};
}

void WindowGraphTitleSet(const QString& text, int16_t n, bool redraw) {
  if (GraphFace* graph = graphOf(n)) graph->graphTitleSet(text, n, redraw);
}

void WindowXTitleSet(const QString& text, int16_t n, bool redraw) {
  if (GraphFace* graph = graphOf(n)) graph->xTitleSet(text, n, redraw);
}

void WindowYTitleSet(const QString& text, int16_t n, bool redraw) {
  if (GraphFace* graph = graphOf(n)) graph->yTitleSet(text, n, redraw);
}

bool WindowYTitleVerticalGet(int16_t n) {
  GraphFace* graph = graphOf(n);
  return graph != nullptr && graph->yTitleVerticalGet(n);
}

void WindowYTitleVerticalSet(bool vertical, int16_t n, bool redraw) {
  if (GraphFace* graph = graphOf(n)) graph->yTitleVerticalSet(vertical, n, redraw);
}

GraphTitles WindowGraphTitlesGet(int16_t n) {
  GraphFace* graph = graphOf(n);
  return graph != nullptr ? graph->graphTitlesGet(n) : GraphTitles{};
}

void WindowTitleModesSet(int16_t xMode, int16_t yMode, int16_t n) {
  if (GraphFace* graph = graphOf(n)) graph->titleModesSet(xMode, yMode, n);
}

bool WindowGridGet(GridSwitch which, int16_t n) {
  GraphFace* graph = graphOf(n);
  // The trait is asked before the face, so a kind without tick marks answers false for them
  // whatever its face would say.
  return graph != nullptr && hasGridSwitch(which, n) && graph->gridGet(which, n);
}

void WindowGridSet(GridSwitch which, bool on, int16_t n, bool redraw) {
  GraphFace* graph = graphOf(n);
  if (graph != nullptr && hasGridSwitch(which, n)) graph->gridSet(which, on, n, redraw);
}

QRect WindowDropRect(int16_t n) {
  GraphFace* graph = graphOf(n);
  return graph != nullptr ? graph->dropRect(n) : QRect();
}

void WindowColorsCommand(int16_t n) {
  if (WindowSlotUsed(n)) kindOf(n)->colorsCommand(n);
}

int16_t WindowPaletteChoice(int16_t n) {
  PaletteFace* palette = paletteOf(n);
  return palette != nullptr ? palette->paletteChoice(n) : kPaletteColour;
}

int16_t WindowPaletteMode(int16_t n) {
  PaletteFace* palette = paletteOf(n);
  return palette != nullptr ? palette->paletteMode(n) : kPaletteModeNone;
}

void WindowPaletteSet(int16_t choice, int16_t n, bool redraw) {
  if (PaletteFace* palette = paletteOf(n)) palette->paletteSet(choice, n, redraw);
}

bool WindowHasSelection(int16_t n) {
  SelectionFace* selection = selectionOf(n);
  return selection != nullptr && selection->hasSelection(n);
}

void WindowCopySelection(int16_t n) {
  if (SelectionFace* selection = selectionOf(n)) selection->copySelection(n);
}

bool WindowCanZoomIn(int16_t n) {
  GraphFace* graph = graphOf(n);
  return graph != nullptr && graph->canZoomIn(n);
}
bool WindowCanZoomOut(int16_t n) {
  GraphFace* graph = graphOf(n);
  return graph != nullptr && graph->canZoomOut(n);
}
bool WindowCanZoomReset(int16_t n) {
  GraphFace* graph = graphOf(n);
  return graph != nullptr && graph->canZoomReset(n);
}

bool WindowCanScale(int16_t n) {
  GraphFace* graph = graphOf(n);
  // Two conditions besides the face itself: the trait says whether the kind has scales at all,
  // canScale whether this window can use them now.
  return graph != nullptr && KindTraitsOf(WindowKindOf(n)).hasScales && graph->canScale(n);
}

// -- Questions by kind -------------------------------------------------------------

int16_t WindowRecorderKind(int16_t n) {
  if (!WindowSlotUsed(n)) return kRecorderNone;
  // Readings are tested first and override the kind, since a window of logged readings can belong
  // to the same kind as one of waveforms.
  return showsReadings(n) ? kRecorderReadings : kindOf(n)->recorderKind(n);
}

FetchedData WindowFetchedData(int16_t n) {
  if (!WindowSlotUsed(n)) return FetchedData::kNone;
  return showsReadings(n) ? FetchedData::kReadings : KindTraitsOf(WindowKindOf(n)).fetched;
}

bool WindowIsWaveformNotReadings(int16_t n) { return WindowRecorderKind(n) == kRecorderWaveforms; }

bool WindowShowsPictureFile(int16_t n) {
  PaletteFace* palette = paletteOf(n);
  return palette != nullptr && palette->showsPictureFile(n);
}

std::vector<int16_t> WindowTraceRunSources(int16_t n) {
  TracesFace* traces = tracesOf(n);
  return traces != nullptr ? traces->traceRunSources(n) : std::vector<int16_t>{};
}

int16_t WindowDescrLineWidth(int16_t n) { return WindowSlotUsed(n) ? kindOf(n)->descrLineWidth(n) : 0; }

TextId WindowTitleCaptionTextId(int16_t n) {
  return WindowSlotUsed(n) ? kindOf(n)->titleCaptionTextId(n) : 0;
}

// -- Records ----------------------------------------------------------------------------

int16_t WindowGoRecord(int16_t n, int16_t record) {
  if (!WindowSlotUsed(n)) return kRecordOutOfRange;
  // A record number passes through the switch unchanged; only the step codes are turned into
  // numbers.
  int16_t number = record;
  switch (record) {
    case kRecordStepFirst:
      number = WindowRecordFirst(n);
      break;
    case kRecordStepPrevious:
      // No range check is made here. With the current record at -4 this gives -5, and it is for
      // showRecord to refuse it.
      number = static_cast<int16_t>(WindowRecordCurrent(n) - 1);
      break;
    case kRecordStepCurrent:
      number = WindowRecordCurrent(n);
      break;
    case kRecordStepNext:
      number = static_cast<int16_t>(WindowRecordCurrent(n) + 1);
      break;
    case kRecordStepLast:
      number = WindowRecordLast(n);
      break;
    default:
      break;
  }
  if (recordsOf(n) == nullptr) return kRecordUnchanged;
  const int16_t result = recordsOf(n)->showRecord(number, n);
  // A record that is unchanged or out of range ends the call before any drawing, so the partner
  // and the spectra stay as they are too.
  if (result != kRecordShown) return result;

  const uint32_t serial = WindowSerial(n);
  WindowRedraw(n, true);
  // A drawing that failed closed the window and ran the event loop while it
  // said so; the number may be free or name another document by now, which
  // neither its partner nor its spectra have anything to do with.
  if (WindowSerial(n) != serial) return kRecordShown;
  if (!WindowLinkGuardGet()) {
    // The guard keeps the partner from passing the step back.
    WindowLinkGuardSet(true);
    // The partner is sent the record now current, not the step: after a step back from 0 it is
    // asked for -1, wherever it stood before. Its nested call finds the guard set, so it skips
    // this block but still updates its own spectra.
    WindowGoRecord(WindowLinkedGet(n), WindowRecordCurrent(n));
    WindowLinkGuardSet(false);
    // Sent by the outer call only, after the partner has moved, so listeners see both windows in
    // their new state.
    emit programEvents().commandStatesChanged();
  }
  if (TracesFace* traces = tracesOf(n)) traces->updateSpectra(n);
  return kRecordShown;
}

void WindowGoRecordChecked(int16_t n, int16_t record) {
  if (WindowSlotUsed(n)) WindowGoRecord(n, record);
}

void WindowActiveGoRecord(int16_t record) { WindowGoRecordChecked(WindowActiveGet(), record); }

// Older records have lower numbers. With records -4 to 0 and -4 shown, -4 < -4 rules out a step
// back, while -4 < 0 allows one forward.
bool WindowCanStepRecord(int16_t n, bool previous) {
  if (previous) return WindowRecordFirst(n) < WindowRecordCurrent(n);
  return WindowRecordCurrent(n) < WindowRecordLast(n);
}

bool WindowHasRecords(int16_t n) {
  if (recordsOf(n) == nullptr) return false;
  return WindowCanStepRecord(n, true) || WindowCanStepRecord(n, false);
}

void WindowOnGraphKeyDown(int16_t n, int key, Qt::KeyboardModifiers modifiers) {
  if (!windowHooks().projIsReady() || !WindowSlotValid(n)) return;
  // While cursors are shown, Left and Right belong to them; Up, Down and the page keys still step
  // through records.
  if (WindowCursorsShown(n) && (key == Qt::Key_Left || key == Qt::Key_Right)) {
    const int16_t direction = key == Qt::Key_Left ? int16_t{-1} : int16_t{1};
    // Shift chooses cursor 2 and Ctrl the fast move. The match is exact, so adding Alt or Meta
    // moves nothing.
    switch (shiftState(modifiers & ~Qt::KeypadModifier)) {
      case kShiftNone:
        WindowMoveCursorKey(n, 1, direction, false);
        break;
      case kShiftShift:
        WindowMoveCursorKey(n, 2, direction, false);
        break;
      case kShiftCtrl:
        WindowMoveCursorKey(n, 1, direction, true);
        break;
      case kShiftShiftCtrl:
        WindowMoveCursorKey(n, 2, direction, true);
        break;
      default:
        break;
    }
    // Returns even when no cursor moved, or Alt with Left would go on to change the record.
    return;
  }
  switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Up:
      // The record keys act on the active window rather than on n, and pay no heed to the
      // modifiers.
      WindowActiveGoRecord(kRecordStepPrevious);
      break;
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Down:
      WindowActiveGoRecord(kRecordStepNext);
      break;
    case Qt::Key_End:
      WindowActiveGoRecord(kRecordStepLast);
      break;
    case Qt::Key_Home:
      WindowActiveGoRecord(kRecordStepFirst);
      break;
    default:
      break;
  }
}

}  // namespace zk
