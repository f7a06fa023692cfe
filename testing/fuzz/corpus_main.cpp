// The main of every corpus writer (zk_add_fuzz_corpus): the folder to fill
// is its one argument.
#include <filesystem>
#include <fstream>
#include <iostream>

#include "zkfuzz/corpus.h"

namespace zkfuzz {

// Seeds are opened in binary mode, so their bytes land unchanged, and an existing file of the same
// name is replaced.
bool putSeed(const std::string& folder, const std::string& name, const void* bytes, std::size_t size) {
  std::error_code error;
  // The error is not looked at here: without the folder the open fails, and the check after the
  // close reports it.
  std::filesystem::create_directories(folder, error);
  const std::string path = folder + "/" + name;
  std::ofstream out(path, std::ios::binary);
  out.write(static_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  // Closing flushes the buffered bytes, so a late write failure shows in the stream state tested
  // next.
  out.close();
  if (!out) std::cerr << "cannot write " << path << "\n";
  return static_cast<bool>(out);
}

}  // namespace zkfuzz

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: " << argv[0] << " <corpus folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::cerr << "cannot make " << folder << ": " << error.message() << "\n";
    return 1;
  }
  if (!zkfuzz::writeCorpus(folder)) {
    std::cerr << "writing the corpus under " << folder << " failed\n";
    return 1;
  }
  return 0;
}
