// Private-profile settings files: sections of "key=value" lines, read and
// written by section and key. Section and key names match without regard to
// (ASCII) case and the first match wins; values are read with their
// surrounding blanks removed, and then without the double quotes when they
// stand at both ends. A value is written so that it reads back as it was:
// in double quotes when it has blanks at its ends or quotes around it, as
// it stands otherwise. A write changes only the line it concerns: every
// other byte of the file (comments, unknown lines, line endings) stays as it
// was, a new key goes after the last key of its section and a new section goes
// at the end of the file. Files are replaced by writing a temporary file in
// the same folder and renaming it over the old one, so a crash during a save
// never leaves half a file.
//
// A section, key or value that contains a line break (CR or LF) or a zero
// byte is refused: written into the file it would become a key or a section
// of its own on the next read.
//
// Reads and writes are plain bytes; the caller decides the encoding. A
// UTF-8 byte-order mark that an editor put before the first line marks the
// encoding and is no part of that line: it stays where it is.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zk::profile {

// One settings file held in memory.
class ProfileDocument {
 public:
  ProfileDocument() = default;
  explicit ProfileDocument(std::string_view bytes);

  // The value (trimmed, then unquoted), or nothing when the section or key
  // is absent.
  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  // False (and nothing changed) for names or values that hold a line break.
  bool setValue(std::string_view section, std::string_view key, std::string_view value);

  std::string bytes() const;

 private:
  struct Line {
    std::string text;  // without its line ending
    std::string eol;   // "\n", "\r\n", "\r" or empty for an unterminated last line
  };
  // Index of the section's header line, or npos.
  std::size_t findSection(std::string_view section) const;
  std::size_t findKey(std::size_t header, std::string_view key) const;
  std::string newLineEnding() const;

  std::string mark_;  // a byte-order mark before the first line, kept as it is
  std::vector<Line> lines_;
};

// Whether a name or value may be written into a settings file.
bool isWritableText(std::string_view text);

// The whole-file operations. A missing or unreadable file reads as empty.
std::string readString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultValue);
// The leading decimal integer of the value (0 when there is none), or the
// default when the key is absent. Results beyond 32 bits are clamped.
int32_t readInt(const std::string& path, std::string_view section, std::string_view key,
                int32_t defaultValue);
// False when the text is refused or the file cannot be written; a missing
// file is created.
bool writeString(const std::string& path, std::string_view section, std::string_view key,
                 std::string_view value);

// While one of these lives, the files it touches are read once and written
// once, when it ends: a whole-settings save becomes a single replace.
class WriteBatch {
 public:
  WriteBatch();
  ~WriteBatch();
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;
  // Writes the touched files now; false when one of them could not be saved.
  bool commit();
};

// The folder for the settings file, the reading log and temporary files: the
// ZK_DATA_DIR environment variable when set; else $XDG_CONFIG_HOME/zkdesk
// (~/.config/zkdesk), created when needed, also when the program's own
// folder is writable (a build folder), so that every copy of the program
// keeps the user's settings in one place. The program folder only for a
// user without a home.
std::string dataFolder(const std::string& programFolder);

}  // namespace zk::profile
