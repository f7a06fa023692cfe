#include "main/about/component_versions.h"

#include <dlfcn.h>
#include <gnu/libc-version.h>
#include <link.h>

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <string_view>

#include "main/about/about_text_ids.h"
#include "main/help/help_index.h"
#include "services/core/texts/lang.h"

namespace zk {
namespace {

constexpr std::string_view kMarker = "ZKVERSION file=";
constexpr std::string_view kProductKey = " product=";
constexpr int kVersionParts = 4;
constexpr int kMaxPartDigits = 5;

// A version of up to four numbers at `at`, padded to four; `at` moves past it.
bool readVersion(std::string_view text, std::size_t& at, QString& version) {
  QStringList parts;
  while (parts.size() < kVersionParts) {
    std::size_t end = at;
    while (end < text.size() && end - at < kMaxPartDigits + 1 && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == at || end - at > kMaxPartDigits) return false;
    parts << QString::fromLatin1(text.data() + at, static_cast<qsizetype>(end - at));
    at = end;
    if (at >= text.size() || text[at] != '.') break;
    ++at;
  }
  while (parts.size() < kVersionParts) parts << QStringLiteral("0");
  version = parts.join(u'.');
  return true;
}

// The marker a file of the program carries. The text that looks for it holds
// the marker's start too, so every place is tried until one parses.
bool markerVersion(const QString& path, QString& file, QString& product) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() <= 0) return false;
  const uchar* data = f.map(0, f.size());
  if (data == nullptr) return false;
  const std::string_view bytes(reinterpret_cast<const char*>(data), static_cast<std::size_t>(f.size()));
  for (std::size_t at = bytes.find(kMarker); at != std::string_view::npos; at = bytes.find(kMarker, at + 1)) {
    std::size_t next = at + kMarker.size();
    if (!readVersion(bytes, next, file)) continue;
    if (bytes.substr(next, kProductKey.size()) != kProductKey) continue;
    next += kProductKey.size();
    if (readVersion(bytes, next, product)) return true;
  }
  return false;
}

// Where the system finds a bare library name: the loaded copy, else the one
// its search path leads to.
QString libraryPath(const QString& name) {
  const QByteArray bytes = name.toLocal8Bit();
  void* handle = dlopen(bytes.constData(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) handle = dlopen(bytes.constData(), RTLD_LAZY);
  if (handle == nullptr) return {};
  QString path;
  link_map* map = nullptr;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map != nullptr && map->l_name != nullptr)
    path = QString::fromLocal8Bit(map->l_name);
  dlclose(handle);
  return path;
}

// The version after ".so." in the real file's name, when it says more than
// the name it was looked up by.
bool nameVersion(const QString& name, const QString& path, QString& version) {
  const QString real = QFileInfo(QFileInfo(path).canonicalFilePath()).fileName();
  const qsizetype so = real.indexOf(QStringLiteral(".so."));
  if (so < 0 || real == name) return false;
  const QByteArray tail = real.mid(so + 4).toLatin1();
  std::size_t at = 0;
  const std::string_view text(tail.constData(), static_cast<std::size_t>(tail.size()));
  return readVersion(text, at, version) && at == text.size();
}

// Libraries whose file name tells no version, but which tell their own.
bool ownVersion(const QString& name, QString& version) {
  if (name != QLatin1String("libc.so.6")) return false;
  const QByteArray text(gnu_get_libc_version());
  std::size_t at = 0;
  return readVersion(std::string_view(text.constData(), static_cast<std::size_t>(text.size())), at, version);
}

VersionRow rowOf(const QString& name, const QString& path) {
  VersionRow row{name, {}, {}};
  InfoFileVersion(path, row.file, row.product);
  return row;
}

}  // namespace

bool InfoFileVersion(const QString& path, QString& fileVersion, QString& productVersion) {
  const bool bare = !path.contains(u'/');
  const QString file = bare ? libraryPath(path) : path;
  bool found = !file.isEmpty() && markerVersion(file, fileVersion, productVersion);
  if (!found && bare && !file.isEmpty()) {
    found = nameVersion(path, file, fileVersion) || ownVersion(path, fileVersion);
    productVersion = fileVersion;
  }
  if (!found) fileVersion = productVersion = LangText(about_text::kNoVersion);
  return found;
}

ComponentVersions ComponentVersionRows(const QString& programFolder, const QString& helpFolder) {
  ComponentVersions rows;
  for (std::size_t i = 0; i < kProgramRows; ++i) {
    const QString name = QString::fromLatin1(kProgramFiles.at(i));
    // The help is a folder; its contexts file carries its version.
    const QString path = i == kHelpRow ? helpFolder + QLatin1String(kHelpContextsFile) : programFolder + name;
    rows.program.at(i) = rowOf(name, path);
  }
  for (std::size_t i = 0; i < kSystemRows; ++i) {
    const QString name = QString::fromLatin1(kSystemFiles.at(i));
    rows.system.at(i) = rowOf(name, name);
  }
  return rows;
}

}  // namespace zk
