/*
 * One static Table holds all window entries and the few numbers that belong to no single window.
 * Nearly every accessor goes through used(), which turns an invalid number or a free entry into
 * null, so callers need no check of their own. A window's life runs from WindowSlotClaim, which
 * takes an entry, through WindowSlotStartDocument, which fills it, to WindowSlotFree; each of
 * these raises the entry's serial. Saved state rests on two things kept in step: the file stamp in
 * each entry and the table's count of stored windows, which WindowAllSaved compares.
 */
#include "windows/table/window_table.h"

#include <QDate>
#include <array>
#include <string_view>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/clock/clock.h"
#include "services/core/events/program_events.h"
#include "services/core/texts/ansi_text.h"
#include "services/core/texts/lang.h"
#include "services/ui/msgbox/message_box.h"
#include "windows/registry/kind_registry.h"
#include "windows/table/table_text_ids.h"
#include "windows/table/window_geometry.h"
#include "windows/table/window_hooks.h"

namespace zk {
namespace {

struct Table {
  // One element more than there are windows, so that a window number is the index without
  // subtracting 1.
  std::array<WindowSlot, kWindowCount + 1> entries{};  // [0] unused
  // Kept outside WindowSlot, so that clearing or replacing an entry does not set its count back.
  std::array<uint32_t, kWindowCount + 1> serial{};
  int16_t active = 0;
  int16_t last = 0;
  int16_t loading = 0;
  int16_t arranging = kArrangingIdle;
  bool linkGuard = false;
  // Counts the calls of WindowSavedStampSet(true) since the last reset. Freeing or changing a
  // window does not lower it.
  int16_t storedCount = 0;
};

Table& table() {
  // Built at the first call, so the table is there whatever the order in which other statics are
  // set up. The entries get their numbers only in WindowTableInit.
  static Table t;
  return t;
}

// The readers compare with kSlotFalse instead of kSlotTrue, so any other non-zero value in a
// record also reads as on.
int16_t flag(bool on) { return on ? kSlotTrue : kSlotFalse; }

// A used entry, or null.
WindowSlot* used(int16_t n) {
  // The pointer leads into the static array and stays valid as memory, but after a free or a reuse
  // it shows another document's entry.
  WindowSlot* slot = WindowSlotEntry(n);
  return slot != nullptr && slot->kind != kKindFree ? slot : nullptr;
}

// The text fields are 8-bit system strings of zkbase, because the file
// libraries read and replace them in place; an empty text is kept as null.
QString slotText(const void* text) { return sysStringText(text); }
// The field is taken by reference because storing a text may replace the pointer itself; a copy of
// the pointer would leave the entry with the old one.
void storeSlotText(void*& field, const QString& text) { sysStringStore(field, text); }

// Whole seconds, so that two windows created within one second compare
// equal and the lower number counts as older.
double dayNumberNow() {
  // The day count starts at 30 December 1899 and the time is the fraction of a day: noon on 1
  // January 1900 gives 2 + 43200 / 86400 = 2.5.
  static const QDate kDayZero(1899, 12, 30);
  const QDateTime now = ClockNow();
  const qint64 days = kDayZero.daysTo(now.date());
  const int seconds = QTime(0, 0).secsTo(now.time());
  return static_cast<double>(days) + static_cast<double>(seconds) / 86400.0;
}

}  // namespace

// -- Table and kinds ----------------------------------------------------------

void WindowTableInit() {
  Table& t = table();
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    WindowSlot& slot = t.entries[n];
    // The texts are released before the entry is overwritten below; the other way round their
    // pointers would be lost and the memory never freed.
    storeSlotText(slot.titleTemplate, QString());
    for (void*& line : slot.description.lines) storeSlotText(line, QString());
    slot = WindowSlot{};
    slot.number = n;
    // Raised, not set to 0, so that a serial remembered from before the call no longer matches.
    ++t.serial[n];
  }
  t.active = 0;
  t.last = 0;
  t.loading = 0;
  t.arranging = kArrangingIdle;
  t.linkGuard = false;
  t.storedCount = 0;
}

bool WindowSlotValid(int16_t n) { return n >= 1 && n <= kWindowCount; }

bool WindowSlotUsed(int16_t n) { return used(n) != nullptr; }

int16_t WindowKindOf(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->kind : kKindFree;
}

int16_t WindowKindIndex(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->kindIndex : int16_t{0};
}

int16_t WindowCountOfKind(int16_t kind) {
  int16_t count = 0;
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    // A free entry gives kKindFree here, which is also the code that asks for every kind, so it is
    // ruled out first.
    const int16_t k = WindowKindOf(n);
    if (k != kKindFree && (kind == kKindFree || kind == kKindsAll || k == kind)) ++count;
  }
  return count;
}

