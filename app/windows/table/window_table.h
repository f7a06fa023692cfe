// The table of document windows. Every window the program shows owns one
// entry, numbered 1 to 88, and that number names the window everywhere: in
// the kinds, the files, printing and the automation server. The entry holds
// what all kinds share (the WindowSlot record that the file libraries read
// and write); what belongs to one kind lives in that kind's own arrays, by
// the window's kind index.
//
// Every accessor answers 0, false or an empty text for a number that is not
// valid or names a free entry, and every setter then does nothing.
#pragma once

#include <QString>
#include <cstdint>

#include "zksignal.h"

namespace zk {

inline constexpr int16_t kWindowCount = 88;

// Window kinds; they are bits, so a mask combines them.
inline constexpr int16_t kKindFree = WINDOW_KIND_FREE;
inline constexpr int16_t kKindWaveform = WINDOW_KIND_WAVEFORM;
inline constexpr int16_t kKindSpectrum = WINDOW_KIND_SPECTRUM;
inline constexpr int16_t kKindScreen = WINDOW_KIND_SCREEN;
inline constexpr int16_t kKindSetup = WINDOW_KIND_SETUP;
// Every bit set: the mask of every kind, also of a kind registered beside
// the four, so that printing and saving leave no kind's windows out.
inline constexpr int16_t kKindsAll = -1;

// The booleans of the entry.
inline constexpr int16_t kSlotTrue = -1;
inline constexpr int16_t kSlotFalse = 0;

// State of the table outside the entries.
inline constexpr int16_t kArrangingIdle = -1;

// -- Table and kinds --------------------------------------------------------

// Every entry gets its number and becomes free; no window is active and no
// arrangement runs. Texts an entry still held are released.
void WindowTableInit();

bool WindowSlotValid(int16_t n);
bool WindowSlotUsed(int16_t n);
int16_t WindowKindOf(int16_t n);
int16_t WindowKindIndex(int16_t n);
// Used entries of the kind; kind 0 (or kKindsAll) counts every used entry.
int16_t WindowCountOfKind(int16_t kind);
// The lowest used number above n (0 gives the first); 0 when there is none.
int16_t WindowNextUsed(int16_t n);
// The most windows of the kind (its traits); 0 for a code no kind registered.
int16_t WindowKindCapacity(int16_t kind);
// The number of the window of that kind with that kind index; 0 if none.
int16_t FmKindIndexUsed(int16_t kindIndex, int16_t kind);
// The lowest kind index that no window of the kind uses; 0 when all are.
int16_t WindowFreeKindIndex(int16_t kind);

// The entry itself, for the code that hands it to the file libraries; null
// for a number outside 1..88.
WindowSlot* WindowSlotEntry(int16_t n);

// A count that changes whenever the entry takes a document (claim, reuse
// of the oldest, overwrite) or is freed. A caller that kept a number across
// a nested event loop compares it to see whether the number still names the
// document it meant.
uint32_t WindowSerial(int16_t n);

// -- Table state --------------------------------------------------------------

int16_t WindowActiveGet();
void WindowActiveSet(int16_t n);
// The number WindowSlotCreate gave last; the automation server copies that
// window after its commands.
int16_t WindowLastGet();
// The window whose form is being loaded (the load event reads it).
int16_t WindowLoadingGet();
void WindowLoadingSet(int16_t n);
// kArrangingIdle, or the arrangement code while the windows are arranged.
int16_t WindowArrangingGet();
void WindowArrangingSet(int16_t code);
// On while a record step is passed on to a linked window.
bool WindowLinkGuardGet();
void WindowLinkGuardSet(bool on);
void WindowStoredCountReset();

// -- Claiming and freeing ----------------------------------------------------

// The lowest free entry, given the kind and kind index; when all 88 are in
// use, the warning that no more windows can be opened and 0.
int16_t WindowSlotClaim(int16_t kind, int16_t kindIndex);
// Unlinks the window, then frees the entry; the rest of the entry keeps its
// values until it is claimed again.
void WindowSlotFree(int16_t n);
// Makes two used windows partners that show the same record position.
void WindowLink(int16_t a, int16_t b);
// Ends n's partnership (the partner forgets n only when it names n).
void WindowUnlink(int16_t n);
int16_t WindowLinkedGet(int16_t n);

// Starts a new document in the entry of a used window: flags cleared, the
// source, the created date (now), the connected instrument, the geometry and
// the kind taken; a window that is not overwritten also gets the default
// title and an empty, hidden description. Makes n the last window and the
// window being loaded.
void WindowSlotStartDocument(int16_t n, int16_t kind, int16_t source, bool overwritten,
                             const WindowGeometry& geometry);

// -- Fields ---------------------------------------------------------------

bool WindowShownGet(int16_t n);
void WindowShownSet(bool shown, int16_t n);
bool WindowLayoutGuardGet(int16_t n);
void WindowLayoutGuardSet(bool on, int16_t n);
bool WindowLayoutPendingGet(int16_t n);
void WindowLayoutPendingSet(bool pending, int16_t n);

// n = 0 asks whether any window is modified.
bool WindowIsModified(int16_t n);
// n = 0 applies to every entry. Marking a window modified also forgets that
// it is stored in the current file.
void WindowModifiedSet(bool modified, int16_t n);
// Window n was written to a file that is now in place: its mark of changes
// goes, announced first (documentWritten) with whether the file holds its
// data or is only a picture of it.
void WindowMarkWritten(int16_t n, bool withData);
// true: the window is stored in the current file (its stamp copied, the
// count of stored windows raised); false: stored nowhere.
void WindowSavedStampSet(bool stored, int16_t n);
bool WindowSavedInFile(int16_t n);
// Every window is stored in the current file and unmodified, and the file
// holds no other windows.
bool WindowAllSaved();

double WindowCreatedGet(int16_t n);
int16_t WindowSourceGet(int16_t n);
int16_t WindowInstrumentGet(int16_t n);
void WindowInstrumentSet(int16_t type, int16_t n);
// The identity name of the window's instrument.
QString WindowInstrumentName(int16_t n);

// The geometry given at the claim (or refreshed before the window is
// written), and the base graph size applied when the form was loaded.
WindowGeometry WindowGeometryStored(int16_t n);
void WindowGeometryStore(const WindowGeometry& geometry, int16_t n);
int32_t WindowBaseGraphWidth(int16_t n);
int32_t WindowBaseGraphHeight(int16_t n);
void WindowBaseGraphSizeSet(int32_t width, int32_t height, int16_t n);

// The template of a new window's title: the kind, date and time
// placeholders between separators.
QString WindowDefaultTitle();
// The title template as stored, placeholders unexpanded.
QString WindowTitleTemplate(int16_t n);
void WindowTitleTemplateStore(const QString& text, int16_t n);

bool WindowCursorsShown(int16_t n);
// Any value; 0 hides the cursors.
void WindowCursorsValueSet(int16_t value, int16_t n);
bool WindowDataBlockShown(int16_t n);
void WindowDataBlockShownStore(bool shown, int16_t n);
bool WindowDescrShown(int16_t n);
void WindowDescrShownStore(bool shown, int16_t n);
int16_t WindowDescrLineCount(int16_t n);
void WindowDescrLineCountStore(int16_t count, int16_t n);
bool WindowHasDescrLines(int16_t n);
// Lines 1 to 10.
QString WindowDescrLine(int16_t n, int16_t line);
void WindowDescrLineStore(const QString& text, int16_t n, int16_t line);

// Waveform, spectrum and setup windows show a data block; waveform and
// spectrum windows have scales.
bool WindowKindHasDataBlock(int16_t n);
bool WindowKindHasScales(int16_t n);

}  // namespace zk
