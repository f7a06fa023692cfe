// The nine library files of the program folder.
#pragma once

#include "services/core/binding/library_binder.h"

namespace zk::binding {

// Being inline, each of these is a single object across all translation units, so a handle stored
// by resolve() serves every export bound to that library and the file is opened once.
inline LibraryFile zkbaseFile{"libzkbase.so"};
inline LibraryFile zksignalFile{"libzksignal.so"};
inline LibraryFile zkspectrumFile{"libzkspectrum.so"};
inline LibraryFile zktextsFile{"libzktexts.so"};
inline LibraryFile zkpictFile{"libzkpict.so"};
inline LibraryFile zktraceFile{"libzktrace.so"};
inline LibraryFile zktableFile{"libzktable.so"};
inline LibraryFile zksheetFile{"libzksheet.so"};
inline LibraryFile zksectionsFile{"libzksections.so"};

}  // namespace zk::binding