int16_t WindowNextUsed(int16_t n) {
  // The search starts above n, so a loop can feed each result back in until it gets 0. After 88 it
  // starts at 89 and ends at once.
  for (int16_t m = n < 0 ? int16_t{1} : static_cast<int16_t>(n + 1); m <= kWindowCount; ++m) {
    if (WindowSlotUsed(m)) return m;
  }
  return 0;
}

int16_t WindowKindCapacity(int16_t kind) { return KindTraitsOf(kind).capacity; }

int16_t FmKindIndexUsed(int16_t kindIndex, int16_t kind) {
  // No used entry has this kind, so the answer is known without a search.
  if (kind == kKindFree) return 0;
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    const WindowSlot* slot = used(n);
    if (slot != nullptr && slot->kind == kind && slot->kindIndex == kindIndex) return n;
  }
  return 0;
}

int16_t WindowFreeKindIndex(int16_t kind) {
  // Gaps are filled first: with indexes 1 and 3 in use the answer is 2. A capacity of 0 skips the
  // loop and gives 0, the same answer as a full kind.
  for (int16_t index = 1; index <= WindowKindCapacity(kind); ++index) {
    if (FmKindIndexUsed(index, kind) == 0) return index;
  }
  return 0;
}

// Unlike used(), this also hands out free entries, so a caller has to look at the kind itself.
WindowSlot* WindowSlotEntry(int16_t n) { return WindowSlotValid(n) ? &table().entries[n] : nullptr; }

uint32_t WindowSerial(int16_t n) { return WindowSlotValid(n) ? table().serial[n] : 0; }

// -- Table state ----------------------------------------------------------------

int16_t WindowActiveGet() { return table().active; }
// Stored unchecked, and 0 stands for no active window. Freeing an entry does not reset the active,
// last or loading number, so each may name a free entry; the accessors then answer as for any free
// number.
void WindowActiveSet(int16_t n) { table().active = n; }
int16_t WindowLastGet() { return table().last; }
int16_t WindowLoadingGet() { return table().loading; }
void WindowLoadingSet(int16_t n) { table().loading = n; }
int16_t WindowArrangingGet() { return table().arranging; }
void WindowArrangingSet(int16_t code) { table().arranging = code; }
bool WindowLinkGuardGet() { return table().linkGuard; }
void WindowLinkGuardSet(bool on) { table().linkGuard = on; }
// Belongs before a new round of stamps. Without it, three windows saved twice would count as 6 and
// WindowAllSaved would answer false.
void WindowStoredCountReset() { table().storedCount = 0; }

// -- Claiming and freeing --------------------------------------------------------

int16_t WindowSlotClaim(int16_t kind, int16_t kindIndex) {
  Table& t = table();
  for (int16_t n = 1; n <= kWindowCount; ++n) {
    WindowSlot& slot = t.entries[n];
    if (slot.kind != kKindFree) continue;
    // Only the kind and its index are set, which is enough to make the entry used. The other
    // fields keep the previous document's values until WindowSlotStartDocument.
    slot.kind = kind;
    slot.kindIndex = kindIndex;
    ++t.serial[n];
    return n;
  }
  MsgShowById(table_text::kNoMoreWindows);
  return 0;
}

void WindowSlotFree(int16_t n) {
  WindowSlot* slot = used(n);
  if (slot == nullptr) return;
  // Must come before the kind is cleared: WindowUnlink looks the entry up with used() and would do
  // nothing for a free one, leaving the partner pointing at this number.
  WindowUnlink(n);
  slot->kind = kKindFree;
  ++table().serial[n];
}

void WindowLink(int16_t a, int16_t b) {
  WindowSlot* first = used(a);
  WindowSlot* second = used(b);
  if (first == nullptr || second == nullptr) return;
  // Both sides are written, but an earlier partner of either is not told. After linking 1 with 2
  // and then 2 with 3, window 1 still names 2 while 2 names 3.
  first->linkedWindow = b;
  second->linkedWindow = a;
}

void WindowUnlink(int16_t n) {
  WindowSlot* slot = used(n);
  if (slot == nullptr) return;
  WindowSlot* partner = used(slot->linkedWindow);
  // The test guards a newer link: if 1 names 2 but 2 already names 3, unlinking 1 must leave 2 and
  // 3 together. An unlinked window has partner 0, for which used() gives null.
  if (partner != nullptr && partner->linkedWindow == n) partner->linkedWindow = 0;
  slot->linkedWindow = 0;
}

int16_t WindowLinkedGet(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->linkedWindow : int16_t{0};
}

