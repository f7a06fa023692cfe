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
};

constexpr const char* kStandIn = "DejaVu Sans";

}  // namespace

QString installedFamily(const QString& face) {
  for (const Alias& a : kAliases) {
    if (face.compare(QLatin1String(a.face), Qt::CaseInsensitive) == 0) return QLatin1String(a.family);
  }
  if (!face.isEmpty() && QFontDatabase::hasFamily(face)) return face;
  return QLatin1String(kStandIn);
}

}  // namespace zk::draw
