// Presence checks of the libraries: before a task uses a library,
// the library's file must be in the program folder and load, and the binding
// is tied to that very copy. A missing zkbase or zktexts stops the start-up
// with a text built into the program (the text library may be the one
// missing); any other missing library is reported by text 12950 and stops
// only the work that needed it. A file that is there but does not load, or
// is not one of our libraries, counts as missing.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "services/core/failure/failure_report.h"

namespace zk::libcheck {

// Text 12950: a library that cannot be loaded; its one argument is the
// upper-cased file name.
inline constexpr int32_t kLibraryMissingTextId = 12950;

// What the checks show and ask. The wiring puts the program's message boxes
// in place of the defaults, which only log.
struct LibCheckHooks {
  // A warning by text id with one argument (the program's message box).
  std::function<void(int32_t textId, const QString& argument)> warnById =
      [](int32_t textId, const QString& argument) { LogSystemBox(QString::number(textId), argument); };
  // The plain warning box of a missing zkbase or zktexts.
  std::function<void(const QString& title, const QString& text)> fatalBox = LogSystemBox;
  std::function<QString()> productTitle = [] { return QStringLiteral("Zenkora"); };
  std::function<QString()> applicationTitle = [] { return QStringLiteral("Zenkora"); };
};
LibCheckHooks& libCheckHooks();

// True when the library `fileName` is in the program folder, loads and is
// bound; otherwise reports it and gives false.
bool LangCheckLibrary(const std::string& fileName);
// Checks the non-empty names in order; the first that fails ends the walk
// (no further check, no further message).
bool LangCheckLibraries(const std::string& first, const std::string& second = {},
                        const std::string& third = {}, const std::string& fourth = {});
// Calls VbLoad of the named library through the binding; a name that is not
// one of the nine libraries does nothing.
void LangBindLibrary(const std::string& fileName);
// The fatal text of a missing zkbase or zktexts; lines end in a carriage return.
QString LangLibraryMissingText(const std::string& fileName);

// The work that needs libraries, and which it checks, first name first.
enum class LibraryWork {
  kStartUp,
  kTableFiles,
  kCurveFiles,
  kContainerFiles,
  kNewSpectrumWindow,
  kSheetFiles,
  kPictureFiles,
  kReplayFrames,
  kWaveforms,  // also meter logging and the reading-log restore
};
std::vector<std::string> LangLibrariesFor(LibraryWork work);
// Checks the libraries of the work in order; false at the first missing one.
bool LangCheckLibrariesFor(LibraryWork work);

}  // namespace zk::libcheck