void WindowSlotStartDocument(int16_t n, int16_t kind, int16_t source, bool overwritten,
                             const WindowGeometry& geometry) {
  WindowSlot* slot = used(n);
  if (slot == nullptr) return;
  // The window may hold a document that this one replaces (an overwrite,
  // or the oldest window of a full kind).
  emit programEvents().documentGoing(n);
  Table& t = table();
  t.last = n;
  t.loading = n;
  slot->shown = kSlotFalse;
  slot->layoutGuard = kSlotFalse;
  slot->reserved1 = 0;
  slot->modified = kSlotFalse;
  slot->savedStamp = 0;
  slot->layoutPending = kSlotFalse;
  slot->source = source;
  slot->created = dayNumberNow();
  slot->instrumentType = static_cast<int16_t>(langInstrumentHooks().modelCode());
  slot->linkedWindow = 0;
  // The fields for cursors, data block, kind index and base graph size are not touched in this
  // function, so a reused entry keeps its old values there until their setters run.
  slot->geometry = WindowGeometryBounded(geometry);
  slot->kind = kind;
  // A claim followed by this call raises the serial twice, so a serial to compare with later has
  // to be read after this point.
  ++t.serial[n];
  // An overwritten window keeps its title and description, shown flag and line count included.
  if (!overwritten) {
    storeSlotText(slot->titleTemplate, WindowDefaultTitle());
    slot->description.shown = kSlotFalse;
    slot->description.lineCount = 0;
    for (void*& line : slot->description.lines) storeSlotText(line, QString());
  }
}

// -- Fields -------------------------------------------------------------------------

bool WindowShownGet(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr && slot->shown != kSlotFalse;
}

void WindowShownSet(bool shown, int16_t n) {
  if (WindowSlot* slot = used(n)) slot->shown = flag(shown);
}

bool WindowLayoutGuardGet(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr && slot->layoutGuard != kSlotFalse;
}

void WindowLayoutGuardSet(bool on, int16_t n) {
  if (WindowSlot* slot = used(n)) slot->layoutGuard = flag(on);
}

bool WindowLayoutPendingGet(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr && slot->layoutPending != kSlotFalse;
}

void WindowLayoutPendingSet(bool pending, int16_t n) {
  if (WindowSlot* slot = used(n)) slot->layoutPending = flag(pending);
}

bool WindowIsModified(int16_t n) {
  if (n == 0) {
    // The numbers passed on are 1 or higher, so the inner call takes the single-window path.
    for (int16_t m = WindowNextUsed(0); m != 0; m = WindowNextUsed(m)) {
      if (WindowIsModified(m)) return true;
    }
    return false;
  }
  const WindowSlot* slot = used(n);
  return slot != nullptr && slot->modified != kSlotFalse;
}

void WindowModifiedSet(bool modified, int16_t n) {
  if (n == 0) {
    // Free entries need no test here, since the inner call ignores them.
    for (int16_t m = 1; m <= kWindowCount; ++m) WindowModifiedSet(modified, m);
    return;
  }
  WindowSlot* slot = used(n);
  if (slot == nullptr) return;
  slot->modified = flag(modified);
  // A change makes the stored copy old; clearing the flag after a save must
  // keep the stamp the save just set.
  if (modified) WindowSavedStampSet(false, n);
}

void WindowMarkWritten(int16_t n, bool withData) {
  if (used(n) == nullptr) return;
  // Announced while the modified flag still has its old value. The stamp is not set here; that
  // takes a separate call of WindowSavedStampSet.
  emit programEvents().documentWritten(n, withData);
  WindowModifiedSet(false, n);
}

void WindowSavedStampSet(bool stored, int16_t n) {
  WindowSlot* slot = used(n);
  if (slot == nullptr) return;
  if (!stored) {
    slot->savedStamp = 0;
    return;
  }
  // The stamp is a copy of the file's own, which is why WindowSavedInFile can compare the two
  // doubles exactly. Once another file with a different stamp is current, the window no longer
  // counts as stored.
  slot->savedStamp = windowHooks().currentFileStamp();
  ++table().storedCount;
}

bool WindowSavedInFile(int16_t n) {
  const WindowSlot* slot = used(n);
  // Without a current file no window is stored in it.
  return slot != nullptr && slot->savedStamp != 0 && slot->savedStamp == windowHooks().currentFileStamp();
}

bool WindowAllSaved() {
  int16_t count = 0;
  for (int16_t n = WindowNextUsed(0); n != 0; n = WindowNextUsed(n)) {
    if (!WindowSavedInFile(n) || WindowIsModified(n)) return false;
    ++count;
  }
  // Catches windows the file holds but the table no longer does: with three stored and one closed
  // since, the count is 2 against 3 and the answer is false. An empty table with a count of 0
  // answers true.
  return count == table().storedCount;
}

