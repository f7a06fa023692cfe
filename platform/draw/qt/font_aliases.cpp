#include "font_aliases.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>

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

// Asking the font database resolves aliases through fontconfig, which costs
// more than drawing a window's texts; every text of every redraw asks. The
// answers are kept until the database changes (an application font added).
bool hasFamily(const QString& family) {
  static QHash<QString, bool> known;
  static bool watching = false;
  if (!watching && qGuiApp != nullptr) {
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, [] { known.clear(); });
    watching = true;
  }
  const auto it = known.constFind(family);
  if (it != known.constEnd()) return *it;
  const bool has = QFontDatabase::hasFamily(family);
  if (watching) known.insert(family, has);
  return has;
}

}  // namespace

QString installedFamily(const QString& face) {
  if (const Alias* a = aliasOf(face)) return QLatin1String(a->family);
  if (!face.isEmpty() && hasFamily(face)) return face;
  return QLatin1String(kStandIn);
}

bool faceInstalled(const QString& face) {
  if (const Alias* a = aliasOf(face)) return hasFamily(QLatin1String(a->family));
  return !face.isEmpty() && hasFamily(face);
}

}  // namespace zk::draw
