// Copies of a print job that the printer cannot make itself: the job makes
// them by printing its pages again.
#pragma once

#include <cstdint>
#include <vector>

namespace zk {

class PrinterDevice;

struct JobCopies {
  int count = 1;
  // Whole sets one after the other, else each page's copies together.
  bool collate = true;
};

// The copies chosen in print setup that the printer leaves to the job (the
// PDF file printer makes none itself); one when the printer makes them.
JobCopies PrintCopiesToRepeat(PrinterDevice& printer);
// The page numbers of a job of `count` pages in the order they are
// printed: 1 2 1 2 collated, 1 1 2 2 not.
std::vector<int16_t> PrintPageSequence(int16_t count, JobCopies copies);

}  // namespace zk