double WindowCreatedGet(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->created : 0.0;
}

int16_t WindowSourceGet(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->source : int16_t{0};
}

int16_t WindowInstrumentGet(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->instrumentType : int16_t{0};
}

void WindowInstrumentSet(int16_t type, int16_t n) {
  if (WindowSlot* slot = used(n)) slot->instrumentType = type;
}

QString WindowInstrumentName(int16_t n) {
  // Asked first, because WindowInstrumentGet answers 0 for a free entry and that would be looked
  // up as a model.
  if (!WindowSlotUsed(n)) return QString();
  return langInstrumentHooks().modelName(static_cast<InstrumentModel>(WindowInstrumentGet(n)));
}

WindowGeometry WindowGeometryStored(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->geometry : WindowGeometry{};
}

void WindowGeometryStore(const WindowGeometry& geometry, int16_t n) {
  // Limited like the geometry of a new document: a width of 40000 is stored as 32767.
  if (WindowSlot* slot = used(n)) slot->geometry = WindowGeometryBounded(geometry);
}

int32_t WindowBaseGraphWidth(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->baseGraphWidth : 0;
}

int32_t WindowBaseGraphHeight(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->baseGraphHeight : 0;
}

void WindowBaseGraphSizeSet(int32_t width, int32_t height, int16_t n) {
  WindowSlot* slot = used(n);
  if (slot == nullptr) return;
  // These two fields are separate from the base graph size inside slot->geometry, which stays as
  // it was, and the values are taken without limits.
  slot->baseGraphWidth = width;
  slot->baseGraphHeight = height;
}

QString WindowDefaultTitle() {
  const QString separator = LangText(table_text::kTitleSeparator);
  return LangText(table_text::kTitleKind) + separator + LangText(table_text::kTitleDate) + separator +
         LangText(table_text::kTitleTime);
}

QString WindowTitleTemplate(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slotText(slot->titleTemplate) : QString();
}

void WindowTitleTemplateStore(const QString& text, int16_t n) {
  if (WindowSlot* slot = used(n)) storeSlotText(slot->titleTemplate, text);
}

bool WindowCursorsShown(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr && slot->cursorsShown != 0;
}

void WindowCursorsValueSet(int16_t value, int16_t n) {
  // Stored as given, not turned into kSlotTrue or kSlotFalse as flag() does for the other
  // switches.
  if (WindowSlot* slot = used(n)) slot->cursorsShown = value;
}

bool WindowDataBlockShown(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr && slot->dataBlockShown != kSlotFalse;
}

void WindowDataBlockShownStore(bool shown, int16_t n) {
  if (WindowSlot* slot = used(n)) slot->dataBlockShown = flag(shown);
}

bool WindowDescrShown(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr && slot->description.shown != kSlotFalse;
}

void WindowDescrShownStore(bool shown, int16_t n) {
  if (WindowSlot* slot = used(n)) slot->description.shown = flag(shown);
}

int16_t WindowDescrLineCount(int16_t n) {
  const WindowSlot* slot = used(n);
  return slot != nullptr ? slot->description.lineCount : int16_t{0};
}

void WindowDescrLineCountStore(int16_t count, int16_t n) {
  // A count out of range is dropped, not limited, so the old count stays. The count and the texts
  // are independent: storing a line does not raise it.
  if (count < 0 || count > WINDOW_DESCRIPTION_LINES) return;
  if (WindowSlot* slot = used(n)) slot->description.lineCount = count;
}

bool WindowHasDescrLines(int16_t n) { return WindowDescrLineCount(n) > 0; }

QString WindowDescrLine(int16_t n, int16_t line) {
  const WindowSlot* slot = used(n);
  if (slot == nullptr || line < 1 || line > WINDOW_DESCRIPTION_LINES) return QString();
  return slotText(slot->description.lines[line - 1]);
}

void WindowDescrLineStore(const QString& text, int16_t n, int16_t line) {
  WindowSlot* slot = used(n);
  if (slot == nullptr || line < 1 || line > WINDOW_DESCRIPTION_LINES) return;
  storeSlotText(slot->description.lines[line - 1], text);
}

bool WindowKindHasDataBlock(int16_t n) {
  // The used test comes first, so the traits are never asked for the free kind.
  return WindowSlotUsed(n) && KindTraitsOf(WindowKindOf(n)).hasDataBlock;
}

bool WindowKindHasScales(int16_t n) { return WindowSlotUsed(n) && KindTraitsOf(WindowKindOf(n)).hasScales; }

}  // namespace zk
