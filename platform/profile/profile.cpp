/*
 * Splits settings files into lines, finds and edits keys in that list, and joins the lines up
 * again. A ProfileDocument keeps each line beside its own ending, so whatever an edit leaves alone
 * comes out byte for byte. readString and writeString load the file afresh on each call unless a
 * WriteBatch is alive; then both work on one cached document per path, held in a process-wide
 * Batch. There writeString only marks the document dirty, and commit, which the WriteBatch
 * destructor also runs, replaces the files on disk.
 */
#include "profile/profile.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "file_replace.h"

namespace zk::profile {
namespace {

constexpr std::size_t npos = std::string::npos;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A value between double quotes is read without them: so a value keeps
// blanks at its ends, which reading trims otherwise.
constexpr char kQuote = '"';

std::string_view unquote(std::string_view s) {
  // The size test keeps a lone quote as it is: one character cannot be both the opening and the
  // closing quote.
  if (s.size() >= 2 && s.front() == kQuote && s.back() == kQuote) return s.substr(1, s.size() - 2);
  return s;
}

// The value as it stands on its line, or in quotes when reading would
// change it: blanks at its ends, or quotes around it of its own.
std::string storedValue(std::string_view value) {
  // Runs the same steps as a read and compares. For "q" with its quotes the read would give q, so
  // a second pair goes around it and the read takes only that one off.
  if (unquote(trim(value)) == value) return std::string(value);
  return kQuote + std::string(value) + kQuote;
}

// Bytes outside A to Z pass unchanged, so names in UTF-8 match byte for byte beyond ASCII,
// whatever the locale.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

// The name of a "[name]" line, or nothing for any other line.
std::optional<std::string_view> sectionName(std::string_view line) {
  line = trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  line.remove_prefix(1);
  const auto close = line.find(']');
  // Text after the first closing bracket is ignored, and a header without one takes the rest of
  // the line as its name.
  return trim(close == npos ? line : line.substr(0, close));
}

// The key of a "key=value" line, or nothing.
std::optional<std::string_view> keyName(std::string_view line) {
  const auto eq = line.find('=');
  if (eq == npos) return std::nullopt;
  return trim(line.substr(0, eq));
}

std::optional<std::string> readWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The files of the running write batch, each read once and written once.
struct BatchFile {
  ProfileDocument doc;
  // Set once a write has changed doc; commit skips files that were only read.
  bool dirty = false;
};
struct Batch {
  // Number of living WriteBatch objects; they may nest, and zero means reads and writes go
  // straight to the file.
  int depth = 0;
  std::map<std::string, BatchFile> files;
};
Batch& batch() {
  static Batch b;
  return b;
}

ProfileDocument loadDocument(const std::string& path) {
  const auto bytes = readWholeFile(path);
  return bytes ? ProfileDocument(*bytes) : ProfileDocument();
}

// The document of `path`: the batch's copy while a batch runs.
ProfileDocument* batchDocument(const std::string& path) {
  Batch& b = batch();
  if (b.depth == 0) return nullptr;
  auto it = b.files.find(path);
  // Loaded on first use only. Map nodes do not move, so the returned pointer stays good while
  // other files join the batch.
  if (it == b.files.end()) it = b.files.emplace(path, BatchFile{loadDocument(path), false}).first;
  return &it->second.doc;
}

// Creates each missing level from the top down: /a/b makes /a, then /a/b. The search starts past
// the first character, so the root itself is never tried, and a level that already exists counts
// as success.
bool makeFolders(const std::string& folder) {
  std::size_t pos = 0;
  while (pos != npos) {
    pos = folder.find('/', pos + 1);
    const std::string part = folder.substr(0, pos);
    if (part.empty()) continue;
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
  }
  return true;
}

// $HOME, else the home the user database gives (HOME unset, as under some
// service managers).
std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  const passwd* entry = getpwuid(getuid());
  return entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
}

}  // namespace

ProfileDocument::ProfileDocument(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    mark_ = kByteOrderMark;
    bytes.remove_prefix(kByteOrderMark.size());
  }
  std::size_t start = 0;
  while (start < bytes.size()) {
    const auto end = bytes.find_first_of("\r\n", start);
    if (end == npos) {
      lines_.push_back({std::string(bytes.substr(start)), ""});
      break;
    }
    // CR LF counts as one ending, a lone CR or LF as one too. In "a\r\nb" the break at 1 is two
    // bytes long, so the next line starts at 3 and b is stored with an empty ending.
    const std::size_t eolLen =
        (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n') ? 2 : 1;
    lines_.push_back({std::string(bytes.substr(start, end - start)), std::string(bytes.substr(end, eolLen))});
    start = end + eolLen;
  }
}

std::size_t ProfileDocument::findSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const auto name = sectionName(lines_[i].text);
    if (name && sameName(*name, section)) return i;
  }
  return npos;
}

std::size_t ProfileDocument::findKey(std::size_t header, std::string_view key) const {
  // Stops at the next header, so a key is found only in its own section. The header must be a real
  // index: npos + 1 wraps to 0 and would search from the top of the file.
  for (std::size_t i = header + 1; i < lines_.size() && !sectionName(lines_[i].text); ++i) {
    const auto name = keyName(lines_[i].text);
    if (name && sameName(*name, key)) return i;
  }
  return npos;
}

// The first ending found in the file stands for the whole file, so added lines match it; a file
// without one gets LF.
std::string ProfileDocument::newLineEnding() const {
  for (const Line& line : lines_) {
    if (!line.eol.empty()) return line.eol;
  }
  return "\n";
}

