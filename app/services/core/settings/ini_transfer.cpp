/*
 * Reads the repeated-transfer settings of one kind of transfer from the "Transfer" section of an
 * ini file. The kind selects a prefix, and each key is that prefix plus a fixed ending. Numbers
 * are clamped into their range and keywords are turned into small codes, with the caller's default
 * standing in where no keyword matches. The result goes back by value and no state is kept between
 * calls.
 */
#include "services/core/settings/ini_transfer.h"

#include <string>

#include "services/core/settings/ini_file.h"

namespace zk::settings {
namespace {

QString readText(const QString& path, const std::string& key, const QString& defaultText) {
  QString text;
  IniReadString(path, "Transfer", key.c_str(), defaultText, text);
  return text;
}

}  // namespace

const char* IniTransferPrefix(int16_t kind) {
  switch (kind) {
    case 0:
      return "Screen";
    case 1:
      return "Waveform";
    case 2:
      return "Meter";
    default:
      return "";
  }
}

TransferKeys IniReadTransfer(const QString& path, int16_t kind, int16_t defaultMode, int16_t defaultInterval,
                             int16_t defaultNewMode, int16_t defaultMultiple, int16_t defaultTimes) {
  // A kind outside 0 to 2 gives an empty prefix, so the keys are then looked up bare, as
  // "AcqMode".
  const std::string prefix = IniTransferPrefix(kind);
  TransferKeys k;

  const QString mode = readText(path, prefix + "AcqMode", QString());
  k.acqMode = mode.startsWith(u"Single")       ? int16_t{0}
              : mode.startsWith(u"Continuous") ? int16_t{1}
                                               : defaultMode;

  const int32_t times = IniReadLong(path, "Transfer", (prefix + "AcqTimes").c_str(), defaultTimes);
  // Clamped while still 32 bits wide: 70000 becomes 9999, where casting first would wrap it to
  // 4464.
  k.acqTimes = static_cast<int16_t>(times <= 0 ? 1 : times > 9999 ? 9999 : times);

  const int32_t interval = IniReadLong(path, "Transfer", (prefix + "AcqInterval").c_str(), defaultInterval);
  k.acqInterval = static_cast<int16_t>(interval < 0 ? 0 : interval >= 10000 ? 9999 : interval);

  // As a number text the default matches no keyword, so if it comes back the last branch returns
  // defaultNewMode.
  const QString newMode = readText(path, prefix + "NewMode", QString::number(defaultNewMode));
  k.newMode = newMode.startsWith(u"Overwrite") ? int16_t{1}
              : newMode.startsWith(u"New")     ? int16_t{0}
              : newMode.startsWith(u"Record")  ? int16_t{2}
                                               : defaultNewMode;

  const QString multiple = readText(path, prefix + "Multiple", QString::number(defaultMultiple));
  k.multiple = multiple.startsWith(u"Yes")  ? int16_t{1}
               : multiple.startsWith(u"No") ? int16_t{0}
                                            : defaultMultiple;
  return k;
}

}  // namespace zk::settings
