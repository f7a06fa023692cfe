// What a new setup window takes, following the user's last choice, and the
// "Setup" section of the settings file that keeps it.
#pragma once

#include <QString>
#include <cstdint>

namespace zk {

struct SetupDefaults {
  bool dataBlock = true;
  // Kept for the settings file only: read at start, written back at exit.
  bool viewDescr = false;
  int32_t backColor = 0x00FFFFFF;
  int32_t textColor = 0;
};
SetupDefaults& setupDefaults();

void SetIniRead(const QString& path);
void SetIniWrite(const QString& path);

}  // namespace zk
