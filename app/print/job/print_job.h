// Printing: the windows chosen (asked, the active one, or the preview's),
// split into pages by the stored layouts, each page's items placed by the
// page's placement rule and printed in stacking order: the kind's picture
// stretched into the item's place, then title, description lines and border
// drawn on the printer at its own resolution.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "page/model/page_layout.h"

class QPainter;

namespace zk {

enum class PrintMode { kAsk = 0, kActive = 1, kPreviewItems = 2 };

struct PrintHooks {
  // The file the PDF file printer writes, asked at each job with the last
  // one proposed; empty when the user cancels.
  std::function<QString(const QString& proposed)> pdfFileName;
};
PrintHooks& printHooks();

// Busy from start to end around PrintJob.
void PrintCommand(PrintMode mode);
// The whole job; false when nothing was printed.
bool PrintJob(PrintMode mode);
// A printer can be used; otherwise its message (13100 none, 13110 not
// usable) and false.
bool PrintCheckPrinter();

// Moves the windows of the next page from the job's list to the page's:
// each kind up to its stored slots, surplus waveforms and spectra into the
// slots the other kind leaves free, else the first window alone.
void PrintTakePage(const PageLayout& layout, std::vector<int16_t>& job, std::vector<int16_t>& page);

// Places the page's windows as items and prints them on the painter.
void PrintBuildPage(QPainter& painter, const std::vector<int16_t>& page, int16_t number, int16_t count);
// Prints the page's items by rank, lowest first.
void PrintPage(QPainter& painter, int16_t number, int16_t count);
void PrintRenderItem(QPainter& painter, int16_t item);
// The item's place in printer pixels from the corner of the printable
// area, 10 pixels narrower and lower than its rectangle.
DeviceRect PrintItemDeviceRect(const InchRect& r);

}  // namespace zk
