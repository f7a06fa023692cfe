/*
 * Keeps the defaults for new setup windows in one shared object and moves them between it and the
 * settings file; the read and the write must use the same keys.
 */
#include "setup/data/setup_defaults.h"

#include "services/core/settings/ini_file.h"

namespace zk {
namespace {

constexpr const char* kSection = "Setup";

}  // namespace

SetupDefaults& setupDefaults() {
  static SetupDefaults defaults;
  return defaults;
}

void SetIniRead(const QString& path) {
  using namespace settings;
  // The fallbacks come from a fresh object, not from `d`, so values already changed in the shared
  // defaults do not serve as fallbacks.
  const SetupDefaults fresh;
  SetupDefaults& d = setupDefaults();
  d.dataBlock = IniReadBool(path, kSection, "ViewDb", fresh.dataBlock);
  d.viewDescr = IniReadBool(path, kSection, "ViewDescr", fresh.viewDescr);
  d.backColor = IniReadColor(path, kSection, "ColBg", fresh.backColor);
  d.textColor = IniReadColor(path, kSection, "ColText", fresh.textColor);
}

void SetIniWrite(const QString& path) {
  using namespace settings;
  const SetupDefaults& d = setupDefaults();
  IniWriteBool(path, kSection, "ViewDb", d.dataBlock);
  IniWriteBool(path, kSection, "ViewDescr", d.viewDescr);
  IniWriteColor(path, kSection, "ColBg", d.backColor);
  IniWriteColor(path, kSection, "ColText", d.textColor);
}

}  // namespace zk
