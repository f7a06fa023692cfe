/*
 * Gates work on its libraries: LangCheckLibrariesFor turns a kind of work into file names and
 * sends them through LangCheckLibraries, which hands them one by one to LangCheckLibrary and stops
 * at the first failure. For each name a trial load comes first and the binding second, and a
 * failure of either ends in the same report. The file name alone decides whether that report is
 * the fatal box or the warning. The hooks are one shared instance, so the wiring has to replace
 * them before the first check if its own boxes are to show.
 */
#include "services/core/libcheck/library_check.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include "services/core/binding/zkbase_exports.h"
#include "services/core/binding/zkpict_exports.h"
#include "services/core/binding/zksections_exports.h"
#include "services/core/binding/zksheet_exports.h"
#include "services/core/binding/zksignal_exports.h"
#include "services/core/binding/zkspectrum_exports.h"
#include "services/core/binding/zktable_exports.h"
#include "services/core/binding/zktexts_exports.h"
#include "services/core/binding/zktrace_exports.h"
#include "services/core/errors/run_error.h"
#include "services/core/failure/failure_report.h"

namespace zk::libcheck {
namespace {

using VbLoadExport = binding::BoundExport<void (*)()>;

// Ties a file name to the call that binds it. Both members are references, so a row copies nothing
// and the binding's objects must outlive the table.
struct KnownLibrary {
  const binding::LibraryFile& file;
  const VbLoadExport& vbLoad;
};

const KnownLibrary kLibraries[] = {
    {binding::zkbaseFile, libzkbase::VbLoad},         {binding::zksignalFile, libzksignal::VbLoad},
    {binding::zkspectrumFile, libzkspectrum::VbLoad}, {binding::zktextsFile, libzktexts::VbLoad},
    {binding::zkpictFile, libzkpict::VbLoad},         {binding::zktraceFile, libzktrace::VbLoad},
    {binding::zktableFile, libzktable::VbLoad},       {binding::zksheetFile, libzksheet::VbLoad},
    {binding::zksectionsFile, libzksections::VbLoad},
};

bool isFatal(const std::string& fileName) {
  return fileName == binding::zkbaseFile.fileName || fileName == binding::zktextsFile.fileName;
}

// Loads the file by its absolute path and sees that it is one of ours (it
// has VbLoad); the check's own load is released again, the binding keeps its
// own.
bool loads(const std::string& path) {
  struct stat st {};
  // Directories, other non-regular files and empty files are turned away before the loader sees
  // them.
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0) return false;
  // RTLD_NOW resolves undefined functions at once, so a file whose dependencies do not fit fails
  // here and not in the middle of later work. RTLD_LOCAL keeps its symbols from serving libraries
  // loaded afterwards.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  const bool ours = dlsym(handle, "VbLoad") != nullptr;
  dlclose(handle);
  return ours;
}

void report(const std::string& fileName) {
  LibCheckHooks& hooks = libCheckHooks();
  if (isFatal(fileName)) {
    hooks.fatalBox(hooks.applicationTitle(), LangLibraryMissingText(fileName));
  } else {
    hooks.warnById(kLibraryMissingTextId, QString::fromStdString(fileName).toUpper());
  }
}

}  // namespace

LibCheckHooks& libCheckHooks() {
  // Built at the first call, so the logging defaults are in place even when no wiring has run.
  static LibCheckHooks hooks;
  return hooks;
}

void LangBindLibrary(const std::string& fileName) {
  for (const KnownLibrary& library : kLibraries) {
    if (fileName == library.file.fileName) library.vbLoad();
  }
}

bool LangCheckLibrary(const std::string& fileName) {
  // The folder and slash matter to dlopen, which would search the system's library directories for
  // a bare name.
  bool ok = loads(binding::programFolder() + "/" + fileName);
  if (ok) {
    try {
      // The trial load can succeed and the binding still throw. A RunError then counts like a
      // missing file, while other exceptions pass to the caller.
      LangBindLibrary(fileName);
    } catch (const RunError&) {
      ok = false;
    }
  }
  if (!ok) report(fileName);
  return ok;
}

bool LangCheckLibraries(const std::string& first, const std::string& second, const std::string& third,
                        const std::string& fourth) {
  for (const std::string* name : {&first, &second, &third, &fourth}) {
    // An empty name is an unused place and is skipped, so the names after it are still checked.
    if (!name->empty() && !LangCheckLibrary(*name)) return false;
  }
  return true;
}

QString LangLibraryMissingText(const std::string& fileName) {
  const LibCheckHooks& hooks = libCheckHooks();
  const QString product = hooks.productTitle();
  return QStringLiteral("Zenkora library ") + QString::fromStdString(fileName).toUpper() +
         QStringLiteral(" can not be loaded.\rRun setup again.\r") + product + QStringLiteral(" aborted.");
}

std::vector<std::string> LangLibrariesFor(LibraryWork work) {
  const std::string base = binding::zkbaseFile.fileName;
  const std::string texts = binding::zktextsFile.fileName;
  const std::string signal = binding::zksignalFile.fileName;
  const std::string spectrum = binding::zkspectrumFile.fileName;
  const std::string pict = binding::zkpictFile.fileName;
  const std::string trace = binding::zktraceFile.fileName;
  const std::string table = binding::zktableFile.fileName;
  const std::string sheet = binding::zksheetFile.fileName;
  const std::string sections = binding::zksectionsFile.fileName;
  switch (work) {
    case LibraryWork::kStartUp:
      return {base, texts};
    case LibraryWork::kTableFiles:
      return {signal, table};
    case LibraryWork::kCurveFiles:
      return {signal, spectrum, trace};
    case LibraryWork::kContainerFiles:
      return {signal, spectrum, trace, pict, sheet, sections};
    case LibraryWork::kNewSpectrumWindow:
      return {signal, spectrum};
    case LibraryWork::kSheetFiles:
      return {pict, sheet};
    case LibraryWork::kPictureFiles:
      return {pict};
    case LibraryWork::kReplayFrames:
      return {signal, pict};
    case LibraryWork::kWaveforms:
      return {signal};
  }
  // Reached only by a value outside the enumerators; LangCheckLibrariesFor then has nothing to
  // walk and gives true.
  return {};
}

bool LangCheckLibrariesFor(LibraryWork work) {
  std::vector<std::string> names = LangLibrariesFor(work);
  // Four names a walk: the container files take two.
  names.resize((names.size() + 3) / 4 * 4);
  // The six container names are padded to eight with empty strings, so names[i + 3] stays within
  // the vector in the second walk.
  for (std::size_t i = 0; i < names.size(); i += 4) {
    if (!LangCheckLibraries(names[i], names[i + 1], names[i + 2], names[i + 3])) return false;
  }
  return true;
}

}  // namespace zk::libcheck
