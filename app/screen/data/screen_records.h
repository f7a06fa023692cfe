// The records of the screen windows: one ScreenRecord per screen window, by
// the window's kind index, living for the whole run. A record holds an
// instrument screen in up to 100 pages, a picture or an HPGL drawing, with
// its colours and palettes; the fetch fills it, the drawing reads it.
//
// Pages are numbered 0 to 99; a single fetched screen sits in page 99.
// Replay frames are numbered 0 (the newest page in use) down to -99, counted
// from the record's last page.
//
// Every accessor takes a window number and first checks that it names a
// screen window with a record: any other window answers 0 (or nothing
// happens), so a waveform window's larger kind index never reaches the
// table.
#pragma once

#include <cstdint>

#include "zkpict.h"

namespace zk {

inline constexpr int16_t kScreenRecords = 24;
inline constexpr int16_t kScreenLastPage = SCR_PAGES - 1;
// The source number of a window that shows a picture file.
inline constexpr int16_t kSourcePictureFile = 255;

// Answers of ScrGoToFrame.
inline constexpr int16_t kFrameShown = 0;
inline constexpr int16_t kFrameUnchanged = 1;
inline constexpr int16_t kFrameOutside = 2;

// The record of screen window n; null for any other window.
ScreenRecord* ScrRecordOf(int16_t n);

// Frees what the record held, then starts it afresh for window n: no
// content (type -1), dated now, and the default colours, palette choice and
// ratio, or with `keepColours` the colours it had (a missing mid colour
// becomes the default one). A picture file's window is never wide.
void ScrInitRecord(ScreenRecord& record, int16_t n, bool keepColours);
// Frees the record's pages, palettes and drawing; a second call does
// nothing.
void ScrFreeRecord(int16_t n);

int16_t ScrType(int16_t n);
// A screen window that shows a picture file.
bool ScrIsPicture(int16_t n);

int16_t ScrPageCount(int16_t n);
int16_t ScrFirstPage(int16_t n);
int16_t ScrCurrentPage(int16_t n);
int16_t ScrLastPage(int16_t n);
// The page a replay frame is fetched into.
constexpr int16_t ScrFramePage(int16_t frame) { return static_cast<int16_t>(frame + kScreenLastPage); }
int16_t ScrPageToFrame(int16_t page, int16_t n);
int16_t ScrFrameToPage(int16_t frame, int16_t n);
bool ScrPageInRange(int16_t page, int16_t n);
int16_t ScrCurrentFrame(int16_t n);
int16_t ScrFirstFrame(int16_t n);
int16_t ScrLastFrame(int16_t n);
// kFrameOutside for a frame outside the record's frames, kFrameUnchanged
// when it is shown already; else makes it current (without drawing).
int16_t ScrGoToFrame(int16_t frame, int16_t n);
// The current page's date for an instrument screen, else the record's.
double ScrDate(int16_t n);

// The image width in pixels of window n, or of the connected instrument's
// screens for n = 0.
int16_t ScrImageWidth(int16_t n);
// A screen window showing an instrument screen of the first P5x models.
bool ScrIsP5xScreen(int16_t n);
bool ScrIsWide(int16_t n);
// -1 asks for wide where the window allows it (a first-generation P5x
// screen). A change also becomes the default and redraws the window.
void ScrSetWide(int16_t flag, int16_t n);
void ScrToggleWide(int16_t n);

}  // namespace zk
