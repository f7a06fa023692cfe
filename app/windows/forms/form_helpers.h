// Small helpers for forms and controls that the window layer, the dialogs and
// the document kinds share: the window number a document form carries,
// placing and sizing forms in pixels, stepping a form's font to the next size
// that shows, and a few control questions.
#pragma once

#include <QComboBox>
#include <QFont>
#include <QLineEdit>
#include <QWidget>
#include <cstdint>

namespace zk {

// The window number in a document form's tag (its numeric value, rounded);
// 0 when the tag holds no number.
int16_t FmSlotOf(const QObject* form);
// Writes the number into the tag as decimal text.
void FmSetSlot(QObject* form, int16_t n);
// A kind index above 0 names a form.
bool FmIsPositive(int16_t value);

// Moves the form so that its centre is the screen's centre.
void FmCenterOnScreen(QWidget* form);
// A dialog keeps its close button unless `removeClose`; it never offers to
// be minimized or maximized.
void FmRemoveSysMenuItems(QWidget* form, bool removeClose);
// Sizes the form (its frame, for a document form in the MDI area) so that
// its inner area is w by h pixels, each at least 1, a frame no larger than
// the largest a window takes (WindowLargestFrame); a maximized or
// minimized form is left alone.
void FmSizeToGraph(QWidget* form, int w, int h);
// Steps the form's font by 0.1 point up (down) until the size it is drawn
// at changes, for at most 5 points (and not below 1 point); true when it
// changed.
bool FmFontGrow(QWidget* form);
// The same step on a font alone; the font keeps the last size tried. A
// search of many steps runs on a font and sets it on the form once: every
// setFont goes through all of the form's children.
bool FmFontStep(QFont& font, int direction);
bool FmFontShrink(QWidget* form);
void FmSelectAllText(QLineEdit* box);
// Whether the combo box's list is open.
bool FmComboDropped(const QComboBox* box);
// The main window's resize: while the program serves others it stays
// minimized, with a warning once start-up is complete. True when it asked
// the platform to minimize the window.
bool FmMainResize(QWidget* mainWindow, bool serverMode, bool startupDone);

}  // namespace zk
