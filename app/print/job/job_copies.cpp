/*
 * Finds out which copies the job has to make by itself and spells out the page order, so that the
 * job only walks one list.
 */
#include "print/job/job_copies.h"

#include <QPrinter>
#include <algorithm>

#include "services/ui/printer/printer_device.h"

namespace zk {

JobCopies PrintCopiesToRepeat(PrinterDevice& printer) {
  const QPrinter* q = printer.qprinter();
  if (q == nullptr || q->supportsMultipleCopies()) return {};
  return {std::max(q->copyCount(), 1), q->collateCopies()};
}

std::vector<int16_t> PrintPageSequence(int16_t count, JobCopies copies) {
  std::vector<int16_t> numbers;
  // One of the two factors is 1, so 3 pages in 2 copies give six numbers in either order.
  const int sets = copies.collate ? copies.count : 1;
  const int each = copies.collate ? 1 : copies.count;
  for (int set = 0; set < sets; ++set)
    for (int16_t number = 1; number <= count; ++number)
      for (int copy = 0; copy < each; ++copy) numbers.push_back(number);
  return numbers;
}

}  // namespace zk
