// The corpus writers of the fuzz targets share one main (corpus_main.cpp):
// it takes the corpus folder as its one argument, makes it and calls the
// writer's writeCorpus, which writes the seeds with putSeed.
#pragma once

#include <cstddef>
#include <iterator>
#include <string>

namespace zkfuzz {

// Defined by each corpus writer: writes its seeds under `folder`, which
// exists. False when any of them could not be written.
bool writeCorpus(const std::string& folder);

// Writes one seed, `folder`/`name`, making the folder first; false (and a
// message) when it cannot be written.
bool putSeed(const std::string& folder, const std::string& name, const void* bytes, std::size_t size);

// The same for a byte container (std::string, std::vector of bytes).
template <typename Bytes>
bool putSeed(const std::string& folder, const std::string& name, const Bytes& bytes) {
  return putSeed(folder, name, std::data(bytes), std::size(bytes));
}

}  // namespace zkfuzz
