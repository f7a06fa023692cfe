// Binding of the program to the libraries' exports: nothing is resolved at
// start; the first call of an export loads its library from the program
// folder by absolute path and looks the export up by name, and the address is
// kept for the rest of the run. A library or export that cannot be bound
// raises a RunError in the calling procedure.
#pragma once

#include <string>

namespace zk::binding {

// One library file of the program folder and its handle once loaded. The
// program never unloads a library it has bound.
struct LibraryFile {
  const char* fileName;
  void* handle = nullptr;
};

// The folder the program runs from (where the libraries are looked for).
const std::string& programFolder();
// Tests point the binder at another folder.
void setProgramFolder(const std::string& folder);
std::string libraryPath(const LibraryFile& library);

// Loads the library if needed and looks `name` up; throws RunError.
void* resolve(LibraryFile& library, const char* name);

// How many export look-ups were made, so tests can see the cache work.
int lookupCount();

template <typename Fn>
class BoundExport {
 public:
  BoundExport(LibraryFile& library, const char* name) : library_(library), name_(name) {}

  template <typename... Args>
  decltype(auto) operator()(Args&&... args) const {
    return address()(std::forward<Args>(args)...);
  }

  Fn address() const {
    if (fn_ == nullptr) fn_ = reinterpret_cast<Fn>(resolve(library_, name_));
    return fn_;
  }

 private:
  LibraryFile& library_;
  const char* name_;
  mutable Fn fn_ = nullptr;
};

}  // namespace zk::binding

// Declares one bound export with the signature of the library's own header.
#define ZK_BIND_EXPORT(library, fn) inline ::zk::binding::BoundExport<decltype(&::fn)> fn{library, #fn};
