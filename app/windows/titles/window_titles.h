// Window titles. Every window's caption is its title template expanded: the
// kind, date and time placeholders of the template become the window's kind
// name and its document's date and time, so a fetched document is named
// without the user typing anything, and a title the user typed stays as it
// is. The same expanded title names the window in status messages, the
// window lists and on printouts.
#pragma once

#include <QString>
#include <cstdint>

#include "zktexts.h"

namespace zk {

// The kind name of the window ("Waveform", "Readings", "Spectrum", "Screen",
// "Image", "Setup"); a window with several records adds the record shown and
// the record count (" [-02:5]"). Empty for a free window.
QString WindowKindText(int16_t n);
// The template with its placeholders replaced. A date of 0 (no document date)
// empties the date and time placeholders and drops the spaces left at the end.
QString TitlesExpand(const QString& titleTemplate, const QString& kindText, double date);
// The window's expanded title, which its caption shows.
QString WindowTitleText(int16_t n);
// Sets the window's template: an empty text sets the default one. A text
// equal to the caption shown changes nothing, so confirming a title as shown
// keeps its placeholders; any other change marks the window modified. The
// caller refreshes the caption.
void WindowTitleSet(const QString& text, int16_t n);
// The status message of the text id with the window's title as its argument
// (n = 0: a word for no particular window).
void WindowStatusText(int16_t n, TextId id);

}  // namespace zk
