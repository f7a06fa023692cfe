/*
 * Resolves an export in two steps, loading the library on first need and then looking up the name
 * in it. The handle stays in the LibraryFile, so a changed program folder affects only libraries
 * not yet loaded.
 */
#include "services/core/binding/library_binder.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "services/core/errors/run_error.h"

namespace zk::binding {
namespace {

std::string folderOfExecutable() {
  char buf[PATH_MAX];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  // readlink writes no terminating zero, so the string is built from the returned length.
  std::string path(buf, static_cast<std::size_t>(n));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string& folder() {
  static std::string f = folderOfExecutable();
  return f;
}

int lookups = 0;

}  // namespace

const std::string& programFolder() { return folder(); }

void setProgramFolder(const std::string& f) { folder() = f; }

std::string libraryPath(const LibraryFile& library) { return programFolder() + "/" + library.fileName; }

void* resolve(LibraryFile& library, const char* name) {
  if (library.handle == nullptr) {
    // RTLD_NOW makes unresolved symbols fail here instead of in a later call. After a failure the
    // handle stays null, so the next call tries again.
    library.handle = dlopen(libraryPath(library).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (library.handle == nullptr) {
      throw RunError(run_error::kLibraryNotLoaded, std::string("Cannot load library ") + library.fileName);
    }
  }
  ++lookups;
  void* address = dlsym(library.handle, name);
  if (address == nullptr) {
    throw RunError(run_error::kExportNotFound,
                   std::string("Export ") + name + " not found in " + library.fileName);
  }
  return address;
}

int lookupCount() { return lookups; }

}  // namespace zk::binding
