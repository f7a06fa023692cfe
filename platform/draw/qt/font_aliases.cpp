#include "font_aliases.h"

#include <QFontDatabase>

namespace zk::draw {
namespace {

struct Alias {
  const char* face;
  const char* family;
};

constexpr Alias kAliases[] = {
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"MS Sans Serif", "DejaVu Sans"},
    {"MS Dialog Light", "DejaVu Sans"},
    {"Small Fonts", "DejaVu Sans"},
    {"System", "DejaVu Sans"},
};

constexpr const char* kStandIn = "DejaVu Sans";

const Alias* aliasOf(const QString& face) {
  for (const Alias& a : kAliases) {
    if (face.compare(QLatin1String(a.face), Qt::CaseInsensitive) == 0) return &a;
  }
  return nullptr;
}

}  // namespace

QString installedFamily(const QString& face) {
  if (const Alias* a = aliasOf(face)) return QLatin1String(a->family);
  if (!face.isEmpty() && QFontDatabase::hasFamily(face)) return face;
  return QLatin1String(kStandIn);
}

bool faceInstalled(const QString& face) {
  if (const Alias* a = aliasOf(face)) return QFontDatabase::hasFamily(QLatin1String(a->family));
  return !face.isEmpty() && QFontDatabase::hasFamily(face);
}

}  // namespace zk::draw
