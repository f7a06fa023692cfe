// A document window's caption and icon, the keyboard focus and its place in
// front of the others, and whether the program is the one the user works in.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

// The caption becomes the window's expanded title; the icon follows.
void WindowUpdateCaption(int16_t n);
// The icon by kind: readings or another waveform, spectrum, an instrument
// screen or a picture file, setup.
void WindowSetIcon(int16_t n);
QString WindowCaptionGet(int16_t n);
// The window's form gets the keyboard focus (0: the active window's).
void WindowFocus(int16_t n);
// Brings the window to the front (it becomes the active one) while the main
// window is the active window, then lets waiting events run once; a window
// created behind a dialog or another program stays behind it.
void WindowBringToFront(int16_t n);
bool WindowMainIsActive();
// A dialog of the program or the main window is the active window.
bool WindowAppIsActive();

}  // namespace zk
