// Fuzz target of the settings file reader: the input is a whole zkdesk.ini.
// The typed readers run on the program's own sections and keys and on the
// names the file itself holds. Beyond the sanitizers: every typed value
// keeps the range its reader promises, and a write through the file model
// changes the value it concerns and no other.
#include <QString>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "profile/profile.h"
#include "services/core/settings/ini_file.h"
#include "services/core/settings/ini_locale.h"
#include "services/core/settings/ini_transfer.h"

namespace {

using namespace zk::settings;

void check(bool ok) {
  if (!ok) std::abort();
}

// Where the input is written for the readers that take a path: one folder
// per process in the temporary folder (TMPDIR on a memory file system makes
// long runs faster).
const std::string& settingsPath() {
  static const std::string path = [] {
    std::string folder = (std::filesystem::temp_directory_path() / "zk-settings-fuzz-XXXXXX").string();
    check(::mkdtemp(folder.data()) != nullptr);
    static const std::string made = folder;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(made, ignored);
    });
    return folder + "/zkdesk.ini";
  }();
  return path;
}

// Up to three section names and three key names as the file spells them.
void namesIn(std::string_view text, std::vector<std::string>& sections, std::vector<std::string>& keys) {
  std::size_t start = 0;
  while (start < text.size() && (sections.size() < 3 || keys.size() < 3)) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    if (line.size() > 1 && line.front() == '[') {
      const std::size_t close = line.find(']');
      if (close != std::string_view::npos && sections.size() < 3)
        sections.emplace_back(line.substr(1, close - 1));
    } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos && keys.size() < 3) {
      keys.emplace_back(line.substr(0, eq));
    }
    start = end + 1;
  }
}

std::string trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return std::string(s);
}

void readTyped(const QString& path, const char* section, const char* key) {
  IniReadBool(path, section, key, true);
  IniReadInt(path, section, key, 7);
  IniReadLong(path, section, key, 7);
  check(std::isfinite(IniReadSingle(path, section, key, 7.5f)));
  IniReadDouble(path, section, key, 7.5);
  check(IniReadColor(path, section, key, 0x123456) <= 0xFFFFFF);
  const int32_t timeout = IniReadTimeout(path, section, key, 500);
  check(timeout >= 1 && timeout <= 65535);
  QString text;
  const int n = IniReadString(path, section, key, QStringLiteral("default"), text);
  check(n == text.size() && n <= kIniMaxText);
  check(IniReadRect(path, section, key).left >= -1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  {
    std::ofstream out(settingsPath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  const QString path = QString::fromStdString(settingsPath());

  // Keys of the program's own sections, and every pairing of the names the
  // file holds.
  std::vector<std::pair<std::string, std::string>> pairs = {
      {"Zenkora", "Left"}, {"File", "Path"}, {"Transfer", "WaveformAcqTimes"}, {"intl", "sDecimal"}};
  std::vector<std::string> sections;
  std::vector<std::string> keys;
  namesIn(bytes, sections, keys);
  for (const std::string& s : sections)
    for (const std::string& k : keys) pairs.emplace_back(s, k);
  {
    // The many reads share one reading of the file.
    const zk::profile::WriteBatch once;
    const zk::LocaleValues locale = IniReadLocale(path);
    check(locale.dateOrder >= -1 && locale.dateOrder <= 2);
    for (const auto& [s, k] : pairs) readTyped(path, s.c_str(), k.c_str());
    for (int16_t kind = 0; kind <= 3; ++kind) {
      const TransferKeys t = IniReadTransfer(path, kind, 1, 30, 1, 1, 5);
      check(t.acqTimes >= 1 && t.acqTimes <= 9999 && t.acqInterval >= 0 && t.acqInterval <= 9999);
    }
  }

  // A write changes the value it names and leaves every other as it was; it
  // is refused for empty names and names with a line break. The names are
  // ones a settings line can carry: no blanks around them (a name is read
  // trimmed), no "]" in a section, no "=" in a key or "[" before it.
  const zk::profile::ProfileDocument document(bytes);
  const std::string section = trimmed(pairs.back().first);
  const std::string key = trimmed(pairs.back().second);
  if (section.find(']') != std::string::npos || key.find('=') != std::string::npos ||
      (!key.empty() && key.front() == '['))
    return 0;
  zk::profile::ProfileDocument written = document;
  if (!written.setValue(section, key, "zk 42")) {
    check(section.empty() || key.empty() || !zk::profile::isWritableText(section) ||
          !zk::profile::isWritableText(key));
    check(written.bytes() == document.bytes());
    return 0;
  }
  const zk::profile::ProfileDocument reread(written.bytes());
  check(reread.value(section, key) == std::optional<std::string>("zk 42"));
  auto sameName = [](std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
             return std::tolower(static_cast<unsigned char>(x)) ==
                    std::tolower(static_cast<unsigned char>(y));
           });
  };
  for (const auto& [s, k] : pairs)
    if (!(sameName(s, section) && sameName(k, key))) check(reread.value(s, k) == document.value(s, k));
  return 0;
}
