// Which files the version window lists and how their versions are found. The
// program's own files carry a marker text with their versions, which the
// build writes into each of them; a system library is looked up the way the
// system would load it, and its version is the one its file name carries.
#pragma once

#include <QString>
#include <array>

namespace zk {

inline constexpr std::size_t kProgramRows = 11;
inline constexpr std::size_t kSystemRows = 6;
inline constexpr std::size_t kHelpRow = 1;

// The program rows: the program, the help folder, then the libraries.
inline constexpr std::array<const char*, kProgramRows> kProgramFiles = {
    "zkdesk",        "help",         "libzktable.so", "libzktrace.so", "libzkspectrum.so", "libzksections.so",
    "libzksheet.so", "libzkbase.so", "libzkpict.so",  "libzktexts.so", "libzksignal.so"};
// The system rows: the toolkit the windows and the help are made of, and the
// run-time libraries.
inline constexpr std::array<const char*, kSystemRows> kSystemFiles = {
    "libQt6Core.so.6",         "libQt6Gui.so.6", "libQt6Widgets.so.6",
    "libQt6PrintSupport.so.6", "libstdc++.so.6", "libc.so.6"};

// The file and product version of a file, each as four numbers joined by
// points: `path` is a file, or a bare library name. False, with both texts
// the "no version" text, when the file is missing or tells no version.
bool InfoFileVersion(const QString& path, QString& fileVersion, QString& productVersion);

struct VersionRow {
  QString name;
  QString file;
  QString product;
};
struct ComponentVersions {
  std::array<VersionRow, kProgramRows> program;
  std::array<VersionRow, kSystemRows> system;
};
// The rows of the version window; both folders end with "/".
ComponentVersions ComponentVersionRows(const QString& programFolder, const QString& helpFolder);

}  // namespace zk