std::optional<std::string> ProfileDocument::value(std::string_view section, std::string_view key) const {
  const auto header = findSection(section);
  if (header == npos) return std::nullopt;
  const auto at = findKey(header, key);
  if (at == npos) return std::nullopt;
  const std::string_view text = lines_[at].text;
  // findKey only returns lines with an equals sign, so the find succeeds. The split is at the
  // first one: k=a=b reads as a=b.
  return std::string(unquote(trim(text.substr(text.find('=') + 1))));
}

bool ProfileDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  // All refusals come before the first change to lines_, so a false result leaves the document as
  // it was.
  if (!isWritableText(section) || !isWritableText(key) || !isWritableText(value)) return false;
  if (trim(section).empty() || trim(key).empty()) return false;
  const std::string eol = newLineEnding();
  const std::string stored = storedValue(value);
  const std::string keyLine = std::string(trim(key)) + "=" + stored;

  const auto header = findSection(section);
  if (header == npos) {
    // Without an ending on the last line, the new header would be glued to its text and not be
    // seen as a section.
    if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol;
    lines_.push_back({"[" + std::string(trim(section)) + "]", eol});
    lines_.push_back({keyLine, eol});
    return true;
  }
  const auto at = findKey(header, key);
  if (at != npos) {
    // Keep the key as the file spells it.
    const std::string_view old = lines_[at].text;
    // The view old points into the text being replaced, so the new string is built in full before
    // it is assigned. Blanks around the equals sign go, while the line's ending stays.
    lines_[at].text = std::string(trim(old.substr(0, old.find('=')))) + "=" + stored;
    return true;
  }
  // Starting at the header puts the first key of an empty section right below it. In
  // "[A]\nk=1\n\n[B]\n" after ends at 1, so the new key goes in at index 2, ahead of the blank
  // line.
  std::size_t after = header;
  for (std::size_t i = header + 1; i < lines_.size() && !sectionName(lines_[i].text); ++i) {
    if (keyName(lines_[i].text)) after = i;
  }
  if (lines_[after].eol.empty()) lines_[after].eol = eol;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(after + 1), Line{keyLine, eol});
  return true;
}

std::string ProfileDocument::bytes() const {
  std::string out = mark_;
  for (const Line& line : lines_) out += line.text + line.eol;
  return out;
}

bool isWritableText(std::string_view text) {
  // The explicit length 3 is needed: taken as a plain C string, the set would end at its zero byte
  // and let zero bytes through.
  return text.find_first_of(std::string_view("\r\n\0", 3)) == npos;
}

std::string readString(const std::string& path, std::string_view section, std::string_view key,
                       std::string_view defaultValue) {
  // Asking the batch first lets a read see writes that are not yet on disk.
  if (ProfileDocument* doc = batchDocument(path)) {
    return doc->value(section, key).value_or(std::string(defaultValue));
  }
  return loadDocument(path).value(section, key).value_or(std::string(defaultValue));
}

int32_t readInt(const std::string& path, std::string_view section, std::string_view key,
                int32_t defaultValue) {
  constexpr char kAbsent[] = "\n";  // no stored value can hold a line break
  const std::string text = readString(path, section, key, kAbsent);
  if (text == kAbsent) return defaultValue;
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  int64_t n = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    n = n * 10 + (text[i] - '0');
    if (n > std::numeric_limits<int32_t>::max()) {
      // Holding n at 2147483648 keeps n * 10 within 64 bits however many digits follow. It is one
      // above the largest int32_t so that, negated, it gives exactly the smallest; the positive
      // case is brought down to 2147483647 below.
      n = std::numeric_limits<int32_t>::max() + int64_t{1};
    }
  }
  n = negative ? -n : n;
  if (n > std::numeric_limits<int32_t>::max()) n = std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(n);
}

bool writeString(const std::string& path, std::string_view section, std::string_view key,
                 std::string_view value) {
  if (ProfileDocument* doc = batchDocument(path)) {
    if (!doc->setValue(section, key, value)) return false;
    // batchDocument has already put this path in the map, so the lookup finds that entry and adds
    // no blank one.
    batch().files[path].dirty = true;
    return true;
  }
  ProfileDocument doc = loadDocument(path);
  // Refused text stops here, before the file on disk is touched.
  return doc.setValue(section, key, value) && replace::replaceFileContent(path.c_str(), doc.bytes());
}

WriteBatch::WriteBatch() { ++batch().depth; }

WriteBatch::~WriteBatch() {
  commit();
  // An inner batch saves its changes when it ends, but the cached documents stay until the
  // outermost one is gone.
  if (--batch().depth == 0) batch().files.clear();
}

bool WriteBatch::commit() {
  bool ok = true;
  for (auto& [path, file] : batch().files) {
    if (!file.dirty) continue;
    // The replace stands left of && so that one failed file does not keep the remaining ones from
    // being written.
    ok = replace::replaceFileContent(path.c_str(), file.doc.bytes()) && ok;
    file.dirty = false;
  }
  return ok;
}

std::string dataFolder(const std::string& programFolder) {
  // An empty variable counts as unset. The override is returned as given, and its folder is not
  // created here.
  if (const char* env = std::getenv("ZK_DATA_DIR"); env != nullptr && *env != '\0') return env;
  std::string base;
  // Only an absolute path is taken; a relative one would depend on the current directory, so it
  // falls through to the home folder.
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
    base = xdg;
  } else if (const std::string home = homeFolder(); !home.empty()) {
    base = home + "/.config";
  } else {
    // A user without a home has nowhere else to keep them.
    return programFolder;
  }
  const std::string folder = base + "/zkdesk";
  makeFolders(folder);
  return folder;
}

}  // namespace zk::profile
